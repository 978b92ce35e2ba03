/*
 * Shows the journals in a grid and sends the chosen one on to the screen that fits the command the
 * list was opened with. Laad takes that command into menuknop_ once; the button table, the key
 * handler and KiesDagboek then branch on it. The grid's cells carry the journal's data, so an
 * action reads code, kind and accounts from the current row at the moment it runs. A database
 * error ends inside the action as a message, and the list stays open. A second grid only displays
 * the differences of an account check, and the last function registers these screens and the
 * editor under their names.
 */
#include "bookkeeping/journals/screens/DagboekSchermen.h"

#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/journals/Dagboeken.h"
#include "bookkeeping/journals/Verslag.h"
#include "bookkeeping/journals/screens/frmDagBoek.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "records/AdminKenmerken.h"
#include "records/MutatieBoeken.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Bank.h"
#include "schermnamen/Boeking.h"
#include "schermnamen/Dagboeken.h"
#include "schermnamen/Facturering.h"
#include "schermnamen/Overzichten.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/DagboekOverdracht.h"
#include "shell/screens/Kolommen.h"

#include <QTime>

#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

namespace tkr::dagboeken {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

// The code reads these columns by position: 0 is the journal code, 1 its kind, 2 the contra
// account, 3 the bank account and 4 the number of lines. A change of order has to be carried into
// LeesDagboekenIn, KiesDagboek, DrukDagboekAf and the button table.
constexpr lijsten::Kolom kDagboekKolommen[6]
    = { { "Dagboek", 1400, Uitlijning::Links, 10 }, { "DB_Soort", 1250, Uitlijning::Links, 1 },
          { "Tegenreken", 1500, Uitlijning::Links, 5 }, { "Rekeningnr", 1450, Uitlijning::Links, 5 },
          { "Regels", 1000, Uitlijning::Links, 5 }, { "ID", 10, Uitlijning::Links, 1 } };

constexpr ui::Besturing kDagboekBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 6870, 3200 },
    { Soort::Knop, "Command1", 0, 1560, 3250, 1215, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 2760, 3250, 1215, 255, "&Invoeren" },
    { Soort::Knop, "Command1", 2, 3960, 3250, 1335, 255, "&Verwijderen" },
    { Soort::Knop, "Command1", 3, 5280, 3250, 1215, 255, "&Wijzigen" },
};

constexpr ui::SchermOntwerp kDagboekOntwerp { schermnaam::DagBoeken, "Dagboeken", 7070, 3600,
    kDagboekBesturingen, true };

constexpr lijsten::Kolom kControleKolommen[3] = { { "Dagboek", 1400, Uitlijning::Links, 10 },
    { "Verschil", 1200, Uitlijning::Rechts, 10 }, { "ID", 1, Uitlijning::Links, 0 } };

constexpr ui::Besturing kControleBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 2660, 2400 },
};

constexpr ui::SchermOntwerp kControleOntwerp { schermnaam::ControleRekeningen, "Dagboekcontrolescherm", 2660,
    2400, kControleBesturingen, true };

// Only the first character of the setting counts; without a setting the amount gets a comma.
std::string bedragTekst(Money m)
{
    return m.toDisplay(DecimaalTeken.empty() ? ',' : DecimaalTeken[0]);
}

} // namespace

// menuknop_ is still empty here. The table's last argument is a function on this object, so it
// sees the command that Laad fills in later. Button 3 has one entry per caption, which ties the
// captions set in Laad to the captions in this table.
frmDagBoekenNew::frmDagBoekenNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kDagboekOntwerp, 4, opening, parent)
{
    ZetRegels({ .dubbelklikIsEnter = true, .geenWijzigKnopMelding = true });
    ZetKnopSneltoetsen(true);
    // The print role (menuknop::DagboekenAfdrukken) makes "Excel" and "Word" of the last two buttons.
    ZetKnopTabel<bool>(
        {
            { {}, 0, {}, [this] { (void)Sluit(); } },
            { {}, 3, "Af&drukken",
                [this] {
                    // Without lines in the booking period there is nothing to print.
                    if (data::LeesGeheel(data::Trim(Cel(Rij(), 4))).value_or(0) == 0)
                        lijsten::Groen("Er zijn geen gegevens aanwezig om te printen.");
                } },
            { { true }, 2, {}, [this] { DrukDagboekAf(true); } },
            { {}, 3, "&Word", [this] { DrukDagboekAf(false); } },
            { {}, 2, {}, [this] { Verwijder(); } },
            { {}, 1, {}, [this] { OpenDagboek(true); } },
            { {}, 3, "&Wijzigen", [this] { OpenDagboek(false); } },
            { {}, 3, "Controleer",
                [this] {
                    // The key handler takes the key by reference and may rewrite it, so it needs a
                    // variable and not a constant. The button then follows the same path as Enter
                    // in the grid.
                    int enter = vk::Enter;
                    MSHFlexGrid1_KeyDown(enter, 0);
                } },
        },
        [this] { return menuknop_ == menuknop::DagboekenAfdrukken; });
}

// Takes the command first, because the title, the buttons, the period figures and the reading of
// the list depend on it. The columns are set before the rows are filled. A failure in the totals
// is reported but does not stop the list from opening.
void frmDagBoekenNew::Laad()
{
    menuknop_ = Opdracht();
    module1ext::InitialiseerScherm(
        this, { .zoekenAan = true, .kolomWisselen = true, .enterNaarScherm = true });
    static const std::pair<std::string_view, const char*> titels[] = {
        { menuknop::Boeken, "Dagboekoverzicht voor menu Boekingen" },
        { menuknop::Overzichten, "Dagboekoverzicht voor menu Overzichten" },
        { menuknop::ControleFacturen, "Controle Facturen" },
        { menuknop::Telebanking, "Dagboekoverzicht voor menu Telebanking" },
        { menuknop::DagboekenAfdrukken, "Dagboekoverzicht voor menu afdrukken" },
    };
    // A command that is in none of these rows keeps the title the window already had.
    for (const auto& [code, titel] : titels)
        if (menuknop_ == code)
            setWindowTitle(titel);
    // The invoice check only chooses a journal, so entering and deleting are switched off and
    // button 3 makes the choice. In the print role buttons 2 and 3 become the two kinds of output.
    if (menuknop_ == menuknop::ControleFacturen) {
        Knop(1)->setEnabled(false);
        Knop(2)->setEnabled(false);
        Knop(3)->setText("Controleer");
    } else if (menuknop_ == menuknop::DagboekenAfdrukken) {
        Knop(1)->setEnabled(false);
        Knop(2)->setText("&Excel");
        Knop(3)->setText("&Word");
    }
    RichtRasterIn(kDagboekKolommen);
    try {
        // The calculation is handed over as a function, so that it runs only if the helper calls
        // it. The flag before it is true for the booking command alone.
        WerkPeriodeCijfersBij(db::DatabaseConnectie(), menuknop_ == menuknop::Boeken,
            [this] { return boekhouding::BerekenPeriodeCijfers(menuknop_); });
    } catch (const db::DbError&) {
        Hoofdvenster().Mededeling(
            "De grootboektotalen van de boekingsperiode konden niet worden bijgewerkt.", Rood, Wit, 0);
    }
    LeesDagboekenIn();
    GridFocus();
}

// Runs at load and again when a change of the journals is reported through luisteraar_. The
// current row is therefore taken from the stored choice and not from the grid, whose rows are
// about to be replaced.
void frmDagBoekenNew::LeesDagboekenIn()
{
    std::vector<std::vector<std::string>> rijen;
    try {
        db::Connection& c = db::DatabaseConnectie();
        // The last column gets a running number 1, 2, 3 in the order of the list, not a key from
        // the database.
        int n = 0;
        for (const DagboekRij& r : LeesDagboekLijst(
                 c, Staat().BoekjaarVan, Staat().BoekjaarTot, menuknop_ == menuknop::ControleFacturen))
            rijen.push_back({ r.boek, r.soort, r.tegenreken, r.bankReken, std::to_string(r.regels),
                std::to_string(++n) });
        // The stored row can come from a longer list: with 4 journals a stored 6 falls outside 1
        // to 4 and row 1 is taken, as it is for a stored 0 or no stored row.
        const int rij = static_cast<int>(GekozenRij(c).value_or(1));
        VulRijen(rijen);
        MSHFlexGrid1->setRow(rij >= 1 && rij <= static_cast<int>(rijen.size()) ? rij : 1);
    } catch (const db::DbError&) {
        // The rows read before the error are still shown; when the reading failed at the start
        // there are none.
        VulRijen(rijen);
        lijsten::Groen("De dagboeken konden niet worden gelezen.");
    }
    // A bank account number (an IBAN) needs more room than the designed column at our
    // font; the other columns have room to spare.
    lijsten::PasKolomAan(*MSHFlexGrid1, 3, { 2, 0, 1, 4 });
}

// The order is fixed: the row needs a code and a kind, the row number is stored, the checks may
// refuse with a message, and only then do kind and command pick the screen.
void frmDagBoekenNew::KiesDagboek()
{
    const int rij = Rij();
    if (data::Trim(Cel(rij, 0)).empty() || data::Trim(Cel(rij, 1)).empty())
        return;
    // An empty contra account goes on as "0". This has to happen before dagboek is built, which
    // reads the cell again for the checks and the next screen.
    if (data::Trim(Cel(rij, 2)).empty())
        ZetCel(rij, 2, "0");
    // The screen the choice opens takes the journal as its own.
    const Boekingsdagboek dagboek { .code = data::Trim(Cel(rij, 0)),
        .soort = data::Trim(Cel(rij, 1)),
        .rekening = Cel(rij, 2),
        .bankRekening = data::Trim(Cel(rij, 3)) };
    try {
        db::Connection& c = db::DatabaseConnectie();
        // Stored before the checks, so that the list finds this row again at its next reading even
        // when the choice is refused.
        BewaarGekozenRij(c, rij);
        if (menuknop_ == menuknop::Telebanking) {
            // There are three outcomes: openen goes to telebanking, stoppen shows the message and
            // ends, and neither of the two shows the message and falls through to the general
            // check below.
            const BankKeuze b
                = ControleerBankKeuze(c, dagboek.code, dagboek.soort, dagboek.rekening, dagboek.bankRekening);
            if (b.openen) {
                lijsten::WisBanner();
                // Here the next screen opens first and the list closes after it; the booking path
                // at the end does it the other way round, because there a refused close must keep
                // the screen from opening.
                menu::ToonScherm(schermnaam::TeleBankingOp, menu::Opening { .opdracht = menuknop_ }, dagboek);
                (void)Sluit();
                return;
            }
            lijsten::Groen(b.melding);
            if (b.stoppen)
                return;
        }
        const Keuze k = ControleerKeuze(c, dagboek.code, dagboek.rekening);
        if (!k.openen) {
            lijsten::Groen(k.melding);
            return;
        }
    } catch (const db::DbError&) {
        Hoofdvenster().Mededeling("Het dagboek kon niet worden gekozen.", Rood, Wit, 0);
        return;
    }
    // The screens of the other menus open when they are there, under the list's command.
    auto toon = [this, &dagboek](schermnaam::Deur<Boekingsdagboek> scherm) {
        menu::ToonScherm(scherm, menu::Opening { .opdracht = menuknop_ }, dagboek);
    };
    // A journal of kind F leaves the method here whatever the command is. With the overviews
    // command, for example, no screen opens for it, since that branch comes later.
    if (dagboek.soort == "F") {
        // Invoices are entered and checked on the journal's own account.
        if (menuknop_ == menuknop::Boeken)
            toon(schermnaam::FactuurKiezenOp);
        else if (menuknop_ == menuknop::ControleFacturen)
            toon(schermnaam::Balans2Op);
        return;
    }
    // The list stays open behind this screen; only the telebanking and booking paths close it.
    if (menuknop_ == menuknop::Overzichten) {
        lijsten::Groen("Even geduld alstublieft....");
        toon(schermnaam::Balans2Op);
        return;
    }
    // A journal of another kind than F opens nothing under the invoice check, nor under
    // telebanking when its own check did not open the screen.
    if (menuknop_ != menuknop::Boeken)
        return;
    // The booking screen works on the journal with the list's command code; a list that
    // stays (a refused close) opens none.
    if (!Sluit())
        return;
    // menuknop_ is a member and is read after the close, so the list object has to live on until
    // this call is done.
    menu::ToonScherm(
        schermnaam::Balans1OpRegel, menu::Opening { .opdracht = menuknop_ }, { .dagboek = dagboek });
}

void frmDagBoekenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    keyCode = vk::ZonderNumeriekBlok(keyCode);
    // Another key than Delete withdraws a deletion that still waits for its confirmation, before
    // the key itself is acted on.
    if (keyCode != vk::Delete)
        TrekVerwijderingIn();
    if (keyCode == vk::Escape) {
        Unload();
        return;
    }
    // In the print role Enter chooses nothing: the work is done by the buttons, and KiesDagboek
    // has no screen for that command.
    if (keyCode == vk::Enter && menuknop_ != menuknop::DagboekenAfdrukken)
        KiesDagboek();
}

// The command doubles as the help key, so one list can have its own help for each menu it is
// opened from.
std::string frmDagBoekenNew::HelpSleutel() const
{
    return menuknop_;
}

// The bookings are looked up again at every call, so a booking made between the first request and
// the confirmation still blocks the deletion. An empty waarom means that nothing stands in the
// way.
void frmDagBoekenNew::Verwijder()
{
    const std::string code = data::Trim(Cel(Rij(), 0));
    if (code.empty())
        return;
    try {
        db::Connection& c = db::DatabaseConnectie();
        const std::optional<std::string> waarom = HeeftBoekingen(c, code)
            ? std::optional<std::string>(
                "U kunt het Dagboek " + code + " niet verwijderen, omdat er boekingen in voorkomen.")
            : std::nullopt;
        // The function borrows c and code from this call, so it may only run before
        // VerwijderTweeStaps returns.
        VerwijderTweeStaps(code, waarom,
            "Het dagboek wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.",
            [&] { VerwijderDagboek(c, code); });
    } catch (const db::DbError&) {
        Hoofdvenster().Mededeling("Het dagboek kon niet worden verwijderd.", Rood, Wit, 0);
    }
}

// A change needs a row with a code and a kind, while a new journal can also be opened from an
// empty list. Code and row go along in both cases, but the editor uses them only for a change.
void frmDagBoekenNew::OpenDagboek(bool nieuw)
{
    if (!nieuw && (data::Trim(Cel(Rij(), 0)).empty() || data::Trim(Cel(Rij(), 1)).empty()))
        return;
    // The buttons and the grid stay off until the editor's closeEvent calls the gesloten function
    // below, which switches them on again.
    for (QPushButton* k : Command1())
        k->setEnabled(false);
    MSHFlexGrid1->setEnabled(false);
    const std::string_view opdracht = nieuw ? menuknop::DagboekNieuw : menuknop::DagboekWijzigen;
    // The list waits while the form is open, and works again when it closes.
    menu::ToonScherm(schermnaam::DagBoekVoor,
        menu::Opening { .opdracht = std::string(opdracht), .terugFocus = MSHFlexGrid1 },
        DagboekOpening { .code = data::Trim(Cel(Rij(), 0)),
            .rij = Rij(),
            .gesloten = [lijst = QPointer<frmDagBoekenNew>(this)] {
                // The list may be gone before the editor closes; the guarded pointer is then null
                // and there is nothing left to switch on.
                if (!lijst)
                    return;
                lijst->MSHFlexGrid1->setEnabled(true);
                for (QPushButton* k : lijst->Command1())
                    k->setEnabled(true);
            } });
}

// Collects all data before it writes a file, so a failed reading leaves the earlier output as it
// was. The same lines then go either to the spreadsheet or to the fixed-width print.
void frmDagBoekenNew::DrukDagboekAf(bool spreadsheet)
{
    const int rij = Rij();
    const std::string code = data::Trim(Cel(rij, 0));
    const std::string soort = data::Trim(Cel(rij, 1));
    if (code.empty())
        return;
    const char decimaal = DecimaalTeken.empty() ? ',' : DecimaalTeken[0];
    std::vector<VerslagRegel> regels;
    VerslagKop kop;
    try {
        db::Connection& c = db::DatabaseConnectie();
        // The selection takes the booking period from the settings row.
        AdminKenmerken kenmerken;
        kenmerken.GetAdministratieKenmerken();
        mutatieboeken m;
        m.Vooruit = true; // the print reads each line once
        m.Opdracht = menuknop::DagboekenAfdrukken;
        // A selection that is not open leaves regels empty. That is not treated as an error: the
        // output is made without booking lines.
        RecordRef r = m.GetMutatieBoeken(code, soort, Cel(rij, 2), "", "");
        if (r.IsOpen())
            regels = LeesVerslagRegels(*r);
        kop.bedrijf = { Staat().AdministratieKenmerken.BEDRIJF, Staat().AdministratieKenmerken.ADRES,
            Staat().AdministratieKenmerken.POSTCODE, Staat().AdministratieKenmerken.WOONPLAATS };
        TelVerslagKop(c, kop, Staat().BoekjaarVan, Staat().BoekjaarTot);
    } catch (const db::DbError&) {
        Hoofdvenster().Mededeling("De boekingen van het dagboek konden niet worden gelezen.", Rood, Wit, 0);
        return;
    }
    if (spreadsheet) {
        if (!grootboek::SchrijfAfdruk(
                "Afdruk.csv", DagboekCsv(regels, soort, LijstScheidingsteken, decimaal)))
            return;
        Preview::OpenAfdrukCsv();
        // Lines of class Geen do not reach the spreadsheet, so it can be without bookings although
        // regels is not empty. With no lines at all none_of is true as well, and the same message
        // appears.
        const bool leeg = std::none_of(regels.begin(), regels.end(),
            [&](const VerslagRegel& v) { return KlasseVan(v, soort) != Klasse::Geen; });
        lijsten::Groen(
            leeg ? "Er komen geen boekingen voor in de boekingsperiode." : "De spreadsheet is aangemaakt");
        return;
    }
    // Date and time are needed for the print alone, as the spreadsheet text is made without a
    // head.
    kop.datum = data::VandaagTekst();
    kop.tijd = QTime::currentTime().toString("HH:mm:ss").toStdString();
    const std::string tekst = OverzichtsVerslag(regels, soort, kop, decimaal);
    // The print is not paginated by the preview: its lines run to column 113, which
    // only fits a page at a small size, so it goes to the word processor in Courier
    // New at 5 points.
    constexpr double kPuntgrootte = 5;
    // The second file is written only when the first one succeeded, and when either fails no
    // document is opened.
    if (!grootboek::SchrijfAfdruk("Afdruk.txt", tekst) || !Preview::SchrijfAfdrukRtf(tekst, kPuntgrootte))
        return;
    lijsten::Groen("Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    Preview::OpenAfdrukRtf();
    MSHFlexGrid1->setCol(0);
    GridFocus();
}

// Keeps its own copy of the findings, because Laad reads them after the constructor, when the
// caller's object may no longer exist.
frmControleRekeningenNew::frmControleRekeningenNew(
    const menu::Opening& opening, const boekhouding::Rekeningcontrole& controle, QWidget* parent)
    : LijstScherm(kControleOntwerp, 0, opening, parent)
    , controle_(controle)
{
    // The differences are those of the booking journals: the list works under the
    // booking command, whoever opens it.
    ZetOpdracht(menuknop::Boeken);
    ZetRegels({ .enterDoor = true });
}

void frmControleRekeningenNew::Laad()
{
    RichtRasterIn(kControleKolommen);
    std::vector<std::vector<std::string>> rijen;
    for (const Verschil& v : ControleRijen({ controle_.dagboeken, controle_.verschillen }))
        rijen.push_back({ v.dagboek, bedragTekst(v.verschil), "" });
    VulRijen(rijen);
    // Rows are numbered from 0, so the last one is the row count less 1: with 5 rows the cursor
    // goes to row 4.
    MSHFlexGrid1->setRow(MSHFlexGrid1->Rows() - 1);
    GridFocus();
}

// F5 returns before the close, so the check list stays open when the bookkeeping is shown. F1 is
// left out here as well as in VoorToets, so that asking for help does not close the list.
void frmControleRekeningenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode == vk::F5) {
        Hoofdvenster().ToonBoekhouding();
        return;
    }
    if (keyCode != vk::F1)
        Unload();
}

bool frmControleRekeningenNew::VoorToets(int toets)
{
    // The list only shows: any key but the help key and F5 closes it.
    if (toets == vk::F1)
        return false;
    // The handler takes its key by reference, so it gets a copy; the result true tells the caller
    // that the key is used up.
    int code = toets;
    MSHFlexGrid1_KeyDown(code, 0);
    return true;
}

// Has to run before one of these screens is asked for by its name, as the list does for the
// editor. The check list and the editor are registered with a second argument, the data they are
// opened on.
void RegistreerDagboekSchermen()
{
    menu::RegistreerScherm(
        schermnaam::DagBoeken, [](const menu::Opening& o) { return new frmDagBoekenNew(o); });
    menu::RegistreerScherm(schermnaam::ControleRekeningenMet, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const boekhouding::Rekeningcontrole& controle) {
            return new frmControleRekeningenNew(o, controle);
        });
    menu::RegistreerScherm(schermnaam::DagBoekVoor, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const DagboekOpening& d) { return new frmDagBoek(o, d); });
}

} // namespace tkr::dagboeken
