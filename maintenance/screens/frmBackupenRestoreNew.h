#pragma once
// The backup and restore screen: in backup mode (command code "menuknop1241") it
// lists the open administration and backs it up into a dated archive; in restore
// mode ("menuknop1242") it lists the archives of the administration and puts the
// chosen one back. "&Mailen" hands the archive to the mail screen.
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
}

namespace tkr::onderhoud {

class frmBackupenRestoreNew : public QWidget {
public:
    explicit frmBackupenRestoreNew(QWidget* parent = nullptr);
    ~frmBackupenRestoreNew() override;

    FlexGrid* MSHFlexGrid1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    std::array<QPushButton*, 3> Command1 {}; // Afsluiten, Backup/Restore DB, Mailen
    QLabel* Label2 = nullptr;

    backup::BackupEnRestoreActie& actie() { return actie_; }
    // The folder list's path.
    const std::string& MapPad() const { return mapPad_; }
    void ZetMapPad(const std::string& pad);
    // The archive of each listed row (restore mode), by grid row.
    const std::vector<backup::LijstRegel>& regels() const { return regels_; }

    void Command1_KeyDown(int index, int toets);
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift);
    // Lists the grid anew (`VulBackupRaster`).
    void VulBackupRaster();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void MaakRaster();
    void Actie();
    void Mailen();
    void Help();
    void Dir1_KeyDown(int toets);
    const backup::LijstRegel* GekozenRegel() const;
    std::string NaamCel() const;

    backup::BackupEnRestoreActie actie_;
    std::string mapPad_;
    std::vector<backup::LijstRegel> regels_;
};

} // namespace tkr::onderhoud
