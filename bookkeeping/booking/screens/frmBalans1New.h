#pragma once
// The booking screen: the lines of one journal in a grid bound to the grid editor,
// which hands every key to the line editor; the screen sees every key first; the list
// views under the grid, the go-to-line and search box, the labels with the line number
// and the journal balance, and the close button. Pickers shown from here are placed over
// the screen and answer into the grid.
#include "bookkeeping/booking/editor/RegelOverdracht.h"
#include "common/state/Sluiten.h"
#include "grid/GridHost.h"
#include "shell/menu/OpenDagboek.h"
#include "shell/menu/Opening.h"

#include <QWidget>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tkr {
class GridEditor;
class FlexGrid;
} // namespace tkr

namespace tkr::lijsten {
class FlexRaster;
class LijstScherm;
} // namespace tkr::lijsten

namespace tkr::boeking {

class BoekingsEditor;
enum class Kiezer;
class SchermOmgeving;
class SchermKeuzeDoel;

class frmBalans1New : public QWidget, public GridHost, public menu::BoektOpDagboek, public SluitWeigering {
    Q_OBJECT
public:
    // Opened on a journal (schermnaam::Balans1OpRegel), it books on it until it closes;
    // opened by the mutation overview, it starts on the overview's line.
    frmBalans1New(const menu::Opening& opening, const OverzichtOpening& overzicht, QWidget* parent = nullptr);
    ~frmBalans1New() override;

    FlexGrid* MSHFlexGrid1 = nullptr;
    std::unique_ptr<GridEditor> clsmshflexgrid;
    // ListView2 open items, 3 account bookings, 4 relation, 5 chosen item, 6 balance.
    std::array<QTreeWidget*, 7> ListView {};
    std::array<QLabel*, 4> Label1 {};
    QLabel* Label3Label = nullptr;
    QLineEdit* Text3Vak = nullptr;

    BoekingsEditor& editor() { return *editor_; }

    QWidget* Scherm() override { return this; }
    // Booking entry: numbered lines whose amounts follow the booking rules; the page and
    // arrow keys and F9 go to the screen first.
    SchermRegels Regels() override
    {
        return { .kopieBewaard = 2,
            .getallen = SchermRegels::Getallen::Boekingsregel,
            .bedragTekenVoorstellen = true,
            .sleutelTekstVerbergenNaToets = true,
            .f3AlleenInSleutelKolom = true,
            .typenZoektNiet = true,
            .regelInvoer = true,
            .pagina = Doorsturen::DoorEnStop,
            .omhoog = Doorsturen::DoorEnStop,
            .omlaag = Doorsturen::DoorEnStop,
            .f9Door = true,
            .laatsteRegelNietAfbreken = true,
            .kopKlikGeeftFocus = true,
            .legeCelMagVerder = true,
            .zijSprongVanScherm = true,
            .werk = werk_ };
    }
    std::string Tag() override { return "F3 Is actief"; }
    std::vector<QPushButton*> Command1() override { return { knoppen_.begin(), knoppen_.end() }; }
    QLineEdit* Text3() override { return Text3Vak; }
    QLabel* Label3() override { return Label3Label; }
    int cpZijSprong() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_Click();
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    void Command1_Click(int index) override;
    void Unload() override;
    std::optional<std::string> RekeningSoort(long long reken) override;
    std::string BoekRelatieSoort() override;
    std::string BoekDagboekSoort() override;

    const Boekingsdagboek& Dagboek() const override;
    Money Dagboekverschil() const override;
    // While the journal is out of balance the screen refuses its close, whoever closes it.
    bool WeigertSluiten() override;

    // The grid's booking layout, or its search layout.
    void MaakGridOp(bool zoeken);
    void Text3_KeyDown(int toets);
    void GeefRasterFocus();
    // Places a picker list over the screen, once the events in hand have run.
    void PlaatsKeuzeLijst(Kiezer kiezer, QWidget* lijst);
    void PasLijstHoogteAan(int lijst);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class SchermOmgeving; // opens the pickers, handing them what they answer
    // The work of the command the screen was opened with.
    SchermRegels::Werk werk_;
    void Command1_KeyDown(int index, int toets);
    void Text3_GotFocus();
    void Text3_KeyPress(int teken);
    void bindGrid();
    void terugNaOntladen();

    std::array<QPushButton*, 3> knoppen_ {};
    std::unique_ptr<lijsten::FlexRaster> raster_;
    std::unique_ptr<SchermOmgeving> omgeving_;
    std::unique_ptr<BoekingsEditor> editor_;
    // What the pickers this screen opens answer; a picker holds it only weakly.
    std::shared_ptr<SchermKeuzeDoel> keuzeDoel_;
    bool geladen_ = false;
    std::optional<OverzichtOpening> opening_; // the overview's line, taken by the load
    bool vanuitOverzicht_ = false; // opened on a line of the mutation overview, which it shows again
    bool mag_sluiten_ = false;
};

// Makes the booking screen known to the main window under its form name, which the
// journal list and the mutation overview open.
void RegistreerBoekingSchermen();

} // namespace tkr::boeking
