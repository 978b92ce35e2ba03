#pragma once
// The planning period ("Selectie planningsperiode"): the first and the last week within
// which waiting customers are due. OK stores the period and re-arms the customers whose
// plan week lies in it.
#include "service/planning/screens/WeekVak.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace tkr::service {

class frmToonWeek : public QWidget {
public:
    explicit frmToonWeek(QWidget* parent = nullptr);

    std::array<QLabel*, 2> Label1 {};
    std::array<WeekVak, 2> Week {};
    std::array<QPushButton*, 2> Command1 {};

    // The key action of a button: OK stores the period, Afsluiten closes.
    void Command1_KeyDown(int index, int toets);
    // Enter or a click: the week being typed is taken, the key action runs, and once the
    // screen has closed the planning overview is shown anew with the period now stored.
    void Command1_Click(int index);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Form_Load();
    bool Text1_Toets(int index, QEvent* event);
    bool MaskEdBox1_Toets(int index, QEvent* event);
    void ZetOK(bool aan);
    void Sluit();
    bool geladen_ = false;
};

} // namespace tkr::service
