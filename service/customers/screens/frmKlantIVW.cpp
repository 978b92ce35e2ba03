/*
 * Shows one customer as a card of rows and hands focus changes, keys and button presses to a
 * KlantKaart object, which keeps the row texts and the mode. The widgets mostly mirror that
 * object: after an event has gone to it, ToonVelden brings the boxes in line again. Two controls
 * lie over the rows, the masked editor and the invoicing list, and much of the code decides when
 * each is in front, hidden or focused. The constructor only stores the opening command; Laad
 * passes it to the card and must run before the mode or the row texts mean anything.
 */
#include "service/customers/screens/frmKlantIVW.h"

#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "platform/app/App.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Tekstvak.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "service/desk/NotitieBestand.h"
#include "service/home/ServicePlanning.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace tkr::service {

namespace {

using ui::Soort;

constexpr int kKaartBreedte = 5415;
constexpr int kKaartKnopTop = 6720;
constexpr int kKaartKnopHoogte = 375;
constexpr int kKaartHoogte = 7215 + kKaartKnopHoogte;
constexpr int kKaartVakLinks = 2880;
constexpr int kKaartVakBreedte = 2295;

// Row 9 comes out at 240 + 240 * 9 = 2400, the top written out for Combo1 below, and row 26 at
// 6480, one row above the buttons at 6720. Changing the pitch means changing those numbers too.
constexpr int rijTop(int rij)
{
    return 240 + 240 * rij;
}

// The 27 rows in tab order, then the two buttons, the invoicing list and the editor.
std::vector<lijsten::KaartVeld> klantKaartVelden()
{
    // The captions start at 240 and are 2640 wide, so they end at 2880, exactly where the boxes
    // begin.
    return lijsten::VeldenOnderElkaar(KlantKaartRijen(),
        { .links = kKaartVakLinks,
            .boven = rijTop(0),
            .breedte = kKaartVakBreedte,
            .opschriftLinks = 240,
            .opschriftBreedte = 2640 },
        9);
}

// The last number of each entry is its place in the tab order, counted on from the rows. The first
// button has no caption here because Laad gives it the word of the mode. MaskEdBox1 starts on row
// 0 and is moved by plaatsEditor.
const lijsten::KaartBesturing kKlantKaartOverige[] = {
    { { Soort::Knop, "Command1", 0, 120, kKaartKnopTop, 2535, kKaartKnopHoogte, "" }, kKaartRijen },
    { { Soort::Knop, "Command1", 1, 2640, kKaartKnopTop, 2535, kKaartKnopHoogte, "Afsluiten" },
        kKaartRijen + 1 },
    { { Soort::Keuzelijst, "Combo1", -1, kKaartVakLinks, 2400, kKaartVakBreedte, 315, "", false },
        kKaartRijen + 2 },
    { { Soort::Eigen, "MaskEdBox1", 0, kKaartVakLinks, rijTop(0), kKaartVakBreedte, 255 }, kKaartRijen + 3 },
};

const QColor kDonkerGroen(0, 128, 0);

lijsten::KaartOntwerp klantKaartOntwerp(const std::vector<lijsten::KaartVeld>& velden)
{
    return { schermnaam::KlantKaart, "Klant", kKaartBreedte, kKaartHoogte, velden, kKlantKaartOverige };
}

} // namespace

class frmKlantIVW::Omgeving : public lijsten::SchermKaartMelder<KlantKaartOmgeving> {
public:
    using SchermKaartMelder::SchermKaartMelder;
    void Help(const std::string& onderwerp) override { shell::ToonHelp("RAZADEVO.chm", onderwerp); }
    void MaakThuisSchermLeeg() override { MeldWijziging({ Wijziging::KlantVerwijderd, {} }); }
    // A number that NotitiePad refuses, such as an empty one, gives an empty path here.
    std::filesystem::path NotitieBestand(const std::string& klantNummer) const override
    {
        return NotitiePad(App::Path(), klantNummer);
    }
};

// The vector with the rows is a temporary that lives only until the KaartScherm constructor
// returns.
frmKlantIVW::frmKlantIVW(const menu::Opening& opening, QWidget* parent)
    : KaartScherm(klantKaartOntwerp(klantKaartVelden()), parent)
    , opdracht_(opening.opdracht)
{
    for (QLineEdit* vak : Text1) {
        vak->setFrame(false);
        // A box without border paints its own ground, so that the editor sent behind it stays hidden.
        QPalette grond = vak->palette();
        grond.setColor(QPalette::Window, grond.color(QPalette::Base));
        vak->setPalette(grond);
        vak->setAutoFillBackground(true);
    }
    // The open list takes the keys itself: a key there is a key in the list too.
    Combo1->view()->installEventFilter(this);
    // Qt sends activated only for a choice by the user, so filling the list from code does not end
    // up here. FactuurGekozen decides whether the text is accepted; if not, the list stays open to
    // another choice.
    connect(Combo1, &QComboBox::activated, this, [this](int) {
        // A pick with the mouse while no key was pressed in the list counts as Enter.
        if (lijstKlikIsEnter_ && kaart_->FactuurGekozen(Combo1->currentText().toStdString())) {
            Combo1->hide();
            ToonVelden();
        }
    });
    ZetMarkeerKleur(kDonkerGroen);
    ZetModusKnop(0);
    // The card takes a reference to its surroundings, so these must exist first. The members are
    // declared in the same order, which destroys the card before the surroundings it refers to.
    omgeving_ = std::make_unique<Omgeving>(*this);
    kaart_ = std::make_unique<KlantKaart>(*omgeving_);
    ZetKaart(*kaart_);
}

// Defined here because Omgeving is an incomplete type in the header, and unique_ptr needs the
// whole type to delete it.
frmKlantIVW::~frmKlantIVW() = default;

// The card has to load first: the mode word, the mode and the first focus are all read from it
// afterwards.
void frmKlantIVW::Laad()
{
    kaart_->Laad(opdracht_);
    const QString woord = QString::fromStdString(kaart_->modusWoord());
    Command1[0]->setText(woord);
    setWindowTitle("Klant " + woord);
    // When deleting, Tab reaches "Afsluiten" before the button that carries out the deletion.
    if (kaart_->modus() == lijsten::Bewerking::Verwijderen)
        setTabOrder(Command1[1], Command1[0]);
    for (int i = 0; i < kKaartRijen; ++i)
        Markeer(i, false);
    ToonVelden();
    ZetFocus(kaart_->eersteFocus());
}

// Handles the one target that is not a row or a button, and leaves other targets to the base class
// by returning false. The list is filled before it gets the focus.
bool frmKlantIVW::ZetEigenFocus(int doel)
{
    if (doel != kKaartFactuurLijst)
        return false;
    vulFactuurLijst();
    Combo1->setFocus();
    return true;
}

// Lays the editor over the row with the card's text in it, and puts it right after that row's box
// in the tab order, so that Tab goes on from the row being typed.
void frmKlantIVW::plaatsEditor(int rij)
{
    PlaatsOverlay(rij, kaart_->tekst(rij));
    setTabOrder(Text1[static_cast<size_t>(rij)], MaskEdBox1);
}

// Shows the list even when there are no codes; the result lets VeldLosgelaten leave the focus in
// the box in that case.
bool frmKlantIVW::vulFactuurLijst()
{
    Combo1->show();
    Combo1->raise();
    Combo1->clear();
    const auto keuzes = kaart_->FactuurKeuzes(false);
    for (const std::string& k : keuzes)
        Combo1->addItem(QString::fromStdString(k));
    // This comes last: adding the first item to an empty combo box selects it and would leave that
    // code in the edit text instead of what the row holds.
    Combo1->setEditText(QString::fromStdString(kaart_->tekst(9)));
    return !keuzes.empty();
}

// KrijgtFocus answers whether the row is typed in the masked editor. If so, the editor is laid
// over it; otherwise the editor goes behind the boxes, whose filled ground covers it. Row 10 is
// the exception that leaves the editor's place in the stack alone.
bool frmKlantIVW::VeldKrijgtFocus(int rij)
{
    Markeer(rij, true);
    QLineEdit* vak = Text1[static_cast<size_t>(rij)];
    vak->deselect();
    vak->setCursorPosition(0);
    if (rij != 9)
        Combo1->hide();
    if (kaart_->KrijgtFocus(rij)) {
        plaatsEditor(rij);
        return true;
    }
    if (rij != 10)
        MaskEdBox1->lower();
    ToonVelden();
    return true;
}

// The card hears of the loss first, so that the redraw shows what it made of the row's text.
void frmKlantIVW::VeldVerliestFocus(int rij)
{
    kaart_->VerliestFocus(rij);
    Markeer(rij, false);
    ToonVelden();
}

// Returning true keeps the key from the box. Enter, the arrows, Escape and F1 belong to the card,
// and since they may close it, the boxes are only redrawn while it is still open.
bool frmKlantIVW::VeldToets(int rij, QKeyEvent& event)
{
    const int code = vk::keyCode(event);
    if (code == vk::Enter || code == vk::Up || code == vk::Down || code == vk::Escape || code == vk::F1) {
        kaart_->Toets(rij, code);
        if (!kaart_->gesloten())
            ToonVelden();
        return true;
    }
    const QString t = event.text();
    if (KlantKaart::isEditorRij(rij) && t.size() == 1 && t[0].isPrint()) {
        // A character typed in a masked row brings the editor up; small letters stay out.
        plaatsEditor(rij);
        // The copy makes the first character count: typing "7" opens the editor and enters the 7,
        // while "a" opens it and enters nothing. sendEvent delivers at once, so the copy may live
        // on the stack.
        if (!t[0].isLower()) {
            QKeyEvent kopie(QEvent::KeyPress, event.key(), event.modifiers(), t);
            QCoreApplication::sendEvent(MaskEdBox1, &kopie);
        }
        return true;
    }
    return false;
}

void frmKlantIVW::VeldLosgelaten(int rij, int toets)
{
    kaart_->Losgelaten(rij);
    ToonVelden();
    // Typing in the invoicing row looks its text up among the codes.
    if (rij == 9 && toets != vk::Enter && vulFactuurLijst())
        Combo1->setFocus();
}

void frmKlantIVW::VeldKlik(int rij)
{
    if (rij == 9)
        VraagFocus(kKaartFactuurLijst);
    else
        Combo1->hide();
}

// The editor has no row of its own, so the mark goes to the row the card calls current.
void frmKlantIVW::OverlayFocus(bool krijgt)
{
    Markeer(kaart_->HuidigeRij(), krijgt);
}

// The row is read before EditorToets, which may move the card on to another one. A false answer
// from the card leaves the key to the editor itself, for ordinary typing.
bool frmKlantIVW::OverlayToets(QKeyEvent& event)
{
    const int code = vk::keyCode(event);
    const int rij = kaart_->HuidigeRij();
    if (!kaart_->EditorToets(code, MaskEdBox1->waarde(), MaskEdBox1->caret()))
        return false;
    if (kaart_->gesloten())
        return true;
    // On row 0 the editor stays up after Enter as long as the mode button is off.
    if (code == vk::Enter && kaart_->aan(1) && !(rij == 0 && !kaart_->modusKnopAan())) {
        // Let go of the focus first: hiding the focused editor would hand it on by itself.
        MaskEdBox1->clearFocus();
        MaskEdBox1->hide();
    }
    ToonVelden();
    return true;
}

// The press of Enter may already have hidden the editor in OverlayToets; a release that comes
// after it must not reach the card.
void frmKlantIVW::OverlayLosgelaten(int toets)
{
    if (!MaskEdBox1->isVisible())
        return;
    kaart_->EditorLosgelaten(toets, MaskEdBox1->waarde(), MaskEdBox1->caret());
    ToonVelden();
}

// Each fresh focus makes a mouse pick count as Enter again, until a key in the list clears the
// flag. The text is taken from the card once more, with the caret at its end.
bool frmKlantIVW::KeuzeFocus(bool krijgt, QEvent& event)
{
    if (krijgt && static_cast<QFocusEvent&>(event).reason() != Qt::PopupFocusReason) {
        // Back from its own drop-down part the list keeps its state.
        lijstKlikIsEnter_ = true;
        Combo1->setEditText(QString::fromStdString(kaart_->tekst(9)));
        Combo1->lineEdit()->end(false);
    }
    return false;
}

bool frmKlantIVW::eventFilter(QObject* object, QEvent* event)
{
    // A key in the open list, also in one its arrow's click opened, makes a pick wait for
    // Enter. The list closes on Enter at the key's shortcut check, before the press comes.
    if (object == Combo1->view()) {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
            lijstKlikIsEnter_ = false;
        return false;
    }
    return KaartScherm::eventFilter(object, event);
}

// Keys other than PageDown make a later pick wait for Enter. Returning true keeps the key from the
// combo box.
bool frmKlantIVW::KeuzeToets(QKeyEvent& event)
{
    const int code = vk::keyCode(event);
    if (code != vk::PageDown)
        lijstKlikIsEnter_ = false;
    switch (code) {
    case vk::Up:
    case vk::Down:
        // With at most one code in the list, the arrows add the wider set of choices before
        // opening it, behind the code that is already there.
        if (Combo1->count() <= 1)
            for (const std::string& k : kaart_->FactuurKeuzes(true))
                Combo1->addItem(QString::fromStdString(k));
        Combo1->showPopup();
        return true;
    case vk::Enter:
        if (kaart_->FactuurGekozen(Combo1->currentText().toStdString()))
            Combo1->hide();
        ToonVelden();
        return true;
    case vk::Backspace: {
        // The card holds the text, so Backspace shortens it there and copies it back to the list.
        // The test is needed because pop_back on an empty string is undefined.
        std::string t = kaart_->tekst(9);
        if (!t.empty())
            t.pop_back();
        kaart_->zetTekst(9, t);
        Combo1->setEditText(QString::fromStdString(t));
        ToonVelden();
        return true;
    }
    case vk::Escape:
        VraagFocus(kKaartSluitKnop);
        return true;
    case vk::F1:
        kaart_->Toets(9, vk::F1);
        return true;
    default:
        // Typed characters never reach the list's text.
        return !event.text().isEmpty() && event.text()[0].isPrint();
    }
}

// A button has no row, so Escape and F1 go to the card as if pressed in row 0.
void frmKlantIVW::KnopToets(int knop, int toets)
{
    if (toets == vk::Enter)
        kaart_->Knop(knop);
    else if (toets == vk::Escape || toets == vk::F1)
        kaart_->Toets(0, toets);
}

void RegistreerKlantKaart()
{
    menu::RegistreerScherm(schermnaam::KlantKaart, [](const menu::Opening& o) { return new frmKlantIVW(o); });
}

} // namespace tkr::service
