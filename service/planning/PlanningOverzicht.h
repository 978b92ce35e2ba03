#pragma once
// What the planning overview lists and hands over: one row per plan week in the state of
// the selection (done, planned, or waiting within the planning period), the customer of a
// chosen row shown on the home screen, and the position of the waiting list kept in the
// settings between loads.
#include <string>
#include <vector>

namespace tkr::service {

// The selections by their button: 0 done ('klaar'), 1 planned ('pland'), 2 waiting
// ('wacht') within the planning period.
inline constexpr int kAfgehandeld = 0;
inline constexpr int kInBehandeling2 = 1;
inline constexpr int kInBehandeling1 = 2;

struct PlanningSelectie {
    // Number, plan week, name, street, postcode, place and the row's place in the load
    // order; week 1 of a customer before its week 2.
    std::vector<std::vector<std::string>> rijen;
    // False when the planning period cannot be read: the list then stays empty.
    bool periodeGelezen = true;
};
// The waiting list is narrowed by the postcode and place filters; the others are not.
PlanningSelectie LeesPlanningRijen(int selectie, const std::string& postcode, const std::string& plaats);

// The customer of a chosen row becomes the current one, chosen from the planning with that
// plan week, without a machine; it is shown on the home screen and told as the new customer.
void KiesKlantUitPlanning(const std::string& nummer, const std::string& planWeek);

// The remembered column and row of the waiting list (settings KolomIndex, RegelNummer).
struct RasterPositie {
    int kolom = 0;
    int regel = 1;
};
RasterPositie LeesRasterPositie();
void BewaarRasterPositie(int kolom, int regel);

// The overview closes on the customer `nummer`: kept as the last chosen customer.
void SluitPlanningOverzicht(const std::string& nummer);

} // namespace tkr::service
