#pragma once
// The mail form: one e-mail composed and sent through the program's mail client,
// prefilled for the screen that opened it (an invoice, a reminder, a report, a backup).
#include "output/mail/MailFormulier.h"
#include "output/mail/screens/MailSchermDelen.h"
#include "shell/menu/Opening.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTemporaryDir;

namespace tkr::mail {

// Loaded, it takes a new context through its door in place (menu::Geladen::NeemtWaarde):
// the attachment and the boxes the user left as the form filled them in take what the new
// context fills in; what the user typed stays. When the new context brings a text of its
// own for a box the user typed in (the appointment of a service report over a typed
// message), the user is asked first: Ja takes the new context whole, Nee keeps what was
// typed. While it sends, the context waits until the send has ended, and the question comes
// then. What a send delivered is no longer typed: the next context fills those boxes as
// a new form would. The print file it attaches is sent as it was when the form took the
// context, whatever is printed into that file later.
class frmSendMail : public MailScherm,
                    public menu::NeemtOpnieuw<MailContext>,
                    public menu::HeeftOngeslagenInvoer {
public:
    frmSendMail(const menu::Opening& opening, const MailContext& context, QWidget* parent = nullptr);
    ~frmSendMail() override;

    QLineEdit *txtPopServer = nullptr, *txtCcName = nullptr, *txtCc = nullptr, *txtBcc = nullptr;
    QLineEdit *txtUserName = nullptr, *txtPassword = nullptr;
    QLabel* lblPopServer = nullptr;
    QGroupBox* fraOptions = nullptr;
    std::array<QRadioButton*, 2> optEncodeType {};
    QComboBox* cboPriority = nullptr;
    QCheckBox *ckHtml = nullptr, *ckReceipt = nullptr, *ckLogin = nullptr, *ckPopLogin = nullptr;

    void cmdSend_Click() override;
    // A receiver, subject or text typed over what the form filled in or last sent.
    bool NietOpgeslagen() const override;
    // What the form hands the client at a send.
    MailInvoer Invoer() const;
    // The context the form loaded with, or took last.
    const MailContext& Context() const { return context_; }
    void NeemOpnieuw(const menu::Opening& opening, const MailContext& context) override;

protected:
    bool EigenToets(QObject* doel, QKeyEvent& toets) override;
    QStringList KiesBijlagen() override;
    void ShowStoredSettings() override;

private:
    void bouwOpties();
    void koppelClient();
    void zetFrameHoogte();
    void encodeGekozen(int index);
    void zandloperUit();
    // `nieuw` is loaded (LaadMailContext) and `afdruk` holds its copy of the print file.
    void neemContextOver(
        const menu::Opening& opening, MailContext nieuw, std::shared_ptr<QTemporaryDir> afdruk);
    // The receiver or its name differs from what the form filled in: the user typed it.
    bool adresGetypt() const;

    MailContext context_;
    // The print file of the context as it was when the form took it, in a folder of the
    // form's own; none when the context attaches no print file.
    std::shared_ptr<QTemporaryDir> afdrukKopie_;
    // What the form filled in for its context, or sent last, to tell it from what the user
    // typed.
    MailVoorinvulling voorin_;
    // The client reported the send a success.
    bool verzonden_ = false;
    // The receiver was typed for another debtor than the one of the context taken since:
    // the send does not store it with this one.
    bool adresVanAndereDebiteur_ = false;
    bool login_ = false, popLogin_ = false, html_ = false, receipt_ = false;
    int encoding_ = 0, priority_ = 3;
    bool zandloper_ = false;
};

// The context the form loads with: what the opening screen handed it through the form's
// door (`gegeven`), the command of its opening, the program-wide part read from the shared
// values, and what the product adds.
MailContext LaadMailContext(const menu::Opening& opening, MailContext gegeven);

} // namespace tkr::mail
