/*
 * Puts the lines of one journal in a grid and passes what the user does there to a BoekingsEditor.
 * Key presses, button clicks and close requests go into the editor; it answers through two
 * adapters, one that reads and writes the grid and one that drives the banner, labels, lists and
 * search box. The constructor builds the controls before the adapters and the adapters before the
 * editor, and the first show lays out the columns before the rows are read. The same grid also
 * serves the search results, and the header text of column 1 tells the two layouts apart.
 */
#include "bookkeeping/booking/screen/frmBalans1New.h"

#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "grid/clsFlexgridTest.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace tkr::boeking {

namespace {

using ui::Soort;

// The grid's columns: header, width in twips, alignment (1 left, 7 right), longest input.
struct BoekKolom {
    const char* kop;
    int breedte;
    int uitlijning;
    int invoer;
};
// The position in the table is the column index, so the order must follow constants such as
// kBtwCode. O and ID are 10 twips wide, half a point: they take almost no room but still hold
// text.
constexpr BoekKolom kBalansKolommen[kAantalKolommen] = {
    { "O", 10, 7, 5 },
    { "Reken", 800, 7, 5 },
    { "Naam Rekening", 2600, 1, 30 },
    { "Relat", 800, 7, 5 },
    { "Doknr", 900, 7, 6 },
    { "KP", 500, 7, 2 },
    { "Datum", 1150, 7, 11 },
    { "Bedrag", 1300, 7, 11 },
    { "BTW", 800, 7, 1 },
    { "BTWBed", 1300, 7, 11 },
    { "Omschrijving", 4100, 1, 30 },
    { "ID", 10, 1, 4 },
};

// The search layout: the found lines with their journal.
constexpr BoekKolom kBalansZoekKolommen[kAantalKolommen] = {
    { "O", 80, 7, 0 },
    { "Dagboek", 1150, 1, 0 },
    { "Reken", 900, 7, 5 },
    { "Naam Rekening", 2250, 1, 30 },
    { "Doknr", 1000, 7, 6 },
    { "KP", 500, 7, 2 },
    { "Datum", 1250, 7, 10 },
    { "Bedrag", 1400, 7, 11 },
    { "BTW", 750, 7, 1 },
    { "BTWBed", 1050, 7, 11 },
    { "Omschrijving", 3700, 1, 30 },
    { "ID", 10, 1, 4 },
};

// The headers of the list views under the grid.
const char* const kBalansLijstKoppen[7][7] = {
    {},
    {},
    { "Factuur", "Relatie", "Bedrag", "Betaald", "Saldo" },
    { "Dagboek", "Regel", "Relatie", "Doknr", "Datum", "Bedrag", "Omschrijving" },
    {},
    {},
    { "Saldo", "" },
};

// The columns add up to 14270 twips; with the 240 extra the grid becomes 14510 wide. It is
// constexpr because the control table and the screen design below are constants built from it.
constexpr int balansRasterBreedte()
{
    int totaal = 240;
    for (const BoekKolom& k : kBalansKolommen)
        totaal += k.breedte;
    return totaal;
}

// The screen as the layout arranges it for booking ("menuknop1"): the grid 5045 high,
// the labels and the close button on the bottom line.
constexpr ui::Besturing kBalansBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, balansRasterBreedte(), 5045 },
    { Soort::Eigen, "ListView", 2, 0, 6240, 13695, 975, "", false },
    { Soort::Eigen, "ListView", 3, 0, 3720, 13695, 1575, "", false },
    { Soort::Eigen, "ListView", 4, 0, 5280, 13695, 375, "", false },
    { Soort::Eigen, "ListView", 5, 0, 5640, 13815, 615, "", false },
    { Soort::Eigen, "ListView", 6, 0, 3840, 1575, 855, "", false },
    { Soort::Label, "Label3", -1, 0, 7320, 1155, 255, "", false },
    { Soort::Tekstvak, "Text3", -1, 1200, 7320, 2000, 255, "", false },
    { Soort::Label, "Label1", 0, 0, 7420, 2500, 255 },
    { Soort::Label, "Label1", 1, 2600, 7420, 1935, 255 },
    { Soort::Label, "Label1", 2, 4600, 7420, 3200, 255, "", false },
    { Soort::Label, "Label1", 3, 7920, 7420, 4000, 255 },
    { Soort::Knop, "Command1", 0, 12720, 7400, 1050, 260, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 12840, 7920, 975, 255, "&Invoeren", false },
    { Soort::Knop, "Command1", 2, 12840, 7920, 975, 255, "&Verwijderen", false },
};

// 14510 * 1.02 is 14800.2, cut to 14800 by the cast, so the screen stays 290 twips wider than its
// grid and follows when a column width changes.
constexpr ui::SchermOntwerp kBalansOntwerp { "frmBalans1New", "BoekingenOverzichtScherm",
    static_cast<int>(balansRasterBreedte() * 1.02), 8175, kBalansBesturingen, true };

// Used both as the cell background and as the text colour of a hidden cell. VerbergCel depends on
// the two being equal.
constexpr long kCelAchtergrond = 14680063; // light yellow, &HDFFFFF

} // namespace

// The grid editor's grid as the line editor sees it.
class SchermRaster : public BoekRaster {
public:
    SchermRaster(FlexGrid& g, frmBalans1New& s)
        : g_(g)
        , s_(s)
    {
    }
    void BetreedCel() override
    {
        // The grid editor exists only after the first MaakGridOp; until then the base class
        // handles the call.
        if (s_.clsmshflexgrid)
            s_.clsmshflexgrid->fg_EnterCell();
        else
            BoekRaster::BetreedCel();
    }
    int Rijen() const override { return g_.Rows(); }
    void ZetRijen(int n) override { g_.setRows(n); }
    int Rij() const override { return g_.Row(); }
    void ZetRij(int r) override { g_.setRow(r); }
    int Kolom() const override { return g_.Col(); }
    void ZetKolom(int k) override { g_.setCol(k); }
    std::string Cel(int r, int k) const override { return g_.TextMatrix(r, k); }
    void ZetCel(int r, int k, const std::string& t) override { g_.setTextMatrix(r, k, t); }
    void VerwijderRij(int r) override { g_.RemoveItem(r); }
    void VerbergCel(int r, int k, bool verbergen) override
    {
        // The text colour is set on the current cell, so the cursor moves to the target and must
        // be put back afterwards, or the editor would go on in the wrong row or column. Hiding
        // only paints the text in the background colour: Cel still returns it.
        const int rij = g_.Row(), kol = g_.Col();
        g_.setRow(r);
        g_.setCol(k);
        g_.setCellForeColor(verbergen ? kCelAchtergrond : 0);
        g_.setRow(rij);
        g_.setCol(kol);
    }

private:
    FlexGrid& g_;
    frmBalans1New& s_;
};

// The main window's banner, the picker lists and the labels of the screen.
class SchermOmgeving : public BoekOmgeving {
public:
    explicit SchermOmgeving(frmBalans1New& s)
        : s_(s)
    {
    }
    void Mededeling(const std::string& tekst, long achtergrond, long voorgrond, bool beep) override
    {
        Hoofdvenster().Mededeling(tekst, achtergrond, voorgrond, beep ? 1 : 0);
    }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
    std::string Banner() const override { return Hoofdvenster().PanelText(3); }
    void ToonKeuzeLijst(const std::string& scherm) override
    {
        // A name that is not registered is passed over without a message.
        if (menu::SchermBestaat(scherm))
            menu::ToonScherm(scherm);
    }
    void ZetLabel(int index, const std::string& tekst) override
    {
        QLabel* l = s_.Label1[static_cast<size_t>(index)];
        l->setText(QString::fromStdString(tekst));
        // Label 2 disappears when its text is empty; the other labels stay visible even when
        // blank.
        l->setVisible(!tekst.empty() || index != 2);
    }
    void ZetRegelTelling(int64_t aantal) override
    {
        // The home screen's grid, row 5, column 0, when the home screen has one.
        if (QWidget* thuis = menu::GeladenScherm("frmBoekhouding"))
            if (auto* g = thuis->findChild<FlexGrid*>("MSHFlexGrid1"); g && g->Rows() > 5)
                g->setTextMatrix(5, 0, std::to_string(aantal) + " boekingsregels");
    }
    void OpenZoekvak(const std::string& opschrift, const std::string& tekst) override
    {
        // The caption also selects the mode: Text3_KeyDown goes to a line when it reads exactly
        // "Naar regel: " and searches for every other caption. A change to that text must be made
        // in both places.
        s_.Label3Label->setText(QString::fromStdString(opschrift));
        s_.Label3Label->show();
        s_.Text3Vak->setText(QString::fromStdString(tekst));
        s_.Text3Vak->show();
        s_.Label1[2]->show();
        s_.Text3Vak->setFocus();
    }
    // No separate flag is kept: the box counts as open while it is visible. GaNaarGevondenRegel
    // takes a found line over only in that state, so the box has to stay up while results are
    // shown.
    bool ZoekvakOpen() const override { return s_.Text3Vak->isVisible(); }
    // Leaves the column layout alone; GaNaarGevondenRegel restores the booking columns itself
    // after this call.
    void SluitZoekvak() override
    {
        s_.Text3Vak->clear();
        s_.Text3Vak->hide();
        s_.Label3Label->hide();
        s_.GeefRasterFocus();
    }
    void ZoekLayout(bool aan) override { s_.MaakGridOp(aan); }
    void ToonLijst(int lijst, const std::vector<std::vector<std::string>>& rijen) override
    {
        // The index is the list's own number, and the constructor fills only 2 to 6.
        QTreeWidget* l = s_.ListView[static_cast<size_t>(lijst)];
        // clear() deletes the old items, and the tree takes ownership of each new one, so nothing
        // needs freeing here.
        l->clear();
        for (const auto& rij : rijen) {
            QStringList teksten;
            for (const auto& t : rij)
                teksten << QString::fromStdString(t);
            l->addTopLevelItem(new QTreeWidgetItem(teksten));
        }
        // Without rows the list is hidden, so an empty result also removes what an earlier call
        // left on screen.
        l->setVisible(!rijen.empty());
    }

private:
    frmBalans1New& s_;
};

frmBalans1New::frmBalans1New(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b
        = ui::BouwScherm(this, kBalansOntwerp, [](const ui::Besturing& r, QWidget* ouder) -> QWidget* {
              // The layout table marks both the grid and the lists as Eigen; the name decides
              // which widget is made.
              if (std::string(r.naam) == "MSHFlexGrid1")
                  return new FlexGrid(ouder);
              auto* lijst = new QTreeWidget(ouder);
              lijst->setRootIsDecorated(false);
              // A click in a list must not take the keyboard from the grid, where leaving and
              // entering a cell drives the editing.
              lijst->setFocusPolicy(Qt::NoFocus);
              return lijst;
          });
    MSHFlexGrid1 = b.Neem<FlexGrid>("MSHFlexGrid1");
    for (int i = 2; i <= 6; ++i)
        ListView[static_cast<size_t>(i)] = b.Neem<QTreeWidget>("ListView", i);
    for (int i = 0; i < 4; ++i) {
        Label1[static_cast<size_t>(i)] = b.Neem<QLabel>("Label1", i);
        Label1[static_cast<size_t>(i)]->setFocusPolicy(Qt::NoFocus);
    }
    Label3Label = b.Neem<QLabel>("Label3");
    Text3Vak = b.Neem<QLineEdit>("Text3");
    Text3Vak->installEventFilter(this);
    for (int i = 2; i <= 6; ++i) {
        QStringList koppen;
        // Unused places in a header row are null and are skipped, so the number of headers sets
        // the number of columns: five for list 2, seven for list 3. The empty string in list 6 is
        // not null and keeps its second column, which holds the amounts.
        for (const char* kop : kBalansLijstKoppen[i])
            if (kop)
                koppen << kop;
        ListView[static_cast<size_t>(i)]->setHeaderLabels(koppen);
    }
    for (int i = 0; i < 3; ++i) {
        auto* knop = b.Neem<QPushButton>("Command1", i);
        knop->installEventFilter(this);
        // A click takes the same path as Enter on the button, so both get the same checks before
        // closing.
        connect(knop, &QPushButton::clicked, this, [this, i] { Command1_KeyDown(i, vk::Enter); });
        knoppen_[static_cast<size_t>(i)] = knop;
    }
    raster_ = std::make_unique<SchermRaster>(*MSHFlexGrid1, *this);
    omgeving_ = std::make_unique<SchermOmgeving>(*this);
    // The editor is given references to both adapters, so they have to exist first and must
    // outlive it.
    editor_ = std::make_unique<BoekingsEditor>(*raster_, *omgeving_);
}

// Defined here, where the classes behind the owned pointers are complete, as unique_ptr needs to
// delete them.
frmBalans1New::~frmBalans1New() = default;

void frmBalans1New::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the screen becomes visible again. Without this guard a later
    // show would read the lines anew and move the cursor.
    if (geladen_)
        return;
    geladen_ = true;
    // The grid editor's settings: the VAT code offers its drop-down, Enter on a row that
    // is not being edited comes to the screen, which opens the line.
    module1ext::InitialiseerScherm(this, kBtwCode, 0, 0, "", 0, "", 0, -1, 0);
    InvoerStap = 0;
    HuidigDagboekSaldo = Money();
    AlleenOmzetRekeningen = 0;
    const std::string code = data::Trim(HuidigDagboek[0]);
    std::string kop = code;
    // Pads the journal code to 8 characters so that the period starts at the same character
    // position in the title; a longer code is kept whole.
    kop.resize(std::max<size_t>(kop.size(), 8), ' ');
    auto periode = db::DatabaseConnectie().query("SELECT VanDatum, TotDatum, BOEKJAAR FROM TABELA");
    // When the period table has no row, the title shows empty fields instead of reading past the
    // end.
    auto veld = [&](size_t i) { return periode.eof() ? std::string() : data::Trim(data::Tekst(periode[i])); };
    setWindowTitle(QString::fromStdString("BoekingenOverzichtScherm Dagboek " + kop + std::string(95, ' ')
        + " Boekingsperiode:  " + veld(0) + " tot en met " + veld(1) + std::string(10, ' ')
        + "Boekjaar: " + veld(2)));
    Label1[0]->setText(QString::fromStdString(HuidigeDatabaseNaam));
    // The columns must be in place before VulRaster writes cells into them.
    MaakGridOp(false);
    editor_->VulRaster();
    Registry::Instance().RegGet("StandaardRekening");
    // An empty setting counts as "J". F6 in FormToetsNeer switches between "J" and "N" in purchase
    // and sales journals.
    if (StandaardRekening.empty())
        StandaardRekening = "J";
    // The last row is the entry row, so the user can start a new line at once.
    MSHFlexGrid1->setRow(MSHFlexGrid1->Rows() - 1);
    MSHFlexGrid1->setCol(0);
    KolomIndex = 0;
    GeefRasterFocus();
}

// The grid takes the focus once the events in hand have run, so that the editor puts
// its edit box on the current cell.
void frmBalans1New::GeefRasterFocus()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // setFocus does nothing on a widget that already has the focus. Clearing it first
            // forces a new focus event, on which the edit box depends.
            MSHFlexGrid1->clearFocus();
            MSHFlexGrid1->setFocus();
        },
        Qt::QueuedConnection);
}

void frmBalans1New::MaakGridOp(bool zoeken)
{
    // The grid editor is made once and kept when the layout changes, so its state survives a
    // search.
    if (!clsmshflexgrid)
        clsmshflexgrid = std::make_unique<clsFlexgridTest>();
    clsmshflexgrid->FlexGridControl(MSHFlexGrid1);
    MSHFlexGrid1->setFixedCols(0);
    MSHFlexGrid1->setFixedRows(1);
    MSHFlexGrid1->setCols(kAantalKolommen);
    for (int k = 0; k < kAantalKolommen; ++k) {
        // The search layout has the journal in column 1, which moves the account from column 1 to
        // column 2. Only headers and column settings change here, not the data rows, so callers
        // must refill the grid after switching.
        const BoekKolom& kolom = zoeken ? kBalansZoekKolommen[k] : kBalansKolommen[k];
        MSHFlexGrid1->setTextMatrix(0, k, kolom.kop);
        MSHFlexGrid1->setColWidth(k, ui::TwipsNaarPixels(kolom.breedte));
        MSHFlexGrid1->setColAlignment(k, kolom.uitlijning);
        MSHFlexGrid1->setColData(k, kolom.invoer);
    }
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCellForeColor(0);
    MSHFlexGrid1->setCellBackColor(kCelAchtergrond);
    // Keeps the remembered column inside the grid: an index above the last column falls back to 0.
    if (KolomIndex > kAantalKolommen - 1)
        KolomIndex = 0;
}

int frmBalans1New::cpZijSprong()
{
    return editor_->cpZijSprong();
}

void frmBalans1New::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    // The key goes by reference, so a value the editor writes into it reaches the caller, as when
    // ToonListview3 replaces the key it has handled.
    editor_->Toets(keyCode);
}

void frmBalans1New::MSHFlexGrid1_GotFocus()
{
    // Only the balance message is removed, recognised by how it begins; any other banner text
    // stays for the user to read.
    if (MSHFlexGrid1->Col() == 0 && Hoofdvenster().PanelText(3).rfind("Het dagboeksaldo is niet 0", 0) == 0)
        Hoofdvenster().VerwijderMededeling();
}

void frmBalans1New::VulCombo1(QComboBox& combo)
{
    if (MSHFlexGrid1->Col() != kBtwCode)
        return;
    combo.clear();
    // Code 0 is always offered and preselected, so the list is never empty, even when no code has
    // an account.
    combo.addItem("0");
    // The codes that suit the line: sales codes on the debtors' side, purchase codes on
    // the creditors' side, all codes elsewhere; each only with a VAT account.
    const std::string k = HuidigDagboek[1];
    // The relation kind goes before the journal kind. Kind "D" in journal "I" offers 1, 2, 5 and
    // 6; an empty kind in "I" offers the remaining codes; an empty kind in "N" sets neither flag,
    // and nothing is filtered out.
    const bool verkoop = HuidigeRelatieSoort == "D" || (HuidigeRelatieSoort.empty() && k == "V");
    const bool inkoop = HuidigeRelatieSoort == "C" || (HuidigeRelatieSoort.empty() && k == "I");
    auto rs = db::DatabaseConnectie().query("SELECT BTW_ID FROM TABELW WHERE BTW_REK>0 ORDER BY BTW_ID");
    for (const auto& r : rs.rows()) {
        const int64_t code = r[0].toInt();
        const bool hoog = code == 1 || code == 2 || code == 5 || code == 6;
        if ((verkoop && !hoog) || (inkoop && hoog))
            continue;
        combo.addItem(QString::number(code));
    }
    combo.setCurrentIndex(0);
}

void frmBalans1New::Combo1_KeyDown(int, int, QComboBox&) { }

std::optional<std::string> frmBalans1New::RekeningSoort(long long reken)
{
    auto rs = db::DatabaseConnectie().query(
        "SELECT SOORT FROM TABELR WHERE REKEN=?", { static_cast<int64_t>(reken) });
    if (rs.eof())
        return std::nullopt;
    return data::Trim(rs[0].toText());
}

void frmBalans1New::Command1_Click(int index)
{
    Command1_KeyDown(index, vk::Enter);
}

void frmBalans1New::Command1_KeyDown(int, int toets)
{
    if (toets == vk::Enter) {
        // While the search box is open, Enter only closes the box; leaving the screen takes a
        // second press.
        if (Text3Vak->isVisible()) {
            Text3Vak->hide();
            Label3Label->hide();
            MSHFlexGrid1->setFocus();
            return;
        }
        if (editor_->ProbeerAfsluiten()) {
            // Tells closeEvent that the balance has been checked, so the user is not asked twice.
            // Escape leaves the flag unset, and closeEvent then asks MagOntladen.
            mag_sluiten_ = true;
            Unload();
        }
    } else if (toets == vk::Escape) {
        Unload();
    }
}

// The go-to-line and search box: Enter goes to the line or searches, Esc closes it.
void frmBalans1New::Text3_KeyDown(int toets)
{
    const std::string tekst = data::Trim(Text3Vak->text().toStdString());
    if (toets == vk::Enter) {
        if (Label3Label->text() == "Naar regel: ") {
            // Text that is not a whole number leaves the box open with its contents, so the user
            // can correct it.
            if (const auto n = data::LeesGeheel(tekst)) {
                Text3Vak->clear();
                Text3Vak->hide();
                Label3Label->hide();
                editor_->GaNaarRegel(*n);
                GeefRasterFocus();
            }
        } else if (!tekst.empty()) {
            // Zoek switches to the search layout before it looks, so the header reads "Dagboek"
            // even when nothing is found. The box stays open for GaNaarGevondenRegel.
            editor_->Zoek(tekst);
            if (MSHFlexGrid1->TextMatrix(0, 1) == "Dagboek")
                GeefRasterFocus();
        }
    } else if (toets == vk::Escape) {
        Text3Vak->clear();
        Text3Vak->hide();
        Label3Label->hide();
        // After a search the grid holds results, so the booking columns and the journal's lines
        // are brought back. In go-to-line mode the header is "Reken" and the grid is left as it
        // is.
        if (MSHFlexGrid1->TextMatrix(0, 1) == "Dagboek") {
            Hoofdvenster().VerwijderMededeling();
            MaakGridOp(false);
            editor_->VulRaster();
        }
        GeefRasterFocus();
    }
}

bool frmBalans1New::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && object == Text3Vak) {
        const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
        if (code == vk::Enter || code == vk::Escape) {
            Text3_KeyDown(code);
            // Returning true ends the event here, so the text box does not handle the same key
            // again. Other keys reach it as usual.
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        for (int i = 0; i < 3; ++i) {
            if (object == knoppen_[static_cast<size_t>(i)]) {
                const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
                if (code == vk::Enter || code == vk::Escape) {
                    Command1_KeyDown(i, code);
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(object, event);
}

void frmBalans1New::Unload()
{
    // The editor may be inside an event of the grid: the screen goes afterwards.
    QMetaObject::invokeMethod(
        this, [this] { menu::OntlaadScherm(this); }, Qt::QueuedConnection);
}

void frmBalans1New::closeEvent(QCloseEvent* event)
{
    // The close button has checked the balance already; every other way out checks the
    // journal difference.
    if (!mag_sluiten_ && !editor_->MagOntladen()) {
        mag_sluiten_ = false;
        event->ignore();
        return;
    }
    // The permission holds for one close only; a later attempt is checked again.
    mag_sluiten_ = false;
    QWidget::closeEvent(event);
}

void RegistreerBoekingSchermen()
{
    // Registers a function that makes the screen, not the screen itself, so no widget or editor is
    // created at this point. The name is the key by which the menu code finds it.
    menu::RegistreerScherm("frmBalans1New", [] { return new frmBalans1New; });
}

} // namespace tkr::boeking
