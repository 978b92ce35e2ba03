#pragma once
// The upkeep of the booking file as a whole: emptying it at the end of a booking
// year, cleaning it of lines with amount 0, switching the booking periods on or
// off, and reopening closed periods. The maintenance screen calls these.
#include "platform/db/Database.h"

#include <ctime>
#include <functional>
#include <string>

namespace tkr::MutatieBestandBeheer {

// Makes the backup of the administration and tells whether it succeeded (the archive
// was made and checked). Nothing is emptied or cleaned unless it returns true.
using BackupStap = std::function<bool(const std::string& backupNaam)>;
// Recomputes the ledger totals of the booking year inside the running transaction.
using HerberekenTotalen = std::function<void(db::Connection&)>;

// "DEMO_2019_3_7_9_5": the administration's name and the moment, without leading zeros.
std::string BackupNaam(const std::string& databaseNaam, const std::tm& moment);

// Empties the booking file after a successful backup. `verplaatsen`: the booking-year
// totals, recomputed first by `herbereken`, move to the previous-year column; otherwise
// they are cleared. Returns false, with a red banner, when the backup failed.
// `aantalRegels` receives the lines left (lines without journal code stay).
bool LeegMaken(bool verplaatsen, const BackupStap& backup, const HerberekenTotalen& herbereken,
    int64_t* aantalRegels = nullptr);

// Removes the lines with amount 0 outside the invoices, the bank import (article -2) and
// the lines kept like them (article -3), after a successful backup. Returns the number
// removed, or -1 (red banner, nothing removed) when the backup failed.
int64_t Saneren(const BackupStap& backup);

// Switches `ToonAlleBoekingen`; returns the caption of the button for the next press.
std::string PeriodesAanOfUit();

// Opens the closed lines of the booking year again and makes every date open for booking.
void PeriodesOpenen();

} // namespace tkr::MutatieBestandBeheer
