#pragma once
// The service history (table ServHis): one row per call at one machine, the date year
// first in Field4 so that the text sorts by date.
#include "data/RecordFrame.h"
#include "service/records/Sessie.h"

#include <cstdint>
#include <string>

namespace tkr::service {

class ServHis {
public:
    RecordRef CurrentRecord;

    // One machine's history (machine -1: the customer's whole history), newest first; an
    // empty customer number with a machine gives the whole table.
    RecordRef GetServHis(const std::string& klantNummer, int16_t machineNummer);
    // A new row from the session's Bezoek for the current machine kind; the date is stored year
    // first, the remarks as typed. Nothing is returned when it failed.
    RecordRef InSertServHis(const std::string& klantNummer, int16_t machineNummer);
    // Rewrites Field4 .. Field15 of row ID from the session's Bezoek.
    void ReplaceServHis(int64_t id);
    // Deletes row ID; a failure shows a message box and gives false.
    bool DeleteServHis(int64_t id);
    // One machine's history, or with an empty machine number the customer's whole history.
    void DeleteAlleServHis(
        const std::string& klantNummer, const std::string& artikelNummer, const std::string& machineNummer);
    // After machine the session's MachineNummer was deleted, the later machines' history moves down.
    void VerAnderServHisNrinServHis(const std::string& klantNummer);
    RecordRef GetServHisvoorLaatsteBezoekMachine(const std::string& klantNummer);
};

} // namespace tkr::service
