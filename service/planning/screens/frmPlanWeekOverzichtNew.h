#pragma once
// The planning overview: the customers by the state of their plan weeks, one row per plan
// week, under three selections ("Afgehandeld", "In behandeling 2", "In behandeling 1");
// a chosen row shows its customer on the home screen while the overview stays open.
// "Selectie" opens the planning period; F3 shows the postcode and place filters of the
// waiting list.
#include "service/home/screens/TerugNaarThuis.h"
#include "shell/screens/LijstScherm.h"

#include <array>

class QLineEdit;

namespace tkr::service {

class frmPlanWeekOverzichtNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    frmPlanWeekOverzichtNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent = nullptr);

    std::array<QLineEdit*, 6> Text1 {};
    QLineEdit* Text3 = nullptr;

    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_MouseUp(int button, int shift, double x, double y) override;
    void MSHFlexGrid1_GotFocus() override { }
    bool VoorToets(int toets) override;

protected:
    bool KiesKnopMetSneltoets(int letter) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void KnopActie(int index);
    void Selectie(int selectie);
    void HerstelRasterPositie();
    void KiesKlant();
    void ToonFilters();
    bool FilterToets(int index, QEvent* event);
    std::string HuidigNummer() const;
    // -1 while "In behandeling 1" is shown.
    int WachtLijstGetoond = -1;
    std::array<int, 3> AantalGevonden {};
    bool gesloten_ = false;
    // The home screen under the overview.
    NaarThuis thuis_;
};

} // namespace tkr::service
