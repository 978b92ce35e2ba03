/*
 * Runs the password screen in one of two modes, chosen in the constructor from the command code.
 * Key presses reach the private methods through eventFilter, and Text1_Enter moves the screen from
 * one step to the next. In change mode geverifieerd_ records that the current password was given
 * or that there was none; the new one is taken only after that. HuidigWachtwoord is shared with
 * the rest of the program and is also where RegGet puts the stored password, so the order of
 * reading and comparing matters. Check mode disables the menu bar and the other windows until
 * Sluit or the destructor enables them.
 */
#include "shell/login/Wachtwoord.h"
#include "common/state/Menuknoppen.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"

#include "common/state/SharedState.h"
#include "platform/settings/PasswordHash.h"
#include "platform/settings/Registry.h"
#include "schermnamen/Gereedschap.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>

namespace tkr {

frmWachtwoord::frmWachtwoord(const menu::Opening& opening, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(schermnaam::Wachtwoord);
    setWindowTitle("Wachtwoordscherm");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* buiten = new QGridLayout(this);
    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    buiten->addWidget(Frame1);
    auto* rooster = new QGridLayout(Frame1);
    const char* teksten[] = { "Wilt u het wachtwoord wijzigen (J/N)?", "Voer het wachtwoord in",
        "Voer het wachtwoord nogmaals in" };
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(teksten[i], Frame1);
        Label1[i]->setObjectName(QString("Label1(%1)").arg(i));
        Text1[i] = new QLineEdit(Frame1);
        Text1[i]->setObjectName(QString("Text1(%1)").arg(i));
        Text1[i]->setMaxLength(i == 0 ? 1 : 10);
        Text1[i]->installEventFilter(this);
        rooster->addWidget(Label1[i], i, 0);
        rooster->addWidget(Text1[i], i, 1);
    }
    const char* knoppen[] = { "&Afsluiten", "&Bewaren" };
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(knoppen[i], Frame1);
        Command1[i]->setObjectName(QString("Command1(%1)").arg(i));
        Command1[i]->setAutoDefault(false);
        Command1[i]->installEventFilter(this);
        rooster->addWidget(Command1[i], 3, i);
    }
    connect(Command1[0], &QPushButton::clicked, this, [this] { Afsluiten(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Bewaren(); });
    ui::ZetOntwerpGrootte(this, 5265, 1155);
    ui::ZetZonderVensterknoppen(this);

    // Load: the mode follows the command code.
    const std::string& opdracht = opening.opdracht;
    // Any other non-empty code leaves the mode at Geen: neither block below runs and Enter in a
    // text box does nothing.
    if (opdracht == menuknop::Wachtwoord)
        modus_ = Modus::Wijzigen;
    else if (opdracht.empty())
        modus_ = Modus::Controle;
    auto masker = [](QLineEdit* vak) {
        vak->setEchoMode(QLineEdit::Password);
        vak->setStyleSheet("lineedit-password-character: 35");
    };
    if (modus_ == Modus::Wijzigen) {
        masker(Text1[1]);
        masker(Text1[2]);
        // Only the J/N box is open at first. Text1_Enter opens the others step by step, and
        // "Bewaren" once the repeated password matches.
        ZetWachtwoordvakken(false);
        Command1[1]->setEnabled(false);
        Text1[0]->setFocus();
    } else if (modus_ == Modus::Controle) {
        masker(Text1[1]);
        for (QWidget* w : { static_cast<QWidget*>(Label1[0]), static_cast<QWidget*>(Text1[0]),
                 static_cast<QWidget*>(Label1[2]), static_cast<QWidget*>(Text1[2]),
                 static_cast<QWidget*>(Command1[0]), static_cast<QWidget*>(Command1[1]) })
            w->setEnabled(false);
        Text1[1]->setFocus();
        auto& o = shell::HuidigeOmgeving();
        if (o.venster) {
            uitgeschakeld_.emplace_back(o.venster->menuBar());
            if (o.werkvlak)
                for (QMdiSubWindow* sub : o.werkvlak->subWindowList())
                    uitgeschakeld_.emplace_back(sub);
        }
        // The parent is skipped because Qt disables the children of a disabled widget, which would
        // lock this screen too.
        for (auto& w : uitgeschakeld_)
            if (w && w != parent)
                w->setEnabled(false);
    }
}

// Covers a screen destroyed without passing through Sluit. The QPointers turn null when a window
// has gone in the meantime, hence the test.
frmWachtwoord::~frmWachtwoord()
{
    for (auto& w : uitgeschakeld_)
        if (w)
            w->setEnabled(true);
}

void frmWachtwoord::ZetWachtwoordvakken(bool aan)
{
    for (int i = 1; i <= 2; ++i) {
        Text1[i]->setEnabled(aan);
        Label1[i]->setEnabled(aan);
    }
}

std::string frmWachtwoord::HuidigeVorm() const
{
    // RegGet overwrites HuidigWachtwoord, so the held value is set aside and put back; without
    // that, merely asking for the current password would replace the one held for this run.
    const std::string vastgehouden = HuidigWachtwoord;
    Registry::Instance().RegGet("Wachtwoord");
    const std::string opgeslagen = HuidigWachtwoord;
    HuidigWachtwoord = vastgehouden;
    return opgeslagen.empty() ? vastgehouden : opgeslagen;
}

void frmWachtwoord::Sluit()
{
    // The check's hold on the main window ends with the screen.
    for (auto& w : uitgeschakeld_)
        if (w)
            w->setEnabled(true);
    // Emptied so that the destructor does not enable windows again that something else has
    // disabled since.
    uitgeschakeld_.clear();
    module1ext::SchermVenster(this)->close();
}

void frmWachtwoord::Text1_Enter(int index)
{
    if (modus_ == Modus::Wijzigen) {
        // Every answer but "J", an empty box included, counts as "N" and closes the password boxes
        // again. geverifieerd_ is kept, so a later "J" does not ask for the current password a
        // second time.
        if (Text1[0]->text() != "J") {
            Text1[0]->setText("N");
            ZetWachtwoordvakken(false);
            vraagtHuidig_ = false;
            return;
        }
        if (!geverifieerd_ && HuidigeVorm().empty())
            geverifieerd_ = true;
        // The first Enter after "J" only turns box 1 into the question for the current password.
        // The next Enter in box 1 compares the answer and empties the box either way, so the old
        // password is never left there as the new one. After a wrong answer the question stays.
        if (!geverifieerd_) {
            // Changing or clearing the password first asks for the current one.
            if (vraagtHuidig_ && index == 1) {
                if (WachtwoordKlopt(Text1[1]->text().toStdString(), HuidigeVorm()))
                    geverifieerd_ = true;
                Text1[1]->clear();
            }
            if (!geverifieerd_) {
                vraagtHuidig_ = true;
                Text1[1]->setEnabled(true);
                Label1[1]->setEnabled(true);
                Label1[1]->setText("Voer het huidige wachtwoord in.");
                Text1[1]->setFocus();
                return;
            }
            vraagtHuidig_ = false;
            // This Enter answered the question about the current password. Going on as if it came
            // from the answer box keeps the focus on box 1 for the new password; with index 1 it
            // would jump to the repeat box.
            index = 0;
        }
        Text1[0]->setText("J");
        ZetWachtwoordvakken(true);
        Label1[1]->setText("Voer het nieuwe wachtwoord in. ");
        Text1[1]->setFocus();
        if (index == 1) {
            Text1[2]->setFocus();
        } else if (index == 2) {
            // A repeat that differs empties only the repeat box; the first entry stays.
            if (Text1[2]->text() != Text1[1]->text()) {
                Text1[2]->clear();
                Text1[2]->setFocus();
            } else {
                Command1[1]->setEnabled(true);
                Command1[1]->setFocus();
            }
        }
    } else if (modus_ == Modus::Controle) {
        if (Text1[1]->text().isEmpty())
            return;
        if (!WachtwoordKlopt(Text1[1]->text().toStdString(), HuidigWachtwoord)) {
            Text1[1]->clear();
            return;
        }
        // Bewaren reads the stored password into HuidigWachtwoord and compares once more before it
        // closes the screen. The clear that follows touches only the shared value, no member of
        // the screen, and ends the check for this run also when that second comparison failed.
        Bewaren();
        HuidigWachtwoord.clear();
    }
}

void frmWachtwoord::Text1_Esc()
{
    const std::string getypt = Text1[1]->text().toStdString();
    // With no password held, Escape closes only while the box is empty; otherwise the typed text
    // must match the held hash, so Escape does not get round the check.
    const bool zelfde = HuidigWachtwoord.empty() ? getypt.empty() : WachtwoordKlopt(getypt, HuidigWachtwoord);
    if (zelfde)
        Sluit();
}

void frmWachtwoord::Afsluiten()
{
    if (Text1[1]->text() != Text1[2]->text())
        return;
    // The password held for this run changes only after the current one was given.
    if (geverifieerd_ || HuidigeVorm().empty())
        HuidigWachtwoord = MaakWachtwoordHash(Text1[1]->text().toStdString());
    Sluit();
}

void frmWachtwoord::Bewaren()
{
    Registry& reg = Registry::Instance();
    // The repeat box tells the two uses apart: it is disabled in check mode and enabled in change
    // mode once the current password is settled. The texts are compared again because the boxes
    // can be edited after the button was enabled.
    if (Text1[2]->isEnabled()) {
        if (Text1[1]->text() != Text1[2]->text() || !geverifieerd_)
            return;
        reg.RegSave("Wachtwoord", Text1[1]->text().toStdString());
        Sluit();
        return;
    }
    reg.RegGet("Wachtwoord");
    if (WachtwoordKlopt(Text1[1]->text().toStdString(), HuidigWachtwoord)) {
        HuidigWachtwoord.clear();
        Sluit();
    }
}

void frmWachtwoord::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only the first showing places the window, so hiding and showing it again keeps the position
    // the user gave it.
    if (geplaatst_)
        return;
    geplaatst_ = true;
    const int stap = ui::TwipsNaarPixels(1000);
    module1ext::SchermVenster(this)->move(stap, stap);
    module1ext::PasSchermGrootteAan(this);
}

bool frmWachtwoord::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(doel, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    for (int i = 0; i < 2; ++i) {
        if (doel != Command1[i])
            continue;
        if (enter)
            i == 0 ? Afsluiten() : Bewaren();
        // Every key pressed on a button is swallowed, so the space bar does not click it; Enter
        // runs the action of the button that has the focus.
        return true;
    }
    for (int i = 0; i < 3; ++i) {
        if (doel != Text1[i])
            continue;
        if (enter) {
            Text1_Enter(i);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            Text1_Esc();
            return true;
        }
        if (k->key() == Qt::Key_F1) {
            shell::ToonSchermHelp(this, modus_ == Modus::Wijzigen ? "Wijzigen" : "");
            // The press is used up here whether or not a page was found, so it does not travel on
            // to the main window.
            return true;
        }
        if (i == 0 && !k->text().isEmpty()) {
            // The answer box holds only "J", "N" or nothing; the typed character is dropped.
            const QChar c = k->text().at(0).toUpper();
            if (c == 'J' || c == 'N')
                Text1[0]->setText(c);
            return true;
        }
    }
    return false;
}

} // namespace tkr
