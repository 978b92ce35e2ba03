#pragma once
// The invoice lines screen: the article and free-text lines of the invoice in hand in a
// grid bound to the grid editor, which hands its keys to the line editor; the revenue
// accounts of a free-text line over the grid; the totals under it; the close button.
#include "bookkeeping/invoicing/FactuurContext.h"
#include "grid/GridHost.h"
#include "shell/menu/Opening.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>

namespace tkr {
class GridEditor;
class FlexGrid;
} // namespace tkr

namespace tkr::lijsten {
class FlexRaster;
} // namespace tkr::lijsten

namespace tkr::facturen {

class FactuurRegelEditor;
class RegelSchermOmgeving;
class RegelArtikelDoel;

// It opens on the invoice its opener hands through its door, schermnaam::FactuurenArtikelenVoor.
class frmFactuurenArtikelenNew : public QWidget, public GridHost {
    Q_OBJECT
public:
    frmFactuurenArtikelenNew(const menu::Opening& opening, FactuurContext factuur, QWidget* parent = nullptr);
    ~frmFactuurenArtikelenNew() override;

    FlexGrid* MSHFlexGrid1 = nullptr;
    FlexGrid* MSHFlexGrid3Rooster = nullptr; // the revenue accounts
    FlexGrid* MSHFlexGrid4 = nullptr; // the totals
    std::unique_ptr<GridEditor> clsmshflexgrid;

    FactuurRegelEditor& editor() { return *editor_; }

    QWidget* Scherm() override { return this; }
    // Invoice lines: numbered lines; the page and arrow keys go to the screen first.
    SchermRegels Regels() override
    {
        return { .kopieBewaard = 2,
            .getallen = SchermRegels::Getallen::Factuurregel,
            .regelInvoer = true,
            .invoegenVerwijderenBlijven = true,
            .geenRijWisselInKolom1 = true,
            .cijfersNaarScherm = true,
            .pagina = Doorsturen::Door,
            .omhoog = Doorsturen::Door,
            .omlaag = Doorsturen::DoorEnStop,
            .laatsteRegelNietAfbreken = true,
            .kopKlikGeeftFocus = true,
            .legeCelMagVerder = true,
            .zijSprongVanScherm = true,
            .werk = werk_ };
    }
    std::vector<QPushButton*> Command1() override { return { knoppen_.begin(), knoppen_.end() }; }
    FlexGrid* MSHFlexGrid3() override { return MSHFlexGrid3Rooster; }
    int cpZijSprong() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    void Command1_Click(int index) override;
    void Unload() override;

    // The lines take the focus once the key in hand is done with.
    void GeefRasterFocus();
    // The lines take the focus now (the article picker hands them back).
    void NeemFocus();
    // The lines and their edit box take keys (off while the article picker stands).
    void ZetRegelsAan(bool aan);
    bool WachtOpKiezer() const;
    // The article picker over the lines; the grid waits until it answers or closes.
    void ToonArtikelKiezer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    // The command the screen was opened with, and the one the mutation overview that
    // opened it takes back when it closes.
    std::string opdracht_;
    std::string terugOpdracht_;
    // The work of the command the screen was opened with.
    SchermRegels::Werk werk_;
    // The invoice it was opened on, taken by the load.
    std::optional<FactuurContext> gegeven_;
    void Command1_KeyDown(int index, int toets);
    void toonKiezer();
    void MSHFlexGrid3_KeyDown(int& toets);

    std::array<QPushButton*, 3> knoppen_ {};
    std::unique_ptr<lijsten::FlexRaster> raster_;
    std::unique_ptr<RegelSchermOmgeving> omgeving_;
    std::unique_ptr<FactuurRegelEditor> editor_;
    // The line the article picker this screen opens answers; the picker holds it only
    // weakly.
    std::shared_ptr<RegelArtikelDoel> artikelDoel_;
    bool geladen_ = false;
    bool gesloten_ = false;
};

} // namespace tkr::facturen
