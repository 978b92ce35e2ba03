#pragma once
// The four machine check lists of the menu "Instellingen": one screen each, made by this
// class, that runs its scan when it opens with the progress bar over the status bar and
// lists the findings as they come. The lists change nothing and lead nowhere.
#include "service/machines/MachineControles.h"
#include "shell/screens/LijstScherm.h"

namespace tkr::service {

class MachineControleLijst : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit MachineControleLijst(
        MachineControle soort, const menu::Opening& opening, QWidget* parent = nullptr);
    ~MachineControleLijst() override;

    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    bool VoorToets(int toets) override;
    // The scan runs (the progress bar stands over the status bar).
    bool Bezig() const { return bezig_; }

protected:
    bool sluitScherm() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Controleer();
    void VoegRegelToe(const ControleVondst& vondst);
    void VerbergVoortgang();

    MachineControle soort_;
    int vondsten_ = 0;
    bool bezig_ = false;
    bool gesloten_ = false;
};

} // namespace tkr::service
