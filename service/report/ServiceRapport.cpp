/*
 * Turns the day's entries and the current customer's machines into a report, on paper or as a PDF.
 * RapportInvoer checks dates and list choices, keeps what was entered in waarden_ and shows it
 * when there is a sheet; date and choices also go to Rapport(), from which DagInvoerOphalen reads
 * them back. RapportUitvoer prints and asks the follow-up questions, or draws the pages to bitmaps
 * and binds them. The reason must be known before the service count is judged, as only redenID 1
 * makes a service report.
 */
#include "service/report/ServiceRapport.h"

#include "common/routines/Datum.h"
#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "output/preview/ServiceUitvoer.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "service/records/Klanten.h"
#include "service/records/Machine.h"
#include "service/records/Planning.h"
#include "service/records/RouteLijst.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/ServiceVelden.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tkr::service {
namespace {

int64_t Geheel(const std::string& tekst)
{
    return data::LeesGeheel(data::Trim(tekst)).value_or(0);
}

std::string ZonderTekens(std::string tekst)
{
    std::erase_if(tekst, [](char c) { return c == '"' || c == ',' || c == '/'; });
    return tekst;
}

// The month part of a typed date "dd-mm-yyyy" (characters 4 and 5), 0 when it is none.
int MaandDeel(const std::string& tekst)
{
    if (tekst.size() < 5)
        return 0;
    // The digits are checked first because stoi throws on letters: "de" from 29-dec-2010 counts as
    // 0 and passes DatumEnter's month check.
    const std::string deel = tekst.substr(3, 2);
    return std::all_of(deel.begin(), deel.end(), [](unsigned char c) { return std::isdigit(c); })
        ? std::stoi(deel)
        : 0;
}

const char* const kDatumFout = "De datum is verkeerd ingevuld. Het moet bv zijn 29-12-2010";

} // namespace

// ---------------------------------------------------------------- pages and files

int RapportPaginas(int machines)
{
    // Rounds up: kMachinesPerPagina machines take 1 page, one more takes 2. A customer without
    // machines still gets one page.
    return machines <= 0 ? 1 : (machines + kMachinesPerPagina - 1) / kMachinesPerPagina;
}

PaginaKnoppen KnoppenVoor(int pagina, int machines)
{
    // Three separate tests, in which < and > compare: more machines than one page holds, machines
    // left after this page, and a page before it. An exactly full last page has none left.
    return { machines > kMachinesPerPagina, pagina * kMachinesPerPagina<machines, pagina> 1 };
}

// Joins plan weeks, number, name and place with underscores, then the page digit if there are
// several pages: page 2 of 3 ends in "_2.bmp", a single page in "_.bmp". Scannen derives the PDF's
// name from this ending.
std::string RapportBitmapNaam(int paginas, int pagina)
{
    // The name and place lose these characters in the session too, as the cleaned copy becomes the
    // current customer. His number is unchanged, so the list and agenda message set for him
    // remain.
    KlantRecord klant = HuidigeSessie().Klant();
    klant.Naam() = ZonderTekens(klant.Naam());
    klant.Plaats() = ZonderTekens(klant.Plaats());
    HuidigeSessie().ZetKlant(klant);
    std::string naam = HuidigeSessie().Klant().PlanWeken() + "_" + HuidigeSessie().Klant().Nummer() + "_"
        + data::Trim(HuidigeSessie().Klant().Naam()) + "_" + data::Trim(HuidigeSessie().Klant().Plaats())
        + "_";
    if (paginas > 1)
        naam += std::to_string(pagina);
    // The plan weeks and the number come from the table as they are: no slash of theirs
    // may make a folder of the name either.
    return ZonderTekens(naam) + ".bmp";
}

// Gives the path of a plain file name inside map, or nothing. The resolved path is tested as well
// as the name: a symbolic link that leads elsewhere has another parent and is refused. The file
// need not exist yet.
std::optional<std::filesystem::path> BestandInMap(const std::filesystem::path& map, const std::string& naam)
{
    if (naam.empty() || naam == "." || naam == ".." || naam.find('/') != std::string::npos
        || naam.find('\0') != std::string::npos)
        return std::nullopt;
    std::error_code ec;
    const auto basis = std::filesystem::weakly_canonical(map, ec);
    if (ec)
        return std::nullopt;
    const auto pad = std::filesystem::weakly_canonical(map / naam, ec);
    if (ec || pad.parent_path() != basis)
        return std::nullopt;
    return map / naam;
}

// Pages count from 1, and 0 or less is read as the first. A page past the last machine gives no
// rows.
std::vector<std::array<std::string, 6>> MachineRegels(int pagina)
{
    std::vector<std::array<std::string, 6>> regels;
    // GetArticles leaves its find in the session's Artikel, which the loop reads for each row. The
    // article current before is put back afterwards, or the screens would be left with the last
    // machine's.
    const ArtikelRecord artikel = HuidigeSessie().Artikel();
    RecordRef rs = Machine().GetMachine(HuidigeSessie().Klant().Nummer(), 0);
    if (!rs.IsNiets() && rs.IsOpen()) {
        db::Recordset& r = *rs;
        const std::size_t begin = static_cast<std::size_t>(std::max(0, pagina - 1)) * kMachinesPerPagina;
        for (std::size_t i = begin; i < r.recordCount() && regels.size() < kMachinesPerPagina; ++i) {
            r.move(i);
            std::string soort = Veld(r, "Field1");
            Articles().GetArticles(soort);
            std::string bezoek = data::Trim(Veld(r, "Field18"));
            bezoek = IsDatum(bezoek) ? module1ext::OmkeerDatum(bezoek, module1ext::DatumVolgorde::DagEerst)
                                     : std::string();
            regels.push_back({ HuidigeSessie().Artikel().ArticleType, HuidigeSessie().Artikel().ArticleMerk,
                HuidigeSessie().Artikel().ArticleOmschrijving, data::Trim(Veld(r, "Field5")),
                data::Trim(Veld(r, "Field19")), bezoek });
        }
    }
    HuidigeSessie().ZetArtikel(artikel);
    return regels;
}

// ---------------------------------------------------------------- the entry column

std::string KnipVoorKolom(const std::string& tekst, int breedteTwips)
{
    // Rounded as the old basic did: a half goes to the even number.
    const auto tekens = static_cast<std::size_t>(std::max(1L, std::lrint(breedteTwips / 100.0)));
    const std::vector<std::string> t = tekst::Tekens(tekst);
    // A line may end after a blank or slash, or before a blank. The end of the text is tested
    // first, so t[p] is not read beyond it.
    auto breekpunt
        = [&t](std::size_t p) { return p == t.size() || t[p - 1] == " " || t[p - 1] == "/" || t[p] == " "; };
    std::string uit;
    // Each pass writes one line, going back from the full width to the nearest break; a word
    // without one is cut at the full width. With 1000 twips, so 10 characters, "filter vervangen"
    // breaks after position 7 and gives "filter" and "vervangen". An empty text gives no line.
    for (std::size_t begin = 0; begin < t.size();) {
        std::size_t eind = std::min(begin + tekens, t.size());
        for (std::size_t p = eind; p > begin; --p)
            if (breekpunt(p)) {
                eind = p;
                break;
            }
        std::size_t laatste = eind;
        while (laatste > begin + 1 && t[laatste - 1] == " ")
            --laatste;
        for (std::size_t i = begin; i < laatste; ++i)
            uit += t[i];
        uit += "\r\n";
        begin = eind;
        while (begin < t.size() && t[begin] == " ")
            ++begin;
    }
    return uit;
}

std::string TitelVoor(const std::string& bedrijfsNaam, bool serviceBeurt)
{
    const std::size_t blank = bedrijfsNaam.find(' ');
    const std::size_t n = blank == std::string::npos ? bedrijfsNaam.size() : blank + 1;
    return bedrijfsNaam.substr(0, n) + (serviceBeurt ? " Service Rapport" : " Bezoek Rapport");
}

// The one-off customer gets the firm's full name and the visit title, whatever title was built.
// Others fall back on the name's first 9 characters when no title was built.
std::string PaginaTitel(bool losseKlant, const std::string& bedrijfsNaam, const std::string& titel)
{
    if (losseKlant)
        return bedrijfsNaam + " Bezoek Rapport";
    if (!titel.empty())
        return titel;
    return data::Trim(bedrijfsNaam.substr(0, 9)) + " Bezoek Rapport";
}

// Clears the filter values even when there is no sheet. Date, mechanic, status and redenID stay,
// so a next report can go on with them.
void RapportInvoer::Laad()
{
    waarden_.voorFilters.clear();
    waarden_.naFilters.clear();
    waarden_.route.FI.clear();
    if (!blad())
        return;
    for (int k = 0; k < 4; ++k)
        blad()->ZetKeuze(k, "");
    for (int r = 0; r <= 5; ++r)
        blad()->ZetLevering(r, 1, "");
    blad()->ZetAkkoord("");
}

std::string RapportInvoer::ZetDatumOm(const std::string& tekst)
{
    std::string naam = tekst;
    std::string nummer;
    return data::Trim(module1ext::ZetMaandNaamOm(naam, nummer));
}

// A month above 12, as in 12-13-2010, gives Leeg without a message; text that is no date after
// conversion gives Fout with one. Both leave datum as it was. A good date goes to the values, the
// route line, the sheet and, last, the remembered choices, taken once the values hold it.
RapportInvoer::Datum RapportInvoer::DatumEnter(const std::string& tekst, std::string& datum)
{
    std::string laag = tekst;
    std::transform(laag.begin(), laag.end(), laag.begin(), [](unsigned char c) { return std::tolower(c); });
    if (MaandDeel(laag) > 12)
        return Datum::Leeg;
    const std::string omgezet = ZetDatumOm(laag);
    if (!IsDatum(omgezet)) {
        Hoofdvenster().Mededeling(kDatumFout, Groen, Zwart, 0);
        return Datum::Fout;
    }
    datum = omgezet;
    waarden_.datum = datum;
    waarden_.route.datum = datum;
    if (blad()) {
        blad()->ZetAkkoord("Akkoord Klant       Datum: " + datum);
        blad()->ZetDatumLabel("datum: " + datum);
    }
    Rapport().ReplaceRapport(0, waarden_.Keuzes());
    return Datum::Goed;
}

// A typed date wins, then the date already shown; with neither, datum is untouched. Unlike
// DatumEnter this leaves the route line, the sheet and the remembered choices alone.
bool RapportInvoer::DatumOvernemen(const std::string& tekst, const std::string& getoond, std::string& datum)
{
    const std::string omgezet = ZetDatumOm(tekst);
    if (!IsDatum(omgezet) && !IsDatum(getoond)) {
        Hoofdvenster().Mededeling(kDatumFout, Groen, Zwart, 0);
        return false;
    }
    if (IsDatum(omgezet)) {
        datum = omgezet;
        waarden_.datum = omgezet;
    } else {
        datum = getoond;
    }
    return true;
}

// Looks the choice up in the table of its list and only then stores, shows and remembers it. On
// false, tekst may already be trimmed and a failed lookup may have emptied report fields.
bool RapportInvoer::KiesUitLijst(int lijst, std::string& tekst, const std::string& serviceBeurt)
{
    // The text each list shows before a choice.
    static const char* const kWeigering[]
        = { "Kies hier een Medewerker", "Kies hier een Status", "Kies hier Reden van Bezoek", nullptr };
    std::string* const kWaarde[]
        = { &waarden_.monteur, &waarden_.status, &waarden_.reden, &waarden_.facturatie };
    if (lijst < 0 || lijst > 3)
        return false;
    tekst = data::Trim(tekst);
    // The invoicing list has no such text, and comparing a string with a null pointer is
    // undefined.
    if (tekst.empty() || (kWeigering[lijst] && tekst == kWeigering[lijst]))
        return false;
    // The invoicing list's own items carry a running number in front: "01 Contant".
    if (lijst == 3 && tekst.size() > 2 && std::isdigit(static_cast<unsigned char>(tekst[0]))
        && std::isdigit(static_cast<unsigned char>(tekst[1])))
        tekst = tekst.substr(2);
    std::string sleutel = tekst;
    // A key that trims to nothing names no row and counts as found. A mechanic, status or
    // reason not found empties what the report held of it.
    if (!data::Trim(sleutel).empty()) {
        switch (lijst) {
        case 0: {
            const std::optional<MonteurRecord> monteur = Monteur().Zoek(sleutel, MonteurSleutel::Naam);
            waarden_.route.monteurKort = monteur ? monteur->Kort : std::string();
            waarden_.monteurTelefoon = monteur ? monteur->Telefoon : std::string();
            if (!monteur) {
                waarden_.monteur.clear();
                return false;
            }
            break;
        }
        case 1:
            if (!Status().Zoek(sleutel)) {
                waarden_.status.clear();
                return false;
            }
            break;
        case 2: {
            const std::optional<RedenRecord> reden = Reden().Zoek(sleutel);
            // Set before the test, so that after an unknown reason the title and supplies are not
            // judged by the former one.
            waarden_.redenID = reden ? reden->ID : 0;
            if (!reden)
                return false;
            break;
        }
        default:
            if (!Factuur().Zoek(sleutel))
                return false;
            break;
        }
    }
    *kWaarde[lijst] = tekst;
    if (blad())
        blad()->ZetKeuze(lijst, KnipVoorKolom(tekst, blad()->KeuzeBreedte(lijst)));
    if (lijst == 2)
        Titel(serviceBeurt);
    // Slot 0 is the date's, so the lists take 1 to 4.
    Rapport().ReplaceRapport(lijst + 1, waarden_.Keuzes());
    return true;
}

// Reads the code from the customer's own row. FaxNr counts as no code unless ookFaxNr asks for it.
// An empty result can also mean that the database could not be read.
std::string RapportInvoer::EigenFacturatie(bool ookFaxNr)
{
    try {
        const std::string code = data::Trim(
            db::DatabaseConnectie()
                .scalar("SELECT Field10 FROM Klanten WHERE Field1 = ?", { HuidigeSessie().Klant().Nummer() })
                .toText());
        return !ookFaxNr && code == "FaxNr" ? std::string() : code;
    } catch (const std::exception&) {
        return {};
    }
}

std::string RapportInvoer::NeemEigenFacturatie()
{
    const std::string code = EigenFacturatie(true);
    waarden_.facturatie = code;
    if (blad())
        blad()->ZetKeuze(3, code);
    return code;
}

// With reason 1 route.SB takes box, or "0" when box is empty; with another reason it stays as it
// was. Box "2" gives the service title with redenID 1, but the visit title with redenID 3.
void RapportInvoer::Titel(const std::string& box)
{
    const bool service = box != "0" && !box.empty() && waarden_.redenID == 1;
    if (service) {
        waarden_.route.SB = box;
        if (blad())
            blad()->ZetLevering(0, 1, box);
    } else if (waarden_.redenID == 1) {
        waarden_.route.SB = "0";
        if (blad())
            blad()->ZetLevering(0, 1, "0");
    }
    waarden_.titel = TitelVoor(bedrijfsNaam_, service);
    if (blad())
        blad()->ZetTitel(waarden_.titel);
}

// tekst is written as well as read: the caller gets back the "0" that replaces an empty or refused
// entry.
void RapportInvoer::LeveringEnter(int box, std::string& tekst)
{
    switch (box) {
    case 5: {
        RouteRegel& route = waarden_.route;
        const int64_t reden = waarden_.redenID;
        const bool service = tekst != "0" && !tekst.empty() && reden == 1;
        if (!service)
            tekst = "0";
        route.SB = tekst;
        waarden_.titel = TitelVoor(bedrijfsNaam_, service);
        if (blad())
            blad()->ZetTitel(waarden_.titel);
        struct Codes {
            const char *sb, *st, *lv;
        };
        // One row for each of the reasons 1 to 4, hence reden - 1; null keeps the typed SB. With
        // reason 3 a typed "2" has already become "0", and its row gives SB 0, ST 1, LV 0. Without
        // a reason (0) ST and LV stay as they were.
        static const Codes kPerReden[]
            = { { nullptr, "0", "0" }, { "0", "1", "1" }, { "0", "1", "0" }, { "0", "0", "1" } };
        if (reden >= 1 && reden <= 4) {
            const Codes& c = kPerReden[reden - 1];
            if (c.sb)
                route.SB = c.sb;
            route.ST = c.st;
            route.LV = c.lv;
        } else if (reden > 4) {
            route.SB = route.ST = route.LV = "0";
        }
        if (blad())
            blad()->ZetLevering(0, 1, route.SB);
        break;
    }
    default: {
        // The other boxes: the value they fill and their cell in the supplies grid.
        struct Stap {
            int box;
            bool nulAlsLeeg;
            std::string* waarde;
            int rij, kolom;
        };
        VrijProductRecord& vrij = waarden_.vrijProduct;
        const Stap stappen[] = { { 6, true, &waarden_.voorFilters, 1, 1 },
            { 7, true, &waarden_.naFilters, 2, 1 }, { 8, true, &waarden_.route.DSF, 3, 1 },
            { 9, true, &waarden_.route.ZOUT, 4, 1 }, { 10, false, &vrij.Naam, 5, 0 },
            { 11, false, &vrij.Hoeveelheid, 5, 1 }, { 12, false, &vrij.Eenheid, 5, 2 } };
        // Value and cell get the same text, with "0" for an empty box 6 to 9. Boxes 10 to 12 may
        // stay empty; an empty quantity is shown empty but then stored as "0". A box number not
        // listed changes nothing here.
        for (const Stap& stap : stappen) {
            if (stap.box != box)
                continue;
            if (stap.nulAlsLeeg && tekst.empty())
                tekst = "0";
            *stap.waarde = tekst;
            if (blad())
                blad()->ZetLevering(stap.rij, stap.kolom, tekst);
        }
        // A count that is not a whole number counts as none.
        if (box == 7)
            waarden_.route.FI = std::to_string(Geheel(waarden_.naFilters) + Geheel(waarden_.voorFilters));
        // The quantity counts as 0 while its box stays empty.
        if (box == 11 && tekst.empty())
            vrij.Hoeveelheid = "0";
        break;
    }
    }
}

// Brings the remembered day entry back into the report. If its mechanic is no longer in the table,
// nothing is returned: the route date is then already replaced and the mechanic emptied, but
// status, reason and sheet are untouched.
std::optional<RapportKeuzes> RapportInvoer::DagInvoerOphalen()
{
    int teller = 1;
    const RapportKeuzes vorige = Rapport().GetRapport(teller);
    waarden_.route.datum = vorige.datum;
    std::string monteur = vorige.monteur;
    // No mechanic remembered counts as found.
    const bool leeg = data::Trim(monteur).empty();
    const std::optional<MonteurRecord> gevonden
        = leeg ? std::nullopt : Monteur().Zoek(monteur, MonteurSleutel::Naam);
    if (!leeg) {
        const MonteurRecord m = gevonden.value_or(MonteurRecord {});
        waarden_.route.monteurKort = m.Kort;
        waarden_.monteur = m.Naam;
        waarden_.monteurTelefoon = m.Telefoon;
    }
    if (!gevonden && !leeg) {
        ToonMeldingsVenster("U moet de daginvoer opnieuw invoeren omdat de tabel medewerker is veranderd.");
        return std::nullopt;
    }
    waarden_.datum = data::Trim(waarden_.route.datum);
    waarden_.status = vorige.status;
    std::string reden = vorige.reden;
    std::transform(
        reden.begin(), reden.end(), reden.begin(), [](unsigned char c) { return std::tolower(c); });
    // The reason is known by its text: "Servicebeurt" anywhere in it sets 1, and another text
    // leaves redenID as it was.
    if (reden.find("servicebeurt") != std::string::npos)
        waarden_.redenID = 1;
    if (blad()) {
        blad()->ZetAkkoord("Akkoord Klant:       Datum: " + waarden_.route.datum);
        blad()->ZetDatumLabel("datum: " + waarden_.route.datum);
        blad()->ZetKeuze(0, vorige.monteur);
        blad()->ZetKeuze(1, vorige.status);
        blad()->ZetKeuze(2, "");
        blad()->ZetKeuze(3, "");
    }
    return vorige;
}

// ---------------------------------------------------------------- the outputs

void RapportUitvoer::Opmerkingen(const std::string& opmerkingen)
{
    w_.opmerkingen = data::Trim(opmerkingen);
    // OpmerkingBreedte counts in characters and KnipVoorKolom divides twips by 100, hence the
    // factor: 40 stays 40 characters.
    const std::string regels = w_.opmerkingen.empty()
        ? std::string()
        : KnipVoorKolom(w_.opmerkingen, blad_.OpmerkingBreedte() * 100);
    for (int r = 1; r <= 5; ++r)
        blad_.ZetLevering(r, 3, regels);
}

// Prints first, then goes through route list, plan week, mail and agenda message in that order.
// True means that the pages were printed, even when a later step failed.
bool RapportUitvoer::Printen(const std::string& opmerkingen)
{
    Opmerkingen(opmerkingen);
    // Must be set before InSertRouteLijst below, which gets this reference instead of the remark
    // itself.
    w_.route.Opmerking = w_.opmerkingen.empty() ? std::string() : "Zie servicerapport";
    blad_.ZetAkkoord("Akkoord Klant:       Datum: " + w_.route.datum);
    const bool losseKlant = HuidigeSessie().Klant().Nummer() == kLosseKlant;
    const int machines = HuidigeSessie().Klant().AantalMachines();
    const int paginas = losseKlant ? 1 : RapportPaginas(machines);
    const bool geprint = blad_.PrintPaginas(paginas);
    blad_.ZetMachineOpRapport(1);
    blad_.ToonPaginaKnoppen(machines > kMachinesPerPagina);
    if (!geprint) {
        Hoofdvenster().Mededeling("Het servicerapport kon niet worden afgedrukt.", Rood, Wit, 0);
        return false;
    }
    // The one-off customer is never stored, so the follow-up for stored customers ends here.
    if (losseKlant)
        return true;
    if (vragen_.VraagJaNee("Wilt u de klant in de Routelijst opnemen?")) {
        try {
            RouteLijst().InSertRouteLijst(w_.route);
        } catch (const std::exception&) {
            Hoofdvenster().Mededeling("De klant kon niet in de routelijst worden opgenomen.", Rood, Wit, 0);
            // Ends the follow-up: plan week, mail and agenda message are not reached, though the
            // report was printed.
            return true;
        }
    }
    if (w_.redenID == 1) {
        try {
            Klanten().UpdateSBinKlanten(
                HuidigeSessie().Klant().Nummer(), "pland", HuidigeSessie().GekozenPlanWeek());
        } catch (const std::exception&) {
            Hoofdvenster().Mededeling("De planweek kon niet worden bijgewerkt.", Rood, Wit, 0);
            return true;
        }
    }
    if (!data::Trim(HuidigeSessie().Klant().Email()).empty()
        && vragen_.VraagJaNee("Wilt u een email versturen?"))
        vragen_.ToonMailScherm(w_);
    // Both must hold: a message number and the agenda as his list. The session gives neither while
    // another customer is current.
    if (HuidigeSessie().AgendaID() != 0 && HuidigeSessie().Herkomst().agenda == -1) {
        const int antwoord
            = vragen_.VraagAntwoord("Wilt u dit bericht nu verwijderen uit het agenda-overzicht?");
        try {
            // Called whatever the answer was; it is passed on, not judged here.
            Agenda().VerwijderBerichtuitAgenda(static_cast<int16_t>(antwoord));
        } catch (const std::exception&) {
            Hoofdvenster().Mededeling("Het agendabericht kon niet worden bijgewerkt.", Rood, Wit, 0);
        }
    }
    return true;
}

// Writes the report as one PDF in mail-map and returns its path, or nothing on failure. The sheet
// is filled in before the pages are drawn, and all names are checked first, so a bad name stops
// the work before a page is saved.
std::optional<std::filesystem::path> RapportUitvoer::Scannen(const std::string& opmerkingen)
{
    const int machines = HuidigeSessie().Klant().AantalMachines();
    const int paginas = RapportPaginas(machines);
    Opmerkingen(opmerkingen);
    blad_.ZetAkkoord("Akkoord Klant:       Datum: " + w_.route.datum);

    const std::filesystem::path map = std::filesystem::path(App::Path()) / "mail-map";
    std::error_code ec;
    std::filesystem::create_directories(map, ec);
    // The PDF takes the name of the first page's bitmap, as the mail book reads it.
    const std::string eerste = RapportBitmapNaam(paginas, 1);
    const std::string pdfNaam
        = std::filesystem::path(Preview::ServicePdfPad((map / eerste).string())).filename().string();
    std::string zonderCijfer = pdfNaam;
    if (paginas > 1) {
        // "..._1.pdf" becomes "..._.pdf": one name for the whole report.
        const std::size_t p = zonderCijfer.rfind("1.pdf");
        if (p != std::string::npos)
            zonderCijfer.erase(p, 1);
    }
    const auto pdf = BestandInMap(map, zonderCijfer);
    std::vector<std::filesystem::path> bitmaps;
    for (int n = 1; n <= paginas && pdf; ++n) {
        const auto bmp = BestandInMap(map, RapportBitmapNaam(paginas, n));
        if (!bmp)
            break;
        bitmaps.push_back(*bmp);
    }
    // A refused page name leaves fewer bitmaps than pages.
    if (!pdf || static_cast<int>(bitmaps.size()) != paginas) {
        Hoofdvenster().Mededeling("De naam van het rapport is geen geldige bestandsnaam.", Rood, Wit, 0);
        return std::nullopt;
    }

    bool goed = true;
    std::vector<std::string> paden;
    for (int n = 1; n <= paginas && goed; ++n) {
        blad_.ZetMachineOpRapport(n);
        goed = blad_.BewaarPagina(bitmaps[n - 1]);
        paden.push_back(bitmaps[n - 1].string());
    }
    if (goed)
        goed = Preview::SchrijfBeeldPdf(pdf->string(), paden, false);
    else
        Hoofdvenster().Mededeling(
            "Het bestand " + pdf->filename().string() + " kon niet worden aangemaakt.", Rood, Wit, 0);
    // The bitmaps go whether or not the PDF was made. With ec, one that cannot be removed raises
    // no exception.
    for (const auto& b : bitmaps)
        std::filesystem::remove(b, ec);

    // The report stays on its last page, with the buttons the user may page with.
    blad_.ToonPaginaKnoppen(machines > kMachinesPerPagina);
    if (!goed)
        return std::nullopt;
    return *pdf;
}

} // namespace tkr::service
