#pragma once
// The agenda entry: one new message about the customer on the home screen. The entry
// date and the customer come in by themselves; the user types the limit date, chooses an
// office staff member and types the message, and stores it with two presses of
// "InVoeren", after which the agenda overview opens.
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tkr::ui {
class MaskEdit;
}

namespace tkr::service {

class frmAgendaInvoer : public QWidget {
    Q_OBJECT
public:
    explicit frmAgendaInvoer(QWidget* parent = nullptr);
    ~frmAgendaInvoer() override;

    std::array<QLabel*, 8> Label1 {};
    std::array<QLineEdit*, 7> Text1 {}; // boxes 0 .. 6; the message is Bericht
    QPlainTextEdit* Bericht = nullptr; // Text1(7)
    ui::MaskEdit* MaskEdBox1 = nullptr;
    QComboBox* Combo1 = nullptr;
    std::array<QPushButton*, 2> Command1 {};

    void Command1_KeyDown(int index, int toets);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void LimietDatumEnter();
    void Combo1_GotFocus();
    void KiesMedewerker();
    void InVoeren();
    void KleurLabel(int index, bool focus);

    bool geladen_ = false;
    bool gesloten_ = false;
    bool klikKiest_ = false; // the list has the focus: a click in it chooses
};

} // namespace tkr::service
