#pragma once
// The planning period ("Selectie planningsperiode"): the first and the last week within
// which waiting customers are due. OK stores the period and re-arms the customers whose
// plan week lies in it.
#include "service/planning/screens/WeekScherm.h"

namespace tkr::service {

class frmToonWeek : public WeekScherm {
public:
    explicit frmToonWeek(QWidget* parent = nullptr);

    // The key action of a button: OK stores the period, Afsluiten closes.
    void Command1_KeyDown(int index, int toets);
    // Enter or a click: the week being typed is taken, the key action runs, and once the
    // screen has closed the planning overview is shown anew with the period now stored.
    void Command1_Click(int index) override;

protected:
    void Form_Load() override;
    bool Text1_Toets(int index, QEvent* event) override;
    bool MaskEdBox1_Toets(int index, QEvent* event) override;
    void Text1_Click(int index) override;

private:
    void ZetOK(bool aan);
    void Sluit();
};

} // namespace tkr::service
