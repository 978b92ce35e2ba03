#pragma once
// The machine card: one machine of the current customer in twenty rows, entered,
// changed or deleted after a second press of its store button. The home screen opens
// it from its machine buttons in the mode of the button. The dates and the plan week are
// typed in the masked editor MaskEdBox1 over their row; the machine type is chosen in
// the list Combo1 over row 2.
#include "service/machines/MachineKaart.h"
#include "shell/screens/KaartScherm.h"

#include <memory>

namespace tkr::service {

// The card opens to enter, change or delete a machine, as its opener asks
// (schermnaam::MachineKaartIn).
class frmMachineIVW : public lijsten::KaartScherm {
public:
    explicit frmMachineIVW(lijsten::Bewerking modus = lijsten::Bewerking::Geen, QWidget* parent = nullptr);
    ~frmMachineIVW() override;

    MachineKaart& kaart() { return *kaart_; }

protected:
    void Laad() override;
    bool ZetEigenFocus(int doel) override;
    bool VeldKrijgtFocus(int rij) override;
    bool VeldToets(int rij, QKeyEvent& event) override;
    void VeldLosgelaten(int rij, int toets) override;
    void VeldKlik(int rij) override;
    bool OverlayToets(QKeyEvent& event) override;
    void OverlayLosgelaten(int toets) override;
    bool KeuzeToets(QKeyEvent& event) override;
    void KnopToets(int knop, int toets) override;

private:
    class Omgeving;
    // The list of machine types over row 2, on its first type or on row 2's text.
    void openTypeKeuze(bool leeg);
    void vulTypen(const std::string& filter);
    void neemType();
    // The captions: the row that has the focus in green.
    void kleurOpschriften(int rij);

    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<MachineKaart> kaart_;
    const lijsten::Bewerking openModus_;
};

// Registers the machine card and the machine check lists with the menu table.
void RegistreerMachineSchermen();

} // namespace tkr::service
