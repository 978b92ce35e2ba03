#pragma once
// The backup and restore screen: in backup mode (menuknop::BackupDatabase) it
// lists the open administration and backs it up into a dated archive; in restore
// mode (menuknop::RestoreDatabase) it lists the archives of the administration and puts the
// chosen one back. "&Mailen" hands the archive to the mail screen. The list is a grid
// bound to the grid editor, which hands the screen the keys of the list.
#include "maintenance/backup/BackupActie.h"
#include "shell/screens/LijstScherm.h"

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;

namespace tkr::ui {
class MapLijsten;
}

namespace tkr::onderhoud {

class frmBackupenRestoreNew : public lijsten::LijstScherm {
public:
    explicit frmBackupenRestoreNew(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmBackupenRestoreNew() override;

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* Label2 = nullptr;

    backup::BackupEnRestoreActie& actie() { return actie_; }
    // The folder list's path.
    const std::string& MapPad() const { return mapPad_; }
    // The listed rows (each with its archive in restore mode), by grid row from 1.
    const std::vector<backup::LijstRegel>& regels() const { return regels_; }

    // Lists the grid anew.
    void VulBackupRaster();

    // What the grid editor calls on the screen. The buttons: Afsluiten, Backup DB /
    // Restore DB, Mailen.
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    std::string HelpSleutel() const override;
    void Laad() override;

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

    ui::MapLijsten* mappen_ = nullptr;
    backup::BackupEnRestoreActie actie_;
    std::string mapPad_;
    std::vector<backup::LijstRegel> regels_;
};

} // namespace tkr::onderhoud
