#pragma once
// The administration chooser: the list of the administrations of the folder, the
// typed name, the buttons of the choice and of the take-over dialogue, and the date
// box of the opening balance. The list is a grid bound to the grid editor, which
// hands the screen the keys of the list.
#include "common/state/Sluiten.h"
#include "platform/ui/BezigVenster.h"
#include "shell/screens/LijstScherm.h"

#include <array>
#include <deque>
#include <filesystem>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tkr::ui {
class MapLijsten;
}

namespace tkr::admin {

class AdministratieKiezer;
class ProgrammaKiezerOmgeving;

class frmAdministratieKiezenNew : public lijsten::LijstScherm, public SluitWeigering {
    Q_OBJECT
public:
    explicit frmAdministratieKiezenNew(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmAdministratieKiezenNew() override;

    QPushButton* Command2 = nullptr; // NetwerkMap
    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    std::array<QLabel*, 2> Label1 {};
    QLabel* Label2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLineEdit* MaskEdBox1 = nullptr;

    AdministratieKiezer& kiezer() { return *kiezer_; }

    // What the grid editor calls on the screen. The button row: Afsluiten, Map,
    // Herstellen/Kiezen, Nieuw.
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_MouseUp(int button, int shift, double x, double y) override;
    void Unload() override;
    // The dialogue's refusal, asked before any screen closes.
    bool WeigertSluiten() override;
    void Laad() override;

protected:
    // Closes the screen unless the dialogue refuses.
    bool sluitScherm() override;
    bool eventFilter(QObject* object, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ZetRasterKlaar();
    void ToonStaat();
    void ZetStapFocus();
    // A key of the list, in its turn after the keys that came before it.
    void Toets(int toets);
    // The key handled; true when the screen closed on it.
    bool VerwerkToets(int toets);
    // A button's press: its step of the dialogue, then the screen as the step left it.
    void DrukKnop(int index);

    std::unique_ptr<ProgrammaKiezerOmgeving> omgeving_;
    std::unique_ptr<AdministratieKiezer> kiezer_;
    bool geladen_ = false;
    ui::MapLijsten* mappen_ = nullptr;
    ui::BezigVenster bezig_;
    int focus_ = 0; // the step's focus last given (AdministratieKiezer::Focus)
    std::deque<int> wachtend_; // the keys of the list to handle, the one in hand first
};

} // namespace tkr::admin
