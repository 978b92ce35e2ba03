#pragma once
// The overview lists of service planning: one read-only list per menu entry of
// "Overzichten" (the entry names its kind). A picked row shows its customer on the home
// screen while the list stays open; a double-click also closes it. The buttons write the
// list for the word processor ("&Word") and the spreadsheet ("Excel"), and put the
// addresses of the marked customers into the bulk-mail screen ("&Email").
#include "platform/ui/VirtualKeys.h"
#include "service/overviews/ServiceOverzichten.h"
#include "service/home/screens/TerugNaarThuis.h"
#include "shell/screens/LijstScherm.h"

#include <QPointer>
#include <array>

class QLineEdit;
class QProgressBar;

namespace tkr::service {

class frmOverZichtenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    // Of the kind the menu entry that opens it names.
    frmOverZichtenNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent = nullptr);

    // The number of listed rows, and the totals of "Mach." and "S.B." ("PostCode").
    std::array<QLineEdit*, 3> Text3 {};
    OverzichtKind Kind() const { return kind_; }

    void Laad() override;
    void MSHFlexGrid1_MouseUp(int button, int shift, double x, double y) override;
    void MSHFlexGrid1_GotFocus() override { }
    void Command1_Click(int index) override { Command1_KeyDown(index, vk::Enter); }
    bool VoorToets(int toets) override;
    // No typed character reaches a control of the screen.
    void Form_KeyPress(int& teken) override { teken = 0; }
    std::string HelpSleutel() const override { return OverzichtNaam(kind_); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void VulRaster();
    void DubbelKlik();
    OverzichtRaster Raster() const;
    QProgressBar* StartVoortgang();
    void WordUitvoer();
    void ExcelUitvoer();
    void EmailAdressen();
    // In front again with the focus in the grid, after a screen it opened has gone.
    void KomTerug();
    void Afsluiten();
    // The home screen told that the list closed, to take the focus: not while the bulk mail
    // the list opened is open, which stays in front as a mail form stays over the mail book.
    void MeldGesloten(const NaarThuis& thuis, ThuisTerug wat) const;

    OverzichtKind kind_;
    OverzichtRijen rijen_;
    bool gesloten_ = false;
    // The home screen under the overview.
    NaarThuis thuis_;
    QPointer<QWidget> bulk_;
};

// Registers the overview screen with the menu table.
void RegistreerServiceOverzichten();

} // namespace tkr::service
