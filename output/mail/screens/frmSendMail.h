#pragma once
// The mail form: one e-mail composed and sent through the program's mail client,
// prefilled for the screen that opened it (an invoice, a reminder, a report, a backup).
#include "output/mail/MailFormulier.h"
#include "output/mail/SettingsStore.h"

#include <QWidget>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace tkr::net {
class QtEventLoop;
}

namespace tkr::mail {

class frmSendMail : public QWidget {
public:
    explicit frmSendMail(QWidget* parent = nullptr);
    ~frmSendMail() override;

    QLineEdit *txtServer = nullptr, *txtPopServer = nullptr, *txtFromName = nullptr, *txtFrom = nullptr;
    QLineEdit *txtToName = nullptr, *txtTo = nullptr, *txtCcName = nullptr, *txtCc = nullptr;
    QLineEdit *txtBcc = nullptr, *txtSubject = nullptr, *txtAttach = nullptr;
    QLineEdit *txtUserName = nullptr, *txtPassword = nullptr;
    QPlainTextEdit* txtMsg = nullptr;
    QListWidget* lstStatus = nullptr;
    QLabel *lblProgress = nullptr, *lblPopServer = nullptr;
    QPushButton *cmdSend = nullptr, *cmdReset = nullptr, *cmdExit = nullptr, *cmdBrowse = nullptr;
    QGroupBox* fraOptions = nullptr;
    std::array<QRadioButton*, 2> optEncodeType {};
    QComboBox* cboPriority = nullptr;
    QCheckBox *ckHtml = nullptr, *ckReceipt = nullptr, *ckLogin = nullptr, *ckPopLogin = nullptr;

    void cmdSend_Click();
    void cmdReset_Click();
    void cmdBrowse_Click();
    // The form's own client.
    clsSendMail& Client() { return *poSendMail; }
    // What the form hands the client at a send.
    MailInvoer Invoer() const;
    bool Verstuurt() const { return bezig_; }

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void bouwOpties();
    void ShowStoredSettings();
    void ClearTextBoxesOnForm();
    void koppelClient();
    void zetFrameHoogte();
    void encodeGekozen(int index);
    void zandloperUit();

    MailContext context_;
    ProgramSettingsStore instellingen_;
    std::unique_ptr<net::QtEventLoop> lus_;
    std::unique_ptr<clsSendMail> poSendMail;
    bool login_ = false, popLogin_ = false, html_ = false, receipt_ = false;
    int encoding_ = 0, priority_ = 3;
    bool bezig_ = false;
    bool zandloper_ = false;
};

// The context the form prefills from, read from the program's shared values.
MailContext HuidigeMailContext();
// The service-planning part of it: the home screen's customer, the firm and the
// appointment being confirmed.
void LeesServiceContext(MailContext& c);

} // namespace tkr::mail
