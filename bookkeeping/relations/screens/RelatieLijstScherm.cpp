/*
 * Drives the lists of debtors, creditors and sub-administrations, as screens of their own and as
 * pickers for a booking or invoice. The screen holds no rows itself: RelatieLijst decides what a
 * key, button or search does, and reaches the banner, the cards and the print through the nested
 * Omgeving. Control runs in a circle: leesGridRij hands the grid's row to the list, the list acts,
 * and ToonStaat puts its rows, current row and search box back on screen. An action may unload the
 * screen, so the handlers check that it is still loaded before they touch the controls again.
 */
#include "bookkeeping/relations/screens/RelatieLijstScherm.h"

#include "bookkeeping/relations/screens/frmDebCreSubAdmNew.h"
#include "bookkeeping/relations/screens/frmRelatiesMenu.h"

#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "grid/GridEditor.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Boeking.h"
#include "schermnamen/Facturering.h"
#include "schermnamen/Overzichten.h"
#include "schermnamen/Relaties.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"
#include "shell/screens/ZoekVak.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace tkr::relaties {

namespace {

using ui::Soort;

using lijsten::Uitlijning;

// The last four columns are 1 twip wide: they keep their data in the row without showing it. Laad
// counts on 9 being the highest column index.
constexpr lijsten::Kolom kLijstKolommen[10]
    = { { "Nummer", 1050, Uitlijning::Rechts, 6 }, { "Zoekargument", 1650, Uitlijning::Links, 12 },
          { "Naam", 2650, Uitlijning::Links, 32 }, { "Straat", 2650, Uitlijning::Links, 32 },
          { "Postcode", 1100, Uitlijning::Links, 8 }, { "Plaats", 2650, Uitlijning::Links, 25 },
          { "PA", 1, Uitlijning::Links, 0 }, { "PA_C", 1, Uitlijning::Links, 0 },
          { "PA_Plaats", 1, Uitlijning::Links, 0 }, { "ID", 1, Uitlijning::Links, 0 } };

constexpr int lijstBreedte()
{
    // The widths in the table add up to 11754; times 1.02 and with the fraction cut off that makes
    // 11989.
    return static_cast<int>(lijsten::TotaleBreedte(kLijstKolommen) * 1.02);
}

// The name-and-address print: Courier New of 5 points.
constexpr double kNAWPuntgrootte = 5;

constexpr int kLijstKnopHoogte = 375;
constexpr int kLijstHoogte = 5900;
// At a height of 5900 the buttons start at 5200 and end at 5575. The grid is 5900 - 3 * 375 = 4775
// high, which leaves 425 twips between it and the buttons.
constexpr int kLijstKnopTop = kLijstHoogte - 700;

// The index of each Command1 is the number DrukKnop gets. Text3 and Label2 get their visibility
// later, from ToonStaat and Laad. Label2 lies over the grid, not beside it.
constexpr ui::Besturing kLijstBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, lijstBreedte(), kLijstHoogte - 3 * kLijstKnopHoogte },
    { Soort::Label, "Label3", -1, 120, kLijstKnopTop, 1815, kLijstKnopHoogte, "<F3>=Zoek naar" },
    { Soort::Tekstvak, "Text3", -1, 2040, kLijstKnopTop, 2775, kLijstKnopHoogte, "", false },
    { Soort::Knop, "Command1", 0, 6120, kLijstKnopTop, 1335, kLijstKnopHoogte, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 7560, kLijstKnopTop, 1335, kLijstKnopHoogte, "&Invoeren" },
    { Soort::Knop, "Command1", 2, 9000, kLijstKnopTop, 1335, kLijstKnopHoogte, "&Verwijderen" },
    { Soort::Knop, "Command1", 3, 10440, kLijstKnopTop, 1335, kLijstKnopHoogte, "&Wijzigen" },
    { Soort::Label, "Label2", -1, 120, 480, 6975, 1575, "", false },
};

const ui::SchermOntwerp& lijstOntwerp(RelatieSoort soort)
{
    // Indexed by the value of RelatieSoort, so the order here must follow that enum. Being static,
    // the designs outlive the call and the returned reference stays valid.
    static const ui::SchermOntwerp ontwerpen[3] = {
        { schermnaam::Debiteuren, "Debiteuren", lijstBreedte() + 200, kLijstHoogte, kLijstBesturingen, true },
        { schermnaam::Crediteuren, "Crediteuren", lijstBreedte() + 200, kLijstHoogte, kLijstBesturingen,
            true },
        { schermnaam::SubAdministraties, "Subadministraties", lijstBreedte() + 200, kLijstHoogte,
            kLijstBesturingen, true },
    };
    return ontwerpen[static_cast<size_t>(soort)];
}

} // namespace

// The list in the running program: the main window's banner, the menu table's screens
// and the desktop's word processor.
class RelatieLijstScherm::Omgeving : public LijstOmgeving {
public:
    // The screen owns this object, so the reference stays good for as long as the object lives.
    explicit Omgeving(RelatieLijstScherm& scherm)
        : scherm_(scherm)
    {
    }
    RasterStaat& Bewerkstaat() override { return scherm_.Bewerkstaat(); }
    void Mededeling(const std::string& tekst, bool rood) override
    {
        Hoofdvenster().Mededeling(tekst, rood ? Rood : Groen, rood ? Wit : Zwart, 0);
    }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
    void ToonKaart(RelatieSoort soort) override
    {
        // The callback may run after this list is gone. It therefore carries its own copies of the
        // screen name and the task, and holds the list by a QPointer that turns null when the list
        // is destroyed.
        KaartVraag vraag = scherm_.lijst().kaartVraag();
        // The list shown again from its card: made afresh when it was unloaded meanwhile,
        // which puts the focus on its grid on its own.
        vraag.terugNaarLijst = [lijst = QPointer<RelatieLijstScherm>(&scherm_), naam = Gegevens(soort).lijst,
                                   opdracht = scherm_.Opdracht()](bool focusOpGrid) {
            menu::ToonSchermVoor(naam, opdracht);
            if (lijst && focusOpGrid)
                lijst->MSHFlexGrid1->setFocus();
        };
        menu::ToonScherm(KaartDeur(soort), menu::Opening { .opdracht = scherm_.Opdracht() }, vraag);
    }
    void ToonScherm(const std::string& naam, bool eerstOntladen) override
    {
        // A name the menu table does not know is passed over silently.
        if (menu::SchermBestaat(naam))
            menu::ToonSchermVoor(naam, scherm_.Opdracht(), eerstOntladen);
    }
    void ToonVoorRelatie(
        schermnaam::Deur<schermnaam::RelatieKeuze> scherm, const schermnaam::RelatieKeuze& relatie) override
    {
        menu::ToonScherm(scherm, menu::Opening { .opdracht = scherm_.Opdracht() }, relatie);
    }
    void ToonOverzicht(int64_t reken, const std::string& letter, int64_t nummer) override
    {
        menu::ToonScherm(schermnaam::MutatieOverZichtOp, menu::Opening { .opdracht = scherm_.Opdracht() },
            { .reken = reken, .relatie = { letter, nummer } });
    }
    void VerbergScherm(const std::string& naam) override
    {
        // Only a screen already loaded is hidden; nothing is made just to hide it.
        if (QWidget* s = menu::GeladenScherm(naam))
            module1ext::SchermVenster(s)->hide();
    }
    void Verberg() override { module1ext::SchermVenster(&scherm_)->hide(); }
    bool sluit() override { return menu::ProbeerSchermTeSluiten(&scherm_); }
    bool SchrijfAfdruk(const std::string& tekst) override
    {
        // The word processor may still hold the print before this one open.
        if (Preview::IsBestandInGebruik(Preview::AfdrukPad("Afdruk.rtf").string())) {
            Preview::AfdrukkenAfgebroken();
            return false;
        }
        // The RTF print is written only when the text print succeeded, and the result is true only
        // when both did.
        return Preview::SchrijfAfdrukTxt(tekst) && Preview::SchrijfAfdrukRtf(tekst, kNAWPuntgrootte);
    }
    void OpenAfdruk() override { Preview::OpenAfdrukRtf(); }
    void Help(const std::string& onderwerp) override { shell::ToonHelp("VUDAZOZ.chm", onderwerp); }

private:
    RelatieLijstScherm& scherm_;
};

// The environment is made before the list, because RelatieLijst is built on a reference to it. The
// header declares them in the same order, so on destruction the list goes first.
RelatieLijstScherm::RelatieLijstScherm(
    RelatieSoort soort, const menu::Opening& opening, int64_t overzichtRekening, QWidget* parent)
    : LijstScherm(lijstOntwerp(soort), 4, opening, parent)
{
    // The names are those in kLijstBesturingen, whose controls the base class has made by now.
    Text3Vak = findChild<QLineEdit*>("Text3");
    Label3Vak = findChild<QLabel*>("Label3");
    Label2 = findChild<QLabel*>("Label2");
    Label2->setWordWrap(true);
    // The label lies over the first rows of the grid; without a filled background they would show
    // through its text.
    Label2->setAutoFillBackground(true);
    omgeving_ = std::make_unique<Omgeving>(*this);
    lijst_ = std::make_unique<RelatieLijst>(soort, *omgeving_);
    lijst_->ZetOverzichtRekening(overzichtRekening);
    ZetKnopTabel({ { {}, 0, {}, [this] { DrukKnop(0); } }, { {}, 1, {}, [this] { DrukKnop(1); } },
        { {}, 2, {}, [this] { DrukKnop(2); } }, { {}, 3, {}, [this] { DrukKnop(3); } } });
    // Every key released in the search box searches again after a second's pause.
    zoekVak_ = new lijsten::ZoekVak(*Label3Vak, *Text3Vak,
        { .zoek =
                [this](const std::string& tekst) {
                    // Takes away the waiting message that the search box's `wacht` put up.
                    // ToonStaat must follow the search, since the number of rows may have changed.
                    Hoofdvenster().VerwijderMededeling();
                    lijst_->Zoek(tekst);
                    ToonStaat();
                },
            .terug =
                [this](bool esc) {
                    if (esc) {
                        // Esc keeps the hits on screen.
                        Hoofdvenster().VerwijderMededeling();
                        lijst_->ZoekVakEsc();
                    }
                    MSHFlexGrid1->setFocus();
                },
            .pauze = 1000,
            .wacht = [] { Hoofdvenster().Mededeling("Even geduld alstublieft...", Groen, Zwart, 0); } });
}

// Defined here and not in the header, because unique_ptr needs the complete Omgeving to delete it.
RelatieLijstScherm::~RelatieLijstScherm() = default;

// The grid is set up first, then the list loads, and only then are the title, the explanation and
// the rows read from it.
void RelatieLijstScherm::Laad()
{
    module1ext::InitialiseerScherm(
        this, { .zoekenAan = true, .kolomWisselen = true, .enterNaarScherm = true, .klikKiestRij = true });
    RichtRasterIn(kLijstKolommen);
    // The remembered column can exceed the last one here, index 9; the cursor then starts in
    // column 0.
    if (Bewerkstaat().HuidigeKolom > 9)
        Bewerkstaat().HuidigeKolom = 0;
    lijst_->Laad(Opdracht());
    setWindowTitle(QString::fromStdString(lijst_->titel()));
    // When the screen sits inside another window, that window has to carry the title as well.
    if (QWidget* venster = module1ext::SchermVenster(this); venster != this)
        venster->setWindowTitle(windowTitle());
    Label2->setText(QString::fromStdString(lijst_->uitleg()));
    Label2->setVisible(!lijst_->uitleg().empty());
    // Brings the label above the grid, which covers the same area.
    Label2->raise();
    ToonStaat();
    MSHFlexGrid1->setFocus();
}

// Copies the list's state to the grid and the search box; leesGridRij goes the other way. Run it
// after each change in the rows, or the grid keeps the old row count.
void RelatieLijstScherm::ToonStaat()
{
    RelatieRijen& rijen = lijst_->rijen();
    const int aantal = static_cast<int>(rijen.size());
    // Row 0 is the header, and an empty list still gets one blank row: 0 relations give 2 grid
    // rows, 25 give 26.
    MSHFlexGrid1->setRows(1 + std::max(1, aantal));
    if (aantal == 0) {
        // The row source is dropped first, so that the blank row no longer reads from a list
        // without rows.
        MSHFlexGrid1->setRowSource(1, 0, {});
        for (int k = 0; k < MSHFlexGrid1->Cols(); ++k)
            MSHFlexGrid1->setTextMatrix(1, k, "");
    } else {
        // The grid fetches its cells through a reference to the list's own rows, so nothing is
        // copied here. Row r of the source is index r in the list and grid row r + 1.
        MSHFlexGrid1->setRowSource(1, aantal,
            { [&rijen](int r, int k) { return rijen[static_cast<size_t>(r)].cel[static_cast<size_t>(k)]; },
                nullptr });
    }
    MSHFlexGrid1->setRow(static_cast<int>(lijst_->huidigeRij()) + 1);
    MSHFlexGrid1->setCol(0);
    Text3Vak->setVisible(lijst_->zoekVakZichtbaar());
    // The text is cleared only when the box is hidden and no search is left. While the list still
    // holds a search text, the box keeps its contents.
    if (!lijst_->zoekVakZichtbaar() && lijst_->zoekTekst().empty())
        Text3Vak->clear();
    // The cursor was set from code, so the grid editor is told here which cell it is in now.
    if (clsmshflexgrid && clsmshflexgrid->FlexGridControl())
        clsmshflexgrid->fg_EnterCell();
}

// Makes the grid's row the list's current row: grid row 1 is index 0, and the header row is
// ignored. Call it before each action on the current relation, or the list acts on the row it knew
// before.
void RelatieLijstScherm::leesGridRij()
{
    if (MSHFlexGrid1->Row() >= 1)
        lijst_->kiesRij(static_cast<size_t>(MSHFlexGrid1->Row() - 1));
    // The caption of the fourth button tells which of its two jobs it has, Wijzigen or Afdrukken.
    // The comparison includes the ampersand, so a changed caption must be changed here too.
    lijst_->zetAfdrukKnop(Knop(3)->text() == "Af&drukken");
}

void RelatieLijstScherm::Getoond()
{
    // The request is taken out as it is read, so showing the same list again does not replay the
    // key.
    const RelatieAntwoord antwoord = std::exchange(antwoord_, {});
    if (!antwoord.starten)
        return;
    ZetKarakterUitBalans(antwoord.toets);
    // The key has been handled by now; a caller that goes on typing in its own screen gets the
    // focus back.
    if (antwoord.focusNaToets)
        NeemFocusNaOpener(antwoord.doel);
}

// Activeer decides whether the key starts a search. If it does, the box gets the search text and
// ToonStaat makes it visible before the focus goes there, since a hidden widget cannot take it.
void RelatieLijstScherm::ZetKarakterUitBalans(int toets)
{
    lijst_->Activeer(toets);
    if (lijst_->zoekVakZichtbaar()) {
        Text3Vak->setText(QString::fromStdString(lijst_->zoekTekst()));
        ToonStaat();
        Text3Vak->setFocus();
        return;
    }
    ToonStaat();
}

void RelatieLijstScherm::MSHFlexGrid1_KeyDown(int& keyCode, int shift)
{
    (void)shift;
    leesGridRij();
    // Remembered before the key is handled, to see afterwards whether the key opened or closed the
    // search box.
    const bool zoekVak = lijst_->zoekVakZichtbaar();
    lijst_->Toets(keyCode);
    // The key may have closed or hidden the list; then there is nothing left to redraw.
    if (!menu::GeladenScherm(objectName().toStdString()) || !isVisible())
        return;
    // Other keys leave the grid alone, because ToonStaat would put the cursor back in column 0.
    if (zoekVak != lijst_->zoekVakZichtbaar() || keyCode == vk::Escape)
        ToonStaat();
}

void RelatieLijstScherm::MSHFlexGrid1_GotFocus()
{
    lijst_->GridKrijgtFocus();
}

void RelatieLijstScherm::DrukKnop(int index)
{
    // The row shown as current, also when the mouse chose it, is the one the button is for.
    leesGridRij();
    const bool zoekVak = lijst_->zoekVakZichtbaar();
    lijst_->Knop(index);
    // The button may have unloaded this screen, as Afsluiten does.
    if (!menu::GeladenScherm(objectName().toStdString()))
        return;
    // With the search box open before the press, the rows or the box may have changed, so they are
    // shown afresh.
    if (zoekVak)
        ToonStaat();
    // After Verwijderen and Wijzigen the focus returns to the grid, unless a card is loaded, which
    // then keeps it.
    if (index == 2 || index == 3)
        if (isVisible() && !menu::GeladenScherm(lijst_->gegevens().kaart))
            MSHFlexGrid1->setFocus();
}

// True means the key has been dealt with here and goes no further.
bool RelatieLijstScherm::VoorToets(int toets)
{
    if (toets == vk::Enter || toets == vk::Escape || toets == vk::F1) {
        // Enter acts by the list's role, Esc ends a search or closes, F1 helps.
        leesGridRij();
        // The handler takes the key by reference, so it gets a copy.
        int c = toets;
        MSHFlexGrid1_KeyDown(c, 0);
        return true;
    }
    if (toets == vk::F3) {
        // F3 shows the search box under the grid.
        lijst_->ToonZoekVak();
        Text3Vak->show();
        Text3Vak->setFocus();
        return true;
    }
    return false;
}

bool RelatieLijstScherm::eventFilter(QObject* object, QEvent* event)
{
    // While a cell is being edited the keys arrive at the editor's own text box, so that counts as
    // the grid too.
    const bool inGrid = object == MSHFlexGrid1 || (clsmshflexgrid && object == clsmshflexgrid->EditBox());
    if (inGrid && (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease))
        leesGridRij(); // the row the user moved to, before the focus leaves the grid
    if (inGrid && event->type() == QEvent::KeyPress) {
        // Insert and Delete go to the button with that letter ("I", "V"); a letter is typed
        // text (the search) and reaches a button only with Alt, as on every list.
        const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
        if (code == vk::Insert || code == vk::Delete) {
            int16_t c = static_cast<int16_t>(code);
            module1ext::KiesKnopMetSneltoets(c, this);
            // A zero means that a button took the key; otherwise it goes on to the base class like
            // any other.
            if (c == 0)
                return true;
        }
    }
    return LijstScherm::eventFilter(object, event);
}

// Follows changes made elsewhere. Changes that are not about a relation, carry no relation, or
// concern another kind are ignored: a creditor stored leaves the debtor list as it is.
void RelatieLijstScherm::Bijwerken(const AdministratieWijziging& wijziging)
{
    if (!wijziging.Betreft(Wijziging::Relaties) || !wijziging.relatie
        || wijziging.relatie->soort != lijst_->gegevens().letter)
        return;
    if (wijziging.relatie->hoe == GewijzigdeRelatie::Hoe::Verwijderd) {
        // The list of a relation deleted goes; refused, it stands in front as it was.
        (void)menu::ProbeerSchermTeSluiten(this);
        return;
    }
    lijst_->NeemRelatieOver(
        wijziging.relatie->nummer, wijziging.relatie->hoe == GewijzigdeRelatie::Hoe::Nieuw);
    ToonStaat();
}

void RelatieLijstScherm::closeEvent(QCloseEvent* event)
{
    // A search still waiting out its one-second pause must not run on a list already unloaded, so
    // the timer stops before Ontlaad.
    zoekVak_->Stop();
    lijst_->Ontlaad();
    LijstScherm::closeEvent(event);
}

QWidget* ToonRelatieKiezer(
    RelatieSoort soort, int toets, std::weak_ptr<RelatieKeuzeDoel> doel, int debiteurVeld, bool focusNaToets)
{
    const auto deur = soort == RelatieSoort::Debiteur ? schermnaam::DebiteurenKiezer
        : soort == RelatieSoort::Crediteur            ? schermnaam::CrediteurenKiezer
                                                      : schermnaam::SubAdministratiesKiezer;
    // Locked once for this function; when the asking screen is already gone this is null and the
    // picker is placed as for a booking.
    const auto gevraagd = doel.lock();
    QWidget* lijst = menu::ToonScherm(deur, menu::Opening { .opdracht = std::string(menuknop::Boeken) },
        RelatieAntwoord { .doel = doel,
            .debiteurVeld = debiteurVeld,
            .starten = true,
            .toets = toets,
            .focusNaToets = focusNaToets });
    if (!lijst)
        return nullptr;
    // The picker stands over the screen that asked for it: centred over the booking
    // screen, or just under the top of the invoice choice.
    QWidget* venster = module1ext::SchermVenster(lijst);
    const bool factuur = gevraagd && gevraagd->DagboekSoort() == "F";
    // A picker for an invoice goes by the invoice choice only when that screen is loaded and the
    // kind is not sub-administration. In the other cases the booking screen below decides.
    if (QWidget* keuze = factuur && soort != RelatieSoort::SubAdministratie
            ? menu::GeladenScherm(schermnaam::FactuurKiezen)
            : nullptr) {
        venster->move(venster->x(), module1ext::SchermVenster(keuze)->y() + ui::TwipsNaarPixels(100));
    } else if (QWidget* balans = menu::GeladenScherm(schermnaam::Balans1)) {
        const QWidget* b = module1ext::SchermVenster(balans);
        // Half the difference in width is added to the booking screen's left edge: at x 100 and
        // 1200 wide, a picker of 800 comes at 300. A wider picker sticks out equally on both
        // sides. For an invoice only the height is centred.
        const int links = factuur ? venster->x() : b->x() + (b->width() - venster->width()) / 2;
        venster->move(links, b->y() + (b->height() - venster->height()) / 2);
    }
    return lijst;
}

// Each list gets two doors. The first makes it on a control account; the picker door hands it a
// RelatieAntwoord.
void RegistreerRelatieSchermen()
{
    menu::RegistreerScherm(
        schermnaam::DebiteurenOp, menu::Geladen::NieuwNaVraag, [](const menu::Opening& o, const schermnaam::RekeningKeuze& r) {
            return new frmDebiteurenNew(o, r.reken);
        });
    menu::RegistreerScherm(
        schermnaam::CrediteurenOp, menu::Geladen::NieuwNaVraag, [](const menu::Opening& o, const schermnaam::RekeningKeuze& r) {
            return new frmCrediteurenNew(o, r.reken);
        });
    menu::RegistreerScherm(
        schermnaam::SubAdministratiesOp, menu::Geladen::NieuwNaVraag, [](const menu::Opening& o, const schermnaam::RekeningKeuze& r) {
            return new frmSubAdministratiesNew(o, r.reken);
        });
    // The same lists as pickers; opened by their names alone they stay as above.
    const auto kiezer = [](auto maak) {
        // A list just made gets its request through NeemOpnieuw as well, so target and starting
        // key are set in one place. `maak` is captured by value because the returned function
        // outlives this call.
        return [maak](const menu::Opening& o, const RelatieAntwoord& antwoord) {
            RelatieLijstScherm* lijst = maak(o);
            lijst->NeemOpnieuw(o, antwoord);
            return lijst;
        };
    };
    menu::RegistreerOokDeur(schermnaam::DebiteurenKiezer, menu::Geladen::NeemtWaarde,
        kiezer([](const menu::Opening& o) -> RelatieLijstScherm* { return new frmDebiteurenNew(o); }));
    menu::RegistreerOokDeur(schermnaam::CrediteurenKiezer, menu::Geladen::NeemtWaarde,
        kiezer([](const menu::Opening& o) -> RelatieLijstScherm* { return new frmCrediteurenNew(o); }));
    menu::RegistreerOokDeur(schermnaam::SubAdministratiesKiezer, menu::Geladen::NeemtWaarde,
        kiezer([](const menu::Opening& o) -> RelatieLijstScherm* { return new frmSubAdministratiesNew(o); }));
    menu::RegistreerScherm(schermnaam::RelatiesMenu, [] { return new frmRelatiesMenu; });
    menu::RegistreerScherm(
        schermnaam::DebCreSubAdm, [](const menu::Opening& o) { return new frmDebCreSubAdmNew(o); });
}

} // namespace tkr::relaties
