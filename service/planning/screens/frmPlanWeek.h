#pragma once
// The plan-week entry ("Planning ServiceBeurt(en)"): the two weeks in which the current
// customer's yearly service visits are planned. OK stores them with everything that
// follows; during a new service visit it then stores the visit, and the home screen and
// the service entry take no input while it is open.
#include "service/planning/screens/WeekVak.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;

namespace tkr::service {

class frmPlanWeek : public QWidget {
public:
    explicit frmPlanWeek(QWidget* parent = nullptr);
    ~frmPlanWeek() override;

    std::array<QLabel*, 2> Label1 {};
    std::array<WeekVak, 2> Week {};
    std::array<QPushButton*, 2> Command1 {};

    // Enter on a button (or a click): 0 OK, 1 Afsluiten.
    void Command1_KeyDown(int index, int toets);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void Form_Load();
    void OK();
    void Afsluiten();
    bool Text1_Toets(int index, QEvent* event);
    bool MaskEdBox1_Toets(int index, QEvent* event);
    void ControleerTypen(int index);
    bool geladen_ = false;
    // Digits reach the masked boxes (false after the order warning, until Backspace).
    bool CijfersToegestaan = true;
};

} // namespace tkr::service
