#include "output/mail/screens/frmSendMail.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "output/mail/MailBoekKeuze.h"
#include "output/preview/AfdrukBestanden.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Uitvoer.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <filesystem>
#include <utility>

namespace tkr::mail {

namespace {

using ui::Soort;

// The boxes stand 100 twips apart, centred over the form's height; each label is
// centred on its box, the buttons on the boxes they stand beside, and the options
// frame starts 135 twips above the recipient box.
constexpr int kFrameLaag = 2475, kFrameHoog = 3555;

constexpr ui::Besturing kSendMailBesturingen[] = {
    { Soort::Label, "lblServer", -1, kLabelLinks, 135, kLabelBreedte, 255, "SMTP Server" },
    { Soort::Tekstvak, "txtServer", -1, kVakLinks, 120, kVakBreedte, 285 },
    { Soort::Label, "lblPopServer", -1, kLabelLinks, 520, kLabelBreedte, 255, "POP3 Server", false },
    { Soort::Tekstvak, "txtPopServer", -1, kVakLinks, 505, kVakBreedte, 285, "", false },
    { Soort::Label, "lblFromName", -1, kLabelLinks, 905, kLabelBreedte, 255, "Naam Afzender" },
    { Soort::Tekstvak, "txtFromName", -1, kVakLinks, 890, kVakBreedte, 285 },
    { Soort::Label, "lblFrom", -1, kLabelLinks, 1290, kLabelBreedte, 255, "Email Afzender" },
    { Soort::Tekstvak, "txtFrom", -1, kVakLinks, 1275, kVakBreedte, 285 },
    { Soort::Label, "lblToName", -1, kLabelLinks, 1675, kLabelBreedte, 255, "Naam Ontvanger" },
    { Soort::Tekstvak, "txtToName", -1, kVakLinks, 1660, kVakBreedte, 285 },
    { Soort::Label, "lblTo", -1, kLabelLinks, 2060, kLabelBreedte, 255, "Email Ontvanger" },
    { Soort::Tekstvak, "txtTo", -1, kVakLinks, 2045, kVakBreedte, 285 },
    { Soort::Label, "lblCcName", -1, kLabelLinks, 2445, kLabelBreedte, 255, "Cc: Naam" },
    { Soort::Tekstvak, "txtCcName", -1, kVakLinks, 2430, kVakBreedte, 285 },
    { Soort::Label, "lblCC", -1, kLabelLinks, 2830, kLabelBreedte, 255, "Cc: Email" },
    { Soort::Tekstvak, "txtCc", -1, kVakLinks, 2815, kVakBreedte, 285 },
    { Soort::Label, "lblBcc", -1, kLabelLinks, 3215, kLabelBreedte, 255, "Bcc: Email" },
    { Soort::Tekstvak, "txtBcc", -1, kVakLinks, 3200, kVakBreedte, 285 },
    { Soort::Label, "lblSubject", -1, kLabelLinks, 3600, kLabelBreedte, 255, "Onderwerp" },
    { Soort::Tekstvak, "txtSubject", -1, kVakLinks, 3585, kVakBreedte, 285 },
    { Soort::Label, "lblMsg", -1, kLabelLinks, 3970, kLabelBreedte, 255, "Bericht" },
    { Soort::Eigen, "txtMsg", -1, kVakLinks, 3970, kVakBreedte, 2400 },
    { Soort::Label, "lblAttach", -1, kLabelLinks, 6485, kLabelBreedte, 255, "Bijlage" },
    { Soort::Tekstvak, "txtAttach", -1, kVakLinks, 6470, kVakBreedte, 285 },
    { Soort::Label, "lblStatus", -1, kLabelLinks, 6855, kLabelBreedte, 255, "Status" },
    { Soort::Lijst, "lstStatus", -1, kVakLinks, 6855, kVakBreedte, 1215 },
    { Soort::Label, "lblProgress", -1, kVakLinks, 8170, kVakBreedte, 255, "Voortgang" },
    { Soort::Knop, "cmdSend", -1, kKnopLinks, 75, kKnopBreedte, 375, "Verstuur      " },
    { Soort::Knop, "cmdReset", -1, kKnopLinks, 460, kKnopBreedte, 375, "Annuleren    " },
    { Soort::Knop, "cmdExit", -1, kKnopLinks, 1230, kKnopBreedte, 375, "Afsluiten     " },
    { Soort::Knop, "cmdBrowse", -1, kKnopLinks, 6425, kKnopBreedte, 375, "Bladeren..." },
    { Soort::Eigen, "fraOptions", -1, kKnopLinks, 1910, kKnopBreedte, kFrameLaag },
};
constexpr ui::SchermOntwerp kSendMailOntwerp { schermnaam::SendMail, "Email-formulier", 9720, 8545,
    kSendMailBesturingen, true };

// The controls inside the options frame; the log-in boxes lie below its low height.
constexpr OptieBesturing kSendMailOpties[] = {
    { OptieSoort::Keuze, "optEncodeType_0", 120, 300, 1000, 255, "MIME",
        "Use MIME encoding for Mail & Attachments." },
    { OptieSoort::Keuze, "optEncodeType_1", 1140, 300, 1200, 255, "UUEncode",
        "Use UU Encoding for Attachments." },
    { OptieSoort::Lijst, "cboPriority", 120, 660, 2160, 315, "", "Sets the Prioirty of the Mail Message" },
    { OptieSoort::Vink, "ckHtml", 120, 1110, 1000, 255, "Html", "Mail Body is HTML / Plain Text" },
    { OptieSoort::Vink, "ckReceipt", 1140, 1110, 1200, 255, "Receipt", "Request a Return Receipt" },
    { OptieSoort::Vink, "ckLogin", 120, 1500, 1000, 255, "Login",
        "Use Login Authorization When Connecting to a Host" },
    { OptieSoort::Vink, "ckPopLogin", 1140, 1500, 1200, 255, "POP Login",
        "Use Login Authorization When Connecting to a Host" },
    { OptieSoort::Label, "Label1", 120, 2490, 2160, 210, "Username:", "" },
    { OptieSoort::Tekst, "txtUserName", 120, 2700, 2160, 285, "", "" },
    { OptieSoort::Label, "Label2", 120, 3000, 2160, 210, "Password:", "" },
    { OptieSoort::Tekst, "txtPassword", 120, 3210, 2160, 285, "", "" },
};

// The boxes the form fills in for a context, the mail book's choice included.
MailVoorinvulling Voorinvulling(const MailContext& c)
{
    MailVoorinvulling v = VulMailVoorin(c);
    NeemMailBoekKeuzeOver(c, c.mailBoek, v);
    return v;
}

// The message as the message box holds it: lines ended by a line feed.
QString berichtTekst(const std::string& bericht)
{
    return QString::fromStdString(bericht).replace("\r\n", "\n");
}

std::string tekst(const QLineEdit* vak)
{
    return vak->text().toStdString();
}

void zetTekst(QLineEdit* vak, const std::string& t)
{
    vak->setText(QString::fromStdString(t));
}

constexpr const char* kGeenKopie = "De afdruk kan niet worden meegestuurd: er kon geen kopie van worden gemaakt "
                                   "in de tijdelijke map. Er wordt niets verstuurd.";
constexpr const char* kGeenAfdruk
    = "De afdruk kan niet worden meegestuurd: er is geen afdruk gemaakt. Er wordt niets verstuurd.";

} // namespace

frmSendMail::AfdrukKopie frmSendMail::KopieVanAfdruk(const MailContext& c)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (c.afdrukRtf.empty() || VulMailVoorin(c).attach != c.afdrukRtf)
        return {};
    // A print made after the form took its context is not the form's to send.
    if (!fs::is_regular_file(c.afdrukRtf, ec))
        return { nullptr, kGeenAfdruk };
    std::shared_ptr<AfdrukKopieMap> map = AfdrukKopieMap::Maak();
    const fs::path bron(c.afdrukRtf);
    if (!map || !fs::copy_file(bron, map->pad() / bron.filename(), ec))
        return { nullptr, kGeenKopie };
    return { std::move(map), {} };
}

MailContext LaadMailContext(const menu::Opening& opening, MailContext c)
{
    c.product = Hoofdvenster().HuidigProduct();
    c.opdracht = MailOpdrachtVan(opening.opdracht);
    c.afdrukRtf = Preview::AfdrukPad("Afdruk.rtf").string();
    c.administratieMap = Staat().HuidigeAdministratieMap;
    VulMailContextAan(c);
    return c;
}

frmSendMail::frmSendMail(const menu::Opening& opening, const MailContext& context, QWidget* parent)
    : MailScherm(opening, parent)
    , context_(LaadMailContext(opening, context))
    , afdrukKopie_(KopieVanAfdruk(context_))
{
    const ui::Besturingen b = Bouw(kSendMailOntwerp, "Opties");
    txtPopServer = b.Neem<QLineEdit>("txtPopServer");
    txtCcName = b.Neem<QLineEdit>("txtCcName");
    txtCc = b.Neem<QLineEdit>("txtCc");
    txtBcc = b.Neem<QLineEdit>("txtBcc");
    lblPopServer = b.Neem<QLabel>("lblPopServer");
    fraOptions = b.Neem<QGroupBox>("fraOptions");
    bouwOpties();
    RichtIn(b);
    koppelClient();

    // Load: the frame at its low height, the progress empty, "Normal" priority.
    zetFrameHoogte();
    lblProgress->clear();
    cboPriority->addItems({ "Normal", "High", "Low" });
    cboPriority->setCurrentIndex(0);
    priority_ = 3;

    voorin_ = Voorinvulling(context_);
    zetTekst(txtToName, voorin_.toName);
    zetTekst(txtTo, voorin_.to);
    zetTekst(txtCc, voorin_.cc);
    zetTekst(txtSubject, voorin_.subject);
    txtMsg->setPlainText(berichtTekst(voorin_.msg));
    zetTekst(txtAttach, voorin_.attach);
    ShowStoredSettings();
    connect(txtTo, &QLineEdit::textEdited, this, [this] { adresVanAndereDebiteur_ = false; });
    meldGeenAfdruk();
}

void frmSendMail::NeemOpnieuw(const menu::Opening& opening, const MailContext& context)
{
    // The context as handed now, its print file copied now: a print made while the form
    // still sends is not what it takes afterwards.
    MailContext nieuw = LaadMailContext(opening, context);
    auto afdruk = KopieVanAfdruk(nieuw);
    if (!Verstuurt()) {
        neemContextOver(opening, std::move(nieuw), std::move(afdruk));
        return;
    }
    // The opener's control as it is now: the form goes back to it once it has taken the
    // context.
    QPointer<QWidget> opener = opening.terugFocus ? opening.terugFocus : QApplication::focusWidget();
    NeemNaVerzending([this, opdracht = opening.opdracht, opener, nieuw = std::move(nieuw), afdruk] {
        neemContextOver(menu::Opening { .opdracht = opdracht, .terugFocus = opener }, nieuw, afdruk);
    });
}

void frmSendMail::neemContextOver(
    const menu::Opening& opening, MailContext nieuw, AfdrukKopie afdruk)
{
    // The screen that hands the context now, before a question takes the focus.
    QWidget* opener = opening.terugFocus ? opening.terugFocus : QApplication::focusWidget();
    const MailVoorinvulling v = Voorinvulling(nieuw);
    const std::string bericht = txtMsg->toPlainText().toStdString();
    const auto berichtVan = [](const MailVoorinvulling& m) { return berichtTekst(m.msg).toStdString(); };
    // The new context brings a text of its own (not the one the form filled in before) for a
    // box where the user typed something else: it takes that box only when the user says so.
    const auto overTypen = [](const std::string& nu, const std::string& was, const std::string& wordt) {
        return nu != was && !wordt.empty() && wordt != was && wordt != nu;
    };
    const bool overGetypt = overTypen(tekst(txtCc), voorin_.cc, v.cc)
        || overTypen(tekst(txtSubject), voorin_.subject, v.subject)
        || overTypen(bericht, berichtVan(voorin_), berichtVan(v));
    bool geheel = false;
    if (overGetypt) {
        // The user sees what would go while answering.
        module1ext::SchermVenster(this)->show();
        module1ext::ZetVenstervoor(this);
        geheel = ui::MsgBox(menu::kVraagOpnieuwOpenen, ui::vbYesNo | ui::vbQuestion, {}, this) == ui::vbYes;
    }
    if (geheel) {
        zetTekst(txtToName, v.toName);
        zetTekst(txtTo, v.to);
        zetTekst(txtCc, v.cc);
        zetTekst(txtSubject, v.subject);
        txtMsg->setPlainText(berichtTekst(v.msg));
    } else {
        // A box as the form filled it in takes what the new context fills in.
        const auto vul = [](QLineEdit* vak, const std::string& was, const std::string& wordt) {
            if (tekst(vak) == was)
                zetTekst(vak, wordt);
        };
        // A receiver typed for one addressee is not the receiver of another's: asked first,
        // unless the user has just said to keep what was typed.
        const bool andereOntvanger = v.to != voorin_.to || v.toName != voorin_.toName;
        if (!adresGetypt()) {
            zetTekst(txtToName, v.toName);
            zetTekst(txtTo, v.to);
        } else if (andereOntvanger && !overGetypt
            && ui::MsgBox("Het adres dat u hebt getypt (" + tekst(txtTo)
                       + ") hoort bij het vorige bericht. Wilt u het vervangen door het adres van dit bericht?",
                   ui::vbYesNo | ui::vbQuestion, {}, this)
                == ui::vbYes) {
            zetTekst(txtToName, v.toName);
            zetTekst(txtTo, v.to);
        }
        vul(txtCc, voorin_.cc, v.cc);
        vul(txtSubject, voorin_.subject, v.subject);
        if (bericht == berichtVan(voorin_))
            txtMsg->setPlainText(berichtTekst(v.msg));
    }
    // The attachment is what the new context sends.
    zetTekst(txtAttach, v.attach);
    if (geheel)
        adresVanAndereDebiteur_ = false;
    else if (tekst(txtTo) != v.to && nieuw.debiteurNummer != context_.debiteurNummer)
        adresVanAndereDebiteur_ = true;
    // What only the send before had gives way as in a new form: the status lines of that
    // send, and the copy boxes no context fills in, unless typed since.
    if (std::exchange(verzonden_, false)) {
        lstStatus->clear();
        for (auto [vak, was] : { std::pair(txtCcName, verzondenCcNaam_), std::pair(txtBcc, verzondenBcc_) })
            if (tekst(vak) == was)
                vak->clear();
    }
    context_ = std::move(nieuw);
    afdrukKopie_ = std::move(afdruk);
    voorin_ = v;
    meldGeenAfdruk();
    // It closes back onto the screen that handed it the context now.
    if (opener && opener != this && !isAncestorOf(opener))
        opener_ = opener;
}

void frmSendMail::meldGeenAfdruk()
{
    if (afdrukKopie_.fout.empty())
        return;
    // Once the form is in front: the opener clears the banner as its button loses the focus.
    QTimer::singleShot(0, this, [this, fout = afdrukKopie_.fout] {
        if (afdrukKopie_.fout == fout)
            Hoofdvenster().Mededeling(fout, Rood, Wit, 0);
    });
}

bool frmSendMail::adresGetypt() const
{
    return tekst(txtTo) != voorin_.to || tekst(txtToName) != voorin_.toName;
}

bool frmSendMail::NietOpgeslagen() const
{
    return adresGetypt() || tekst(txtCc) != voorin_.cc || tekst(txtSubject) != voorin_.subject
        || txtMsg->toPlainText() != berichtTekst(voorin_.msg);
}

frmSendMail::~frmSendMail()
{
    zandloperUit();
    poSendMail.reset();
}

void frmSendMail::bouwOpties()
{
    BouwOpties(fraOptions, kSendMailOpties);
    auto neem = [this]<class T>(const char* naam, T*& doel) { doel = fraOptions->findChild<T*>(naam); };
    neem("optEncodeType_0", optEncodeType[0]);
    neem("optEncodeType_1", optEncodeType[1]);
    neem("cboPriority", cboPriority);
    neem("ckHtml", ckHtml);
    neem("ckReceipt", ckReceipt);
    neem("ckLogin", ckLogin);
    neem("ckPopLogin", ckPopLogin);
    neem("txtUserName", txtUserName);
    neem("txtPassword", txtPassword);
    txtPassword->setEchoMode(QLineEdit::Password);
    optEncodeType[0]->setChecked(true);

    for (int i = 0; i < 2; ++i)
        connect(optEncodeType[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool aan) {
            if (aan)
                encodeGekozen(i);
        });
    connect(cboPriority, &QComboBox::currentIndexChanged, this, [this](int i) {
        static constexpr int kPrioriteit[] = { 3, 1, 5 };
        if (i >= 0 && i < 3)
            priority_ = kPrioriteit[i];
    });
    connect(ckHtml, &QCheckBox::toggled, this, [this](bool aan) { html_ = aan; });
    connect(ckReceipt, &QCheckBox::toggled, this, [this](bool aan) { receipt_ = aan; });
    connect(ckLogin, &QCheckBox::toggled, this, [this](bool aan) {
        login_ = aan;
        zetFrameHoogte();
    });
    connect(ckPopLogin, &QCheckBox::toggled, this, [this](bool aan) {
        popLogin_ = aan;
        lblPopServer->setVisible(aan);
        txtPopServer->setVisible(aan);
        zetFrameHoogte();
    });
}

void frmSendMail::zetFrameHoogte()
{
    const QRect r = fraOptions->geometry();
    const QRect hoogte = ui::Twips(
        0, 0, 0, ckLogin && (ckLogin->isChecked() || ckPopLogin->isChecked()) ? kFrameHoog : kFrameLaag);
    fraOptions->setGeometry(r.x(), r.y(), r.width(), hoogte.height());
}

void frmSendMail::encodeGekozen(int index)
{
    const bool mime = index == 0;
    encoding_ = mime ? 0 : 1;
    if (!mime)
        for (QCheckBox* c : { ckHtml, ckReceipt, ckLogin })
            c->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*> { cboPriority, ckHtml, ckReceipt, ckLogin })
        w->setEnabled(mime);
}

void frmSendMail::koppelClient()
{
    poSendMail->SendSuccesful = [this] {
        verzonden_ = true;
        ui::MsgBox("Send Successful!", ui::vbOKOnly, {}, this);
        lblProgress->clear();
    };
    poSendMail->SendFailed = [this](const std::string& uitleg) {
        ui::MsgBox("Your attempt to send mail failed for the following reason(s): \r\n" + uitleg,
            ui::vbOKOnly, {}, this);
        lblProgress->clear();
        zandloperUit();
        cmdSend->setEnabled(true);
    };
}

void frmSendMail::ShowStoredSettings()
{
    poSendMail->PersistentSettings(true);
    MailScherm::ShowStoredSettings();
    zetTekst(txtPopServer, poSendMail->POP3Host());
    zetTekst(txtUserName, poSendMail->Username());
    optEncodeType[poSendMail->EncodeType() == 1 ? 1 : 0]->setChecked(true);
    ckLogin->setChecked(poSendMail->UseAuthentication());
}

MailInvoer frmSendMail::Invoer() const
{
    MailInvoer i;
    i.server = tekst(txtServer);
    i.popServer = tekst(txtPopServer);
    i.fromName = tekst(txtFromName);
    i.from = tekst(txtFrom);
    i.toName = tekst(txtToName);
    i.to = tekst(txtTo);
    i.ccName = tekst(txtCcName);
    i.cc = tekst(txtCc);
    i.bcc = tekst(txtBcc);
    i.subject = tekst(txtSubject);
    i.msg = txtMsg->toPlainText().toStdString();
    i.attach = tekst(txtAttach);
    // The print file goes as the form took it.
    if (afdrukKopie_.map) {
        const std::filesystem::path afdruk(context_.afdrukRtf);
        const QString kopie = QString::fromStdString((afdrukKopie_.map->pad() / afdruk.filename()).string());
        QStringList bijlagen = QString::fromStdString(i.attach).split(';');
        for (QString& b : bijlagen)
            if (b.trimmed().toStdString() == context_.afdrukRtf)
                b = kopie;
        i.attach = bijlagen.join(';').toStdString();
    }
    i.userName = tekst(txtUserName);
    i.password = tekst(txtPassword);
    i.html = html_;
    i.receipt = receipt_;
    i.login = login_;
    i.popLogin = popLogin_;
    i.encoding = encoding_;
    i.priority = priority_;
    return i;
}

void frmSendMail::cmdSend_Click()
{
    if (bezig_)
        return;
    // The form sends the print it was opened for or nothing, never the shared print file.
    if (!afdrukKopie_.fout.empty()) {
        Hoofdvenster().Mededeling(afdrukKopie_.fout, Rood, Wit, 0);
        return;
    }
    const MailInvoer invoer = Invoer();
    if (const auto melding = OntbrekendVeld(invoer)) {
        Hoofdvenster().Mededeling(*melding, Groen, Zwart, 0);
        return;
    }
    Hoofdvenster().VerwijderMededeling();
    bezig_ = true;
    {
        const VerzendKnopBezet knop(cmdSend, this);
        lstStatus->clear();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        zandloper_ = true;
        ZetMailEigenschappen(*poSendMail, invoer);
        verzonden_ = false;

        // The address typed for an invoice or a reminder becomes the debtor's, once the
        // client has accepted it; the send goes ahead when it cannot be stored.
        context_.product = Hoofdvenster().HuidigProduct();
        if (!invoer.to.empty() && SchrijftAdresTerug(context_) && !adresVanAndereDebiteur_
            && AdresGoedgekeurd(*poSendMail, invoer.to)
            && !SchrijfDebiteurEmail(context_.debiteurNummer, invoer.to))
            Hoofdvenster().Mededeling(
                "Het e-mailadres kon niet bij de debiteur worden opgeslagen.", Rood, Wit, 0);

        poSendMail->Send();
        zetTekst(txtServer, poSendMail->SMTPHost());
        zandloperUit();
    }
    if (verzonden_) {
        // What went is the form's own now: the next context fills these boxes unasked.
        voorin_.toName = invoer.toName;
        voorin_.to = invoer.to;
        voorin_.cc = invoer.cc;
        voorin_.subject = invoer.subject;
        voorin_.msg = invoer.msg;
        verzondenCcNaam_ = invoer.ccName;
        verzondenBcc_ = invoer.bcc;
        adresVanAndereDebiteur_ = false;
    }
    VerzendingKlaar();
}

void frmSendMail::zandloperUit()
{
    if (zandloper_)
        QApplication::restoreOverrideCursor();
    zandloper_ = false;
}

QStringList frmSendMail::KiesBijlagen()
{
    return QFileDialog::getOpenFileNames(this, "Select File Attachment(s)", {},
        "All Files (*);;HTML Files (*.htm *.html *.shtml);;Images (*.bmp *.jpg *.gif *.pdf)");
}

bool frmSendMail::EigenToets(QObject* doel, QKeyEvent& k)
{
    // The priority list takes the arrow keys only: it cannot be typed in. Tab still
    // moves on to the next control.
    const int toets = vk::keyCode(k);
    if (doel == cboPriority && toets != vk::Up && toets != vk::Down && k.key() != Qt::Key_Tab
        && k.key() != Qt::Key_Backtab) {
        k.accept();
        return true;
    }
    return false;
}

} // namespace tkr::mail
