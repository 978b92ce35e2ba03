#pragma once
// The print screen of the invoice just entered: its addressee, date, number, subject,
// goods per VAT group, VAT and total, and the buttons that show the packing slip or the
// invoice in the print preview, or close. Esc on an invoice of amount 0 offers to delete it.
#include <QWidget>

#include <array>

class QPushButton;

namespace tkr {
class FlexGrid;
}

namespace tkr::facturen {

class frmFactuurAfdrukken : public QWidget {
    Q_OBJECT
public:
    explicit frmFactuurAfdrukken(QWidget* parent = nullptr);

    FlexGrid* MSHFlexGrid1 = nullptr;
    std::array<QPushButton*, 3> Command1 {};

    void Command1_KeyDown(int index, int toets);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void VulFactuurGegevensRaster();
    void Druk(bool pakbon);
    void Sluit(bool vraagVerwijderen);
    bool geladen_ = false;
};

} // namespace tkr::facturen
