/*
 * Runs two editable lists, the article groups and the articles, between a grid reached through
 * `l_` and the database. The key handlers steer by the mode in the shared editing state: a number
 * is stored as soon as it is accepted in a new row, the remaining cells follow when the last data
 * column is saved, and closing or loading a list clears away entries that were never finished.
 * Column 7 of both grids marks a row as saved, which decides what Escape does. As a picker the
 * articles list also hands the chosen article to an invoice line, after it has closed. While
 * prices including VAT are shown, the stored prices and codes are kept aside and put back before
 * anything is entered, changed or searched.
 */
#include "bookkeeping/articles/ArtikelLijsten.h"

#include "bookkeeping/articles/ArtikelKeuzeDoel.h"
#include "bookkeeping/articles/Artikelen.h"
#include "records/BTW.h"
#include "common/routines/Module1ext.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "grid/GridStatus.h"
#include "platform/db/Database.h"
#include "platform/ui/VirtualKeys.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <tuple>

namespace tkr::artikelen {

namespace {

using lijsten::Bewerking;

const char* const kBewaarFout = "De gegevens konden niet worden bewaard.";
const char* const kLeesFout = "De artikelen konden niet worden gelezen.";
constexpr const char* kExclusief = "Overzicht Artikelen (prijzen exclusief BTW)";
constexpr const char* kInclusief = "Overzicht Artikelen (prijzen inclusief BTW)";
// The key text names the view F9 switches to, not the one on screen: this one stands while the
// prices exclude VAT.
constexpr const char* kSleutelsInclusief = "<F3>=Zoek naar    <F9>= Prijzen inclusief BTW";
constexpr const char* kSleutelsExclusief = "<F3>=Zoek naar    <F9>= Prijzen exclusief BTW";
constexpr const char* kBtwNietToegestaan
    = "U heeft een BTWCode ingevoerd, die hier niet mag worden gebruikt.";

// The mode is set before the grid gets the focus, because the focus handlers turn cell editing on
// only when they find an editing mode.
void startInvoer(lijsten::LijstPoort& l)
{
    l.Bewerkstaat().Modus = Bewerking::Invoeren;
    l.GridFocus();
    l.NieuweRegel();
}

// The key of the current row may change unless it is in use; while a row is typed or
// changed it always may.
void zetWijzigenToegestaan(
    RasterStaat& g, const std::string& sleutel, bool (*inGebruik)(db::Connection&, int64_t))
{
    // A key cell without a whole number, such as that of a fresh row, leaves the flag as it was,
    // whatever the mode.
    const auto nummer = data::LeesGeheel(sleutel);
    if (!nummer)
        return;
    try {
        // The flags of the editing state are 0 for no and -1 for yes.
        g.WijzigenToegestaan = inGebruik(db::DatabaseConnectie(), *nummer) ? 0 : -1;
    } catch (const db::DbError&) {
        // When the use of the key can't be read, it counts as in use, so a failed query doesn't
        // open it for change.
        g.WijzigenToegestaan = 0;
    }
    // This comes after the query on purpose: it overrules both its answer and its failure for a
    // row being typed or changed.
    if (g.Modus != Bewerking::Geen && g.Modus != Bewerking::Verwijderen)
        g.WijzigenToegestaan = -1;
}

// A load step may be left empty by the caller; calling an empty std::function would throw.
void stap(const std::function<void()>& f)
{
    if (f)
        f();
}

} // namespace

// Empty when the list answers no invoice line.
std::string ArtikelenLijst::factuurDatum() const
{
    const auto doel = keuzeDoel();
    return doel ? doel->FactuurDatum() : std::string();
}

// Without an invoice line to answer this is false, so the VAT rates are then read as outside the
// invoice journal.
bool ArtikelenLijst::inFactuur() const
{
    const auto doel = keuzeDoel();
    return doel && doel->InFactuurDagboek();
}

// The codes of ReeksMutaties are matched by their beginning, so what follows that prefix doesn't
// matter here; the other codes must match in full.
ArtikelRol ArtikelRolVan(std::string_view code)
{
    if (code == menuknop::Artikelen)
        return ArtikelRol::Onderhoud;
    if (code == menuknop::Boeken || code.starts_with(menuknop::ReeksMutaties))
        return ArtikelRol::Kiezer;
    if (code == menuknop::FacturenBekijken)
        return ArtikelRol::Bekijken;
    return ArtikelRol::Anders;
}

// ================================================================ article groups

ArtikelGroepenLijst::ArtikelGroepenLijst(lijsten::LijstPoort& lijst, std::string menuknop)
    : l_(lijst)
    , menuknop_(std::move(menuknop))
{
}

// Trimmed, so a cell holding only spaces counts as empty in the tests below.
std::string ArtikelGroepenLijst::cel(int rij, int kolom) const
{
    return data::Trim(l_.Cel(rij, kolom));
}

std::vector<lijsten::KnopActie<int>> ArtikelGroepenLijst::KnopTabel()
{
    return {
        { {}, 0, {}, [this] { (void)l_.Sluit(); } },
        { {}, 1, {}, [this] { Invoeren(); } },
        { {}, 2, {}, [this] { Verwijder(); } },
        { {}, 3, {}, [this] { Wijzig(); } },
    };
}

std::string ArtikelGroepenLijst::HelpSleutel() const
{
    return l_.Kol() > 1 ? "Rekening" : "";
}

// `overArtikelen` tells that the articles screen lies underneath. It is remembered until Gesloten,
// which reports it once and clears it.
void ArtikelGroepenLijst::Laad(bool overArtikelen, const LaadStappen& stappen)
{
    if (overArtikelen && (menuknop_ == menuknop::Artikelen || menuknop_ == menuknop::Boeken))
        onderliggend_ = true;
    stap(stappen.initialiseer);
    l_.Bewerkstaat().ComboVernieuwen = 0;
    l_.TrekVerwijderingIn();
    // For other command codes the mode and the current column stay as they were.
    if (menuknop_ == menuknop::Artikelen || menuknop_ == menuknop::Boeken
        || menuknop_ == menuknop::ArtikelGroepen) {
        l_.Bewerkstaat().HuidigeKolom = 0;
        l_.Bewerkstaat().Modus = Bewerking::Geen;
    }
    stap(stappen.richtRasterIn);
    Rijen rijen;
    // A failed read is reported and leaves `rijen` empty, so the grid is still filled, without
    // groups, and the load runs to its end.
    try {
        rijen = GroepRijen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
        l_.Fout("De artikelgroepen konden niet worden gelezen.");
    }
    l_.VulRijen(rijen);
    l_.GridFocus();
}

void ArtikelGroepenLijst::KrijgtFocus()
{
    const int k = l_.Kol();
    RasterStaat& g = l_.Bewerkstaat();
    // Columns 0 to 4 start as not yet accepted: the number, the description and the three accounts
    // that Bewaar demands. The accounts in columns 5 and 6 may stay empty and start as accepted.
    g.CelWaardeGoed = k <= 4 ? 0 : -1;
    if (k == 0)
        l_.Bewerkstaat().KolomWisselen = -1;
    // KeuzeToets compares the current column with this one before it warns about a changed
    // account.
    if (k >= 2 && k <= 6)
        l_.Bewerkstaat().KeuzeKolom = k;
    zetWijzigenToegestaan(l_.Bewerkstaat(), l_.Cel(l_.Rij(), 0), GroepInGebruik);
    if (lijsten::Bewerkt(l_.Bewerkstaat().Modus))
        l_.Bewerkstaat().CelBewerken = -1;
    // Row 0 holds the column headings and can't be changed.
    g.CelWijzigbaar = l_.Rij() == 0 ? 0 : -1;
}

// The number stands in column 0 but is judged on Enter in column 1. In entry mode it is stored
// there and the row goes over to change mode; Enter in the last data column then saves the whole
// row through Bewaar.
void ArtikelGroepenLijst::Toets(int keyCode)
{
    // A deletion waiting for its confirmation is dropped by any other key that arrives here, so it
    // can't be confirmed later for another row.
    if (keyCode != vk::Delete)
        l_.TrekVerwijderingIn();
    const int rij = l_.Rij();
    const Bewerking b = l_.Bewerkstaat().Modus;
    if (keyCode == vk::Escape) {
        // A group whose key is stored but whose row is not: the number goes, the screen stays.
        if (cel(rij, 7).empty() && b == Bewerking::Wijzigen)
            l_.ZetCelEnVak(rij, 0, "");
        else
            l_.Ontlaad();
        return;
    }
    if (keyCode != vk::Enter)
        return;
    const auto nummer = data::LeesGeheel(l_.Cel(rij, 0));
    try {
        db::Connection& c = db::DatabaseConnectie();
        if (l_.Kol() == 1 && nummer && b == Bewerking::Invoeren) {
            // A duplicate is refused before anything is written. The number is cleared and the
            // mode stays on entry, so another number can be typed in the same row.
            if (GroepBestaat(c, *nummer)) {
                l_.Groen("Dit artikelgroepsnummer bestaat al.");
                l_.ZetCel(rij, 0, "");
                l_.GridFocus();
                return;
            }
            // Only the number is stored now. If the rest is never filled in, Gesloten has the
            // incomplete group removed.
            VoegGroepToe(c, *nummer);
            if (*nummer != 0)
                l_.WisBanner();
            l_.Bewerkstaat().Modus = Bewerking::Wijzigen;
            return;
        }
        // Three cases stop here: group 0 gets its explanation, a group not in use is accepted once
        // it has a description, and a group in use gets its old number back when that was changed.
        // A group in use with its number unchanged passes without a message.
        if (l_.Kol() == 1 && nummer && b == Bewerking::Wijzigen) {
            if (*nummer == 0) {
                l_.Groen("Artikelgroep 0 kunt u alleen gebruiken voor commentaarregels in een factuur.");
                l_.GridFocus();
            } else if (!GroepInGebruik(c, *nummer)) {
                l_.Bewerkstaat().CelWaardeGoed = cel(rij, 1).empty() ? 0 : -1;
                l_.GridFocus();
            } else if (cel(rij, 0) != data::Trim(l_.Bewerkstaat().OudeTekst(0))) {
                l_.Groen(
                    "U kunt deze artikelgroep niet wijzigen, want die wordt in de artikelentabel gebruikt.");
                // The old number comes from the row copy made before the change, and goes into
                // both the cell and the edit box so that they don't differ.
                l_.ZetCelEnVak(rij, 0, l_.Bewerkstaat().OudeTekst(0));
                l_.GridFocus();
            }
            return;
        }
    } catch (const db::DbError&) {
        l_.Fout(kBewaarFout);
        return;
    }
    // The last column is the saved mark, so the last one a user fills is two below the column
    // count: with 8 columns this is column 6.
    if (l_.Kol() == l_.Kolommen() - 2 && lijsten::Bewerkt(l_.Bewerkstaat().Modus))
        Bewaar();
}

// Writes the row's description and five accounts, with the old accounts beside the new ones. On a
// missing account or a database error it returns before the row is marked as saved.
void ArtikelGroepenLijst::Bewaar()
{
    const int rij = l_.Rij();
    const auto nummer = data::LeesGeheel(l_.Cel(rij, 0));
    if (!nummer)
        return;
    l_.Groen(*nummer != 0
            ? "Nu wordt het dagboek - en grootboek berekend.... Heeft u de periode goed ingesteld?"
            : "De regel met artikelgroep 0 is opgeslagen");
    // Group 0 serves comment lines on an invoice and needs no accounts. For other groups the first
    // of columns 2 to 4 without a whole number stops the save before anything is written.
    if (*nummer != 0)
        for (int k = 2; k <= 4; ++k)
            if (!data::LeesGeheel(l_.Cel(rij, k))) {
                l_.Groen("U moet in ieder geval een grootboekrekening selecten voor BT0, BT1 en BT2");
                return;
            }
    GroepWijziging w;
    w.groep = *nummer;
    // A description made of digits only is not written.
    const std::string naam = cel(rij, 1);
    if (!data::LeesGetal(naam))
        w.naam = naam;
    RasterStaat& g = l_.Bewerkstaat();
    // Index i belongs to grid column i + 2, so `rekening[0]` is column 2 and `rekening[4]` is
    // column 6. The old accounts come from the row copy and must be taken before that copy is
    // renewed below.
    for (size_t i = 0; i < 5; ++i) {
        w.rekening[i] = cel(rij, static_cast<int>(i) + 2);
        w.oudeRekening[i] = data::Trim(g.OudeTekst(static_cast<int>(i) + 2));
    }
    try {
        // A result above zero means that more than the group itself was touched, so booking lines
        // and ledger totals are reported as changed for others to read again.
        if (BewaarGroep(db::DatabaseConnectie(), w) > 0)
            MeldWijziging({ Wijziging::Boekingsregels | Wijziging::Grootboektotalen, {} });
    } catch (const db::DbError&) {
        l_.Fout(kBewaarFout);
        return;
    }
    // The row's accounts as stored are where its next change starts from.
    for (int k = 2; k <= 6; ++k)
        if (static_cast<size_t>(k) < g.RegelKopie.size())
            g.RegelKopie[static_cast<size_t>(k)] = l_.Cel(rij, k);
    if (menuknop_ == menuknop::Artikelen || menuknop_ == menuknop::Boeken)
        g.ComboVernieuwen = -1;
    // The mark that the row is saved; Escape and the focus of a later change look at whether it is
    // filled. Its value is the row count without the heading: a grid of 6 rows writes 5.
    l_.ZetCel(rij, 7, std::to_string(l_.Rijen() - 1));
    // Under this command code the cursor goes up one row after a save. Row 1 stays where it is,
    // since above it are the headings.
    if (rij > 1 && lijsten::Bewerkt(l_.Bewerkstaat().Modus) && menuknop_ == menuknop::Boeken) {
        l_.ZetRij(rij - 1);
        l_.EnterCell();
    }
    l_.WisBanner();
}

std::vector<std::string> ArtikelGroepenLijst::Keuzes() const
{
    // The empty choice comes first and is there in every column, also when the accounts can't be
    // read, so an account can be left blank.
    std::vector<std::string> keuzes { "" };
    const int k = l_.Kol();
    if (k >= 2 && k <= 6) {
        try {
            for (std::string& s : OmzetRekeningKeuzes(db::DatabaseConnectie()))
                keuzes.push_back(std::move(s));
        } catch (const db::DbError&) {
            l_.Fout("De grootboekrekeningen konden niet worden gelezen.");
        }
    }
    return keuzes;
}

void ArtikelGroepenLijst::KeuzeToets(int keyCode)
{
    const int k = l_.Kol();
    if (keyCode == vk::Enter && k == l_.Bewerkstaat().KeuzeKolom
        && l_.Bewerkstaat().Modus == Bewerking::Wijzigen) {
        const std::string oud = data::Trim(l_.Bewerkstaat().OudeTekst(k));
        // Filling an account that was empty gives no warning, nor does choosing the same one
        // again; only replacing an existing account can change results already booked.
        if (!oud.empty() && cel(l_.Rij(), k) != oud) {
            // The account column gives the VAT code by position: column 2 is index 0, column 4 is
            // index 2. The clamp keeps the index inside the five entries.
            const int code = kGroepBtwCodes[static_cast<size_t>(std::clamp(k - 2, 0, 4))];
            try {
                if (ArtikelRegelsMetBtwCode(db::DatabaseConnectie(), code)) {
                    l_.Groen("Aanpassing van de grootboekrekening leidt tot andere resultaten en "
                             "saldi-overzicht.");
                    // The value is marked as not accepted and the column is kept as the current
                    // one, so the warning concerns the cell the user is still in.
                    l_.Bewerkstaat().CelWaardeGoed = 0;
                    l_.Bewerkstaat().HuidigeKolom = k;
                }
            } catch (const db::DbError&) {
                l_.Fout("De artikelen konden niet worden gelezen.");
            }
        }
    } else if (keyCode == vk::F1 || keyCode == vk::Insert) {
        l_.Groen("U kunt hier een grootboekrekening selecteren, niet invoeren.");
    }
}

void ArtikelGroepenLijst::Invoeren()
{
    startInvoer(l_);
}

void ArtikelGroepenLijst::Verwijder()
{
    l_.Bewerkstaat().Modus = Bewerking::Verwijderen;
    const int rij = l_.Rij();
    const std::string tekst = cel(rij, 0);
    // A row without a number has nothing in the database and is simply taken out of the grid.
    if (tekst.empty()) {
        l_.VerwijderRij(rij);
        l_.GridFocus();
        return;
    }
    const auto nummer = data::LeesGeheel(tekst);
    if (!nummer)
        return;
    // Group 0 is refused before the two-step deletion starts, whether or not an article uses it.
    if (*nummer == 0) {
        l_.Groen("U kunt deze artikelgroep niet verwijderen, want wordt gebruikt voor commentaar.");
        return;
    }
    try {
        db::Connection& c = db::DatabaseConnectie();
        // Whether an article has the group is asked at the press itself.
        std::optional<std::string> waarom;
        if (GroepInGebruik(c, *nummer))
            waarom
                = "Dit artikelnummer kan niet verwijderd worden, omdat het in de tabel artikelen voorkomt.";
        const auto uitkomst = l_.VerwijderTweeStaps(tekst, waarom,
            "De artikelgroep wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.",
            [&] { VerwijderGroep(c, *nummer); });
        // The first press only asks. The focus then goes to the delete button, because Enter in
        // the grid would pass through Toets, which withdraws the request.
        if (uitkomst == lijsten::Verwijdering::Gevraagd)
            l_.FocusOpKnop(2);
    } catch (const db::DbError&) {
        l_.Fout(kBewaarFout);
    }
    l_.Bewerkstaat().Modus = Bewerking::Geen;
}

void ArtikelGroepenLijst::Wijzig()
{
    if (cel(l_.Rij(), 0) == "0") {
        l_.Groen("U kunt deze artikelgroep niet wijzigen, want wordt gebruikt voor commentaar.");
        return;
    }
    l_.Bewerkstaat().Modus = Bewerking::Wijzigen;
    l_.ZetKnopAan(3, false);
    l_.GridFocus();
}

// The result tells the caller whether the articles list underneath must go on. The mode is reset
// only when there is none, so that a row being typed there isn't ended by this close.
bool ArtikelGroepenLijst::Gesloten()
{
    try {
        // Toets stores a group on its number alone; those never completed are removed here. A
        // failure is reported but doesn't hold up the close.
        VerwijderOnvolledigeGroepen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
        l_.Fout("De onvolledige artikelgroepen konden niet worden verwijderd.");
    }
    l_.TrekVerwijderingIn();
    l_.WisBanner();
    if (!onderliggend_) {
        l_.Bewerkstaat().Modus = Bewerking::Geen;
        return false;
    }
    // The articles screen goes on in its group column (ArtikelenLijst::TerugVanGroepen).
    onderliggend_ = false;
    return true;
}

// ================================================================ articles

ArtikelenLijst::ArtikelenLijst(lijsten::LijstPoort& lijst, ArtikelOmgeving& omgeving, std::string menuknop)
    : l_(lijst)
    , o_(omgeving)
    , menuknop_(std::move(menuknop))
    , rol_(ArtikelRolVan(menuknop_))
{
}

std::string ArtikelenLijst::cel(int rij, int kolom) const
{
    return data::Trim(l_.Cel(rij, kolom));
}

std::vector<lijsten::KnopActie<ArtikelRol>> ArtikelenLijst::KnopTabel()
{
    using enum ArtikelRol;
    return {
        { {}, 0, {}, [this] { (void)l_.Sluit(); } },
        { {}, 1, {},
            [this] {
                // While prices including VAT are shown, the VAT cells hold 0. Entry starts from
                // the stored values, since Bewaar writes columns 5 and 6 as they stand in the
                // grid.
                if (inclusief_)
                    WisselPrijzen();
                startInvoer(l_);
            } },
        { {}, 2, {}, [this] { Verwijder(); } },
        { { Onderhoud, Kiezer }, 3, "Af&drukken", [this] { DrukAf(); } },
        { { Onderhoud, Kiezer }, 3, {}, [this] { Wijzig(); } },
    };
}

// The maintenance and picker titles follow the price view, so this must run again after each
// switch. An empty title and no title (nullopt) are different answers to the environment.
void ArtikelenLijst::ZetTitel()
{
    if (rol_ == ArtikelRol::Kiezer || rol_ == ArtikelRol::Onderhoud)
        o_.ZetTitel(inclusief_ ? kInclusief : kExclusief);
    else if (rol_ == ArtikelRol::Bekijken)
        o_.ZetTitel("");
    else
        o_.ZetTitel(std::nullopt);
}

void ArtikelenLijst::Laad(const LaadStappen& stappen)
{
    l_.TrekVerwijderingIn();
    l_.Bewerkstaat().ComboVernieuwen = 0;
    stap(stappen.initialiseer);
    l_.Bewerkstaat().Modus = Bewerking::Geen;
    if (isKiezer()) {
        l_.Bewerkstaat().HuidigeKolom = 0;
        l_.Bewerkstaat().KolomWisselen = 0;
        l_.Bewerkstaat().CelBewerken = -1;
        l_.Bewerkstaat().ZoekenAan = -1;
    }
    o_.ZetSleutelTekst(isKiezer() ? "<F3>=Zoek naar       " : kSleutelsInclusief);
    if (menuknop_ == menuknop::Boeken)
        l_.Bewerkstaat().EnterNaarScherm = -1;
    try {
        // Done before the rows are read, so that numbers left from unfinished entries don't show
        // up in the list.
        VerwijderOnvolledigeArtikelen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
        l_.Fout("De onvolledige artikelen konden niet worden verwijderd.");
    }
    stap(stappen.richtRasterIn);
    ZetTitel();
    if (isKiezer() || rol_ == ArtikelRol::Bekijken) {
        stap(stappen.plaats);
        l_.ZetKol(0);
    }
    LeesIn();
    if (isKiezer()) {
        // The picker starts on the article of the invoice line.
        const auto doel = keuzeDoel();
        // An invoice line without an article number gives no value here, and the cursor stays
        // where the load put it.
        if (const auto nummer = data::LeesGeheel(doel ? doel->ArtikelNummer() : std::string())) {
            int rij = l_.Rijen() - 1;
            // The first row with the same or a higher number is taken, which relies on rows in
            // ascending order. With 10, 20 and 30 listed, 15 starts on row 2 and 40 falls back on
            // the last row. Cells without a number count as the lowest value and are passed over.
            for (int r = 1; r < l_.Rijen(); ++r)
                if (data::LeesGeheel(l_.Cel(r, 0)).value_or(INT64_MIN) >= *nummer) {
                    rij = r;
                    break;
                }
            l_.ZetRij(rij);
            l_.Bewerkstaat().HuidigeRegel = rij;
            l_.Bewerkstaat().HuidigeKolom = 0;
        }
    }
    l_.GridFocus();
}

void ArtikelenLijst::LeesIn()
{
    Rijen rijen;
    try {
        rijen = ArtikelRijen(db::DatabaseConnectie());
    } catch (const db::DbError&) {
        l_.Fout(kLeesFout);
    }
    l_.VulRijen(rijen);
    // Fresh rows hold stored prices. The flag and the kept values must be reset together with
    // them, or a later switch would put old prices back into the new rows.
    inclusief_ = false;
    opgeslagen_.clear();
}

void ArtikelenLijst::Zoek(const std::string& tekst)
{
    // Toets clears this origin again on Enter.
    l_.Bewerkstaat().Herkomst = "ZoekenNaar";
    // The switch back needs the rows it was made for, so it comes before the search replaces them.
    if (inclusief_)
        WisselPrijzen();
    Rijen rijen;
    try {
        rijen = ZoekArtikelRijen(db::DatabaseConnectie(), tekst);
    } catch (const db::DbError&) {
        l_.Fout(kLeesFout);
    }
    // After a failed read the list is emptied too, so the previous rows can't pass for the result
    // of this search.
    l_.VulRijen(rijen);
    l_.ZetRij(1);
    l_.EnterCell();
}

void ArtikelenLijst::KrijgtFocus()
{
    const int k = l_.Kol();
    RasterStaat& g = l_.Bewerkstaat();
    // The description, the unit and the saved mark are accepted as they are; the other columns
    // start as not yet accepted.
    g.CelWaardeGoed = (k == 3 || k == 4 || k == 7) ? -1 : 0;
    // The group and the VAT code are the columns filled from a choice list.
    if (k == 6 || k == 1)
        l_.Bewerkstaat().KeuzeKolom = k;
    g.CelMetOpmaak = k == 5 ? -1 : 0;
    zetWijzigenToegestaan(l_.Bewerkstaat(), l_.Cel(l_.Rij(), 0), ArtikelInGebruik);
    g.CelWijzigbaar = -1;
    if (lijsten::Bewerkt(l_.Bewerkstaat().Modus))
        l_.Bewerkstaat().CelBewerken = -1;
}

// True means the key is used up and must not go on to the grid editor.
bool ArtikelenLijst::VoorToets(int toets)
{
    // In the picker, Enter on an article while browsing is the pick, before the grid
    // editor asks for a change.
    if (isKiezer() && toets == vk::Enter && l_.Bewerkstaat().Modus == Bewerking::Geen) {
        Kies();
        return true;
    }
    return false;
}

// Setting the character to 0 swallows it. Tab, Escape and Enter always go, as they are handled as
// keys; characters typed into a running search pass untouched.
void ArtikelenLijst::Teken(int& teken)
{
    if (teken == '\t' || teken == 27 || teken == '\r') {
        teken = 0;
        return;
    }
    if (o_.Zoekt())
        return;
    // While browsing, capitals and digits are dropped so that they don't start an edit.
    if (!lijsten::Bewerkt(l_.Bewerkstaat().Modus) && ((teken >= 'A' && teken <= 'Z') || (teken >= '0' && teken <= '9')))
        teken = 0;
}

void ArtikelenLijst::Kies()
{
    const int rij = l_.Rij();
    // A single row is the heading row, so there is nothing to pick.
    if (l_.Rijen() < 2) {
        l_.Groen("Er zijn geen artikelen aanwezig in de administratie.");
        return;
    }
    // A row without an article number (an empty list, a search without hits) picks nothing.
    const auto nummer = data::LeesGeheel(l_.Cel(rij, 0));
    if (!nummer)
        return;
    // The stored price and VAT code, also while prices including VAT are shown.
    std::string prijs = l_.Cel(rij, 5);
    std::string btw = cel(rij, 6);
    // The kept values are found by the text of the article number. An article stored at 10,00 and
    // shown as 12,10 is handed over at 10,00 with its own VAT code instead of the 0 on screen. A
    // row without kept values gives its cells.
    if (auto it = opgeslagen_.find(l_.Cel(rij, 0)); inclusief_ && it != opgeslagen_.end())
        std::tie(prijs, btw) = it->second;
    // All that the invoice line needs is copied here, because the grid isn't read again once the
    // picker closes.
    GekozenArtikel a;
    a.nummer = *nummer;
    a.omschrijving = l_.Cel(rij, 3);
    a.prijs = prijs;
    a.btwCode = static_cast<int>(data::LeesGeheel(btw).value_or(0));
    // The picker closes first: its unload leaves the grid editor as the invoice lines
    // want it, and the line then places its cursor on the quantity.
    const auto doel = keuzeDoel();
    // A picker that stays (a refused close) hands the line nothing.
    if (!l_.Sluit())
        return;
    if (doel)
        doel->NeemArtikelOver(a);
}

// The tests run in a fixed order and may follow each other on one key: Enter in column 1 first
// checks the group and then reserves the number. Errors of the database calls, including those
// from ControleerBtw, end in the one catch below.
void ArtikelenLijst::Toets(int keyCode)
{
    if (keyCode != vk::Delete)
        l_.TrekVerwijderingIn();
    RasterStaat& g = l_.Bewerkstaat();
    if (g.Herkomst == "ZoekenNaar" && keyCode == vk::Enter)
        g.Herkomst.clear();
    if (isKiezer() && l_.Bewerkstaat().Modus == Bewerking::Geen && keyCode == vk::Enter) {
        Kies();
        return;
    }
    const int rij = l_.Rij();
    const int k = l_.Kol();
    try {
        db::Connection& c = db::DatabaseConnectie();
        if (k == 1 && keyCode == vk::Enter && lijsten::Bewerkt(l_.Bewerkstaat().Modus) && !cel(rij, 1).empty()) {
            // The group must exist: its accounts are where the article's invoice lines go.
            const auto groep = data::LeesGeheel(l_.Cel(rij, 1));
            // A refused group puts the cursor back in column 1 with editing on and refuses the
            // move to the next cell; the number isn't stored either.
            if (!groep || !GroepBestaat(c, *groep)) {
                l_.Groen("Dit artikelgroepsnummer bestaat niet. Kies een ander nummer.");
                l_.ZetKol(1);
                l_.Bewerkstaat().CelBewerken = -1;
                g.VerplaatsingWeigeren = 1;
                return;
            }
            l_.WisBanner();
        }
        if (k == 1 && keyCode == vk::Enter
            && (rol_ == ArtikelRol::Onderhoud || menuknop_ == menuknop::Boeken)) {
            if (!lijsten::Bewerkt(l_.Bewerkstaat().Modus))
                return;
            const std::string tekst = cel(rij, 0);
            const auto nummer = data::LeesGeheel(tekst);
            if (l_.Bewerkstaat().Modus == Bewerking::Invoeren) {
                if (tekst.empty())
                    return;
                // Only a finished article counts as a duplicate.
                if (nummer && ArtikelVoltooid(c, *nummer)) {
                    l_.Groen("Dit artikelnummer bestaat al. Kies een ander artikelnummer.");
                    return;
                }
            }
            if (!nummer)
                return;
            // An unfinished entry with this number is taken over.
            if (l_.Bewerkstaat().Modus == Bewerking::Invoeren && !ArtikelBestaat(c, *nummer))
                VoegArtikelToe(c, *nummer);
            l_.WisBanner();
            l_.GridFocus();
        }
        // On Enter the VAT code is judged before Bewaar can run, so a refused code isn't written.
        if (k == l_.Kolommen() - 2 && keyCode == vk::Enter && !ControleerBtw())
            return;
        if (k == l_.Kolommen() - 2 && lijsten::Bewerkt(l_.Bewerkstaat().Modus)) {
            Bewaar();
            return;
        }
    } catch (const db::DbError&) {
        l_.Fout(kBewaarFout);
        return;
    }
    if (keyCode == vk::F9) {
        WisselPrijzen();
        return;
    }
    if (keyCode == vk::Escape) {
        // A row in change mode that was never saved loses its number and the list stays open; the
        // next Escape can then no longer be about that number.
        if (cel(rij, 7).empty() && l_.Bewerkstaat().Modus == Bewerking::Wijzigen) {
            l_.ZetCelEnVak(rij, 0, "");
            return;
        }
        // The invoice line is told of the cancelled choice only from the number column. From other
        // columns, or without a line to answer, the list just unloads.
        if (const auto doel = isKiezer() && k == 0 ? keuzeDoel() : nullptr) {
            // Closed before the line takes the keys again, as after a pick; a picker that
            // stays keeps them.
            if (l_.Sluit())
                doel->KeuzeGesloten();
            return;
        }
        l_.Ontlaad();
    }
}

// True lets the save go on, false keeps the row unsaved with the reason on the banner. A database
// error isn't caught here but goes to the caller.
bool ArtikelenLijst::ControleerBtw()
{
    const int rij = l_.Rij();
    const std::string tekst = cel(rij, 6);
    const auto code = data::LeesGeheel(tekst);
    // An empty or unreadable code becomes a visible 0, which is accepted as no VAT without reading
    // a rate.
    if (!code || *code == 0) {
        l_.ZetCelEnVak(rij, 6, "0");
        l_.WisBanner();
        return true;
    }
    // Keuzes offers the same four codes; the two lists must stay equal, or a code could be offered
    // and then refused.
    if (*code != 1 && *code != 2 && *code != 5 && *code != 6) {
        l_.Bewerkstaat().VerplaatsingWeigeren = 1;
        l_.Groen(kBtwNietToegestaan);
        return false;
    }
    // The rate in force today, unless the command code looks at another date (1 January
    // of the booking year in maintenance, the invoice's date while an invoice is made).
    BTW btw;
    const std::string factuur = factuurDatum();
    btw.GetBTW(*code, data::VandaagIso(), BtwLezingVoor(menuknop_, factuur, inFactuur()));
    // A code must have both an account to book on and a percentage other than 0 at the date read,
    // so an allowed code can still be refused.
    if (btw.Rekening == 0) {
        l_.Groen(kBtwNietToegestaan);
        return false;
    }
    if (btw.Percentage == 0) {
        l_.Groen("U heeft een BTWCode ingevoerd waarbij het percentage 0 is.");
        return false;
    }
    l_.WisBanner();
    return true;
}

void ArtikelenLijst::Bewaar()
{
    const int rij = l_.Rij();
    const auto nummer = data::LeesGeheel(l_.Cel(rij, 0));
    const auto groep = data::LeesGeheel(l_.Cel(rij, 1));
    const auto prijs = LeesPrijs(l_.Cel(rij, 5));
    // These three are required together and nothing is written without them. The code, description
    // and unit may be empty, and an unreadable VAT code is stored as 0.
    if (!nummer || !groep || !prijs) {
        l_.Groen("Vul een artikelnummer, een artikelgroep en een prijs in.");
        return;
    }
    Artikel a;
    a.nummer = *nummer;
    a.groep = *groep;
    a.code = l_.Cel(rij, 2);
    a.omschrijving = l_.Cel(rij, 3);
    a.eenheid = l_.Cel(rij, 4);
    a.prijs = *prijs;
    a.btw = static_cast<int>(data::LeesGeheel(l_.Cel(rij, 6)).value_or(0));
    try {
        db::Connection& c = db::DatabaseConnectie();
        // The update needs an existing record. Normally Toets has stored the number already; this
        // covers a row that reaches the save without it.
        if (!ArtikelBestaat(c, a.nummer))
            VoegArtikelToe(c, a.nummer);
        BewaarArtikel(c, a);
    } catch (const db::DbError&) {
        l_.Fout(kBewaarFout);
        return;
    }
    // The price is shown again from the value stored, so the cell has the same notation as after a
    // fresh read.
    l_.ZetCel(rij, 5, PrijsTekst(a.prijs));
    l_.ZetCel(rij, 7, std::to_string(l_.Rijen() - 1));
    if (menuknop_ == menuknop::Boeken && rij > 1 && lijsten::Bewerkt(l_.Bewerkstaat().Modus)) {
        l_.ZetRij(rij - 1);
        l_.EnterCell();
    }
}

// Switches the view of the grid alone; nothing is written to the database. `inclusief_` and
// `opgeslagen_` change together: while the flag is set, the map holds the stored price and VAT
// code of each converted row.
void ArtikelenLijst::WisselPrijzen()
{
    if (rol_ != ArtikelRol::Onderhoud && rol_ != ArtikelRol::Kiezer)
        return;
    if (!inclusief_) {
        // The rates in force today (1 January of the booking year in maintenance).
        const std::string vandaag = data::VandaagIso();
        const std::string factuur = factuurDatum();
        // Indexed by VAT code, so place 0 goes unused. A rate that can't be read stays 0, and
        // articles with that code are then shown without VAT added.
        std::array<int64_t, 9> tarief {};
        for (int code = 1; code <= 8; ++code) {
            try {
                BTW btw;
                btw.GetBTW(code, vandaag, BtwLezingVoor(menuknop_, factuur, inFactuur()));
                tarief[static_cast<size_t>(code)] = btw.Percentage;
            } catch (const db::DbError&) {
                l_.Fout("De BTW-tarieven konden niet worden gelezen.");
            }
        }
        for (int r = 1; r < l_.Rijen(); ++r) {
            // A row without a readable price isn't converted or kept, so the switch back leaves it
            // alone too.
            const auto prijs = LeesPrijs(l_.Cel(r, 5));
            if (!prijs)
                continue;
            const auto code = data::LeesGeheel(cel(r, 6));
            // Kept before the two cells are overwritten; the switch back reads these texts instead
            // of calculating, which would bring in rounding differences.
            opgeslagen_[l_.Cel(r, 0)] = { l_.Cel(r, 5), l_.Cel(r, 6) };
            // The range test guards the array index; a missing code or one outside 1 to 8 gets
            // rate 0.
            const int64_t bp = code && *code >= 1 && *code <= 8 ? tarief[static_cast<size_t>(*code)] : 0;
            // At 21 percent, 100,00 becomes 121,00. The VAT cell then shows 0, as the tax is
            // already in the price.
            l_.ZetCel(r, 5, PrijsTekst(PrijsInclusief(*prijs, bp)));
            l_.ZetCel(r, 6, "0");
        }
        inclusief_ = true;
        o_.ZetSleutelTekst(kSleutelsExclusief);
    } else {
        // Back to the stored values, exactly.
        for (int r = 1; r < l_.Rijen(); ++r)
            if (auto it = opgeslagen_.find(l_.Cel(r, 0)); it != opgeslagen_.end()) {
                l_.ZetCel(r, 5, it->second.first);
                l_.ZetCel(r, 6, it->second.second);
            }
        opgeslagen_.clear();
        inclusief_ = false;
        o_.ZetSleutelTekst(kSleutelsInclusief);
    }
    // After the flag has changed, since the title is chosen by it.
    ZetTitel();
    l_.EnterCell();
}

std::vector<std::string> ArtikelenLijst::Keuzes() const
{
    std::vector<std::string> keuzes;
    const int k = l_.Kol();
    if (k == 1) {
        try {
            // Number and description are joined with a space, so group 3 named Verf reads "3
            // Verf".
            for (const auto& g : GroepRijen(db::DatabaseConnectie()))
                keuzes.push_back(g[0] + " " + g[1]);
        } catch (const db::DbError&) {
            l_.Fout("De artikelgroepen konden niet worden gelezen.");
        }
    } else if (k == 6) {
        keuzes.push_back("0");
        // The codes an article may have, with a rate in force on 1 January of the booking year.
        for (int code : { 1, 2, 5, 6 }) {
            try {
                BTW btw;
                btw.GetBTW(code, {}, BtwLezingVoor(menuknop::Artikelen));
                // These are the conditions of ControleerBtw, so codes without an account or a
                // percentage aren't offered. The rates are read per code: one failure is reported
                // and the others are still tried.
                if (btw.Rekening != 0 && btw.Percentage != 0)
                    keuzes.push_back(std::to_string(code));
            } catch (const db::DbError&) {
                l_.Fout("De BTW-tarieven konden niet worden gelezen.");
            }
        }
    }
    return keuzes;
}

// Enter on a filled choice needs nothing more here. Insert in the group column opens the groups
// list, and TerugVanGroepen takes up the row again afterwards.
void ArtikelenLijst::KeuzeToets(int keyCode, bool leeg)
{
    if (!leeg && keyCode == vk::Enter)
        return;
    if (l_.Kol() != 1)
        return;
    if (keyCode == vk::Insert) {
        l_.WisBanner();
        o_.ToonGroepen();
    }
}

void ArtikelenLijst::TerugVanGroepen()
{
    // The row being typed goes on in its group column with its row copy.
    RasterStaat& g = l_.Bewerkstaat();
    g.HuidigeKolom = 1;
    g.CelWijzigbaar = -1;
    g.CelBewerken = -1;
    // Groups may have been added or changed meanwhile, so the choice list must be filled anew.
    g.ComboVernieuwen = -1;
    // The row copy saved under 1 is put back when there is one, so that the old values of the
    // article row are compared and not those of another row. Otherwise the present copy stays.
    if (auto it = g.RegelKopieBewaard.find(1); it != g.RegelKopieBewaard.end())
        g.RegelKopie = it->second;
    l_.ZetKol(1);
    l_.GridFocus();
}

void ArtikelenLijst::Verwijder()
{
    l_.Bewerkstaat().Modus = Bewerking::Verwijderen;
    const int rij = l_.Rij();
    const std::string tekst = cel(rij, 0);
    if (tekst.empty()) {
        // An empty row goes only when another row remains besides the heading, so the grid keeps
        // at least one row to type in.
        if (l_.Rijen() > 2)
            l_.VerwijderRij(rij);
        l_.GridFocus();
        return;
    }
    const auto nummer = data::LeesGeheel(tekst);
    if (!nummer) {
        l_.Bewerkstaat().Modus = Bewerking::Geen;
        return;
    }
    try {
        db::Connection& c = db::DatabaseConnectie();
        // Whether a booking line uses the article is asked at the press itself.
        std::optional<std::string> waarom;
        if (ArtikelInGebruik(c, *nummer))
            waarom = "Dit artikelnummer kan niet verwijderd worden, omdat het in een factuur wordt gebruikt.";
        // The success message comes only when this press really deleted; a first press or a
        // refusal has its own text.
        if (l_.VerwijderTweeStaps(tekst, waarom,
                "Het artikel wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.",
                [&] { VerwijderArtikel(c, *nummer); })
            == lijsten::Verwijdering::Verwijderd)
            l_.Groen("Het artikelnummer is verwijderd.");
    } catch (const db::DbError&) {
        l_.Fout(kBewaarFout);
    }
    // Reset only if the mode is still the deletion's own, so a mode set during the deletion isn't
    // overwritten.
    if (l_.Bewerkstaat().Modus == Bewerking::Verwijderen)
        l_.Bewerkstaat().Modus = Bewerking::Geen;
}

void ArtikelenLijst::Wijzig()
{
    // Back to the stored prices first: saving a converted row would store the price including VAT
    // with VAT code 0.
    if (inclusief_)
        WisselPrijzen();
    l_.Bewerkstaat().Modus = Bewerking::Wijzigen;
    l_.ZetKnopAan(3, false);
    l_.GridFocus();
}

// Prints the rows as they stand in the grid: after a search only the hits, and with prices
// including VAT when those are shown.
void ArtikelenLijst::DrukAf()
{
    l_.Bewerkstaat().Modus = Bewerking::Afdrukken;
    AlternatieveTab tab;
    const std::string eind = "\r\n";
    std::string s = eind + eind + "\tArtikelen" + eind
        + "\tBedrijfsnaam: " + Staat().AdministratieKenmerken.BEDRIJF + "\t"
        + Staat().AdministratieKenmerken.ADRES + "\t" + Staat().AdministratieKenmerken.WOONPLAATS
        + "\tTijdstip afdrukken: " + data::VandaagTekst() + "\t" + o_.Tijd() + eind;
    l_.SelecteerAlles();
    tab.MaakRegelLeeg(400);
    for (const auto& [label, positie] : { std::pair { "Art.Nr", 10 }, { "Gr", 20 }, { "Art.Code", 30 },
             { "Art.Omschrijving", 50 }, { "Eenheid", 95 }, { "prijs", 110 }, { "BTW", 120 } })
        tab.ZetTekstOpKolom(label, positie);
    s += tab.GeefRegel() + eind;
    // These positions must equal those of the headings above, or the columns no longer line up.
    // Grid column 7, the saved mark, isn't printed.
    constexpr int posities[7] = { 10, 20, 30, 50, 95, 110, 120 };
    for (int r = 1; r < l_.Rijen(); ++r) {
        for (int k = 0; k < 7; ++k)
            tab.ZetTekstOpKolom(k == 1 ? data::Knip(l_.Cel(r, k), 20) : l_.Cel(r, k), posities[k]);
        s += tab.GeefRegel() + eind;
    }
    l_.WisBanner();
    o_.Afdruk(s);
    l_.ZetKol(0);
    l_.GridFocus();
}

// Runs as the picker closes, thus before Kies hands over the article: what NeemArtikelOver sets on
// the invoice line comes on top of the state left here.
void ArtikelenLijst::Gesloten()
{
    l_.TrekVerwijderingIn();
    l_.WisBanner();
    if (!isKiezer())
        return;
    // The invoice lines go on editing the cell the picker was opened from.
    const auto doel = keuzeDoel();
    // There may be no invoice line, or one without a grid; then there is no editing state to
    // restore.
    if (RasterStaat* onder = doel ? doel->Bewerkstaat() : nullptr) {
        // Only under this command code does the invoice line go on in change mode; for the other
        // picker codes the invoice grid returns to browsing.
        onder->Modus = menuknop_ == menuknop::Boeken ? Bewerking::Wijzigen : Bewerking::Geen;
        onder->ZoekenAan = 0;
        onder->CelBewerken = -1;
        onder->WijzigenToegestaan = -1;
        onder->CelWaardeGoed = 0;
        onder->HuidigeKolom = 1;
    }
}

} // namespace tkr::artikelen
