/*
 * Lets the user set one stored number of at most two digits in a small box. The event filter takes
 * each key press meant for the box and hands it to Text1_KeyDown, which edits the text itself and
 * stores the number after each digit it accepts. Whether a digit replaces the number or extends it
 * depends on eersteToets_ and on the caret. On closing, the focus goes back to the control that
 * opened the screen.
 */
#include "bookkeeping/invoicing/screens/frmPositieAdres.h"

#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "schermnamen/Facturering.h"
#include "common/state/MainWindowPort.h"
#include "data/RecordFrame.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace tkr::facturen {

namespace {

using ui::Soort;

constexpr ui::Besturing kPositieBesturingen[] = {
    { Soort::Label, "Label1", -1, 0, 0, 1695, 255, "Positie van linksaf" },
    { Soort::Tekstvak, "Text1", -1, 1920, 0, 495, 285 },
    { Soort::Knop, "Command1", 0, 0, 360, 1215, 255, "&Afsluiten        " },
};
constexpr ui::SchermOntwerp kPositieOntwerp { schermnaam::PositieAdres, "Positie Adres", 2475, 645,
    kPositieBesturingen,
    /*zonderVensterknoppen=*/true };

} // namespace

frmPositieAdres::frmPositieAdres(const menu::Opening& opening, QWidget* parent)
    : QWidget(parent)
    , opener_(opening.terugFocus)
{
    const ui::Besturingen b = ui::BouwScherm(this, kPositieOntwerp);
    Text1 = b.Neem<QLineEdit>("Text1");
    Text1->setMaxLength(2);
    Text1->installEventFilter(this);
    Command1 = b.Knoppen(this, 1, [this](int) { SluitLater(this); })[0];
}

void frmPositieAdres::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget can be shown more than once. Only the first showing reads the stored number and
    // places the screen, so a later one does not overwrite what stands in the box.
    if (geladen_)
        return;
    geladen_ = true;
    Text1->setText(QString::number(opslag::LeesAdresPositie()));
    // Centred over the invoice browser that opened it.
    module1ext::ZetMiddenOver(this, opener_);
    Text1->setFocus();
}

bool frmPositieAdres::eventFilter(QObject* object, QEvent* event)
{
    // Coming into the box makes the next digit start a new number. With 12 in the box, typing 3
    // gives 3, and a 5 after it gives 35.
    if (event->type() == QEvent::FocusIn && object == Text1 && ui::KrijgtFocus(object, *event))
        eersteToets_ = true;
    if (event->type() == QEvent::KeyPress) {
        const int toets = vk::keyCode(*static_cast<QKeyEvent*>(event));
        if (object == Text1) {
            Text1_KeyDown(toets);
            return true; // no character reaches the box on its own
        }
        if (object == Command1 && (toets == vk::Enter || toets == vk::Escape)) {
            SluitLater(this);
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

bool frmPositieAdres::Text1_KeyDown(int toets)
{
    // Keys of the numeric pad are brought to the ordinary codes first, so the digit test further
    // down has one range to check.
    toets = vk::ZonderNumeriekBlok(toets);
    const int caret = Text1->cursorPosition();
    // Emptying the box stores nothing, since Bewaar runs only after a digit. The caret then stands
    // at 0, so the next digit begins a new number.
    if (toets == ' ')
        Text1->clear();
    // A is the marked letter of the close button. This only moves the focus there; a following
    // Enter on the button closes the screen, so Enter pressed twice in the box leaves it.
    if (toets == 'A' || toets == vk::Enter)
        Command1->setFocus();
    if (toets == vk::Escape) {
        SluitLater(this);
        return true;
    }
    if (toets == vk::Backspace) {
        // With the caret behind the first digit the whole box is emptied, and behind the second
        // digit only that one goes: 12 becomes 1. At the start of the box nothing happens.
        if (caret == 1) {
            Text1->clear();
        } else if (caret == 2) {
            Text1->setText(Text1->text().left(1));
            Text1->setCursorPosition(1);
        }
    }
    if (toets >= '0' && toets <= '9') {
        const QString cijfer = QString(QChar(toets));
        if (eersteToets_ || caret == 0) {
            Text1->setText(cijfer);
            eersteToets_ = false;
            Text1->setCursorPosition(1);
        } else if (caret == 1 && Text1->text().size() == 1) {
            // A second digit is added only behind a single first one, which keeps the number
            // within 0 to 99.
            Text1->setText(Text1->text() + cijfer);
            Text1->setCursorPosition(2);
        } else {
            // The digit does not fit, as with a third one after 12. It is dropped, and returning
            // here also skips the store.
            return true;
        }
        // Each accepted digit is stored at once: typing 12 stores 1 first and then 12.
        Bewaar();
    }
    return true;
}

void frmPositieAdres::Bewaar()
{
    const int positie = Text1->text().toInt();
    opslag::ZetAdresPositie(positie);
}

void frmPositieAdres::closeEvent(QCloseEvent* event)
{
    Hoofdvenster().VerwijderMededeling();
    QWidget::closeEvent(event);
    // This comes after the base class has handled the close. The opener is held in a QPointer,
    // which reads as null once that widget has been destroyed.
    menu::GeefFocusTerugNaSluiten(opener_);
}

} // namespace tkr::facturen
