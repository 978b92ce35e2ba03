#pragma once
// The machine card: one machine of the current customer in twenty rows, entered,
// changed or deleted after a second press of its store button. The home screen opens
// it from its machine buttons with BewerkModus set.
#include <QWidget>

#include <array>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tkr::ui {
class MaskEdit;
} // namespace tkr::ui

namespace tkr::service {

class frmMachineIVW : public QWidget {
public:
    explicit frmMachineIVW(QWidget* parent = nullptr);

    std::array<QLabel*, 20> Label1 {};
    std::array<QLineEdit*, 20> Text1 {};
    ui::MaskEdit* MaskEdBox1 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QPushButton*, 2> Command1 {};

    // The row whose text box had the focus last.
    int HuidigeRij = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Text1MaxLength();
    void VulMachineSoorten();
    void Text1_GotFocus(int rij);
    bool Text1_KeyDown(int rij, int toets);
    void Text1_KeyUp(int rij, int toets);
    bool MaskEdBox1_KeyDown(int toets);
    void MaskEdBox1_KeyUp(int toets);
    bool Combo1_KeyDown(int toets);
    // Row 2 clicked (or reached by the keys): the list of machine types over it.
    void OpenTypeKeuze(bool leeg);
    void NeemType(const std::string& type);
    void Command1_KeyDown(int index, int toets);
    void VoerUit();
    void FocusRij(int rij);
    void Help();
    void Sluit();

    bool geladen_ = false;
    bool gesloten_ = false;
};

// Registers the machine card and the machine check lists with the menu table.
void RegistreerMachineSchermen();

} // namespace tkr::service
