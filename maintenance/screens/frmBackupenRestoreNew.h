#pragma once
// The backup and restore screen: in backup mode (command code "menuknop1241") it
// lists the open administration and backs it up into a dated archive; in restore
// mode ("menuknop1242") it lists the archives of the administration and puts the
// chosen one back. "&Mailen" hands the archive to the mail screen. The list is a grid
// bound to the grid editor, which hands the screen the keys of the list.
#include "grid/GridHost.h"
#include "maintenance/backup/BackupActie.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tkr {
class FlexGrid;
class clsFlexgridTest;
namespace ui {
class MapLijsten;
}
} // namespace tkr

namespace tkr::onderhoud {

class frmBackupenRestoreNew : public QWidget, public GridHost {
public:
    explicit frmBackupenRestoreNew(QWidget* parent = nullptr);
    ~frmBackupenRestoreNew() override;

    FlexGrid* MSHFlexGrid1 = nullptr;
    std::unique_ptr<clsFlexgridTest> clsmshflexgrid;
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* Label2 = nullptr;

    backup::BackupEnRestoreActie& actie() { return actie_; }
    // The folder list's path.
    const std::string& MapPad() const { return mapPad_; }
    // The listed rows (each with its archive in restore mode), by grid row from 1.
    const std::vector<backup::LijstRegel>& regels() const { return regels_; }

    void Command1_KeyDown(int index, int toets);
    // Lists the grid anew.
    void VulBackupRaster();

    // What the grid editor calls on the screen.
    QWidget* Scherm() override { return this; }
    // The buttons: Afsluiten, Backup DB / Restore DB, Mailen.
    std::vector<QPushButton*> Command1() override { return { knoppen_.begin(), knoppen_.end() }; }
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void Unload() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MaakRaster();
    void ZetMapPad(const std::string& pad);
    void Actie();
    void Mailen();
    void Help();
    void MapGeopend(const std::filesystem::path& map);
    const backup::LijstRegel* GekozenRegel() const;
    std::string NaamCel() const;

    std::array<QPushButton*, 3> knoppen_ {};
    ui::MapLijsten* mappen_ = nullptr;
    backup::BackupEnRestoreActie actie_;
    std::string mapPad_;
    std::vector<backup::LijstRegel> regels_;
};

} // namespace tkr::onderhoud
