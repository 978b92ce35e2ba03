/*
 * Tests typed dates and stored lines against the booking period in Staat() and answers twice: a
 * bool for the caller, and KolomWisselen in the calling grid, where -1 lets the cursor move on and
 * 0 holds it. Only ValtDatuminBoekingsperiode first fills an empty end of the period from the
 * booking year; the other checks read both ends as they stand. The last two routines change the
 * booking file, each inside its own transaction.
 */
#include "bookkeeping/ledger/Boekingsperiode.h"

#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Melding.h"
#include "records/AdminKenmerken.h"
#include "records/MutatieBoeken.h"
#include "common/routines/Datum.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <chrono>
#include <optional>

namespace tkr::boekhouding {

namespace {

constexpr int kDatumKolom = 6;

std::chrono::sys_days dagen(const Datum& d)
{
    return std::chrono::year_month_day { std::chrono::year(d.jaar), std::chrono::month(d.maand),
        std::chrono::day(d.dag) };
}

// The booking period; an empty end is filled from a numeric booking year.
void vulPeriodeAan()
{
    // An end that is already set is kept: with booking year 2024 and only the start filled, just
    // "31-12-2024" is added.
    if (!Staat().BoekjaarVan.empty() && !Staat().BoekjaarTot.empty())
        return;
    const std::string jaar = data::Trim(Staat().AdministratieKenmerken.BOEKJAAR);
    if (data::LeesGeheel(jaar)) {
        if (Staat().BoekjaarVan.empty())
            Staat().BoekjaarVan = "01-01-" + jaar;
        if (Staat().BoekjaarTot.empty())
            Staat().BoekjaarTot = "31-12-" + jaar;
    } else {
        GroeneMelding("U heeft nog geen boekingsjaar ingevoerd in Administratiekenmerken");
    }
}

} // namespace

int PeriodeInBoekjaar(const std::string& datum, const std::string& dagboekSoort)
{
    return BerekenPeriodeobvLengte(datum, Staat().BoekjaarVan, Staat().BoekjaarTot, dagboekSoort);
}

int BerekenPeriodeobvLengte(
    const std::string& datum, const std::string& van, const std::string& tot, const std::string& dagboekSoort)
{
    int periode = 1;
    const auto d = LeesDatum(datum);
    const auto v = LeesDatum(van);
    const auto t = LeesDatum(tot);
    if (d && v && t) {
        // Both ends count as days of the period: 01-04-2024 to 30-06-2024 differ by 90 days, so
        // the length is 91, a quarter.
        long lengte = (dagen(*t) - dagen(*v)).count() + 1;
        if (data::Trim(tot) == "31-12-9999")
            --lengte;
        // Calendar months have 28 to 31 days and quarters 90 to 92. The quarter comes from integer
        // division: May gives (5 + 2) / 3 = 2. Any other length, or a date that cannot be read,
        // keeps period 1.
        if (lengte >= 28 && lengte <= 31)
            periode = d->maand;
        else if (lengte >= 90 && lengte <= 92)
            periode = (d->maand + 2) / 3;
    }
    if (dagboekSoort == "B")
        periode = 1;
    return periode;
}

// The caller must keep `poging` between calls. A late date with `poging` 0 raises the question,
// makes it 1 and returns false; the same date entered again finds 1, resets it to 0 and is
// accepted.
bool ValtDatuminBoekingsperiode(RasterStaat& raster, int& gridKolom, const std::string& datum, int& poging)
{
    vulPeriodeAan();
    const auto d = LeesDatum(datum);
    if (!d) {
        raster.HuidigeKolom = kDatumKolom;
        gridKolom = kDatumKolom;
        raster.KolomWisselen = 0;
        return false;
    }
    const auto van = LeesDatum(Staat().BoekjaarVan);
    const auto tot = LeesDatum(Staat().BoekjaarTot);
    if (!van || !tot) {
        // Without a booking period there is nothing to book into.
        raster.KolomWisselen = 0;
        return false;
    }
    if (*van <= *d && *d <= *tot) {
        Hoofdvenster().VerwijderMededeling();
        return true;
    }
    std::string melding;
    // Dates inside the period have already returned, so a date not after the end must lie before
    // the start.
    if (*d <= *tot) {
        if (poging > 0)
            poging = 0;
        melding = "Deze datum valt voor de boekingsperiode. U kunt daarom deze datum niet boeken.";
        raster.KolomWisselen = 0;
    } else {
        if (poging > 0) {
            poging = 0;
            Hoofdvenster().VerwijderMededeling();
            return true;
        }
        melding = "Deze datum valt buiten de boekingsperiode. Druk op Enter om toch verder te gaan.";
        // The cursor is released although the result is false, because Enter must be able to
        // confirm the date.
        raster.KolomWisselen = -1;
    }
    GroeneMelding(melding, 1);
    ++poging;
    return false;
}

// A late date is refused here at each try, without the second chance of
// ValtDatuminBoekingsperiode. Text that is no date returns false and leaves KolomWisselen as it
// was.
bool IsBoekJaarGelijkAanFactuurJaar(RasterStaat& raster, const std::string& tekst)
{
    const auto d = LeesDatum(tekst);
    if (!d)
        return false;
    const auto van = LeesDatum(Staat().BoekjaarVan);
    const auto tot = LeesDatum(Staat().BoekjaarTot);
    if (!van || !tot) {
        GroeneMelding("U heeft nog geen boekingsjaar ingevoerd in Administratiekenmerken");
        raster.KolomWisselen = 0;
        return false;
    }
    if (*van <= *d && *d <= *tot) {
        raster.KolomWisselen = -1;
        return true;
    }
    GroeneMelding("De datum valt buiten de boekingsperiode (" + Staat().BoekjaarVan + " - "
        + Staat().BoekjaarTot + "). Druk een toets.");
    raster.KolomWisselen = 0;
    return false;
}

bool IsBoekingEchtDicht(RasterStaat& raster, const std::string& regelnummer, const std::string& factuur,
    const std::string& datum, int& celWaardeGoed, const std::string& dagboekSoort)
{
    const auto regel = data::LeesGeheel(regelnummer);
    if (!regel || *regel <= 0)
        return false;
    // Blocked until the line proves open; only the end of the routine sets both values to -1.
    celWaardeGoed = 0;
    raster.KolomWisselen = 0;
    auto& c = db::DatabaseConnectie();
    db::Recordset rs;
    if (dagboekSoort != "F") {
        rs = c.query("SELECT DICHT FROM TABELB WHERE DB_SOORT<>'F' AND REGEL=?", { *regel });
    } else {
        // An invoice text that is no number is looked up as invoice 0.
        const auto nummer = data::LeesGeheel(factuur).value_or(0);
        rs = c.query(
            "SELECT DICHT FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='D' AND FAKTUUR=?", { nummer });
    }
    bool dicht = false;
    // A line or invoice that is not found counts as open. For one that is found, a date before the
    // start of the booking year closes it whatever DICHT holds.
    if (!rs.eof()) {
        const auto d = LeesDatum(datum);
        const auto van = LeesDatum(Staat().BoekjaarVan);
        dicht = (d && van && *d < *van) || rs[0].toBool();
    }
    if (dicht) {
        Hoofdvenster().Mededeling("U kunt niet boeken, omdat deze boeking is afgesloten.", Rood, Wit, 0);
        return true;
    }
    celWaardeGoed = -1;
    raster.KolomWisselen = -1;
    return false;
}

void BewaarVroegsteDatum()
{
    auto& c = db::DatabaseConnectie();
    const auto vroegste = c.scalar("SELECT MIN(DATUM) FROM TABELB");
    // MIN over a table without booking lines gives null, and then the stored dates stay.
    if (vroegste.isNull())
        return;
    const auto opgeslagen = data::IsoDatum(data::Tekst(c.scalar("SELECT VroegsteDatum FROM TABELA")));
    const auto van = data::IsoDatum(Staat().BoekjaarVan);
    std::string datum;
    // Compared in year-first form, where text order is calendar order; day-first, "01-02-2024"
    // would sort before "31-01-2024".
    if (van && (!opgeslagen || *van < *opgeslagen))
        datum = Staat().BoekjaarVan;
    else
        datum = data::DatumTekst(vroegste.toText());
    // The new dates and the change to the period figures share one commit, so neither is stored
    // without the other.
    db::Transaction tx(c);
    c.execute("UPDATE TABELA SET VroegsteDatum=?, Boekja_van=?, VanDatum=?", { datum, datum, datum });
    AdminKenmerken::ZetPeriodeCijfersVerouderd(c);
    tx.commit();
    Hoofdvenster().DoEvents();
}

void HerNummeringRegels()
{
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    mutatieboeken::NummerBeginregels(c);
    tx.commit();
}

} // namespace tkr::boekhouding
