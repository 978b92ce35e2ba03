#pragma once
// The mail form: one e-mail composed and sent through the program's mail client,
// prefilled for the screen that opened it (an invoice, a reminder, a report, a backup).
#include "output/mail/AfdrukKopieMap.h"
#include "output/mail/MailFormulier.h"
#include "output/mail/screens/MailSchermDelen.h"
#include "shell/menu/Opening.h"

#include <array>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tkr::mail {

// Loaded, it takes a new context through its door in place (menu::Geladen::NeemtWaarde):
// the attachment and the boxes the user left as the form filled them in take what the new
// context fills in; what the user typed stays. When the new context brings a text of its
// own for a box the user typed in (the appointment of a service report over a typed
// message), the user is asked first: Ja takes the new context whole, Nee keeps what was
// typed. While it sends, the context waits until the send has ended, and the question comes
// then. What a send delivered is no longer typed: the next context fills the form as a new
// form would, its status list empty. The print file it attaches is sent as it was when the
// form took the context, whatever is printed into that file later; when the form could not
// keep a copy of it then, the banner says so and Verstuur sends nothing.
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
    // The print file a context attaches, copied as it is now into a folder of the form's own.
    struct AfdrukKopie {
        // None when the context attaches no print file or it could not be copied.
        std::shared_ptr<AfdrukKopieMap> map;
        // Why the print file the context attaches could not be copied; empty when it was or
        // when the context attaches none.
        std::string fout;
    };
    static AfdrukKopie KopieVanAfdruk(const MailContext& c);
    // `nieuw` is loaded (LaadMailContext) and `afdruk` holds its copy of the print file.
    void neemContextOver(const menu::Opening& opening, MailContext nieuw, AfdrukKopie afdruk);
    // The banner says the form has no copy of its print file, once the form is in front.
    void meldGeenAfdruk();
    // The receiver or its name differs from what the form filled in: the user typed it.
    bool adresGetypt() const;

    MailContext context_;
    // The print file of the context as it was when the form took it.
    AfdrukKopie afdrukKopie_;
    // What the form filled in for its context, or sent last, to tell it from what the user
    // typed.
    MailVoorinvulling voorin_;
    // The client reported the send a success, and no context was taken since.
    bool verzonden_ = false;
    // The copy boxes as that send went.
    std::string verzondenCcNaam_, verzondenBcc_;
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
