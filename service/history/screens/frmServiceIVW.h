#pragma once
// The service entry: one visit to the current machine of the session's customer
// entered, or the visit in hand (a line of the home screen's history) changed or
// deleted. A small card over the home screen, in the mode its opener asks. The date is typed in the date box MaskEdBox1 over the date field, the mechanic
// chosen in the list Combo1 over the mechanic field.
#include "service/history/ServiceBezoek.h"
#include "shell/screens/KaartScherm.h"

#include <memory>

namespace tkr::service {

struct Thuis;

// The entry opens as a new visit, a change or a delete, as its opener asks
// (schermnaam::ServiceInvoerIn).
class frmServiceIVW : public lijsten::KaartScherm {
    Q_OBJECT
public:
    explicit frmServiceIVW(
        const Thuis& thuis, lijsten::Bewerking modus = lijsten::Bewerking::Geen, QWidget* parent = nullptr);
    ~frmServiceIVW() override;

    ServiceBezoek& Logica() { return *logica_; }

protected:
    void Laad() override;
    void ToonOverige() override;
    bool ZetEigenFocus(int doel) override;
    bool VeldKrijgtFocus(int veld) override;
    void VeldVerliestFocus(int veld) override;
    bool VeldToets(int veld, QKeyEvent& event) override;
    void VeldLosgelaten(int veld, int toets) override;
    void VeldKlik(int veld) override;
    void OverlayFocus(bool krijgt) override;
    bool OverlayToets(QKeyEvent& event) override;
    void OverlayLosgelaten(int toets) override;
    bool KeuzeFocus(bool krijgt, QEvent& event) override;
    bool KeuzeToets(QKeyEvent& event) override;
    void KnopToets(int knop, int toets) override;

private:
    class Omgeving;
    std::unique_ptr<Omgeving> omgeving_;
    const lijsten::Bewerking openModus_;
    std::unique_ptr<ServiceBezoek> logica_;
};

// The entry screen under its name, and the history pop-up's "Wijzigen" and
// "VerWijderen", which open it on the selected line of the home screen's history.
void RegistreerServiceHistorieSchermen();

} // namespace tkr::service
