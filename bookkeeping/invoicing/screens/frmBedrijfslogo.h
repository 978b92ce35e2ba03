#pragma once
// The logo switches: on which kinds of printout the company logo is printed. Every
// change is stored at once.
#include <QWidget>

class QPushButton;

namespace tkr {
class FlexGrid;
}

namespace tkr::facturen {

class frmBedrijfslogo : public QWidget {
    Q_OBJECT
public:
    explicit frmBedrijfslogo(QWidget* parent = nullptr);
    FlexGrid* MSHFlexGrid1 = nullptr;
    QPushButton* Command1 = nullptr;

    // A key on the grid: Enter flips the current row; every key stores the switches.
    void MSHFlexGrid1_KeyDown(int toets);
    void MSHFlexGrid1_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Wissel();
    void Bewaar();
    bool geladen_ = false;
};

} // namespace tkr::facturen
