#pragma once
// The customer overview of service planning: every customer in a grid driven by the grid
// editor, six search boxes under the columns (F3), and the chosen customer handed to the
// service home screen: a click shows it and keeps the list open, Enter shows it and
// closes the list.
#include "grid/GridHost.h"

#include <QWidget>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QPushButton;

namespace tkr {
class clsFlexgridTest;
class FlexGrid;
} // namespace tkr

namespace tkr::service {

class frmKlantenNew : public QWidget, public GridHost {
public:
    explicit frmKlantenNew(QWidget* parent = nullptr);
    ~frmKlantenNew() override;

    FlexGrid* MSHFlexGrid1 = nullptr;
    std::array<QLineEdit*, 6> Text1Vak {};
    std::unique_ptr<clsFlexgridTest> clsmshflexgrid;

    void Command1_KeyDown(int index, int toets);

    QWidget* Scherm() override { return this; }
    // A customer number takes a point; a click on the edit box goes to the screen.
    SchermRegels Regels() override
    {
        return { .klantNummerPunt = true, .muisNaarScherm = SchermRegels::MuisNaarScherm::MetRegels };
    }
    std::vector<QPushButton*> Command1() override { return { knoppen_.begin(), knoppen_.end() }; }
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_MouseUp(int button, int shift, double x, double y) override;
    void Command1_Click(int index) override { Command1_KeyDown(index, 13); }
    void Unload() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void InitialiseerRaster();
    // The number in column 0 of the grid's current row.
    std::string HuidigNummer() const;
    void ToonZoekVakken();
    void Zoek();
    bool ZoekVakToets(int index, QEvent* event);

    std::array<QPushButton*, 5> knoppen_ {};
    bool geladen_ = false;
    bool gesloten_ = false;
};

// Registers the customer screens with the menu table.
void RegistreerKlantenSchermen();

} // namespace tkr::service
