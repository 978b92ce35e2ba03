#pragma once
// The rules of the administration settings editor: the fields of the settings row as the
// screen shows and takes them, the booking-year and booking-period checks, and the save.
#include <array>
#include <string>

namespace tkr::boekhouding {

inline constexpr int kAantalVelden = 18;

// The field's label on the screen ("Boekjaar", ...; blank for the second field of a row).
std::string VeldLabel(int veld);
// The input mask of the field's editor ("####", "##-##-####", ...); empty for free text.
std::string VeldMasker(int veld);
// The typed length limit of the field.
int VeldLengte(int veld);

// The settings value of each field (AdministratieKenmerken), as the screen shows it at load.
std::array<std::string, kAantalVelden> ToonVelden();
// Takes all fields into the settings values as Enter does (case, trimming, the percentage;
// apostrophes stay: they are stored as typed).
void NeemVeldenOver(std::array<std::string, kAantalVelden>& velden);

// The booking year against the open items of the opening balance: false (with a green
// banner) while an item that is booked nowhere else is dated in a year not below `jaar`.
bool IsBoekjaarHoogGenoeg(const std::string& jaar);
// The booking year lies within the years of the two period dates (compared as text).
bool BoekjaarInPeriode(const std::string& jaar, const std::string& van, const std::string& tot);
// After a key in a full period field: true when it is a date (banner cleared), otherwise
// false with a red banner.
bool DatumCompleet(const std::string& tekst);
// Enter in period field 1 or 2: false when the text is no date while there are bookings
// (the Enter is ignored); warns in red when bookings lie outside the typed date.
bool BoekingsdatumBereik(int veld, const std::string& tekst);
// Raising the booking year moves a period end of a lower year along ("31-12-" + jaar).
std::string EinddatumVolgt(const std::string& jaar, const std::string& tot);
// The default date of an empty period field: "01-01-" or "31-12-" + the booking year.
std::string StandaardPeriodeDatum(int veld, const std::string& jaar);
// Closing an edited screen: false (green banner) while a period date is no date.
bool SluitControle();

struct BewaarUitkomst {
    bool bewaard = false;
    bool gecontroleerd = false; // the year and the period passed the checks: the screen changes
    bool boekjaarGewijzigd = false;
    bool periodeGewijzigd = false; // the ledger totals were recomputed for the new period
};
// "Wijzigen": checks the year and the period, writes the settings values and the VAT-rate
// mode into the settings row (one transaction) and reopens the administration.
BewaarUitkomst BewaarKenmerken();

// Rows 2 to 6 of the home grid: company (upper case when `hoofdletters`), address,
// postcode and place, the number of booking lines, and the VAT-rate mode.
std::array<std::string, 5> ThuisRegels(bool hoofdletters);
// Row 5 alone: the number of booking lines in the booking file.
std::string BoekingsregelsRegel();

} // namespace tkr::boekhouding
