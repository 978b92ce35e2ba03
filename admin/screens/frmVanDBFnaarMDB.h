#pragma once
// The screen on which the folder of the older DOS program's administrations is chosen
// and converted.
#include <QWidget>

#include <array>
#include <filesystem>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;

namespace tkr::ui {
class MapLijsten;
}

namespace tkr::admin {

class frmVanDBFnaarMDB : public QWidget {
    Q_OBJECT
public:
    explicit frmVanDBFnaarMDB(QWidget* parent = nullptr);
    ~frmVanDBFnaarMDB() override;

    // The folder that will be converted (the folder list's current folder).
    std::filesystem::path Pad() const;
    void ZetPad(const std::filesystem::path& map);

    std::array<QLabel*, 2> Label1 {};
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLineEdit* Text1 = nullptr;
    std::array<QPushButton*, 2> Command1 {};

    void Command1_KeyDown(int index, int toets);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool sluit();
    void zetPlaats(const char* tekst);
    void toonGekozenPad();
    void Converteer();

    ui::MapLijsten* mappen_ = nullptr;
};

} // namespace tkr::admin
