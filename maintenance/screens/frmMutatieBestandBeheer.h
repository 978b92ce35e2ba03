#pragma once
// The booking-file maintenance screen: empty the booking file at the end of a booking
// year, clean it of lines with amount 0, switch the booking periods on or off, and
// reopen the closed periods. The command code it is opened with decides which of the
// four sections can be used. Emptying and cleaning run only after a backup.
#include "records/MutatieBestandBeheer.h"
#include "shell/menu/Opening.h"

#include <QWidget>

#include <array>
#include <filesystem>
#include <string>

class QGroupBox;
class QLabel;
class QPushButton;

namespace tkr::onderhoud {

class frmMutatieBestandBeheer : public QWidget {
public:
    explicit frmMutatieBestandBeheer(const menu::Opening& opening, QWidget* parent = nullptr);

    std::array<QGroupBox*, 4> Frame {}; // Frame1..Frame4
    std::array<QLabel*, 4> Label {}; // Label1..Label4
    std::array<QPushButton*, 9> Command1 {};

    void Command1_KeyDown(int index, int toets);
    // The archive of the backup that the last empty press made (empty: none armed).
    const std::filesystem::path& gereedstaandeBackup() const { return backup_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Leegmaken(int index);
    void Saneren();
    void ToonAantalRegels();

    std::string backupNaam_;
    std::filesystem::path backup_;
    int gewapend_ = -1; // the empty button whose second press empties
};

} // namespace tkr::onderhoud
