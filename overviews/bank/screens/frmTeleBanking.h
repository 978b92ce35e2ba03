#pragma once
// The bank statement import screen: the journal's bank and format, the statement folder
// and file, the from-date, "Importeren" and "Verwijder".
#include <QWidget>

#include <array>
#include <filesystem>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tkr {
class FlexGrid;
}

namespace tkr::ui {
class MapLijsten;
class MaskEdit;
} // namespace tkr::ui

namespace tkr::bankimport {

class frmTeleBanking : public QWidget {
    Q_OBJECT
public:
    explicit frmTeleBanking(QWidget* parent = nullptr);
    ~frmTeleBanking() override;

    FlexGrid* MSHFlexGrid1 = nullptr;
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QLineEdit* Text1 = nullptr;
    ui::MaskEdit* MaskEdBox1 = nullptr;
    std::array<QLabel*, 2> Label2 {};
    std::array<QPushButton*, 2> Command1 {};

    // The folder shown (the statement folder).
    std::filesystem::path Map() const;
    void ZetMap(const std::filesystem::path& map);

    void Command1_KeyDown(int index, int toets);
    void Importeer();
    void Verwijder();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Laad();
    void VulBestanden();
    std::string GekozenBestand() const;
    void KiesBestand();
    void sluit();
    std::string Bank() const;
    std::string Formaat() const;

    ui::MapLijsten* mappen_ = nullptr;
    bool geladen_ = false;
    bool vervangBijEersteToets_ = false;
};

} // namespace tkr::bankimport
