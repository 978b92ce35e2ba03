#pragma once
// The administration chooser: the list of the administrations of the folder, the
// typed name, the buttons of the choice and of the take-over dialogue, and the date
// box of the opening balance.
#include <QWidget>

#include <array>
#include <filesystem>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace tkr::admin {

class AdministratieKiezer;
class ProgrammaKiezerOmgeving;

class frmAdministratieKiezenNew : public QWidget {
    Q_OBJECT
public:
    explicit frmAdministratieKiezenNew(QWidget* parent = nullptr);
    ~frmAdministratieKiezenNew() override;

    QTableWidget* MSHFlexGrid1 = nullptr;
    std::array<QPushButton*, 4> Command1 {}; // Afsluiten, Map, Herstellen/Kiezen, Nieuw
    QPushButton* Command2 = nullptr; // NetwerkMap
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    std::array<QLabel*, 2> Label1 {};
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* MaskEdBox1 = nullptr;

    AdministratieKiezer& kiezer() { return *kiezer_; }
    void Command1_KeyDown(int index, int toets);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ToonStaat();
    // The folder list shows the folders of `map`; Enter on one makes it the administrations folder.
    void VulMappen(const std::filesystem::path& map);
    void Dir1_KeyDown(int toets);
    void Toets(int toets);

    std::unique_ptr<ProgrammaKiezerOmgeving> omgeving_;
    std::unique_ptr<AdministratieKiezer> kiezer_;
    bool geladen_ = false;
    std::filesystem::path bladerMap_;
    int laatsteMapToets_ = 0; // LaatsteMapToets
};

} // namespace tkr::admin
