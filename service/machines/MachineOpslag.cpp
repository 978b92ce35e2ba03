/*
 * Stores, changes and deletes machines of the session's current customer and keeps session and
 * database in step. Each operation copies session records, works in one transaction and, on an
 * exception, puts its copies back and throws on, because a rollback undoes only the database. Card
 * rows reach the tables by way of the session: LeesMachineRijen puts them there, and the insert or
 * change that follows is given just the key values. PlanWeekJuist stands apart and judges the text
 * of the week row without touching session or database.
 */
#include "service/machines/MachineOpslag.h"

#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "service/records/Machine.h"
#include "service/records/Planning.h"
#include "service/records/ServHis.h"
#include "service/records/ServiceVelden.h"
#include "service/records/Sessie.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace tkr::service {

namespace {

db::Connection& con()
{
    return db::DatabaseConnectie();
}

std::string groot(const std::string& s)
{
    return data::Hoofdletters(data::Trim(s));
}

// A masked box left empty gives its mask: underscores, or blanks once it was visited,
// around the dashes. Nothing typed is nothing to store.
bool leegMasker(const std::string& rij)
{
    return std::none_of(rij.begin(), rij.end(), [](unsigned char c) { return std::isalnum(c); });
}

// The plan weeks without the weeks left empty ("__-__", or blanks once visited).
std::string planWeken(const std::string& rij)
{
    if (leegMasker(rij))
        return {};
    // For "12-15 __-__" the underscores become blanks, the five characters of the empty week are
    // cut out and "12-15 " is left; the caller trims the last blank. Turning underscores into
    // blanks first lets one replacement serve visited and unvisited boxes.
    std::string weken = rij;
    std::replace(weken.begin(), weken.end(), '_', ' ');
    return tekst::Replace(weken, "  -  ", "");
}

std::string datumRij(const std::string& rij)
{
    if (leegMasker(rij))
        return {};
    std::string naam = rij;
    std::string leeg;
    return data::Trim(module1ext::ZetMaandNaamOm(naam, leeg));
}

void schrijfAantal(const char* kolom, int waarde)
{
    // A column name cannot be bound as a parameter and is pasted into the statement, so pass only
    // fixed names from the code. The number is bound as text.
    con().execute(std::string("UPDATE Klanten SET ") + kolom + " = ? WHERE Field1 = ?",
        { std::to_string(waarde), HuidigeSessie().Klant().Nummer() });
}

// Only a machine the customer has is changed or deleted: machine 0 (none shown) or a
// number without a row throws GeenMachineFout before anything is written.
void eisMachine(const std::string& klantNummer, int16_t machineNummer)
{
    if (machineNummer < 1 || !Machine::Lees(klantNummer, machineNummer))
        throw GeenMachineFout();
}

// The type of the machine kind in hand.
void zetArtikelType(std::string type)
{
    // The record is copied, changed in one field and set back, so the other fields of the kind are
    // kept.
    ArtikelRecord artikel = HuidigeSessie().Artikel();
    artikel.ArticleType = std::move(type);
    HuidigeSessie().ZetArtikel(std::move(artikel));
}

// The customer's last visit from the history that is left, day first; empty without one.
// Stored with the customer and returned.
std::string HerberekenLaatsteBezoek(const std::string& klantNummer)
{
    std::string laatste;
    ServHis historie;
    RecordRef rs = historie.GetServHis(klantNummer, -1);
    if (rs.IsOpen())
        for (db::Recordset& r = *rs; !r.eof(); r.moveNext()) {
            std::string datum = Veld(r, "Field4");
            const std::string jaarEerst = module1ext::OmkeerDatum(datum, module1ext::DatumVolgorde::JaarEerst);
            // Dates are compared as text, which follows the calendar only with the year in front:
            // day first, 15-01 would sort after 03-02 of the same year.
            if (jaarEerst > laatste)
                laatste = jaarEerst;
        }
    const std::string laatsteBezoek
        = laatste.empty() ? std::string() : module1ext::OmkeerDatum(laatste, module1ext::DatumVolgorde::DagEerst);
    // Without any history this stores an empty date, which clears the visit the customer had.
    con().execute("UPDATE Klanten SET Field28 = ? WHERE Field1 = ?", { laatsteBezoek, klantNummer });
    return laatsteBezoek;
}

// Removes the first row that repeats the one before it (same kind, customer and number)
// among the customer's machine rows with that number whose kind exists; returns the line
// for the log, written once the change is stored (empty: nothing removed).
std::string VerwijderDubbeleMachine(
    const std::string& klantNummer, const std::string& type, int16_t machineNummer)
{
    db::Recordset rs = Machine::MachinesMetArtikel(klantNummer, machineNummer, type);
    std::string vorigeSoort, vorigeKlant;
    int64_t vorigNummer = 0;
    for (; !rs.eof(); rs.moveNext()) {
        const std::string soort = rs["Soort"].toText();
        const std::string klant = rs["Klant"].toText();
        const std::string nummer = rs["Nummer"].toText();
        // A number that cannot be read counts as 0 in the comparison; the log line keeps its text
        // as found.
        const int64_t nr = data::LeesGeheel(data::Trim(nummer)).value_or(0);
        if (soort == vorigeSoort && klant == vorigeKlant && nr == vorigNummer) {
            // Deleted by ID, because kind, customer and number are the same in both rows and would
            // hit the one to keep as well.
            con().execute("DELETE FROM Machine WHERE ID = ?", { rs["MachineID"].toInt() });
            // Stops after one removal, so of three equal rows two are left after this call.
            return data::VandaagTekst() + ' ' + klant + ' ' + soort + ' ' + nummer;
        }
        vorigeSoort = soort;
        vorigeKlant = klant;
        vorigNummer = nr;
    }
    return {};
}

} // namespace

// Puts the card's rows into the session's kind and machine records, trimmed and in capitals except
// for the two dates. Both records start as copies of the current ones, so fields without a row
// keep their value. Nothing is written to the database here.
void LeesMachineRijen(const MachineRijen& r)
{
    ArtikelRecord a = HuidigeSessie().Artikel();
    a.ArticleOmschrijving = groot(r[0]);
    a.ArticleMerk = groot(r[1]);
    a.ArticleType = groot(r[2]);
    HuidigeSessie().ZetArtikel(std::move(a));
    MachineRecord m = HuidigeSessie().Machine();
    m.SerieNummer() = groot(r[3]);
    m.Locatie() = groot(r[4]);
    m.Leverancier() = groot(r[5]);
    m.Verkoper() = groot(r[6]);
    m.AankoopBedrag() = groot(r[7]);
    m.AankoopDatum() = datumRij(r[8]);
    m.LeverDatum() = datumRij(r[9]);
    m.ServiceGarantie() = groot(r[10]);
    // Row 11, the warranty end the card works out itself, is not taken over.
    m.WaterType() = groot(r[12]);
    m.ZadaSysteem() = groot(r[13]);
    m.HardheidIn() = groot(r[14]);
    m.HardheidUit() = groot(r[15]);
    m.SpoelTijd() = groot(r[16]);
    m.AantalSpoelingen() = groot(r[17]);
    m.LaatsteBezoek() = groot(r[18]);
    m.PlanWeek() = groot(planWeken(r[19]));
    HuidigeSessie().ZetMachineGegevens(std::move(m));
}

int16_t MachineInvoeren(const MachineRijen& rijen)
{
    const KlantRecord klant = HuidigeSessie().Klant();
    const MachineRecord machine = HuidigeSessie().Machine();
    // Read before the rows are taken over and set again after them, so the new machine keeps the
    // kind that was chosen in the type list.
    const std::string soort = HuidigeSessie().Machine().Soort();
    // A customer with 3 machines gets number 4, and that same 4 is stored as the new count.
    const auto nummer = static_cast<int16_t>(HuidigeSessie().Klant().AantalMachines() + 1);
    try {
        db::Transaction tx(con());
        HuidigeSessie().ZetAantalMachines(nummer);
        schrijfAantal("Field32", nummer);
        // Must come before the insert, which is given only customer, number and kind; the other
        // fields wait in the session.
        LeesMachineRijen(rijen);
        HuidigeSessie().ZetMachineSoort(soort);
        Machine().InSertMachine(HuidigeSessie().Klant().Nummer(), nummer, soort);
        module1ext::TelMachinesVanKlant(HuidigeSessie().Klant().Nummer());
        tx.commit();
    } catch (...) {
        // Leaving the try block without a commit has already ended the transaction; the raised
        // count and the typed fields in the session have to be put back by hand.
        HuidigeSessie().ZetKlant(klant);
        HuidigeSessie().ZetMachineGegevens(machine);
        throw;
    }
    return nummer;
}

void MachineWijzigen(const MachineRijen& rijen)
{
    const KlantRecord klant = HuidigeSessie().Klant();
    const MachineRecord machine = HuidigeSessie().Machine();
    const std::string k = HuidigeSessie().Klant().Nummer();
    const std::string nr = std::to_string(HuidigeSessie().MachineNummer());
    std::string dubbel;
    try {
        db::Transaction tx(con());
        // Checked within the transaction and ahead of the first update.
        eisMachine(k, HuidigeSessie().MachineNummer());
        const std::string type = data::Trim(rijen[2]);
        db::Value soort = con().scalar("SELECT ArticleNummer FROM Articles WHERE ArticleType = ?", { type });
        if (soort.isNull()) {
            // No kind has this type: the machine keeps its own kind and type.
            soort = con().scalar("SELECT Field1 FROM Machine WHERE Field2 = ? AND Field3 = ?", { k, nr });
            zetArtikelType(
                data::Trim(con()
                               .scalar("SELECT ArticleType FROM Articles WHERE ArticleNummer = ?", { soort })
                               .toText()));
        } else {
            zetArtikelType(type);
        }
        const std::string artikel = data::Trim(soort.toText());
        con().execute("UPDATE Machine SET Field1 = ? WHERE Field2 = ? AND Field3 = ?", { artikel, k, nr });
        // The history carries the kind too and changes along with the machine, so both still agree
        // on kind, customer and number.
        con().execute("UPDATE ServHis SET Field1 = ? WHERE Field2 = ? AND Field3 = ?", { artikel, k, nr });
        // Has to follow the update of the kind, which can itself make two rows equal, and searches
        // by the type settled above.
        dubbel = VerwijderDubbeleMachine(
            k, HuidigeSessie().Artikel().ArticleType, HuidigeSessie().MachineNummer());
        MachineRijen gelezen = rijen;
        // The settled type replaces the typed one; otherwise LeesMachineRijen would put an unknown
        // type back into the session.
        gelezen[2] = HuidigeSessie().Artikel().ArticleType;
        LeesMachineRijen(gelezen);
        HuidigeSessie().ZetMachineSoort(artikel);
        Machine().ChangeMachine(artikel, k, HuidigeSessie().MachineNummer());
        module1ext::TelMachinesVanKlant(k);
        tx.commit();
    } catch (...) {
        HuidigeSessie().ZetKlant(klant);
        HuidigeSessie().ZetMachineGegevens(machine);
        throw;
    }
    // A stream that cannot be opened or written throws nothing by default, so a missing log line
    // does not make the stored change look failed.
    if (!dubbel.empty())
        std::ofstream(std::filesystem::path(HuidigeDatabaseDir) / "DubbeleRecords.txt", std::ios::app)
            << dubbel << '\n';
}

int16_t MachineVerwijderen()
{
    const KlantRecord klant = HuidigeSessie().Klant();
    const std::string k = data::Trim(HuidigeSessie().Klant().Nummer());
    const std::string nr = std::to_string(HuidigeSessie().MachineNummer());
    // Held at 0, so a count that was already 0 does not become negative.
    const auto over = static_cast<int16_t>(
        HuidigeSessie().Klant().AantalMachines() > 0 ? HuidigeSessie().Klant().AantalMachines() - 1 : 0);
    try {
        db::Transaction tx(con());
        eisMachine(k, HuidigeSessie().MachineNummer());
        Machine().DeleteMachine(k, HuidigeSessie().Machine().Soort(), nr);
        Machine().VerAnderMachineNrinMachine(k);
        // The history of the deleted number goes before VerAnderServHisNrinServHis works on the
        // customer's remaining history.
        ServHis().DeleteAlleServHis(k, HuidigeSessie().Machine().Soort(), nr);
        ServHis().VerAnderServHisNrinServHis(k);
        schrijfAantal("Field32", over);
        Klanten().GetKlanten(k, 0);
        // Worked out after the history is deleted, since the latest visit may have belonged to
        // this machine.
        HuidigeSessie().ZetLaatsteKlantBezoek(HerberekenLaatsteBezoek(k));
        module1ext::TelMachinesVanKlant(k);
        // With the last machine gone the customer's plan weeks go too. The session is emptied
        // first, because the update is given only the customer number.
        if (over == 0) {
            HuidigeSessie().ZetWeken({}, {});
            Klanten().UpdatePlanWeekinKlanten(k);
            HuidigeSessie().ZetKlantPlanWeken(" ");
        }
        tx.commit();
    } catch (...) {
        HuidigeSessie().ZetKlant(klant);
        throw;
    }
    // Waits for the commit, so a failed delete leaves the type in the session as it was.
    zetArtikelType({});
    return over;
}

bool PlanWeekJuist(const std::string& rij)
{
    // Positions count from 1, as in "12-24 07-25": weeks at 1 and 7, years at 4 and 10. A position
    // past the end of the text is simply no digit.
    auto cijfer = [&](size_t positie) {
        return rij.size() >= positie && std::isdigit(static_cast<unsigned char>(rij[positie - 1]));
    };
    auto getal = [&](size_t vanaf) -> int {
        if (!cijfer(vanaf) || !cijfer(vanaf + 1))
            return -1;
        return (rij[vanaf - 1] - '0') * 10 + (rij[vanaf] - '0');
    };
    auto weekJuist = [&](size_t week, size_t jaar) {
        const int w = getal(week);
        return w >= 1 && w <= 52 && getal(jaar) >= 0;
    };
    // Without a digit at position 5 the row counts as having no week filled in and passes, so an
    // empty mask is accepted.
    if (!cijfer(5))
        return true;
    if (!weekJuist(1, 4))
        return false;
    // The second week is judged only when its last digit is there: "12-24 __-__" passes, "12-24
    // 53-24" does not.
    return !cijfer(11) || weekJuist(7, 10);
}

} // namespace tkr::service
