#pragma once
// The route lists: one mechanic's customers of one day in a grid with their totals, an
// empty ride box printed with the list, and the buttons that print the list, save its
// picture for the mail book, delete it, close the screen and page through the lists.
// A left click moves a customer to the end of the route, a right click takes one out.
#include "shell/screens/LijstScherm.h"

#include <memory>
#include <string>

namespace tkr::service {

class RouteLijsten;
class RouteSchermOmgeving;

class frmRoutelijstNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmRoutelijstNew(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmRoutelijstNew() override;

    FlexGrid* MSHFlexGrid3() override { return ritten_; }
    RouteLijsten& Logica() { return *logica_; }

    void Laad() override;
    void Command1_Click(int index) override { Command1_KeyDown(index, 13); }
    void MSHFlexGrid1_MouseUp(int button, int shift, double x, double y) override;
    bool VoorToets(int toets) override;
    void Form_KeyPress(int& teken) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class RouteSchermOmgeving;
    // The mouse on row `rij`: the editor's text goes back into its cell first.
    void Muis(int knop, int rij);

    FlexGrid* ritten_ = nullptr;
    // The grid without the base's kept row: a route list removes its last customer.
    std::unique_ptr<lijsten::FlexRaster> raster_;
    std::unique_ptr<RouteSchermOmgeving> omgeving_;
    std::unique_ptr<RouteLijsten> logica_;
    bool gesloten_ = false;
};

// Registers the route-list screen with the menu table.
void RegistreerRouteSchermen();

} // namespace tkr::service
