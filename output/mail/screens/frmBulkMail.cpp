/*
 * Builds the bulk-mail screen from two tables and sends its message through the screen's own
 * client. A press on Send copies the boxes into one BulkInvoer, checks subject and message, and
 * hands the copy to verzending_; times and failures come back through callbacks that write to the
 * labels. While bezig_ is set, a second press does nothing, a close is refused and a newly passed
 * address waits. Subject and message of the last send that gave a report are kept, to tell whether
 * the boxes hold unsent text.
 */
#include "output/mail/screens/frmBulkMail.h"

#include "schermnamen/Uitvoer.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "output/mail/MailFormulier.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "shell/layout/SchermOpzet.h"

#include <QApplication>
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

// Single-line rows step by 385 twips (120, 505, 890), with each label 15 below the top of its box.
// The names must stay as they are, since RichtIn looks the controls up by them. Of the
// Soort::Eigen rows, Bouw turns txtMsg into a text editor and any other into a group box.
constexpr ui::Besturing kBulkMailBesturingen[] = {
    { Soort::Label, "lblServer", -1, kLabelLinks, 135, kLabelBreedte, 255, "SMTP Server" },
    { Soort::Tekstvak, "txtServer", -1, kVakLinks, 120, kVakBreedte, 285 },
    { Soort::Label, "lblFromName", -1, kLabelLinks, 520, kLabelBreedte, 255, "Sender Name" },
    { Soort::Tekstvak, "txtFromName", -1, kVakLinks, 505, kVakBreedte, 285 },
    { Soort::Label, "lblFrom", -1, kLabelLinks, 905, kLabelBreedte, 255, "Sender Email" },
    { Soort::Tekstvak, "txtFrom", -1, kVakLinks, 890, kVakBreedte, 285 },
    { Soort::Label, "lblToName", -1, kLabelLinks, 1290, kLabelBreedte, 255, "Recipient Name" },
    { Soort::Tekstvak, "txtToName", -1, kVakLinks, 1275, kVakBreedte, 285 },
    { Soort::Label, "lblTo", -1, kLabelLinks, 1675, kLabelBreedte, 255, "Recipient Email" },
    { Soort::Tekstvak, "txtTo", -1, kVakLinks, 1660, kVakBreedte, 285 },
    { Soort::Label, "lblSubject", -1, kLabelLinks, 2060, kLabelBreedte, 255, "Subject" },
    { Soort::Tekstvak, "txtSubject", -1, kVakLinks, 2045, kVakBreedte, 285 },
    { Soort::Label, "lblMsg", -1, kLabelLinks, 2430, kLabelBreedte, 255, "Message" },
    { Soort::Eigen, "txtMsg", -1, kVakLinks, 2430, kVakBreedte, 2400 },
    { Soort::Label, "lblAttach", -1, kLabelLinks, 4945, kLabelBreedte, 255, "Attachment" },
    { Soort::Tekstvak, "txtAttach", -1, kVakLinks, 4930, kVakBreedte, 285 },
    { Soort::Label, "lblStatus", -1, kLabelLinks, 5315, kLabelBreedte, 255, "Status" },
    { Soort::Lijst, "lstStatus", -1, kVakLinks, 5315, kVakBreedte, 1215 },
    { Soort::Label, "lblProgress", -1, kVakLinks, 6630, kVakBreedte, 255, "Progress" },
    { Soort::Label, "lblTime", -1, kVakLinks, 6985, kVakBreedte, 255, "Time" },
    { Soort::Knop, "cmdSend", -1, kKnopLinks, 75, kKnopBreedte, 375, "Send" },
    { Soort::Knop, "cmdReset", -1, kKnopLinks, 460, kKnopBreedte, 375, "Reset" },
    { Soort::Knop, "cmdExit", -1, kKnopLinks, 845, kKnopBreedte, 375, "Exit" },
    { Soort::Knop, "cmdBrowse", -1, kKnopLinks, 4885, kKnopBreedte, 375, "Browse..." },
    { Soort::Eigen, "fraOptions", -1, kKnopLinks, 1525, kKnopBreedte, 1800 },
};
// The size leaves a margin of 120 twips: the buttons end at 7200 + 2400 = 9600 of 9720, the time
// label at 6985 + 255 = 7240 of 7360.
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

} // namespace

frmBulkMail::frmBulkMail(const menu::Opening& opening, const schermnaam::BulkMailAan& aan, QWidget* parent)
    : MailScherm(opening, parent)
{
    const ui::Besturingen b = Bouw(kBulkMailOntwerp, "Options");
    lblTime = b.Neem<QLabel>("lblTime");
    fraOptions = b.Neem<QGroupBox>("fraOptions");
    // Must come before RichtIn, which puts the key filter on the children that exist at that
    // moment; made later, txtQty would miss its digit check.
    bouwOpties();
    RichtIn(b);
    lblTime->setAlignment(Qt::AlignCenter);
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
    txtTo->setText(txtTo->text() + QString::fromStdString(aan.adressen));
}

frmBulkMail::~frmBulkMail()
{
    Hoofdvenster().VerwijderMededeling();
    // The sender works on the client, so it goes first. The client belongs to the base class and
    // would otherwise outlive this class's members, which its callbacks use.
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
    poSendMail->SendSuccesful = [this] { lblProgress->setText("Send Successful!"); };
    poSendMail->SendFailed = [this](const std::string& uitleg) {
        // The running send is told of the failure before the box appears.
        verzending_->MeldFout();
        ui::MsgBox("Your attempt to send mail failed for the following reason(s): \r\n" + uitleg,
            ui::vbOKOnly, {}, this);
        lblProgress->clear();
        lblTime->clear();
    };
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
    // The count stays text here; with the starting values this gives "1" and bulk false.
    i.aantal = tekstVan(txtQty);
    i.bulk = optSend[1]->isChecked();
    return i;
}

void frmBulkMail::cmdSend_Click()
{
    if (bezig_)
        return;
    const BulkInvoer invoer = Invoer();
    // Only these two fields are filled in for the check. A missing one ends the press before
    // bezig_ is set, so there is nothing to undo.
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
        // Lives for this block only: the button is usable again before VerzendingKlaar clears
        // bezig_ and applies an address that waited.
        const VerzendKnopBezet knop(cmdSend, this);
        lstStatus->clear();
        lblTime->clear();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto verslag = verzending_->Verstuur(invoer, DecimaalTeken);
        if (verslag) {
            lblTime->setText(QString::fromStdString(*verslag));
            // Taken from the copy that was sent, not from the boxes: text typed during the send
            // still counts as unsent. Without a report the old values stay.
            onderwerp_ = invoer.subject;
            bericht_ = invoer.msg;
        }
        QApplication::restoreOverrideCursor();
    }
    VerzendingKlaar();
}

void frmBulkMail::NeemOpnieuw(const menu::Opening& /*opening*/, const schermnaam::BulkMailAan& aan)
{
    // The address is captured by value because the function may run only after the send, when the
    // caller's object can be gone. It replaces the recipients and leaves subject and message
    // alone.
    const auto neem = [this, adressen = aan.adressen] { txtTo->setText(QString::fromStdString(adressen)); };
    if (Verstuurt())
        NeemNaVerzending(neem);
    else
        neem();
}

bool frmBulkMail::NietOpgeslagen() const
{
    // Only subject and message count; a changed recipient or attachment does not. After sending
    // subject "A", editing it to "AB" makes this true.
    return tekstVan(txtSubject) != onderwerp_ || txtMsg->toPlainText().toStdString() != bericht_;
}

void frmBulkMail::LeegExtra()
{
    lblTime->clear();
    // Reset has already emptied the boxes, so emptying the kept copies too makes NietOpgeslagen
    // false again.
    onderwerp_.clear();
    bericht_.clear();
}

QStringList frmBulkMail::KiesBijlagen()
{
    const QString gekozen = QFileDialog::getOpenFileName(this, {}, {}, {}, nullptr, QFileDialog::ReadOnly);
    // One file per choice; a cancelled dialog gives an empty list, on which cmdBrowse_Click leaves
    // the box as it was.
    return gekozen.isEmpty() ? QStringList {} : QStringList { gekozen };
}

bool frmBulkMail::EigenToets(QObject* doel, QKeyEvent& k)
{
    // The count box takes digits and Backspace; every other typed character is dropped.
    const QString t = k.text();
    // Keys without text, such as the arrows, and control characters pass through. The test above
    // 127 must precede the cast: U+0131 cut down to a char would be 0x31, the digit "1".
    if (doel == txtQty && !t.isEmpty() && t.at(0).isPrint()
        && (t.size() != 1 || t.at(0).unicode() > 127
            || !AantalTekenToegestaan(static_cast<char>(t.at(0).unicode())))) {
        k.accept();
        return true;
    }
    return false;
}

} // namespace tkr::mail
