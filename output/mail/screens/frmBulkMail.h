#pragma once
// The bulk-mail screen: one message sent a number of times through the program's mail
// client, to the recipients of its recipient box (the overview list of service
// planning writes its marked customers' addresses there).
#include "schermnamen/Uitvoer.h"
#include "output/mail/BulkMail.h"
#include "output/mail/screens/MailSchermDelen.h"

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tkr::mail {

// Loaded, it takes new addresses through its door in place (menu::Geladen::NeemtWaarde):
// they replace the recipients, the subject, text and the rest stay. While it sends, they wait
// until the send has ended. A subject or text typed since it was loaded, reset or sent is
// not dropped unasked (menu::HeeftOngeslagenInvoer).
class frmBulkMail : public MailScherm,
                    public menu::NeemtOpnieuw<schermnaam::BulkMailAan>,
                    public menu::HeeftOngeslagenInvoer {
public:
    frmBulkMail(const menu::Opening& opening, const schermnaam::BulkMailAan& aan, QWidget* parent = nullptr);
    ~frmBulkMail() override;

    QLineEdit* txtQty = nullptr;
    QLabel* lblTime = nullptr;
    QGroupBox* fraOptions = nullptr;
    std::array<QRadioButton*, 2> optSend {};

    void cmdSend_Click() override;
    void NeemOpnieuw(const menu::Opening& opening, const schermnaam::BulkMailAan& aan) override;
    // A subject or text other than the one it loaded, was reset or sent with.
    bool NietOpgeslagen() const override;

protected:
    bool EigenToets(QObject* doel, QKeyEvent& toets) override;
    QStringList KiesBijlagen() override;
    void LeegExtra() override;

private:
    void bouwOpties();
    void koppelClient();
    BulkInvoer Invoer() const;

    std::unique_ptr<BulkVerzending> verzending_;
    // The subject and text it holds as its own: empty when loaded or reset, what it sent
    // after a run without failures.
    std::string onderwerp_, bericht_;
};

} // namespace tkr::mail
