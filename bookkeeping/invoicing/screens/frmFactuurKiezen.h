#pragma once
// The invoice header: invoice number, debtor, delivery debtor, date and subject, with the
// panel that shows the invoice and both relations. The debtor list answers into it.
#include <QWidget>

#include <array>
#include <memory>

class QLineEdit;

namespace tkr {
class FlexGrid;
}

namespace tkr::facturen {

class FactuurKop;
class KopScherm;
class KopKeuzeDoel;

class frmFactuurKiezen : public QWidget {
    Q_OBJECT
public:
    explicit frmFactuurKiezen(QWidget* parent = nullptr);
    ~frmFactuurKiezen() override;

    FlexGrid* MSHFlexGrid1 = nullptr;
    std::array<QLineEdit*, 5> Text1 {};

    FactuurKop& kop() { return *kop_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    friend class KopScherm;
    friend class KopKeuzeDoel;
    std::unique_ptr<KopScherm> scherm_;
    std::unique_ptr<FactuurKop> kop_;
    std::unique_ptr<KopKeuzeDoel> keuzeDoel_;
    bool geladen_ = false;
};

} // namespace tkr::facturen
