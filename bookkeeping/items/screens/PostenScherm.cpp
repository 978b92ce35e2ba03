/*
 * Builds the four item screens from one class and one control layout, and draws what PostenLijst
 * holds. A key or button goes to the list object, which moves to another level or view; Toon then
 * rebuilds the grid, the relation block, the buttons and the title from its state. The open/all
 * choice exists twice, in the list and in the shared Bewerkstaat().AllePosten, and F5 refills only
 * when the two differ. The registration at the end makes the screens known to the menu, sets what
 * happens after a preview, and adds an action that prints all items without a screen.
 */
#include "bookkeeping/items/screens/PostenScherm.h"

#include "bookkeeping/items/PostenLijst.h"
#include "bookkeeping/items/screens/frmAanmanenRelatiesNew.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "output/preview/screens/frmPreview.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Posten.h"
#include "schermnamen/Relaties.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace tkr::posten {

namespace {

using lijsten::Kolom;
using lijsten::Uitlijning;
constexpr Uitlijning L = Uitlijning::Links;
constexpr Uitlijning R = Uitlijning::Rechts;

// The columns stand in the order of the cells in a row of PostenLijst, since Toon passes the cell
// index on unchanged. Moving a column here means moving the cell there. The "ID" column is 1 wide,
// so it takes practically no room.
constexpr Kolom kPostKaartRegels[] = { { "Dagboek", 1250, L }, { "Regel", 850, R }, { "Relatie", 1250, R },
    { "Boekst", 1250, R }, { "Datum", 1250, L }, { "Bedrag", 1250, R }, { "Omschrijving", 2000, L },
    { "Saldo", 1200, R }, { "ID", 1, L } };
// The first "Dagboek" belongs to the invoice and the second to the payment. Toon names columns 1,
// 2, 3, 5 and 6 of this table by number when it fits the widths, so a change of order has to be
// carried through there.
constexpr Kolom kPostRelatiePosten[] = { { "Fact.Nr", 900, R }, { "Omschrijving", 2500, L },
    { "Fact.Datum", 1150, L }, { "Dagboek", 1100, L }, { "Bedrag", 1000, R }, { "Bet.Datum", 1250, L },
    { "Dagboek", 1100, L }, { "Betaald", 1000, R }, { "Saldo", 1000, R }, { "ID", 1, L } };
constexpr Kolom kPostRelaties[]
    = { { "RelatieNr.", 1000, R, 5 }, { "Bedrag", 1500, R }, { "Fact.Datum", 1500, L },
          { "Betaald", 1500, R }, { "Bet.Datum", 1500, L }, { "Saldo", 1100, R }, { "ID", 1, L } };
constexpr Kolom kPostVanRelatie[]
    = { { "Fact.Nr.", 1000, R, 6 }, { "Bedrag", 1400, R }, { "Fact.Datum", 1500, L }, { "Betaald", 1400, R },
          { "Bet.Datum", 1500, L }, { "Saldo", 1400, R }, { "ID", 1, L } };
constexpr Kolom kPostPerFactuur[]
    = { { "Fact.Nr", 1000, R, 6 }, { "Bedrag", 1300, R }, { "Fact.Datum", 1500, L }, { "Betaald", 1300, R },
          { "Bet.Datum", 1500, L }, { "Saldo", 1300, R }, { "ID", 10, R } };
// The headings of columns 5 and 6 are blank here because Toon writes the invoice total and the
// account text into them.
constexpr Kolom kPostBoekingen[] = { { "Dagboek", 1150, L }, { "Regel", 1000, R }, { "Relat", 1000, R },
    { "Doc.Nr.", 1100, R }, { "Datum", 1200, R }, { "", 1250, R }, { "", 3100, L }, { "ID", 1, L } };
constexpr Kolom kPostArtikelen[]
    = { { "Artikelomschrijving", 3650, L }, { "Art.Nr", 800, R }, { "Aantal", 800, R }, { "Prijs", 1250, R },
          { "Korting", 1250, R }, { "Bedrag", 1250, R }, { "BTW", 800, R }, { "ID", 1, L } };

// The places of one design: the grid, the relation grid under it, the hint and the three
// buttons under that.
constexpr int kPostRasterHoogte = 3800;
constexpr int kPostRelatieHoogte = 735;
// 3800 + 735 + 100 = 4635: the buttons start 100 below the relation grid.
constexpr int kPostKnopTop = kPostRasterHoogte + kPostRelatieHoogte + 100;
constexpr int kPostKnop = 1900;

// Only the width W differs between the designs. The buttons are placed from the right edge: with W
// = 10200 they start at 4200, 6200 and 8200, each 1900 wide with 100 between them. An index of 0
// or more is part of the control's name, as in "Label1_0", and -1 adds nothing. Text3 lies over
// the main grid and is created hidden.
#define POST_BESTURINGEN(W)                                                                                  \
    {                                                                                                        \
        { ui::Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, W, kPostRasterHoogte },                                \
            { ui::Soort::Eigen, "MSHFlexGrid2", -1, 0, kPostRasterHoogte, W, kPostRelatieHoogte },           \
            { ui::Soort::Label, "Text3", -1, 480, 1000, W - 960, 1575, "", false },                          \
            { ui::Soort::Label, "Label1", 0, 0, kPostKnopTop, 2600, 255, "<F5>=Alle posten" },               \
            { ui::Soort::Knop, "Command1", 0, W - 3 * kPostKnop - 300, kPostKnopTop, kPostKnop, 255,         \
                "&Afsluiten" },                                                                              \
            { ui::Soort::Knop, "Command1", 1, W - 2 * kPostKnop - 200, kPostKnopTop, kPostKnop, 255,         \
                "Alle &Posten" },                                                                            \
        {                                                                                                    \
            ui::Soort::Knop, "Command1", 2, W - kPostKnop - 100, kPostKnopTop, kPostKnop, 255, "Af&drukken"  \
        }                                                                                                    \
    }

// This width and the next follow from the column tables, so a wider column makes these screens
// wider. The other two screens have fixed widths that need adjusting by hand.
constexpr int kKaartBreedte = lijsten::TotaleBreedte(kPostKaartRegels) + 300;
constexpr int kRelatiePostenBreedte = lijsten::TotaleBreedte(kPostRelatiePosten) + 300;
constexpr int kAlleBreedte = 10200;
constexpr int kPerFactuurBreedte = 9800;
// 4635 + 255 + 150 = 5040, the same for all four designs.
constexpr int kPostHoogte = kPostKnopTop + 255 + 150;

constexpr ui::Besturing kKaartBesturingen[] = POST_BESTURINGEN(kKaartBreedte);
constexpr ui::Besturing kRelatiePostenBesturingen[] = POST_BESTURINGEN(kRelatiePostenBreedte);
constexpr ui::Besturing kAlleBesturingen[] = POST_BESTURINGEN(kAlleBreedte);
constexpr ui::Besturing kPerFactuurBesturingen[] = POST_BESTURINGEN(kPerFactuurBreedte);

constexpr ui::SchermOntwerp kKaartOntwerp { schermnaam::RelatieGrootboekKaart, "RelatieGrootboekKaart",
    kKaartBreedte, kPostHoogte, kKaartBesturingen, true };
constexpr ui::SchermOntwerp kRelatiePostenOntwerp { schermnaam::RelatiePosten, "RelatiePosten",
    kRelatiePostenBreedte, kPostHoogte, kRelatiePostenBesturingen, true };
constexpr ui::SchermOntwerp kAlleOntwerp { schermnaam::AlleRelatiesPosten, "Alle Relaties Posten",
    kAlleBreedte, kPostHoogte, kAlleBesturingen, true };
constexpr ui::SchermOntwerp kPerFactuurOntwerp { schermnaam::Posten, "Posten", kPerFactuurBreedte,
    kPostHoogte, kPerFactuurBesturingen, true };

// The grid editor's rules: the item lists hand the page and up/down keys to the screen
// and search by relation; none of them sorts by a header click.
SchermRegels regelsVan(posten::Scherm scherm)
{
    using D = Doorsturen;
    // Fields that are not named keep their defaults. The list per invoice differs from the list of
    // all relations in one field only: it does not set geenCtrlWissel.
    switch (scherm) {
    case posten::Scherm::Grootboekkaart:
    case posten::Scherm::RelatiePosten:
        return { .geenSorteren = true, .kopKlikGeeftFocus = true };
    case posten::Scherm::AlleRelaties:
        return { .geenCtrlWissel = true,
            .pagina = D::Door,
            .omhoog = D::Door,
            .omlaag = D::Door,
            .naZoeken = SchermRegels::NaZoeken::Relatie,
            .geenSorteren = true,
            .kopKlikGeeftFocus = true };
    case posten::Scherm::PerFactuur:
        break;
    }
    return { .pagina = D::Door,
        .omhoog = D::Door,
        .omlaag = D::Door,
        .naZoeken = SchermRegels::NaZoeken::Relatie,
        .geenSorteren = true,
        .kopKlikGeeftFocus = true };
}

// A command code that names no relation kind opens the screen for debtors.
Soort soortVanCode(const menu::Opening& opening)
{
    return SoortVanCode(opening.opdracht).value_or(Soort::Debiteur);
}

// The menu entry that opens the screen opens it to print its list alone.
bool alleenAfdrukkenVanIngang(const menu::Opening& opening)
{
    // -1 is the "on" value of this flag, as it is for AllePosten.
    return opening.ook.allePostenVanuitPreview == -1;
}

} // namespace

// The base class comes first and creates the controls, which is why the body can look them up by
// name. The relation is only stored here; nothing is read until Laad.
PostenScherm::PostenScherm(posten::Scherm scherm, const ui::SchermOntwerp& ontwerp,
    const menu::Opening& opening, const schermnaam::RelatieKeuze& relatie, QWidget* parent)
    : LijstScherm(ontwerp, 3, opening, parent)
    , scherm_(scherm)
    , logica_(std::make_unique<PostenLijst>(scherm, soortVanCode(opening),
          [](const std::string& t) {
              if (t.empty())
                  lijsten::WisBanner();
              else
                  lijsten::Groen(t);
          }))
    , relatie_(relatie.nummer)
{
    alleenAfdrukken_ = alleenAfdrukkenVanIngang(opening);
    MSHFlexGrid2 = findChild<FlexGrid*>("MSHFlexGrid2");
    Label1_0 = findChild<QLabel*>("Label1_0");
    Text3 = findChild<QLabel*>("Text3");
    Text3->setWordWrap(true);
    // Keeps the keyboard in the main grid, because the relation grid only shows data.
    MSHFlexGrid2->setFocusPolicy(Qt::NoFocus);
    ZetRegels(regelsVan(scherm));
    ZetKnopSneltoetsen(true);
    // The entries belong to the buttons Command1 0, 1 and 2. The close button acts as Escape, so
    // on a deeper level it goes back one level instead of closing the screen.
    ZetKnopTabel({
        { {}, 0, {}, [this] { VoorToets(vk::Escape); } },
        { {}, 1, {},
            [this] {
                if (!logica_->WisselbaarNiveau())
                    return;
                // The button does what the grid editor does for F5: it switches the shared flag
                // first and then lets the key handler notice the difference with the list. Calling
                // the handler without switching would do nothing.
                Bewerkstaat().AllePosten = Bewerkstaat().AllePosten == -1 ? 0 : -1;
                // The handler takes the key by reference, so it needs a variable.
                int f5 = vk::F5;
                MSHFlexGrid1_KeyDown(f5, 0);
            } },
        { {}, 2, {}, [this] { DrukPostenAf(); } },
    });
}

PostenScherm::~PostenScherm() = default;

// Both shared values are reset before the fill, because another screen may have left them set. The
// list starts with the open items; a leftover -1 would be switched to 0 by the first F5, equal the
// list's view and cause no refill.
void PostenScherm::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true });
    Bewerkstaat().AllePosten = 0;
    Bewerkstaat().HuidigeKolom = 0;
    logica_->Laad(relatie_);
    Toon();
}

std::string PostenScherm::HelpSleutel() const
{
    return std::string(1, posten::Letter(logica_->soort()));
}

// Has to run after each fill, since the grid keeps its old row count and columns until then. The
// order inside matters: columns, rows, cursor, and only then the relation block, which depends on
// the cursor row.
void PostenScherm::Toon()
{
    std::span<const Kolom> kolommen;
    switch (logica_->inhoud()) {
    case Inhoud::Regels:
        kolommen = kPostKaartRegels;
        break;
    case Inhoud::Posten:
        // The items level has a table per screen, as the same kind of content has other columns
        // when it is listed for one relation, below all relations or per invoice.
        kolommen = scherm_ == posten::Scherm::RelatiePosten ? std::span<const Kolom>(kPostRelatiePosten)
            : scherm_ == posten::Scherm::AlleRelaties       ? std::span<const Kolom>(kPostVanRelatie)
                                                            : std::span<const Kolom>(kPostPerFactuur);
        break;
    case Inhoud::Relaties:
        kolommen = kPostRelaties;
        break;
    case Inhoud::Boekingen:
        kolommen = kPostBoekingen;
        break;
    case Inhoud::Artikelen:
        kolommen = kPostArtikelen;
        break;
    }
    FlexGrid& g = *MSHFlexGrid1;
    // Holds back painting until the cursor and top row are set, so the half-built grid is not
    // seen.
    g.setRedraw(false);
    RichtRasterIn(kolommen);
    // There is a value only on the level of an invoice's lines, so the other levels keep the
    // headings of their table.
    if (const auto kop = logica_->FactuurTotaalKop()) {
        static const char* const kRekening[] = { "deb", "cre", "sub" };
        // The kind is used as an index, so the texts must keep the order of Soort: Debiteur 0,
        // Crediteur 1, Sub 2. The screen per invoice takes entry 2 whatever its kind.
        const size_t k = scherm_ == posten::Scherm::PerFactuur ? 2 : static_cast<size_t>(logica_->soort());
        g.setTextMatrix(0, 5, *kop);
        g.setTextMatrix(0, 6, std::string("=Saldo Boekingen op ") + kRekening[k] + ".rek");
    }
    // The grid asks the list for the rows it shows; it holds none of them itself.
    const int aantal = static_cast<int>(logica_->rijen().size());
    // The source of the previous fill is detached before the row count changes; the new one is
    // attached below with the new count.
    g.setRowSource(1, 0, {});
    // One data row remains when the list is empty: 0 items give 2 rows, the heading and a row that
    // is blanked here. Row 1 therefore exists for the cursor below.
    g.setRows(1 + std::max(1, aantal));
    if (aantal == 0)
        for (int k = 0; k < g.Cols(); ++k)
            g.setTextMatrix(1, k, "");
    else
        g.setRowSource(1, aantal,
            { [l = logica_.get()](int r, int k) {
                 // Reads the list's current rows at the moment the grid asks. The bounds are
                 // tested because the list may already have been refilled with fewer or shorter
                 // rows while the grid still has the old count; such a cell reads as empty. The
                 // pointer is not owned, so the list object must outlive the grid's use of it.
                 const Rijen& rijen = l->rijen();
                 if (r < 0 || static_cast<size_t>(r) >= rijen.size() || k < 0
                     || static_cast<size_t>(k) >= rijen[static_cast<size_t>(r)].size())
                     return std::string();
                 return rijen[static_cast<size_t>(r)][static_cast<size_t>(k)];
             },
                nullptr });
    // A long description takes what the journal and date columns do not need.
    if (kolommen.data() == kPostRelatiePosten)
        lijsten::PasKolomAan(g, 1, { 3, 6, 5, 2 });
    // The list's cursor row may lie past the end after a refill: row 40 in a list of 12 becomes
    // 12, and in an empty list it becomes 1.
    g.setRow(std::clamp(logica_->CursorRij(), 1, g.Rows() - 1));
    // Leaves up to five rows in view above the cursor: row 40 puts row 35 at the top, row 3 puts
    // row 1 there.
    g.setTopRow(std::max(1, g.Row() - 5));
    g.setRedraw(true);
    // Tells the grid editor through the shared state whether F5 may switch the view on this level,
    // so it has to be renewed whenever the level changes.
    Bewerkstaat().PostenPerFactuur = logica_->WisselbaarNiveau() ? -1 : 0;
    Text3->setText(QString::fromStdString(logica_->Uitleg()));
    // The explanation covers part of the grid, so it is shown only when there is text and is then
    // raised above it.
    Text3->setVisible(!logica_->Uitleg().empty());
    if (!logica_->Uitleg().empty())
        Text3->raise();
    clsmshflexgrid->fg_EnterCell();
    // Comes after setRow, because it looks up the relation of the row the cursor is on.
    HaalRelatieGegevensOp();
    ToonKnoppen();
    GridFocus();
}

// The texts name the view that the button or F5 would switch to, not the one on screen: while all
// items show, they offer the open ones. The ampersand marks the letter of the shortcut.
void PostenScherm::ToonKnoppen()
{
    const bool alle = logica_->allePosten();
    const bool wissel = logica_->WisselbaarNiveau();
    const bool tweedeAlle = scherm_ == posten::Scherm::AlleRelaties && logica_->Niveau() == 2;
    Knop(1)->setText(alle ? "Openst. &Posten" : tweedeAlle ? "Alle. &Posten" : "Alle &Posten");
    Knop(1)->setVisible(wissel);
    // Printing is offered on the first level only, since Afdruk makes a report of that level
    // alone; the screen per invoice never shows the button.
    Knop(2)->setVisible(logica_->Niveau() == 1 && scherm_ != posten::Scherm::PerFactuur);
    Label1_0->setText(alle ? "<F5>=Openst. posten" : "<F5>=Alle posten");
    Label1_0->setVisible(wissel);
}

void PostenScherm::ToonRelatie()
{
    // On the items of one relation the block stays hidden at the first level. The other screens
    // show it on each level.
    const bool zichtbaar = scherm_ != posten::Scherm::RelatiePosten || logica_->Niveau() > 1;
    MSHFlexGrid2->setVisible(zichtbaar);
    if (!zichtbaar)
        return;
    // Must hold three rows of three cells, as the loops below index it without testing.
    const Rijen cellen = logica_->RelatieRaster();
    FlexGrid& g = *MSHFlexGrid2;
    // Done once, the first time the block is visible. Later calls only replace the texts and fit
    // the widths again.
    if (!relatieRasterOpgezet_) {
        relatieRasterOpgezet_ = true;
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setRows(3);
        g.setCols(3);
        for (int k = 0; k < 3; ++k) {
            g.setColWidth(k, (g.width() - 4) / 3);
            g.setColAlignment(k, static_cast<int>(Uitlijning::Links));
        }
        // The three rows in view, without scroll bars.
        g.setScrollBars(0);
        for (int r = 0; r < 3; ++r)
            g.setRowHeight(r, (g.height() - 2) / 3);
    }
    // The values come padded to a fixed width; the blanks after them are not shown, so a
    // value that fits reads whole.
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) {
            std::string tekst = cellen[static_cast<size_t>(r)][static_cast<size_t>(k)];
            // For a cell of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so the
            // whole text is erased.
            tekst.erase(tekst.find_last_not_of(' ') + 1);
            g.setTextMatrix(r, k, tekst);
        }
    // A long name or e-mail address takes what the middle column does not need.
    lijsten::PasKolomAan(g, 0, { 1 });
    lijsten::PasKolomAan(g, 2, { 1 });
}

// The lookup comes first, because both the relation block and the title are read from the list
// after it. Without a window around the screen the title is left as it is.
void PostenScherm::HaalRelatieGegevensOp()
{
    logica_->OpRij(Rij());
    ToonRelatie();
    if (QWidget* venster = module1ext::SchermVenster(this)) {
        setWindowTitle(QString::fromStdString(logica_->Titel()));
        venster->setWindowTitle(windowTitle());
    }
}

// True means that the key has been dealt with here; other keys are passed on.
bool PostenScherm::VoorToets(int toets)
{
    switch (toets) {
    case vk::Enter:
        // The grid is rebuilt only when the list really moved to another level. On a row that
        // leads nowhere, the cursor and scroll position stay as they are.
        if (logica_->Enter(Rij()) == Gevolg::Gevuld)
            Toon();
        return true;
    case vk::Escape:
        // At the first level the list answers Sluiten; in the other cases it has gone back a level
        // and has to be drawn again. The result of Sluit is dropped because closing happens later,
        // in sluitScherm's timer.
        if (logica_->Esc() == Gevolg::Sluiten)
            (void)Sluit();
        else
            Toon();
        return true;
    default:
        return false;
    }
}

void PostenScherm::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    switch (keyCode) {
    case vk::F5:
        // The grid editor has switched the view when the level allows it.
        if (logica_->WisselbaarNiveau() && logica_->allePosten() != (Bewerkstaat().AllePosten == -1)) {
            logica_->Wissel();
            Toon();
        }
        break;
    case vk::PageUp:
    case vk::PageDown:
    case vk::End:
    case vk::Home:
    case vk::Up:
    case vk::Down:
        // These keys can put the cursor on a row of another relation, so the block and the title
        // are renewed without refilling the list.
        HaalRelatieGegevensOp();
        break;
    default:
        break;
    }
}

// Enter and Escape have been handled as keys in VoorToets; clearing the character keeps them from
// being processed a second time.
void PostenScherm::Form_KeyPress(int& teken)
{
    if (teken == 13 || teken == 27)
        teken = 0;
}

// The shared mode says Printen only while the report text is made and returns to Geen before the
// preview opens. An empty text means that this level has no print, and no preview follows.
void PostenScherm::DrukPostenAf()
{
    Bewerkstaat().Modus = lijsten::Bewerking::Printen;
    const std::string tekst = logica_->Afdruk();
    Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    if (tekst.empty())
        return;
    Preview::MaakAfdrukVoorbeeld(Opdracht(), { tekst }, MSHFlexGrid1);
}

// Returns false on each path, as the screen still exists when this returns. While a close is
// pending, a second request is ignored and no second timer is queued.
bool PostenScherm::sluitScherm()
{
    // The screen goes once the events in hand have run: not gone yet.
    if (sluitend_)
        return false;
    sluitend_ = true;
    // The list the screen was opened from comes back once the screen is gone.
    const char* terug = nullptr;
    // Decides which screen returns: the card and the items of one relation go back to the list of
    // their kind, indexed in the order of Soort. The other two go back to the relations menu,
    // unless they were opened only to print; then nothing returns.
    if (scherm_ == posten::Scherm::Grootboekkaart || scherm_ == posten::Scherm::RelatiePosten) {
        static const char* const kLijsten[]
            = { schermnaam::Debiteuren, schermnaam::Crediteuren, schermnaam::SubAdministraties };
        terug = kLijsten[static_cast<size_t>(logica_->soort())];
    } else if (!alleenAfdrukken_) {
        terug = schermnaam::RelatiesMenu;
    }
    // The close waits for the event loop because it is usually asked for from one of the screen's
    // own handlers. QPointer turns null if the screen is destroyed in the meantime; the return
    // screen still comes back then. The name and the command are copied into the function because
    // the screen may be gone when they are used.
    QTimer::singleShot(0, qApp, [s = QPointer<PostenScherm>(this), terug, opdracht = Opdracht()] {
        // Refused, the screen stands in front as it was and its list does not come back.
        if (s && !menu::ProbeerSchermTeSluiten(s)) {
            // Makes closing possible again after a refusal; otherwise each later attempt would
            // stop at the test on sluitend_.
            s->sluitend_ = false;
            return;
        }
        if (terug && menu::SchermBestaat(terug))
            menu::ToonSchermVoor(terug, opdracht);
    });
    return false;
}

// The banner and the F5 flag are shared with other screens, so they are cleared here and do not
// outlast this one.
void PostenScherm::closeEvent(QCloseEvent* event)
{
    lijsten::WisBanner();
    Bewerkstaat().PostenPerFactuur = 0;
    LijstScherm::closeEvent(event);
}

// Ties the screen names to functions that build them. The first two need a chosen relation and are
// registered under their "Van" names; the lists of all relations and per invoice are built from
// the opening alone.
void RegistreerPostenSchermen()
{
    menu::RegistreerScherm(
        schermnaam::RelatieGrootboekKaartVan, menu::Geladen::NieuwNaVraag, [](const menu::Opening& o, const schermnaam::RelatieKeuze& r) {
            return new PostenScherm(posten::Scherm::Grootboekkaart, kKaartOntwerp, o, r);
        });
    menu::RegistreerScherm(
        schermnaam::RelatiePostenVan, menu::Geladen::NieuwNaVraag, [](const menu::Opening& o, const schermnaam::RelatieKeuze& r) {
            return new PostenScherm(posten::Scherm::RelatiePosten, kRelatiePostenOntwerp, o, r);
        });
    menu::RegistreerScherm(schermnaam::AlleRelatiesPosten, [](const menu::Opening& o) {
        return new PostenScherm(posten::Scherm::AlleRelaties, kAlleOntwerp, o);
    });
    menu::RegistreerScherm(schermnaam::Posten, [](const menu::Opening& o) {
        return new PostenScherm(posten::Scherm::PerFactuur, kPerFactuurOntwerp, o);
    });
    menu::RegistreerScherm(
        schermnaam::AanmanenRelaties, [](const menu::Opening& o) { return new frmAanmanenRelatiesNew(o); });
    // Back from the preview: the reminder list shows again; the ledger card, the items of
    // a relation or of all relations (the code's eleventh character) get the focus; the
    // list of all items opened for the preview alone goes.
    Preview::RegistreerNaVoorbeeld(Preview::ToonWeerNaVoorbeeld(
        schermnaam::AanmanenRelaties, { std::string(menuknop::Aanmanen) }, /*rasterFocus=*/true));
    const auto lijstVanRelaties = [](char lijst) {
        // The length is tested before the eleventh character is read. "menuknop512" has '1' at
        // index 9, the debtors, and '2' at index 10, so it matches the ledger card; '3' stands for
        // the items of one relation and '4' for all relations.
        return [lijst](const std::string& m) {
            return m.rfind(menuknop::ReeksRelaties, 0) == 0 && m.size() >= 11 && m[10] == lijst;
        };
    };
    Preview::RegistreerNaVoorbeeld(
        Preview::RasterFocusNaVoorbeeld(schermnaam::RelatieGrootboekKaart, lijstVanRelaties('2')));
    Preview::RegistreerNaVoorbeeld(
        Preview::RasterFocusNaVoorbeeld(schermnaam::RelatiePosten, lijstVanRelaties('3')));
    Preview::RegistreerNaVoorbeeld(
        Preview::RasterFocusNaVoorbeeld(schermnaam::AlleRelatiesPosten, lijstVanRelaties('4')));
    // The home screen's keys 1 and 2: the list of all debtors' or creditors' open items (the
    // entry's kind) straight into the preview, as the screen the entry opened shows it
    // first; that screen is closed again behind it.
    menu::RegistreerActie(menu::kActiePrintAllePosten, [](const menu::MenuIngang& ingang) {
        // The code may be a null pointer, which std::string cannot be built from. An empty command
        // then falls back to debtors in the next statement.
        const std::string opdracht = ingang.code ? ingang.code : "";
        // Works on a list object of its own with no screen attached, so its notices go to a
        // function that ignores them, and the view on an open screen is not touched.
        PostenLijst lijst(posten::Scherm::AlleRelaties, SoortVanCode(opdracht).value_or(Soort::Debiteur),
            [](const std::string&) {});
        // 0 because this list covers all relations and is not opened for one. The fill has to come
        // before Afdruk, which reports on the first level.
        lijst.Laad(0);
        if (const std::string tekst = lijst.Afdruk(); !tekst.empty())
            Preview::MaakAfdrukVoorbeeld(opdracht, { tekst });
        // The last thing the key does: a screen that stays stands in front as it was.
        (void)menu::ProbeerSchermTeSluiten(schermnaam::AlleRelatiesPosten);
    });
}

} // namespace tkr::posten
