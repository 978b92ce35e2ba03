/*
 * Draws the relations side menu and turns keys, clicks and focus changes on its text boxes into
 * calls on the RelatiesMenu object, which answers for the active tab and the focused item. After
 * such a call toon() paints the state back: the frame of the active tab, the marked items and the
 * keyboard focus. The menu object reaches the outside through Omgeving, which hides or closes the
 * window, opens entries, shows help and keeps the last choice in the registry. The constructor
 * builds the widgets and the menu object; the first showEvent calls Laad() before toon() reads the
 * state.
 */
#include "bookkeeping/relations/screens/frmRelatiesMenu.h"

#include "schermnamen/Relaties.h"
#include "common/state/SharedState.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace tkr::relaties {

namespace {

constexpr const char* kMenuKoppen[3] = { "Debiteur", "Crediteur", "SubAdmin." };
// Widths in twips. Each head starts where the previous one ends, at 0, 800 and 800 + 900 = 1700,
// so the row ends at 2600, just inside the 2655 of the frames below.
constexpr int kMenuKopBreedte[3] = { 800, 900, 900 };
// One set of entries serves all three tabs. Item 10, for example, shows index (10 - 3) % 5 = 2,
// "Relatie Posten".
constexpr const char* kMenuIngangen[5]
    = { "Vaste Gegevens", "GrootboekKaart", "Relatie Posten", "Alle Relaties Posten", "Posten" };

} // namespace

// Carries out what the menu object asks for. It keeps a plain reference to the window, which owns
// it and so outlives it.
class frmRelatiesMenu::Omgeving : public MenuOmgeving {
public:
    explicit Omgeving(frmRelatiesMenu& scherm)
        : scherm_(scherm)
    {
    }
    void Verberg() override { module1ext::SchermVenster(&scherm_)->hide(); }
    bool sluit() override { return menu::ProbeerSchermTeSluiten(&scherm_); }
    void KiesIngang(int item) override { menu::KiesRelatieIngang(item); }
    int64_t LeesKeuze() override
    {
        // RegGet has to run first: the value handed back is the shared variable RelatieMenu and
        // not a result of the call.
        Registry::Instance().RegGet("RelatieMenu");
        return RelatieMenu;
    }
    void BewaarKeuze(int item) override { Registry::Instance().RegSave("RelatieMenu", std::to_string(item)); }
    void Help(const std::string& onderwerp) override { shell::ToonHelp("VUDAZOZ.chm", onderwerp); }

private:
    frmRelatiesMenu& scherm_;
};

frmRelatiesMenu::frmRelatiesMenu(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(schermnaam::RelatiesMenu);
    setWindowTitle("Relaties");
    ui::ZetOntwerpGrootte(this, 3 * 735 + 700, static_cast<int>(6 * 285 * 0.93));
    ui::ZetZonderVensterknoppen(this);
    for (int t = 0; t < 3; ++t) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QString("Frame1_%1").arg(t));
        frame->setGeometry(ui::Twips(360 - 360, 285, 2655, 1335));
        Frame1[static_cast<size_t>(t)] = frame;
    }
    for (int i = 0; i < RelatiesMenu::kAantalItems; ++i) {
        const int tab = RelatiesMenu::TabVan(i);
        // The heads are children of the window itself, so they stay visible when toon() hides a
        // frame; an entry belongs to the frame of its tab and is hidden with it.
        QWidget* ouder = i <= 2 ? static_cast<QWidget*>(this) : Frame1[static_cast<size_t>(tab)];
        auto* item = new QLineEdit(ouder);
        item->setObjectName(QString("Command1_%1").arg(i));
        item->setReadOnly(true);
        item->setFrame(false);
        item->setAutoFillBackground(true);
        if (i <= 2) {
            item->setGeometry(ui::Twips(i * 720, 0, 735, 285));
            item->setText(kMenuKoppen[i]);
        } else {
            const int n = (i - 3) % 5;
            // Five lines of 240 twips from a margin of 120: the last starts at 120 + 4 * 240 =
            // 1080 and ends at 1275, within the frame height of 1335.
            item->setGeometry(ui::Twips(120, 120 + n * 240, n == 3 ? 2220 : 2235, 195));
            item->setText(kMenuIngangen[n]);
        }
        item->installEventFilter(this);
        Command1[static_cast<size_t>(i)] = item;
    }
    // The menu object is given the Omgeving, so that is made first. The members are declared in
    // the same order, which destroys the menu before its Omgeving.
    omgeving_ = std::make_unique<Omgeving>(*this);
    menu_ = std::make_unique<RelatiesMenu>(*omgeving_);
}

// Defined here because unique_ptr needs the complete Omgeving to delete it, and the header only
// announces that class.
frmRelatiesMenu::~frmRelatiesMenu() = default;

void frmRelatiesMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window can be shown again after being hidden; a second Laad() would then replace the tab
    // and item chosen in the meantime.
    if (geladen_)
        return;
    geladen_ = true;
    for (int t = 0; t < 3; ++t) {
        Command1[static_cast<size_t>(t)]->setText(kMenuKoppen[t]);
        Command1[static_cast<size_t>(t)]->resize(
            ui::TwipsNaarPixels(kMenuKopBreedte[t]), Command1[0]->height());
    }
    Command1[1]->move(ui::TwipsNaarPixels(kMenuKopBreedte[0]), 0);
    Command1[2]->move(ui::TwipsNaarPixels(kMenuKopBreedte[0] + kMenuKopBreedte[1]), 0);
    menu_->Laad();
    toon();
    // The menu stands at the top of the main window, 4000 twips from its left side.
    QMetaObject::invokeMethod(
        this, [this] { module1ext::SchermVenster(this)->move(ui::TwipsNaarPixels(4000), 0); },
        Qt::QueuedConnection);
}

void frmRelatiesMenu::toon()
{
    // Hiding a frame moves the focus on by itself; only the item set below counts.
    const QScopedValueRollback<bool> bezig(tonen_, true);
    const QPalette p = palette();
    for (int t = 0; t < 3; ++t)
        Frame1[static_cast<size_t>(t)]->setVisible(t == menu_->tab());
    for (int i = 0; i < RelatiesMenu::kAantalItems; ++i) {
        // Two items can be marked at once: the head of the active tab, whose index 0 to 2 equals
        // the tab number, and the item with the focus.
        const bool gemarkeerd = i == menu_->focus() || i == menu_->tab();
        QLineEdit* item = Command1[static_cast<size_t>(i)];
        QPalette k = item->palette();
        k.setColor(QPalette::Base, gemarkeerd ? p.color(QPalette::Highlight) : p.color(QPalette::Button));
        k.setColor(QPalette::Text, gemarkeerd ? Qt::white : Qt::black);
        item->setPalette(k);
        item->setCursorPosition(0); // the text from its first letter
    }
    // Runs while tonen_ is still true, so the FocusIn it causes is not reported to the menu as a
    // move by the user and does not call toon() again.
    Command1[static_cast<size_t>(menu_->focus())]->setFocus();
}

bool frmRelatiesMenu::eventFilter(QObject* object, QEvent* event)
{
    int item = -1;
    for (int i = 0; i < RelatiesMenu::kAantalItems; ++i)
        if (Command1[static_cast<size_t>(i)] == object)
            item = i;
    if (item < 0)
        return QWidget::eventFilter(object, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* toets = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab walk the items as in any window; from a tab head that is the way
        // down into the entries.
        if (toets->key() == Qt::Key_Tab || toets->key() == Qt::Key_Backtab)
            return false;
        // Letters come as their capitals; the codes from 'a' on are F1 to F11 and must
        // stay those keys.
        menu_->Toets(item, vk::keyCode(*toets));
        // The key may have led the menu to close or hide this window. The pointer comparison comes
        // first, so isVisible() is called only on a window that is still loaded.
        if (menu::GeladenScherm(schermnaam::RelatiesMenu) == this && isVisible())
            toon();
        return true;
    }
    // Focus moves that do not come from toon(), such as those by Tab, are passed to the menu. The
    // event then goes on to the text box, which has its own handling to do.
    if (event->type() == QEvent::FocusIn && !tonen_ && ui::KrijgtFocus(object, *event)) {
        menu_->KrijgtFocus(item);
        toon();
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        menu_->Klik(item);
        if (menu::GeladenScherm(schermnaam::RelatiesMenu) == this && isVisible())
            toon();
        return true;
    }
    return QWidget::eventFilter(object, event);
}

} // namespace tkr::relaties
