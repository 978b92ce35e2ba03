#include "output/mail/screens/frmBulkMail.h"

#include "common/schermnamen/Uitvoer.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "output/mail/MailFormulier.h"
#include "output/mail/screens/MailSchermDelen.h"
#include "platform/net/qt/QtEventLoop.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tkr::mail {

namespace {

using ui::Soort;

// Labels on the left, the boxes beside them, the buttons and the options on the right.
constexpr int kBulkLabelLinks = 120, kBulkLabelBreedte = 1680;
constexpr int kBulkVakLinks = 2100, kBulkVakBreedte = 4800;
constexpr int kBulkKnopLinks = 7200, kBulkKnopBreedte = 2400;

constexpr ui::Besturing kBulkMailBesturingen[] = {
    { Soort::Label, "lblServer", -1, kBulkLabelLinks, 135, kBulkLabelBreedte, 255, "SMTP Server" },
    { Soort::Tekstvak, "txtServer", -1, kBulkVakLinks, 120, kBulkVakBreedte, 285 },
    { Soort::Label, "lblFromName", -1, kBulkLabelLinks, 520, kBulkLabelBreedte, 255, "Sender Name" },
    { Soort::Tekstvak, "txtFromName", -1, kBulkVakLinks, 505, kBulkVakBreedte, 285 },
    { Soort::Label, "lblFrom", -1, kBulkLabelLinks, 905, kBulkLabelBreedte, 255, "Sender Email" },
    { Soort::Tekstvak, "txtFrom", -1, kBulkVakLinks, 890, kBulkVakBreedte, 285 },
    { Soort::Label, "lblToName", -1, kBulkLabelLinks, 1290, kBulkLabelBreedte, 255, "Recipient Name" },
    { Soort::Tekstvak, "txtToName", -1, kBulkVakLinks, 1275, kBulkVakBreedte, 285 },
    { Soort::Label, "lblTo", -1, kBulkLabelLinks, 1675, kBulkLabelBreedte, 255, "Recipient Email" },
    { Soort::Tekstvak, "txtTo", -1, kBulkVakLinks, 1660, kBulkVakBreedte, 285 },
    { Soort::Label, "lblSubject", -1, kBulkLabelLinks, 2060, kBulkLabelBreedte, 255, "Subject" },
    { Soort::Tekstvak, "txtSubject", -1, kBulkVakLinks, 2045, kBulkVakBreedte, 285 },
    { Soort::Label, "lblMsg", -1, kBulkLabelLinks, 2430, kBulkLabelBreedte, 255, "Message" },
    { Soort::Eigen, "txtMsg", -1, kBulkVakLinks, 2430, kBulkVakBreedte, 2400 },
    { Soort::Label, "lblAttach", -1, kBulkLabelLinks, 4945, kBulkLabelBreedte, 255, "Attachment" },
    { Soort::Tekstvak, "txtAttach", -1, kBulkVakLinks, 4930, kBulkVakBreedte, 285 },
    { Soort::Label, "lblStatus", -1, kBulkLabelLinks, 5315, kBulkLabelBreedte, 255, "Status" },
    { Soort::Lijst, "lstStatus", -1, kBulkVakLinks, 5315, kBulkVakBreedte, 1215 },
    { Soort::Label, "lblProgress", -1, kBulkVakLinks, 6630, kBulkVakBreedte, 255, "Progress" },
    { Soort::Label, "lblTime", -1, kBulkVakLinks, 6985, kBulkVakBreedte, 255, "Time" },
    { Soort::Knop, "cmdSend", -1, kBulkKnopLinks, 75, kBulkKnopBreedte, 375, "Send" },
    { Soort::Knop, "cmdReset", -1, kBulkKnopLinks, 460, kBulkKnopBreedte, 375, "Reset" },
    { Soort::Knop, "cmdExit", -1, kBulkKnopLinks, 845, kBulkKnopBreedte, 375, "Exit" },
    { Soort::Knop, "cmdBrowse", -1, kBulkKnopLinks, 4885, kBulkKnopBreedte, 375, "Browse..." },
    { Soort::Eigen, "fraOptions", -1, kBulkKnopLinks, 1525, kBulkKnopBreedte, 1800 },
};
constexpr ui::SchermOntwerp kBulkMailOntwerp { schermnaam::BulkMail, "Bulk Email Formulier", 9720, 7360,
    kBulkMailBesturingen, true };

// The controls inside the options frame.
constexpr OptieBesturing kBulkMailOpties[] = {
    { OptieSoort::Label, "lblQty", 120, 300, 2160, 255, "Number of Messages to send:", "" },
    { OptieSoort::Tekst, "txtQty", 120, 600, 900, 285, "1", "" },
    { OptieSoort::Keuze, "optSend_0", 120, 1020, 2160, 255, "Normal",
        "Use the Send Method only for each message." },
    { OptieSoort::Keuze, "optSend_1", 120, 1380, 2160, 255, "Bulk Send",
        "Use the Connect, Send and Disconnect Methods." },
};

std::string tekstVan(const QLineEdit* vak)
{
    return vak->text().toStdString();
}

void zetTekstIn(QLineEdit* vak, const std::string& t)
{
    vak->setText(QString::fromStdString(t));
}

} // namespace

frmBulkMail::frmBulkMail(QWidget* parent)
    : QWidget(parent)
    , lus_(std::make_unique<net::QtEventLoop>())
    , poSendMail(std::make_unique<clsSendMail>(instellingen_, *lus_))
{
    const ui::Besturingen b
        = ui::BouwScherm(this, kBulkMailOntwerp, [](const ui::Besturing& r, QWidget* ouder) {
              if (std::string(r.naam) == "txtMsg")
                  return static_cast<QWidget*>(new QPlainTextEdit(ouder));
              return static_cast<QWidget*>(new QGroupBox("Options", ouder));
          });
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
    lblTime = b.Neem<QLabel>("lblTime");
    cmdSend = b.Neem<QPushButton>("cmdSend");
    cmdReset = b.Neem<QPushButton>("cmdReset");
    cmdExit = b.Neem<QPushButton>("cmdExit");
    cmdBrowse = b.Neem<QPushButton>("cmdBrowse");
    fraOptions = b.Neem<QGroupBox>("fraOptions");
    bouwOpties();

    txtMsg->setTabChangesFocus(true);
    RichtVerslagIn(lstStatus, lblProgress);
    lblTime->setAlignment(Qt::AlignCenter);
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    connect(cmdSend, &QPushButton::clicked, this, [this] { cmdSend_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { module1ext::SchermVenster(this)->close(); });
    connect(cmdBrowse, &QPushButton::clicked, this, [this] { cmdBrowse_Click(); });
    koppelClient();
    verzending_ = std::make_unique<BulkVerzending>(
        *poSendMail, [this](const std::string& t) { lblTime->setText(QString::fromStdString(t)); });

    // Load: empty progress and timing, the host must resolve, addresses get a syntax
    // check, ";" between them; server and sender as the client stored them.
    lblProgress->clear();
    lblTime->clear();
    poSendMail->SMTPHostValidation(3);
    poSendMail->EmailAddressValidation(1);
    poSendMail->Delimiter(";");
    ShowStoredSettings();
}

frmBulkMail::~frmBulkMail()
{
    Hoofdvenster().VerwijderMededeling();
    verzending_.reset();
    poSendMail.reset();
}

void frmBulkMail::bouwOpties()
{
    BouwOpties(fraOptions, kBulkMailOpties);
    txtQty = fraOptions->findChild<QLineEdit*>("txtQty");
    optSend[0] = fraOptions->findChild<QRadioButton*>("optSend_0");
    optSend[1] = fraOptions->findChild<QRadioButton*>("optSend_1");
    optSend[0]->setChecked(true);
}

void frmBulkMail::koppelClient()
{
    poSendMail->Progress = [this](int procent) { ToonVoortgang(lblProgress, procent); };
    poSendMail->Status = [this](const std::string& s) { ToonStatus(lstStatus, s); };
    poSendMail->SendSuccesful = [this] { lblProgress->setText("Send Successful!"); };
    poSendMail->SendFailed = [this](const std::string& uitleg) {
        verzending_->MeldFout();
        ui::MsgBox("Your attempt to send mail failed for the following reason(s): \r\n" + uitleg,
            ui::vbOKOnly, {}, this);
        lblProgress->clear();
        lblTime->clear();
    };
}

void frmBulkMail::ShowStoredSettings()
{
    zetTekstIn(txtServer, poSendMail->SMTPHost());
    zetTekstIn(txtFrom, poSendMail->from());
    zetTekstIn(txtFromName, poSendMail->FromDisplayName());
}

void frmBulkMail::ClearTextBoxesOnForm()
{
    for (QLineEdit* vak : findChildren<QLineEdit*>())
        vak->clear();
    txtMsg->clear();
}

BulkInvoer frmBulkMail::Invoer() const
{
    BulkInvoer i;
    i.server = tekstVan(txtServer);
    i.fromName = tekstVan(txtFromName);
    i.from = tekstVan(txtFrom);
    i.toName = tekstVan(txtToName);
    i.to = tekstVan(txtTo);
    i.subject = tekstVan(txtSubject);
    i.msg = txtMsg->toPlainText().toStdString();
    i.attach = tekstVan(txtAttach);
    i.aantal = tekstVan(txtQty);
    i.bulk = optSend[1]->isChecked();
    return i;
}

void frmBulkMail::cmdSend_Click()
{
    if (bezig_)
        return;
    const BulkInvoer invoer = Invoer();
    MailInvoer velden;
    velden.subject = invoer.subject;
    velden.msg = invoer.msg;
    if (const auto melding = OntbrekendVeld(velden)) {
        Hoofdvenster().Mededeling(*melding, Groen, Zwart, 0);
        return;
    }
    Hoofdvenster().VerwijderMededeling();
    bezig_ = true;
    {
        const VerzendKnopBezet knop(cmdSend);
        lstStatus->clear();
        lblTime->clear();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto verslag = verzending_->Verstuur(invoer, DecimaalTeken);
        if (verslag)
            lblTime->setText(QString::fromStdString(*verslag));
        QApplication::restoreOverrideCursor();
    }
    bezig_ = false;
}

void frmBulkMail::cmdReset_Click()
{
    ClearTextBoxesOnForm();
    lstStatus->clear();
    lblProgress->clear();
    lblTime->clear();
    ShowStoredSettings();
}

void frmBulkMail::cmdBrowse_Click()
{
    const QString gekozen = QFileDialog::getOpenFileName(this, {}, {}, {}, nullptr, QFileDialog::ReadOnly);
    if (gekozen.isEmpty())
        return;
    zetTekstIn(txtAttach, VoegBijlagenToe(tekstVan(txtAttach), { gekozen.toStdString() }));
}

bool frmBulkMail::eventFilter(QObject* doel, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(doel, e);
    auto& k = *static_cast<QKeyEvent*>(e);
    if (MailSchermToets(this, doel, k))
        return true;
    // The count box takes digits and Backspace; every other typed character is dropped.
    const QString t = k.text();
    if (doel == txtQty && !t.isEmpty() && t.at(0).isPrint()
        && (t.size() != 1 || t.at(0).unicode() > 127
            || !AantalTekenToegestaan(static_cast<char>(t.at(0).unicode())))) {
        e->accept();
        return true;
    }
    return QWidget::eventFilter(doel, e);
}

void frmBulkMail::closeEvent(QCloseEvent* e)
{
    // The client's socket lives with the screen: it stays open until the run has ended.
    if (bezig_) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

} // namespace tkr::mail
