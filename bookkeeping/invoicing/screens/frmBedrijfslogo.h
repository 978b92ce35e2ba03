#pragma once
// The logo switches: on which kinds of printout the company logo is printed. Every
// change is stored at once.
#include "shell/screens/LijstScherm.h"

namespace tkr::facturen {

// The state of a switch as its cell holds it, stored and read so: on, off.
inline constexpr const char* kLogoAan = "\xC3\xBE"; // "þ"
inline constexpr const char* kLogoUit = "q";

class frmBedrijfslogo : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmBedrijfslogo(const menu::Opening& opening, QWidget* parent = nullptr);
    void Laad() override;

    // A key on the grid: Enter flips the current row; every key stores the switches.
    void MSHFlexGrid1_KeyDown(int toets);
    void MSHFlexGrid1_Click();

private:
    void Wissel();
    void Bewaar();
};

} // namespace tkr::facturen
