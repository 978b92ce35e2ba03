#pragma once
// The bulk-mail screen: one message sent a number of times through the program's mail
// client, to the recipients of its recipient box (the overview list of service
// planning writes its marked customers' addresses there).
#include "output/mail/BulkMail.h"
#include "output/mail/SettingsStore.h"

#include <QWidget>
#include <array>
#include <memory>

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

class frmBulkMail : public QWidget {
public:
    explicit frmBulkMail(QWidget* parent = nullptr);
    ~frmBulkMail() override;

    QLineEdit *txtServer = nullptr, *txtFromName = nullptr, *txtFrom = nullptr, *txtToName = nullptr;
    QLineEdit *txtTo = nullptr, *txtSubject = nullptr, *txtAttach = nullptr, *txtQty = nullptr;
    QPlainTextEdit* txtMsg = nullptr;
    QListWidget* lstStatus = nullptr;
    QLabel *lblProgress = nullptr, *lblTime = nullptr;
    QPushButton *cmdSend = nullptr, *cmdReset = nullptr, *cmdExit = nullptr, *cmdBrowse = nullptr;
    QGroupBox* fraOptions = nullptr;
    std::array<QRadioButton*, 2> optSend {};

    void cmdSend_Click();
    void cmdReset_Click();
    void cmdBrowse_Click();
    // The screen's own client.
    clsSendMail& Client() { return *poSendMail; }
    bool Verstuurt() const { return bezig_; }

protected:
    bool eventFilter(QObject* doel, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void bouwOpties();
    void koppelClient();
    void ShowStoredSettings();
    void ClearTextBoxesOnForm();
    BulkInvoer Invoer() const;

    ProgramSettingsStore instellingen_;
    std::unique_ptr<net::QtEventLoop> lus_;
    std::unique_ptr<clsSendMail> poSendMail;
    std::unique_ptr<BulkVerzending> verzending_;
    bool bezig_ = false;
};

} // namespace tkr::mail
