#pragma once
// The plan-week entry ("Planning ServiceBeurt(en)"): the two weeks in which the current
// customer's yearly service visits are planned. OK stores them with everything that
// follows; during a new service visit it then stores the visit, and the home screen and
// the service entry take no input while it is open.
#include "service/planning/screens/WeekScherm.h"

namespace tkr::service {

class frmPlanWeek : public WeekScherm {
public:
    explicit frmPlanWeek(QWidget* parent = nullptr);
    ~frmPlanWeek() override;

    // The key action of a button: 0 OK, 1 Afsluiten.
    void Command1_KeyDown(int index, int toets);
    void Command1_Click(int index) override;

protected:
    void Form_Load() override;
    bool Text1_Toets(int index, QEvent* event) override;
    bool MaskEdBox1_Toets(int index, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OK();
    void Afsluiten();
    void ControleerTypen(int index);
    // Digits reach the masked boxes (false after the order warning, until Backspace).
    bool CijfersToegestaan = true;
};

} // namespace tkr::service
