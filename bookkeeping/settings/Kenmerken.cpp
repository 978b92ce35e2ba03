/*
 * Moves the settings of an administration between the texts on a screen, the shared record in
 * Staat() and the database. A table with one row per field says how each text is shown and how it
 * is taken back, and the field number used by the functions is the row in that table. ToonVelden
 * fills the texts, NeemVeldenOver puts them in the shared record, and BewaarKenmerken checks that
 * record and stores it. A changed booking period also makes it recompute the ledger totals. The
 * checks report to the user themselves, through the message banner.
 */
#include "bookkeeping/settings/Kenmerken.h"

#include "bookkeeping/ledger/Grootboektotalen.h"
#include "bookkeeping/ledger/Melding.h"
#include "records/AdminKenmerken.h"
#include "common/routines/Datum.h"
#include "common/routines/Module1ext.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"

#include <cctype>

namespace tkr::boekhouding {

namespace {

// The pointer to member lets one loop read and write all fields of the record. neem is the
// conversion from screen to record and toon the one from record to screen.
struct Veld {
    const char* label;
    std::string AdministratieKenmerkenRecord::*waarde;
    int lengte;
    const char* masker;
    enum Neem { Klein, Groot, Zo, GrootGetrimd, Getrimd, Percentage } neem;
    enum Toon { AlsOpgeslagen, Punten44442, Punten24233, Procent } toon;
};

using KR = AdministratieKenmerkenRecord;
// The order is fixed: other functions count on 1 being the begin date, 2 the end date and 17 the
// percentage. A field put in between shifts those numbers.
const Veld kVelden[kAantalVelden] = {
    { "Boekjaar", &KR::BOEKJAAR, 4, "9999", Veld::Klein, Veld::AlsOpgeslagen },
    { "Boekingsperiode", &KR::BoekjaarVan, 10, "99-99-9999", Veld::Klein, Veld::AlsOpgeslagen },
    { "", &KR::BoekjaarTot, 10, "99-99-9999", Veld::Klein, Veld::AlsOpgeslagen },
    { "Bedrijfsnaam", &KR::BEDRIJF, 40, "", Veld::Groot, Veld::AlsOpgeslagen },
    { "Vestigingadres", &KR::ADRES, 40, "", Veld::Zo, Veld::AlsOpgeslagen },
    { "Postcode en Plaats", &KR::POSTCODE, 7, "", Veld::Zo, Veld::AlsOpgeslagen },
    { "", &KR::WOONPLAATS, 40, "", Veld::GrootGetrimd, Veld::AlsOpgeslagen },
    { "Postadres", &KR::PB_ADRES, 40, "", Veld::Getrimd, Veld::AlsOpgeslagen },
    { "Postcode en Plaats", &KR::PB_POSTCO, 7, "", Veld::Getrimd, Veld::AlsOpgeslagen },
    { "", &KR::PB_PLAATS, 40, "", Veld::Groot, Veld::AlsOpgeslagen },
    { "Telefoon", &KR::TELEFOON, 15, "", Veld::Zo, Veld::AlsOpgeslagen },
    { "Telefax", &KR::TELEFAX, 15, "", Veld::Klein, Veld::AlsOpgeslagen },
    { "Bankrekeningnummer", &KR::BANKREK, 22, "NNNN.NNNN.9999.9999.99", Veld::Klein, Veld::Punten44442 },
    { "Postbanknummer", &KR::POSTBANK, 22, "NNNN.NNNN.9999.9999.99", Veld::Klein, Veld::Punten44442 },
    { "Kamer van Koophandel", &KR::NUM_KVK, 20, "99999999999999999999", Veld::Klein, Veld::AlsOpgeslagen },
    { "BTW-Nummer", &KR::BTW_NUMMER, 18, "NN.NNNN.NN.NNN.NNN", Veld::Groot, Veld::Punten24233 },
    { "G-Rekening", &KR::DEB_G_REKR, 22, "NNNN.NNNN.9999.9999.99", Veld::Klein, Veld::Punten44442 },
    { "Percentage op G-Rekening", &KR::DEB_G_PERC, 5, "", Veld::Percentage, Veld::Procent },
};

std::string kleineLetters(std::string s)
{
    // The cast is needed because tolower is undefined for the negative values a plain char can
    // have.
    for (auto& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

char veldDecimaal()
{
    return DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
}

std::string zonderPunten(const std::string& s)
{
    std::string r;
    for (char c : s)
        if (c != '.')
            r += c;
    return r;
}

} // namespace

std::string VeldLabel(int veld)
{
    return kVelden[veld].label;
}

std::string VeldMasker(int veld)
{
    // The percentage mask is made at run time, as the decimal sign is a setting: with a comma it
    // becomes 99,99. The table has no mask for this field.
    if (veld == 17)
        return std::string("99") + veldDecimaal() + "99";
    return kVelden[veld].masker;
}

int VeldLengte(int veld)
{
    return kVelden[veld].lengte;
}

std::array<std::string, kAantalVelden> ToonVelden()
{
    std::array<std::string, kAantalVelden> v;
    auto& a = Staat().AdministratieKenmerken;
    for (int i = 0; i < kAantalVelden; ++i) {
        const std::string& w = a.*kVelden[i].waarde;
        switch (kVelden[i].toon) {
        case Veld::Punten44442:
            v[i] = module1ext::FormatteerNummerMetPunten44442(w);
            break;
        case Veld::Punten24233:
            v[i] = module1ext::FormatteerNummerMetPunten24233(w);
            break;
        case Veld::Procent: {
            auto p = data::LeesGetal(w);
            v[i] = Money::fromDouble(p.value_or(0)).toDisplay(veldDecimaal());
            // A short amount such as 5.00 becomes 05.00, so that it fills the five positions of
            // the mask. A stored text that is no number is shown as zero.
            if (v[i].size() == 4)
                v[i] = "0" + v[i];
            break;
        }
        default:
            v[i] = w;
        }
    }
    return v;
}

// Changes the shared record and not the database. The array is also output: a percentage that
// cannot be read is replaced in it, so the caller can show what was really taken.
void NeemVeldenOver(std::array<std::string, kAantalVelden>& velden)
{
    auto& a = Staat().AdministratieKenmerken;
    for (int i = 0; i < kAantalVelden; ++i) {
        std::string t = velden[i];
        switch (kVelden[i].neem) {
        case Veld::Klein:
            t = kleineLetters(t);
            break;
        case Veld::Groot:
            t = data::Hoofdletters(t);
            break;
        case Veld::GrootGetrimd:
            t = data::Hoofdletters(data::Trim(t));
            break;
        case Veld::Getrimd:
            t = data::Trim(t);
            break;
        case Veld::Percentage: {
            // Open places in the mask count as zeros, so _5.00 is read as 05.00.
            for (auto& c : t)
                if (c == '_')
                    c = '0';
            auto p = data::LeesGetal(t);
            if (!p) {
                velden[i] = t = "0.00";
                p = 0;
            }
            // A number above 100 is taken as typed without its decimal sign: 1950 becomes 19.50.
            // Exactly 100 and lower keep their text.
            if (*p > 100)
                t = Money::fromDouble(*p / 100).toText();
            break;
        }
        case Veld::Zo:
            break;
        }
        a.*kVelden[i].waarde = t;
    }
}

bool IsBoekjaarHoogGenoeg(const std::string& jaarTekst)
{
    const auto jaar = data::LeesGeheel(jaarTekst);
    // A year that cannot be read passes here; BewaarKenmerken is where it is refused.
    if (!jaar)
        return true;
    auto& c = db::DatabaseConnectie();
    for (const char* soort : { "D", "C" }) {
        // Items of the opening balance booked nowhere else, with the year of their date.
        auto rs = c.query(
            "SELECT CAST(substr(b.DATUM,1,4) AS INTEGER) FROM TABELB b WHERE b.SUBADMIN=? AND "
            "b.DB_SOORT='B' AND b.FAKTUUR<>0 AND COALESCE(b.BEDRAG,0)<>0 AND b.DATUM IS NOT NULL AND "
            "NOT EXISTS (SELECT 1 FROM TABELB o WHERE o.DB_SOORT<>'B' AND o.SUBADMIN=b.SUBADMIN AND "
            "o.FAKTUUR=b.FAKTUUR) ORDER BY b.rowid",
            { soort });
        for (; !rs.eof(); rs.moveNext()) {
            // The booking year must be later than the year of every item found, not equal to it:
            // an open item dated in 2023 asks for 2024 or higher. The first item that fails ends
            // the check.
            if (*jaar > rs[0].toInt())
                continue;
            GroeneMelding("Het boekjaar is te laag ingesteld. Verhoog die nu om verder te kunnen gaan.");
            return false;
        }
    }
    return true;
}

bool BoekjaarInPeriode(const std::string& jaar, const std::string& van, const std::string& tot)
{
    const std::string j = data::Knip(jaar, 4);
    // Takes the year from a dd-mm-yyyy text, and nothing from a shorter one. Years of four digits
    // compare correctly as text: 2024 lies within 01-07-2023 to 30-06-2024, and so does 2023.
    auto jaarVan = [](const std::string& d) { return d.size() >= 10 ? d.substr(6, 4) : std::string(); };
    return !(j > jaarVan(tot) || j < jaarVan(van));
}

bool DatumCompleet(const std::string& tekst)
{
    if (IsDatum(tekst)) {
        Hoofdvenster().VerwijderMededeling();
        return true;
    }
    RodeMelding("U heeft een onjuiste datum ingevoerd.");
    return false;
}

// A booking outside the new period gives a red message but still returns true, so it is a warning.
// False means that the date could not be read, and that is tested only when there are bookings.
bool BoekingsdatumBereik(int veld, const std::string& tekst)
{
    auto& c = db::DatabaseConnectie();
    if (c.query("SELECT 1 FROM TABELB LIMIT 1").eof())
        return true;
    const auto datum = data::IsoDatum(tekst);
    if (!datum)
        return false;
    if (veld == 1) {
        const auto min = c.scalar("SELECT MIN(DATUM) FROM TABELB");
        // Both sides are ISO dates, year first, so comparing the texts compares the days.
        if (!min.isNull() && min.toText() < *datum)
            RodeMelding("Er zijn boekingen aanwezig met een datum voor de door u ingevoerde begindatum.");
        else
            Hoofdvenster().VerwijderMededeling();
    } else {
        const auto max = c.scalar("SELECT MAX(DATUM) FROM TABELB");
        if (!max.isNull() && max.toText() > *datum)
            RodeMelding("Er zijn boekingen aanwezig met een datum na de door u ingevoerde einddatum.");
        else
            Hoofdvenster().VerwijderMededeling();
    }
    return true;
}

std::string EinddatumVolgt(const std::string& jaar, const std::string& tot)
{
    const auto d = LeesDatum(tot);
    const auto j = data::LeesGeheel(jaar);
    // Only an end date in an earlier year moves along, keeping its day and month: 31-12-2023 with
    // booking year 2024 becomes 31-12-2024. A later end date stays, which leaves room for a period
    // that runs into the next year.
    if (d && j && d->jaar < *j)
        return tot.substr(0, 6) + data::Trim(jaar);
    return tot;
}

std::string StandaardPeriodeDatum(int veld, const std::string& jaar)
{
    return (veld == 1 ? "01-01-" : "31-12-") + jaar;
}

bool SluitControle()
{
    // Reads the shared record, so the texts on the screen must have gone through NeemVeldenOver
    // first.
    if (!IsDatum(Staat().AdministratieKenmerken.BoekjaarVan)) {
        GroeneMelding("De ingevulde beginperiode heeft het verkeerde format");
        return false;
    }
    if (!IsDatum(Staat().AdministratieKenmerken.BoekjaarTot)) {
        GroeneMelding("De ingevulde eindperiode heeft het verkeerde format");
        return false;
    }
    Hoofdvenster().VerwijderMededeling();
    return true;
}

namespace {

// The ledger totals held the former booking period. They are recomputed for the new one
// here, so the period just saved stays as it is: marked stale instead, the next journal
// list would recompute them over all dates and store that as the booking period. Only a
// recompute that did not run (an account missing from the ledger) leaves them marked stale.
void TotalenVoorNieuwePeriode()
{
    auto& c = db::DatabaseConnectie();
    const bool berekend = BerekenPeriodeCijfers({}); // the booking year, not the periodic figures' period
    if (berekend)
        AdminKenmerken::ZetPeriodeCijfersBijgewerkt(c);
    else
        AdminKenmerken::ZetPeriodeCijfersVerouderd(c);
}

} // namespace

// The flags in the result show how far saving came: gecontroleerd is set once the checks have
// passed, bewaard at the very end. A return in between leaves the later ones as they were.
BewaarUitkomst BewaarKenmerken()
{
    auto& a = Staat().AdministratieKenmerken;
    BewaarUitkomst u;
    if (!data::LeesGeheel(a.BOEKJAAR)) {
        RodeMelding("Het boekjaar is ongeldig.", 1);
        return u;
    }
    // Every list reads its dates from the booking period: only two dates of the calendar,
    // the end not before the begin, are stored.
    const auto van = LeesDatum(a.BoekjaarVan);
    const auto tot = LeesDatum(a.BoekjaarTot);
    if (!van || !tot || *tot < *van) {
        RodeMelding(!van   ? "De ingevulde beginperiode heeft het verkeerde format"
                : !tot ? "De ingevulde eindperiode heeft het verkeerde format"
                       : "De ingevulde eindperiode ligt voor de beginperiode",
            1);
        return u;
    }
    if (!BoekjaarInPeriode(a.BOEKJAAR, a.BoekjaarVan, a.BoekjaarTot)) {
        RodeMelding("Het boekjaar moet in de boekingsperiode liggen.", 1);
        return u;
    }
    u.gecontroleerd = true;
    // The points belong to the display and ToonVelden puts them back. They are removed in the
    // shared record itself, so they stay out of it even if saving fails below.
    for (auto* w : { &a.BANKREK, &a.POSTBANK, &a.BTW_NUMMER, &a.DEB_G_REKR })
        *w = zonderPunten(*w);
    module1ext::SluitDatabase();
    module1ext::OpenDatabase();
    auto& c = db::DatabaseConnectie();
    // The stored year has to be read before the record is replaced, or old and new would always be
    // equal.
    u.boekjaarGewijzigd
        = data::Trim(data::Tekst(c.scalar("SELECT Boekjaar FROM TABELA"))) != data::Trim(a.BOEKJAAR);
    if (u.boekjaarGewijzigd)
        RodeMelding("De beginbalans is nog niet (opnieuw) berekend.");
    try {
        db::Transaction tx(c);
        auto periode = c.query("SELECT Boekja_van, Boekja_tot FROM TABELA");
        // The old period is compared as dates, so the same day in another notation is no change.
        // Without a stored row there is no former period and nothing counts as changed.
        const bool periodeGewijzigd = !periode.eof()
            && (data::IsoDatum(data::Tekst(periode[0])) != data::IsoDatum(a.BoekjaarVan)
                || data::IsoDatum(data::Tekst(periode[1])) != data::IsoDatum(a.BoekjaarTot));
        AdminKenmerken().ReplaceAdminKenmerken();
        c.execute("UPDATE TABELA SET BTW=?", { a.BTW });
        u.periodeGewijzigd = periodeGewijzigd;
        tx.commit();
    } catch (const std::exception&) {
        RodeMelding("De administratiegegevens zijn niet opgeslagen.");
        // Leaving here skips the period in Staat() and the recomputed totals, which therefore keep
        // to the former period.
        return u;
    }
    // Set before the totals are recomputed, so that code reading the period from Staat() during
    // that step finds the new one.
    Staat().BoekjaarVan = a.BoekjaarVan;
    Staat().BoekjaarTot = a.BoekjaarTot;
    if (u.periodeGewijzigd)
        TotalenVoorNieuwePeriode();
    GroeneMelding("De administratiegegevens zijn opgeslagen.");
    if (u.boekjaarGewijzigd)
        module1ext::OpenDatabase();
    u.bewaard = true;
    return u;
}

std::string BoekingsregelsRegel()
{
    auto& c = db::DatabaseConnectie();
    // Without an open database the line reads 0 boekingsregels and no query is run.
    const int64_t regels = c.isOpen() ? c.scalar("SELECT COUNT(*) FROM TABELB").toInt() : 0;
    return std::to_string(regels) + " boekingsregels";
}

std::array<std::string, 5> ThuisRegels(bool hoofdletters)
{
    auto& a = Staat().AdministratieKenmerken;
    return { hoofdletters ? data::Hoofdletters(a.BEDRIJF) : a.BEDRIJF, a.ADRES, a.POSTCODE + " " + a.WOONPLAATS,
        BoekingsregelsRegel(),
        a.BTW ? "BTW-percentage afhankelijk van tabel" : "BTW-percentage afhankelijk van datum" };
}

} // namespace tkr::boekhouding
