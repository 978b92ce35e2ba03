#include "output/mail/screens/MailSchermDelen.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "output/mail/MailFormulier.h"
#include "platform/net/qt/QtEventLoop.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <memory>
#include <utility>

namespace tkr::mail {

void BouwOpties(QWidget* frame, std::span<const OptieBesturing> opties)
{
    for (const auto& o : opties) {
        QWidget* w = nullptr;
        const QString opschrift = QString::fromUtf8(o.opschrift);
        switch (o.soort) {
        case OptieSoort::Keuze:
            w = new QRadioButton(opschrift, frame);
            break;
        case OptieSoort::Vink:
            w = new QCheckBox(opschrift, frame);
            break;
        case OptieSoort::Lijst:
            w = new QComboBox(frame);
            break;
        case OptieSoort::Label:
            w = new QLabel(opschrift, frame);
            break;
        case OptieSoort::Tekst:
            w = new QLineEdit(opschrift, frame);
            break;
        }
        w->setObjectName(o.naam);
        w->setGeometry(ui::Twips(o.links, o.boven, o.breedte, o.hoogte));
        if (*o.tip)
            w->setToolTip(QString::fromUtf8(o.tip));
    }
}

void RichtVerslagIn(QListWidget* status, QLabel* voortgang)
{
    status->setStyleSheet("QListWidget { background: palette(button); }");
    voortgang->setAlignment(Qt::AlignCenter);
}

void ToonStatus(QListWidget* status, const std::string& regel)
{
    status->addItem(QString::fromStdString(regel));
    status->scrollToBottom();
    status->clearSelection();
    status->setCurrentRow(-1);
}

void ToonVoortgang(QLabel* voortgang, int procent)
{
    voortgang->setText(QString::number(procent) + "% complete");
}

bool MailSchermToets(QWidget* scherm, QObject* doel, QKeyEvent& toets)
{
    const int code = vk::keyCode(toets);
    if (code == vk::Escape) {
        // The open list of a drop-down box is a window of its own: its Esc closes it alone.
        auto* w = qobject_cast<QWidget*>(doel);
        if (QApplication::activePopupWidget() || (w && w->window() != scherm->window()))
            return false;
        toets.accept();
        if (const auto* vraag = dynamic_cast<const SluitVraag*>(scherm); vraag && !vraag->MagNuSluiten()) {
            menu::ToonBezigScherm(scherm, kVerstuurtNogSluiten);
            return true;
        }
        (void)menu::ProbeerSchermTeSluiten(scherm);
        return true;
    }
    if (code == vk::Enter)
        if (auto* knop = qobject_cast<QPushButton*>(doel)) {
            knop->click();
            toets.accept();
            return true;
        }
    return false;
}

VerzendKnopBezet::VerzendKnopBezet(QPushButton* knop, QWidget* scherm)
    : knop_(knop)
    , scherm_(scherm)
    , hadFocus_(knop->hasFocus())
    , beleid_(scherm->focusPolicy())
{
    if (hadFocus_) {
        // Held by the screen, the focus also comes back to it when its sub-window is
        // activated again, instead of to the sub-window's frame.
        scherm->setFocusPolicy(Qt::ClickFocus);
        scherm->setFocus(Qt::OtherFocusReason);
    }
    knop->setEnabled(false);
}

VerzendKnopBezet::~VerzendKnopBezet()
{
    if (!knop_ || !scherm_)
        return;
    knop_->setEnabled(true);
    if (!hadFocus_ || QApplication::focusWidget() != scherm_) {
        scherm_->setFocusPolicy(beleid_);
        return;
    }
    // The user who pressed the button is still there: the screen keeps the focus, so that a
    // key typed behind the press presses nothing also when it comes after the send has ended.
    // The screen gives up its own focus once the user has gone on.
    auto verbinding = std::make_shared<QMetaObject::Connection>();
    *verbinding = QObject::connect(qApp, &QApplication::focusChanged, scherm_,
        [scherm = scherm_, beleid = beleid_, verbinding](QWidget*, QWidget* nu) {
            if (nu == scherm)
                return;
            QObject::disconnect(*verbinding);
            if (scherm)
                scherm->setFocusPolicy(beleid);
        });
}

MailScherm::MailScherm(const menu::Opening& opening, QWidget* parent)
    : QWidget(parent)
    , opener_(opening.terugFocus ? opening.terugFocus : QApplication::focusWidget())
    , lus_(std::make_unique<net::QtEventLoop>())
    , poSendMail(std::make_unique<clsSendMail>(instellingen_, *lus_))
{
}

MailScherm::~MailScherm() = default;

ui::Besturingen MailScherm::Bouw(const ui::SchermOntwerp& ontwerp, const char* optiesOpschrift)
{
    return ui::BouwScherm(this, ontwerp, [optiesOpschrift](const ui::Besturing& r, QWidget* ouder) {
        if (std::string(r.naam) == "txtMsg")
            return static_cast<QWidget*>(new QPlainTextEdit(ouder));
        return static_cast<QWidget*>(new QGroupBox(optiesOpschrift, ouder));
    });
}

void MailScherm::RichtIn(const ui::Besturingen& b)
{
    txtServer = b.Neem<QLineEdit>("txtServer");
    txtFromName = b.Neem<QLineEdit>("txtFromName");
    txtFrom = b.Neem<QLineEdit>("txtFrom");
    txtToName = b.Neem<QLineEdit>("txtToName");
    txtTo = b.Neem<QLineEdit>("txtTo");
    txtSubject = b.Neem<QLineEdit>("txtSubject");
    txtAttach = b.Neem<QLineEdit>("txtAttach");
    txtMsg = b.Neem<QPlainTextEdit>("txtMsg");
    lstStatus = b.Neem<QListWidget>("lstStatus");
    lblProgress = b.Neem<QLabel>("lblProgress");
    cmdSend = b.Neem<QPushButton>("cmdSend");
    cmdReset = b.Neem<QPushButton>("cmdReset");
    cmdExit = b.Neem<QPushButton>("cmdExit");
    cmdBrowse = b.Neem<QPushButton>("cmdBrowse");

    // Tab leaves the message for the next box, as in the other boxes.
    txtMsg->setTabChangesFocus(true);
    RichtVerslagIn(lstStatus, lblProgress);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { module1ext::SchermVenster(this)->close(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    poSendMail->Progress = [this](int procent) { ToonVoortgang(lblProgress, procent); };
    poSendMail->Status = [this](const std::string& s) { ToonStatus(lstStatus, s); };
    poSendMail->Melding = [](const std::string& t) { Hoofdvenster().Mededeling(t, Rood, Wit, 0); };
}

void MailScherm::ShowStoredSettings()
{
    txtServer->setText(QString::fromStdString(poSendMail->SMTPHost()));
    txtFrom->setText(QString::fromStdString(poSendMail->from()));
    txtFromName->setText(QString::fromStdString(poSendMail->FromDisplayName()));
}

void MailScherm::ClearTextBoxesOnForm()
{
    // The edit box inside a drop-down list is the list's own.
    for (QLineEdit* vak : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(vak->parentWidget()))
            vak->clear();
    txtMsg->clear();
}

void MailScherm::cmdReset_Click()
{
    ClearTextBoxesOnForm();
    lstStatus->clear();
    lblProgress->clear();
    LeegExtra();
    ShowStoredSettings();
}

void MailScherm::cmdBrowse_Click()
{
    const QStringList gekozen = KiesBijlagen();
    if (gekozen.isEmpty())
        return;
    std::vector<std::string> paden;
    for (const QString& pad : gekozen)
        paden.push_back(pad.toStdString());
    txtAttach->setText(
        QString::fromStdString(VoegBijlagenToe(txtAttach->text().toStdString(), paden)));
}

void MailScherm::NeemNaVerzending(std::function<void()> neem)
{
    wachtend_ = std::move(neem);
    // Once the screen is in front: the opener clears the banner as its button loses the focus.
    QTimer::singleShot(0, this, [this] {
        if (wachtend_)
            Hoofdvenster().Mededeling(kVerstuurtNog, Rood, Wit, 0);
    });
}

void MailScherm::VerzendingKlaar()
{
    bezig_ = false;
    MeldKlaar();
    if (auto neem = std::exchange(wachtend_, nullptr)) {
        if (Hoofdvenster().PanelText(3) == kVerstuurtNog)
            Hoofdvenster().VerwijderMededeling();
        neem();
    }
}

bool MailScherm::EigenToets(QObject*, QKeyEvent&)
{
    return false;
}

bool MailScherm::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(doel, e);
    auto& k = *static_cast<QKeyEvent*>(e);
    if (MailSchermToets(this, doel, k) || EigenToets(doel, k))
        return true;
    return QWidget::eventFilter(doel, e);
}

void MailScherm::keyPressEvent(QKeyEvent* e)
{
    if (QApplication::focusWidget() == this) {
        if (MailSchermToets(this, this, *e))
            return;
        const int code = vk::keyCode(*e);
        if (code == vk::Enter || code == vk::Space) {
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void MailScherm::closeEvent(QCloseEvent* e)
{
    // The client's socket lives with the screen: it stays open until the send has ended.
    if (bezig_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
    // The focus goes back to the opener before this screen hides. Left to the hiding, it
    // would move on to the next control of the main window, which lies on the home
    // screen, and bring that up over the screen the user came from.
    QWidget* focus = QApplication::focusWidget();
    if (!opener_ || !opener_->isVisible() || !(focus == this || isAncestorOf(focus)))
        return;
    module1ext::ZetVenstervoor(opener_);
    opener_->setFocus();
}

} // namespace tkr::mail
