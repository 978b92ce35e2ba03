/*
 * Shows one machine as a card and passes keys, clicks and focus changes on to a MachineKaart,
 * which holds the row texts and decides what happens; after most of these calls ToonVelden brings
 * the rows up to date. Two controls lie over the rows when needed: MaskEdBox1 over the row being
 * edited and Combo1 over the type row. The handlers therefore have to keep three things in step:
 * the card's text, the overlay and the focus. The last function registers this card and the four
 * check lists with the menu.
 */
#include "service/machines/screens/frmMachineIVW.h"

#include "schermnamen/Service.h"
#include "common/state/MainWindowPort.h"
#include "data/RecordFrame.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/VirtualKeys.h"
#include "service/machines/screens/MachineControleLijst.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>

#include <vector>

namespace tkr::service {

namespace {

using ui::Soort;

constexpr int kMachineKaartBreedte = 5055;
constexpr int kMachineKaartFrameHoogte = 5475;

// The place in this table is the row number used everywhere, counted from 0: the machine type is
// row 2, the warranty date row 11 and the plan week row 19. Moving a line therefore also touches
// kMachineTypeRij and the order of MachineRijen.
constexpr lijsten::KaartRij kMachineKaartRijTabel[kMachineKaartRijen] = {
    { "Soort Machine", 20, "" },
    { "Merk Machine", 20, "" },
    { "Type Machine", 20, "" },
    { "Serienummer", 16, "" },
    { "Locatie", 16, "" },
    { "Leverancier", 16, "" },
    { "Verkoper", 16, "" },
    { "Aankoopbedrag", 10, "" },
    { "Datum aankoop", 10, "##-##-####" },
    { "Datum levering", 10, "##-##-####" },
    { "Service/Garantie", 1, "" },
    { "Garantie Tot", 10, "" },
    { "Type Water", 4, "" },
    { "Z.A.D.A.systeem", 1, "" },
    { "Hardheid in (Dh)", 2, "" },
    { "Hardheid uit (Dh)", 2, "" },
    { "Spoel/vultijd", 4, "" },
    { "Aantal spoelingen", 4, "" },
    { "Laatste Bezoek", 10, "" },
    { "Planweek Machine", 21, "##-## ##-##" },
};

std::vector<lijsten::KaartVeld> machineKaartVelden()
{
    // The left edge 2640 and the width 2175 return in MaskEdBox1 and Combo1 below, which lie over
    // these rows; change them together.
    return lijsten::VeldenOnderElkaar(kMachineKaartRijTabel,
        { .links = 2640, .boven = 120, .breedte = 2175, .opschriftBreedte = 2655 },
        kMachineTypeRij);
}

// The masked editor, the type list and the two buttons, after the rows.
const lijsten::KaartBesturing kMachineKaartOverige[] = {
    { { Soort::Eigen, "MaskEdBox1", 0, 2640, 2040, 2175, 225, "", false }, kMachineKaartRijen },
    { { Soort::Keuzelijst, "Combo1", -1, 2640, 520, 2175, 315, "", false }, kMachineKaartRijen + 1 },
    { { Soort::Knop, "Command1", 0, 120, 5040, 2535, 375, "Machine" }, kMachineKaartRijen + 2 },
    { { Soort::Knop, "Command1", 1, 2640, 5040, 2175, 375, "Afsluiten" }, kMachineKaartRijen + 3 },
};

lijsten::KaartOntwerp machineKaartOntwerp(const std::vector<lijsten::KaartVeld>& velden)
{
    return { schermnaam::MachineKaart, "Machine", kMachineKaartBreedte, kMachineKaartFrameHoogte + 375,
        velden, kMachineKaartOverige };
}

} // namespace

// The side of the screen that MachineKaart talks to. Only the request for help is answered here,
// for this screen and with the mode text the card gives; the rest comes from the base class.
class frmMachineIVW::Omgeving : public lijsten::SchermKaartMelder<MachineKaartOmgeving> {
public:
    explicit Omgeving(frmMachineIVW& scherm)
        : SchermKaartMelder(scherm, /*sluitLater=*/true)
    {
    }
    void Help(const std::string& modus) override { shell::ToonSchermHelp(&scherm_, modus); }
};

frmMachineIVW::frmMachineIVW(lijsten::Bewerking modus, QWidget* parent)
    : KaartScherm(machineKaartOntwerp(machineKaartVelden()), parent)
    , openModus_(modus)
{
    // The rows stand on a frame in the colour of the buttons.
    setAutoFillBackground(true);
    QPalette grond = palette();
    grond.setColor(QPalette::Window, grond.color(QPalette::Button));
    setPalette(grond);
    for (QLineEdit* t : Text1)
        t->setFrame(false);
    MaskEdBox1->setFrame(false);
    // Without this, Enter in the editable list would add the typed text to it as a new type.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->hide();
    // The test on visibility ignores a signal that comes when neemType has already hidden the
    // list.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this](int) {
        // A choice in the open list acts as Enter.
        if (Combo1->isVisible())
            neemType();
    });
    ZetModusKnop(0);
    ZetRoodPiept(true);
    // The card takes a reference to omgeving_, so omgeving_ is made first. The members are
    // declared in the same order, which makes the card go first on destruction.
    omgeving_ = std::make_unique<Omgeving>(*this);
    kaart_ = std::make_unique<MachineKaart>(*omgeving_);
    ZetKaart(*kaart_);
}

// Stands here and not in the header because unique_ptr needs the complete class Omgeving to delete
// it.
frmMachineIVW::~frmMachineIVW() = default;

void frmMachineIVW::Laad()
{
    // The card loads first: the title word, the types, the row texts and the first focus below are
    // all asked of it.
    kaart_->Laad(openModus_);
    const std::string titel = "Machine " + kaart_->modusWoord();
    Command1[0]->setText(ui::Q(titel));
    ZetTitel(titel);
    vulTypen({});
    ToonVelden();
    ZetFocus(kaart_->eersteFocus());
}

void frmMachineIVW::vulTypen(const std::string& filter)
{
    // Adds behind what Combo1 already holds. A caller that wants only the filtered types clears
    // the list first, as VeldLosgelaten does.
    for (const std::string& type : kaart_->Typen(filter))
        Combo1->addItem(ui::Q(type));
}

bool frmMachineIVW::ZetEigenFocus(int doel)
{
    // These targets are no plain controls. The first two open the list, on its first type or on
    // the text of the row; kMachineTypeLijstTerug only returns the focus to the list and leaves
    // its text alone. False means that the target is not handled here.
    if (doel == kMachineTypeLijst || doel == kMachineTypeLijstOpTekst) {
        openTypeKeuze(doel == kMachineTypeLijst);
        return true;
    }
    if (doel == kMachineTypeLijstTerug) {
        Combo1->setFocus();
        return true;
    }
    return false;
}

void frmMachineIVW::openTypeKeuze(bool leeg)
{
    MaskEdBox1->hide();
    Combo1->setEnabled(true);
    QLineEdit* rij = Text1[kMachineTypeRij];
    Combo1->setGeometry(rij->x(), rij->y(), rij->width(), Combo1->height());
    Combo1->show();
    Combo1->raise();
    // A lookup in VeldLosgelaten may have left one type or none, which gives nothing to choose
    // from.
    if (Combo1->count() <= 1)
        vulTypen({});
    if (leeg)
        Combo1->setEditText(Combo1->count() ? Combo1->itemText(0) : QString());
    else
        Combo1->setEditText(ui::Q(kaart_->tekst(kMachineTypeRij)));
    Combo1->setFocus();
    // With the whole text selected, the first key typed replaces it.
    Combo1->lineEdit()->selectAll();
}

void frmMachineIVW::neemType()
{
    // The list goes away only when the card accepts the type; otherwise it stays open for another
    // choice.
    if (kaart_->NeemType(ui::S(Combo1->currentText())))
        Combo1->hide();
    ToonVelden();
}

void frmMachineIVW::kleurOpschriften(int rij)
{
    // Each call sets every caption, so the row that was green before need not be remembered.
    for (int i = 0; i < kMachineKaartRijen; ++i) {
        QLabel* label = Label1[static_cast<size_t>(i)];
        QPalette kleur = label->palette();
        kleur.setColor(QPalette::WindowText, i == rij ? QColor(0, 128, 0) : QColor(Qt::black));
        label->setPalette(kleur);
    }
}

bool frmMachineIVW::VeldKrijgtFocus(int rij)
{
    // The list covers the type row and is in use; the card is not told and the focus changes
    // nothing.
    if (rij == kMachineTypeRij && Combo1->isVisible())
        return false;
    // Three outcomes: Gelaten leaves the screen as it is, Editor lays the masked editor over the
    // row with the row's text, and otherwise the editor is hidden.
    const RijFocus focus = kaart_->KrijgtFocus(rij);
    if (focus == RijFocus::Gelaten)
        return false;
    kleurOpschriften(rij);
    ToonVelden();
    if (focus == RijFocus::Editor)
        PlaatsOverlay(rij, kaart_->tekst(rij));
    else
        MaskEdBox1->hide();
    return false;
}

bool frmMachineIVW::VeldToets(int rij, QKeyEvent& event)
{
    const int code = vk::keyCode(event);
    // Enter in the type row takes the text of Combo1 and does not reach the card's Toets.
    if (rij == kMachineTypeRij && code == vk::Enter) {
        neemType();
        return true;
    }
    const QString t = event.text();
    // Only printable characters are tested against the row; a key such as Backspace goes on to the
    // card. Returning true swallows the character.
    if (!t.isEmpty() && t.front().isPrint() && !MachineKaart::TekenToegestaan(rij, t.toUcs4().front()))
        return true;
    const bool genomen = kaart_->Toets(rij, code);
    if (genomen)
        ToonVelden();
    return genomen;
}

void frmMachineIVW::VeldLosgelaten(int rij, int toets)
{
    kaart_->Losgelaten(rij);
    ToonVelden();
    // Enter is left out because VeldToets has handled it on the way down; its release would open
    // the list again that neemType has just hidden. After any other key the focus moves to the
    // list, so further typing lands there.
    if (rij == kMachineTypeRij && vk::ZonderNumeriekBlok(toets) != vk::Enter) {
        // Typing in the type row looks up the types equal to it.
        Combo1->clear();
        vulTypen(data::Trim(kaart_->tekst(kMachineTypeRij)));
        Combo1->setEditText(Combo1->count() ? Combo1->itemText(0) : QString());
        Combo1->show();
        Combo1->raise();
        Combo1->setFocus();
    }
}

void frmMachineIVW::VeldKlik(int rij)
{
    if (rij == kMachineTypeRij && Text1[kMachineTypeRij]->isEnabled())
        openTypeKeuze(true);
}

bool frmMachineIVW::OverlayToets(QKeyEvent& event)
{
    // Niet means that the card has no use for the key, and false is returned. For Verlaten the
    // editor is also hidden; with other outcomes it stays.
    const EditorUitkomst uit = kaart_->EditorToets(vk::keyCode(event), ui::S(MaskEdBox1->text()));
    if (uit == EditorUitkomst::Verlaten) {
        // Let go of the focus first: hiding the focused editor would hand it on by itself.
        MaskEdBox1->clearFocus();
        MaskEdBox1->hide();
    }
    if (uit != EditorUitkomst::Niet)
        ToonVelden();
    return uit != EditorUitkomst::Niet;
}

void frmMachineIVW::OverlayLosgelaten(int toets)
{
    const int rij = kaart_->HuidigeRij();
    // Herstel holds a corrected text with its cursor position. It is put in the editor before the
    // row's text is taken from there, so the card gets the corrected text.
    if (const auto herstel = MachineKaart::EditorHerstel(
            rij, toets, MaskEdBox1->text().toStdString(), MaskEdBox1->cursorPosition())) {
        MaskEdBox1->zetWaarde(herstel->first);
        MaskEdBox1->setCursorPosition(herstel->second);
    }
    kaart_->zetTekst(rij, ui::S(MaskEdBox1->text()));
    ToonVelden();
}

bool frmMachineIVW::KeuzeToets(QKeyEvent& event)
{
    const int code = vk::keyCode(event);
    if (code == vk::Escape) {
        Combo1->hide();
        VraagFocus(kMachineSluitKnop);
        return true;
    }
    if (code == vk::F1) {
        kaart_->Toets(kMachineTypeRij, vk::F1);
        return true;
    }
    // Down and Enter are handled only while the popup is closed. When it is open they are left to
    // the list, and a choice made there arrives through the activated signal.
    if (code == vk::Down && !Combo1->view()->isVisible()) {
        Combo1->showPopup();
        return true;
    }
    if (code == vk::Enter && !Combo1->view()->isVisible()) {
        neemType();
        return true;
    }
    return false;
}

void frmMachineIVW::KnopToets(int knop, int toets)
{
    if (toets != vk::Enter && toets != vk::Escape && toets != vk::F1)
        return;
    // An open list sends its text along, so a type that was typed but not yet taken is known to
    // the card; with the list hidden the text is empty.
    kaart_->Knop(knop, toets, Combo1->isVisible() ? ui::S(Combo1->currentText()) : std::string());
}

void RegistreerMachineSchermen()
{
    // Each check list is registered under the screen name that its design in ontwerpVan carries;
    // name and MachineControle have to be kept in pairs.
    menu::RegistreerScherm(schermnaam::MachineKaartIn, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening&, const lijsten::Bewerking& modus) { return new frmMachineIVW(modus); });
    menu::RegistreerScherm(schermnaam::ControlePlanweek,
        [](const menu::Opening& o) { return new MachineControleLijst(MachineControle::Planweek, o); });
    menu::RegistreerScherm(schermnaam::ControleMachineNummers1,
        [](const menu::Opening& o) { return new MachineControleLijst(MachineControle::Nummers1, o); });
    menu::RegistreerScherm(schermnaam::ControleMachineNaam,
        [](const menu::Opening& o) { return new MachineControleLijst(MachineControle::Naam, o); });
    menu::RegistreerScherm(schermnaam::ControleMachineNummers2,
        [](const menu::Opening& o) { return new MachineControleLijst(MachineControle::Nummers2, o); });
}

} // namespace tkr::service
