#pragma once
// The invoice header: invoice number, debtor, delivery debtor, date and subject, with the
// panel that shows the invoice and both relations. The debtor list answers into it.
#include "records/MutatieBoeken.h"
#include "shell/screens/LijstScherm.h"

#include <array>
#include <cstdint>
#include <memory>

class QLineEdit;

namespace tkr::facturen {

class FactuurKop;
class KopScherm;
class KopKeuzeDoel;

// Opened on the invoice journal the journal list chose (schermnaam::FactuurKiezenOp): the
// header makes its invoices in it.
class frmFactuurKiezen : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmFactuurKiezen(
        const menu::Opening& opening, const Boekingsdagboek& dagboek = {}, QWidget* parent = nullptr);
    ~frmFactuurKiezen() override;
    void Laad() override;

    std::array<QLineEdit*, 5> Text1 {};

    FactuurKop& kop() { return *kop_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    friend class KopScherm;
    friend class KopKeuzeDoel;
    std::unique_ptr<KopScherm> scherm_;
    std::unique_ptr<FactuurKop> kop_;
    // What the debtor list this header opens answers; the list holds it only weakly.
    std::shared_ptr<KopKeuzeDoel> keuzeDoel_;
    // The debtor the header asked the debtor list for, where the list starts when the
    // invoice is there already.
    int64_t gevraagdeDebiteur_ = 0;
};

} // namespace tkr::facturen
