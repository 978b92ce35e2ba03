/*
 * Edits or shows the goods lines of one invoice. The first show loads the invoice into
 * FactuurRegelEditor, which holds the line logic; the screen sends it the keys of the grid, and it
 * works the grids, messages and pickers back through RegelSchermOmgeving. The article picker
 * answers through RegelArtikelDoel, and while it is open the disabled grid is the mark that the
 * lines are waiting. The role that follows from the opening command decides how the invoice is
 * read and which screen closeEvent shows next.
 */
#include "bookkeeping/invoicing/screens/frmFactuurenArtikelenNew.h"

#include "bookkeeping/articles/ArtikelKeuzeDoel.h"
#include "bookkeeping/invoicing/FactuurRegels.h"
#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Artikelen.h"
#include "schermnamen/Facturering.h"
#include "schermnamen/Overzichten.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/FlexRaster.h"
#include "shell/screens/Kolommen.h"
#include "shell/screens/Werk.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include <utility>

namespace tkr::facturen {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

// The entries stand in the order of the column constants, such as rArtNr and rBtw, by which the
// grid is read; a column moved here without its constant would make the code read the wrong cell.
constexpr lijsten::Kolom kRegelKolommen[rAantalKolommen] = {
    { "Regel", 2, Uitlijning::Rechts, 0 },
    { "Artikelen", 5000, Uitlijning::Links, 29 },
    { "Art.Nr.", 800, Uitlijning::Rechts, 6 },
    { "Aantal", 1300, Uitlijning::Rechts, 11 },
    { "Prijs", 1100, Uitlijning::Rechts, 10 },
    { "Korting", 900, Uitlijning::Rechts, 6 },
    { "Bedrag", 1500, Uitlijning::Rechts, 11 },
    { "BTW", 850, Uitlijning::Rechts, 1 },
    { "ID", 1, Uitlijning::Links, 0 },
};

constexpr lijsten::Kolom kRekeningKolommen[8] = {
    { "Reken", 670, Uitlijning::Rechts },
    { "GroepsRekeningen", 3250, Uitlijning::Links },
    { "Soort", 750, Uitlijning::Links },
    { "Groep", 800, Uitlijning::Rechts },
    { "Totaal", 1500, Uitlijning::Rechts },
    { "Vorig jaar", 1500, Uitlijning::Rechts },
    { "Rel", 10, Uitlijning::Links },
    { "ID", 1, Uitlijning::Links },
};

// 11775 x 1.0042 is 11824.46, cut to 11824. It does not follow by itself when the grid gets
// another width in the table below.
constexpr int kRegelsBreedte = 11824; // the grid x 1.0042

// The account list, MSHFlexGrid3, starts hidden; its place and height here are replaced by
// ToonRekeningen each time it opens.
constexpr ui::Besturing kRegelsBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 11775, 3255 },
    { Soort::Eigen, "MSHFlexGrid3", -1, 0, 0, 8800, 570, "", false },
    { Soort::Eigen, "MSHFlexGrid4", -1, 0, 5170, 7935, 355 },
    { Soort::Knop, "Command1", 0, 10200, 5270, 1215, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 8040, 5270, 1095, 255, "&Invoeren", false },
    { Soort::Knop, "Command1", 2, 9120, 5270, 1095, 255, "&Verwijderen", false },
};
constexpr ui::SchermOntwerp kRegelsOntwerp { schermnaam::FactuurenArtikelen, "Artikelen voor Factuur",
    kRegelsBreedte, 6120 - 400, kRegelsBesturingen, /*zonderVensterknoppen=*/true };

char decimaal()
{
    return DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
}

} // namespace

// Lets FactuurRegelEditor work the window without knowing its widgets: messages, totals, the
// account list, the focus and the article picker. It holds a reference to the screen, which must
// outlive it.
class RegelSchermOmgeving : public RegelOmgeving {
public:
    explicit RegelSchermOmgeving(frmFactuurenArtikelenNew& s)
        : s_(s)
    {
    }
    void Mededeling(const std::string& tekst, bool rood) override
    {
        Hoofdvenster().Mededeling(tekst, rood ? Rood : Groen, rood ? Wit : Zwart, 0);
    }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
    void ZetTotalen(const std::array<std::string, 5>& cellen) override
    {
        for (int k = 0; k < 5; ++k)
            s_.MSHFlexGrid4->setTextMatrix(0, k, cellen[static_cast<size_t>(k)]);
    }
    void ToonRekeningen(const std::vector<opslag::Rekening>& rekeningen, int64_t reken) override
    {
        FlexGrid& g = *s_.MSHFlexGrid3Rooster;
        lijsten::ZetKolommen(g, kRekeningKolommen);
        g.setRows(static_cast<int>(rekeningen.size()) + 1);
        for (size_t i = 0; i < rekeningen.size(); ++i) {
            const auto& r = rekeningen[i];
            const int n = static_cast<int>(i) + 1;
            g.setTextMatrix(n, 0, std::to_string(r.reken));
            g.setTextMatrix(n, 1, r.naam);
            g.setTextMatrix(n, 2, r.soort);
            g.setTextMatrix(n, 3, std::to_string(r.groep));
            g.setTextMatrix(n, 4, r.bedrag.toDisplay(decimaal()));
            g.setTextMatrix(n, 5, r.bedragVorigJaar.toDisplay(decimaal()));
            g.setTextMatrix(n, 6, r.subadmin);
            g.setTextMatrix(n, 7, std::to_string(n));
        }
        const int rij = RekeningRij(rekeningen, reken);
        g.setRow(rij);
        g.setTopRow(rij);
        g.setCol(0);
        FlexGrid& regels = *s_.MSHFlexGrid1;
        const int hoogte = regels.RowHeight(1) > 0 ? regels.RowHeight(1) : ui::TwipsNaarPixels(240);
        g.setGeometry(0, hoogte * std::max(1, regels.Row() - regels.TopRow() + 1), ui::TwipsNaarPixels(8800),
            hoogte * 6);
        g.setBackColor(65535);
        g.show();
        g.raise();
        QPointer<FlexGrid> p = &g;
        // The focus is queued, so that the key that opened the list is dealt with before the list
        // takes keys.
        QMetaObject::invokeMethod(
            &g,
            [p] {
                if (p)
                    p->setFocus();
            },
            Qt::QueuedConnection);
    }
    void VerbergRekeningen() override { s_.MSHFlexGrid3Rooster->hide(); }
    void ZetRegelTelling(int64_t aantal) override
    {
        MeldWijziging({ Wijziging::Boekingsregels | Wijziging::Grootboektotalen, aantal });
    }
    void GeefRasterFocus() override { s_.GeefRasterFocus(); }
    void ToonArtikelKiezer() override { s_.ToonArtikelKiezer(); }

private:
    frmFactuurenArtikelenNew& s_;
};

// The line the article picker answers while this screen is open.
class RegelArtikelDoel : public artikelen::ArtikelKeuzeDoel {
public:
    explicit RegelArtikelDoel(frmFactuurenArtikelenNew& s)
        : s_(s)
    {
    }
    std::string ArtikelNummer() const override
    {
        // The cell may carry # signs, which are no part of the number: "#12 " gives "12".
        std::string a = s_.MSHFlexGrid1->TextMatrix(s_.MSHFlexGrid1->Row(), rArtNr);
        std::erase(a, '#');
        return data::Trim(a);
    }
    void NeemArtikelOver(const artikelen::GekozenArtikel& a) override
    {
        s_.ZetRegelsAan(true);
        s_.editor().ArtikelGekozen({ a.nummer, a.omschrijving, a.prijs, a.btwCode });
        s_.NeemFocus();
    }
    void KeuzeGesloten() override
    {
        s_.Bewerkstaat().HuidigeKolom = s_.MSHFlexGrid1->Col();
        s_.ZetRegelsAan(true);
        s_.NeemFocus();
    }
    RasterStaat* Bewerkstaat() override { return &s_.Bewerkstaat(); }
    std::optional<artikelen::DoelVlak> Vlak() const override
    {
        const QWidget* w = module1ext::SchermVenster(&s_);
        return artikelen::DoelVlak { w->x(), w->y(), w->width(), w->height() };
    }
    std::string FactuurDatum() const override { return s_.editor().Factuur().FactuurDatum; }
    bool InFactuurDagboek() const override { return true; }

private:
    frmFactuurenArtikelenNew& s_;
};

// The members are initialised in the order of their declaration, so opdracht_ must be declared
// before werk_, which is made from it. The invoice is only kept here; showEvent loads it.
frmFactuurenArtikelenNew::frmFactuurenArtikelenNew(
    const menu::Opening& opening, FactuurContext factuur, QWidget* parent)
    : QWidget(parent)
    , opdracht_(opening.opdracht)
    , terugOpdracht_(opening.terug)
    , werk_(lijsten::WerkVoor(opdracht_))
    , gegeven_(std::move(factuur))
{
    const ui::Besturingen b = ui::BouwScherm(
        this, kRegelsOntwerp, [](const ui::Besturing&, QWidget* ouder) { return new FlexGrid(ouder); });
    MSHFlexGrid1 = b.Neem<FlexGrid>("MSHFlexGrid1");
    MSHFlexGrid3Rooster = b.Neem<FlexGrid>("MSHFlexGrid3");
    MSHFlexGrid4 = b.Neem<FlexGrid>("MSHFlexGrid4");
    const auto knoppen = b.Knoppen(this, 3, [this](int i) { Command1_KeyDown(i, vk::Enter); });
    std::copy(knoppen.begin(), knoppen.end(), knoppen_.begin());
    MSHFlexGrid4->setFixedRows(0);
    MSHFlexGrid4->setRows(1);
    MSHFlexGrid4->setCols(5);
    // Together 7830 twips, within the 7935 of the design, so the five totals fit without scroll
    // bars.
    const int breedtes[5] = { 1330, 1450, 1450, 1800, 1800 };
    for (int k = 0; k < 5; ++k) {
        MSHFlexGrid4->setColWidth(k, ui::TwipsNaarPixels(breedtes[k]));
        MSHFlexGrid4->setColAlignment(k, 1);
    }
    MSHFlexGrid4->setScrollBars(0);
    MSHFlexGrid4->setEnabled(false);
    MSHFlexGrid3Rooster->KeyDown = [this](int& toets, int) { MSHFlexGrid3_KeyDown(toets); };
    raster_ = std::make_unique<lijsten::FlexRaster>(*MSHFlexGrid1, clsmshflexgrid, Bewerkstaat(),
        lijsten::FlexRasterOpties { .houdEenRij = true, .focus = {} });
    omgeving_ = std::make_unique<RegelSchermOmgeving>(*this);
    // The editor works on *raster_ and *omgeving_, so both must be there before it.
    editor_ = std::make_unique<FactuurRegelEditor>(*raster_, *omgeving_);
    artikelDoel_ = std::make_shared<RegelArtikelDoel>(*this);
}

frmFactuurenArtikelenNew::~frmFactuurenArtikelenNew() = default;

// Loads once, on the first show: a screen that is hidden and shown again keeps its lines. geladen_
// is set before the load, so a show that comes during it does not start a second one.
void frmFactuurenArtikelenNew::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    module1ext::InitialiseerScherm(this, { .keuzeKolom = rBtw });
    // The invoice the screen was opened on. The mutation overview and the invoice check
    // name it by its number only.
    FactuurContext f = std::exchange(gegeven_, std::nullopt).value_or(FactuurContext {});
    // In these two roles the context is read from storage by its number; a number that cannot be
    // read leaves f as it came.
    if (const RegelRol rol = RegelRolVan(opdracht_); rol == RegelRol::Overzicht || rol == RegelRol::Controle)
        if (const auto nummer = data::LeesGeheel(data::Trim(f.FactuurNummer)))
            opslag::LeesFactuur(f, *nummer);
    // Built here because the context must be complete by now and is moved into the editor below,
    // after which f may not be read.
    setWindowTitle(QString::fromStdString("Artikelen voor Factuur " + f.FactuurNummer + " van bedrijfsnr "
        + std::to_string(f.FactuurRelatie) + " (" + f.FactuurRelatieNaam[0] + ")"));
    if (RegelRolVan(opdracht_) != RegelRol::Bekijken)
        module1ext::ZetTabStopsUit(this);
    if (!clsmshflexgrid)
        clsmshflexgrid = std::make_unique<GridEditor>();
    clsmshflexgrid->FlexGridControl(MSHFlexGrid1);
    lijsten::ZetKolommen(*MSHFlexGrid1, kRegelKolommen);
    editor_->Laad(std::move(f), opdracht_);
    MSHFlexGrid1->setCol(0);
    Bewerkstaat().HuidigeKolom = 0;
    GeefRasterFocus();
}

// setFocus does nothing in Qt on a widget that already has the focus, so it is cleared first to
// bring about a new GotFocus. Queued, it comes after the event now being handled, and the QPointer
// covers a screen closed in between.
void frmFactuurenArtikelenNew::GeefRasterFocus()
{
    QPointer<frmFactuurenArtikelenNew> zelf(this);
    QMetaObject::invokeMethod(
        this,
        [zelf] {
            if (!zelf)
                return;
            zelf->MSHFlexGrid1->clearFocus();
            zelf->MSHFlexGrid1->setFocus();
        },
        Qt::QueuedConnection);
}

void frmFactuurenArtikelenNew::NeemFocus()
{
    if (!isVisible()) {
        GeefRasterFocus();
        return;
    }
    // The picker that went gave the focus to whatever came next, the home screen behind
    // the lines among them. Taken back now, before any key waiting in the queue is
    // handled, the cell the cursor shows is ready for it; a focus given later would fill
    // the edit box anew from its cell over what was typed.
    module1ext::ZetVenstervoor(this);
    MSHFlexGrid1->clearFocus();
    MSHFlexGrid1->setFocus();
}

void frmFactuurenArtikelenNew::ZetRegelsAan(bool aan)
{
    MSHFlexGrid1->setEnabled(aan);
    if (KeyTextBox* vak = clsmshflexgrid ? clsmshflexgrid->EditBox() : nullptr)
        vak->setEnabled(aan);
}

// The enabled state of the grid doubles as the flag: ToonArtikelKiezer turns it off and each
// answer of the picker turns it on, so the grid must not be disabled for another reason.
bool frmFactuurenArtikelenNew::WachtOpKiezer() const
{
    return !MSHFlexGrid1->isEnabled();
}

void frmFactuurenArtikelenNew::ToonArtikelKiezer()
{
    // Shown at once, so that the keys typed next reach it; the lines, edit box included,
    // take no focus and no key until it answers, whatever the grid editor does with the
    // key that asked for it.
    ZetRegelsAan(false);
    toonKiezer();
}

// The picker gets only a weak pointer to artikelDoel_, so once closeEvent drops that, no answer
// can reach this screen.
void frmFactuurenArtikelenNew::toonKiezer()
{
    // Loaded anew, so that it works as the picker also when the articles were open; it
    // answers this screen's line.
    QWidget* kiezer = menu::ToonScherm(schermnaam::ArtikelenKiezer, menu::Opening { .opdracht = opdracht_ },
        std::weak_ptr<artikelen::ArtikelKeuzeDoel>(artikelDoel_));
    // However the picker goes, the lines take the keys again; a picker that goes while a
    // newer one stands is not the one they wait for.
    const auto terug = [zelf = QPointer<frmFactuurenArtikelenNew>(this)](const QObject* weg) {
        // The picker that is going may still be the loaded one, hence nu == weg. After
        // NeemArtikelOver or KeuzeGesloten WachtOpKiezer is false already, and the focus is not
        // taken a second time.
        const QWidget* nu = menu::GeladenScherm(schermnaam::Artikelen);
        if (zelf && zelf->WachtOpKiezer() && (!nu || nu == weg)) {
            zelf->ZetRegelsAan(true);
            zelf->NeemFocus();
        }
    };
    if (!kiezer) {
        terug(nullptr);
        return;
    }
    // By the time of destroyed the pointer serves only for comparison. With this as context the
    // connection goes when the lines screen does.
    connect(kiezer, &QObject::destroyed, this, [terug, kiezer] { terug(kiezer); });
    // Centred over the lines, the bottom edges together.
    QWidget* venster = module1ext::SchermVenster(kiezer);
    const QWidget* eigen = module1ext::SchermVenster(this);
    // Only separate windows are moved. With the lines at x 100, width 900, and a picker 500 wide,
    // the picker comes at 100 + 400 / 2 = 300.
    if (venster != kiezer && eigen != this)
        venster->move(eigen->x() + (eigen->width() - venster->width()) / 2,
            eigen->y() + eigen->height() - venster->height());
    venster->raise();
}

int frmFactuurenArtikelenNew::cpZijSprong()
{
    return editor_->cpZijSprong();
}

void frmFactuurenArtikelenNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    // F1 in the lines: the topic of the cursor's column.
    if (keyCode == vk::F1) {
        shell::ToonSchermHelp(this, std::to_string(MSHFlexGrid1->Col()));
        keyCode = 0;
        return;
    }
    editor_->Toets(keyCode);
}

void frmFactuurenArtikelenNew::MSHFlexGrid1_GotFocus()
{
    editor_->GridKrijgtFocus();
}

void frmFactuurenArtikelenNew::VulCombo1(QComboBox& combo)
{
    combo.clear();
    for (const std::string& c : editor_->BtwKeuzes())
        combo.addItem(QString::fromStdString(c));
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

void frmFactuurenArtikelenNew::Combo1_KeyDown(int keyCode, int, QComboBox&)
{
    editor_->Combo1Toets(keyCode);
}

// Esc hides the list without a choice and returns to the lines. Enter passes the account number in
// column 0 to the editor, which can hide the list through VerbergRekeningen; a row without a
// number chooses nothing. Both keys are used up.
void frmFactuurenArtikelenNew::MSHFlexGrid3_KeyDown(int& toets)
{
    FlexGrid& g = *MSHFlexGrid3Rooster;
    if (toets == vk::Escape) {
        g.hide();
        GeefRasterFocus();
        toets = 0;
    } else if (toets == vk::Enter) {
        if (const auto reken = data::LeesGeheel(data::Trim(g.TextMatrix(g.Row(), 0))))
            editor_->RekeningGekozen(*reken);
        toets = 0;
    }
}

void frmFactuurenArtikelenNew::Command1_Click(int index)
{
    Command1_KeyDown(index, vk::Enter);
}

void frmFactuurenArtikelenNew::Command1_KeyDown(int index, int toets)
{
    if (toets == vk::Enter && index == 0) {
        // Only Enter on the closing button lets the editor finish first; Esc on a button closes
        // without Afsluiten.
        editor_->Afsluiten();
        Unload();
    } else if (toets == vk::Escape) {
        Unload();
    }
}

// Enter and Esc on a button.
bool frmFactuurenArtikelenNew::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress)
        for (size_t i = 0; i < knoppen_.size(); ++i)
            if (object == knoppen_[i]) {
                const int toets = vk::keyCode(*static_cast<QKeyEvent*>(event));
                // Other keys go on to the base class; for Enter and Esc the true below keeps the
                // button from handling them as well.
                if (toets != vk::Enter && toets != vk::Escape)
                    break;
                Command1_KeyDown(static_cast<int>(i), toets);
                return true;
            }
    return QWidget::eventFilter(object, event);
}

void frmFactuurenArtikelenNew::Unload()
{
    SluitLater(this);
}

void frmFactuurenArtikelenNew::closeEvent(QCloseEvent* event)
{
    // A close can come more than once; the way back and the clean-up run on the first only, so the
    // next screen is not opened twice.
    if (!gesloten_) {
        gesloten_ = true;
        Bewerkstaat().RegelKopie.clear();
        Bewerkstaat().InvoerStap = 0;
        // A picker still open answers no line of a closed screen.
        artikelDoel_.reset();
        // Back where the screen was opened from, by the role it was loaded in: a screen
        // opened over the lines may have left its own command code.
        const RegelRol rol = geladen_ ? editor_->Rol() : RegelRolVan(opdracht_);
        // An invoice just entered goes to the print screen. In the check role no branch applies,
        // and the screen simply closes.
        if (rol == RegelRol::Invoer && !opdracht_.empty()) {
            menu::ToonScherm(schermnaam::FactuurAfdrukkenVoor, menu::Opening { .opdracht = opdracht_ },
                editor_->Factuur());
        } else if (rol == RegelRol::Bekijken) {
            // The browser was only hidden by its Kies when it opened these lines, so it has to be
            // shown again.
            menu::ToonSchermVoor(schermnaam::FactuurBekijken, opdracht_);
        } else if (rol == RegelRol::Overzicht) {
            // The overview shows again under its own code and, as it opened this screen,
            // with the focus on its grid.
            if (menu::GeladenScherm(schermnaam::MutatieOverZicht)) {
                if (terugOpdracht_.empty())
                    menu::ToonScherm(schermnaam::MutatieOverZicht);
                else
                    menu::ToonSchermVoor(schermnaam::MutatieOverZicht, terugOpdracht_);
            }
        }
    }
    QWidget::closeEvent(event);
}

} // namespace tkr::facturen
