#pragma once
// The plan-week entry ("Planning ServiceBeurt(en)"): the two weeks in which the current
// customer's yearly service visits are planned. OK stores them with everything that
// follows; during a new service visit it then stores the visit, and the home screen and
// the service entry take no input while it is open.
#include "common/state/Bewerking.h"
#include "service/history/ServiceOpslag.h"
#include "service/home/screens/TerugNaarThuis.h"
#include "service/planning/screens/WeekScherm.h"

#include <optional>
#include <utility>

namespace tkr::service {

// Opened in the mode of the service visit the weeks are for (schermnaam::PlanWeekInvoerIn;
// Geen: the weeks alone, or the visit of the service entry that hands itself).
class frmPlanWeek : public WeekScherm, public menu::NeemtOpnieuw<InvoerVerwijzing> {
public:
    explicit frmPlanWeek(
        const Thuis& thuis, lijsten::Bewerking modus = lijsten::Bewerking::Geen, QWidget* parent = nullptr);
    ~frmPlanWeek() override;

    // The key action of a button: 0 OK, 1 Afsluiten.
    void Command1_KeyDown(int index, int toets);
    void Command1_Click(int index) override;
    // The service entry that opened the weeks for its visit (schermnaam::PlanWeekVoorInvoer).
    void ZetServiceInvoer(InvoerVerwijzing invoer) { invoer_ = std::move(invoer); }
    // Loaded, the weeks are for the visit of the entry that opens them now.
    void NeemOpnieuw(const menu::Opening& /*opening*/, const InvoerVerwijzing& invoer) override
    {
        ZetServiceInvoer(invoer);
    }

protected:
    void Form_Load() override;
    bool Text1_Toets(int index, QEvent* event) override;
    bool MaskEdBox1_Toets(int index, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OK();
    void Afsluiten();
    void ControleerTypen(int index);
    // The weeks complete a new service visit: a new visit, or a customer from the agenda.
    bool bijServiceBezoek() const;
    bool nieuwBezoek() const;
    // The home screen, and the service entry when it is open, take input, or not.
    void zetServiceSchermenAan(bool aan);
    // The home screen under the entry.
    NaarThuis thuis_;
    // The mode it was opened in; without one, that of the service entry that opened it.
    std::optional<lijsten::Bewerking> bezoekModus_;
    InvoerVerwijzing invoer_;
    // Digits reach the masked boxes (false after the order warning, until Backspace).
    bool CijfersToegestaan = true;
};

} // namespace tkr::service
