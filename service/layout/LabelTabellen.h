#pragma once
// The four label tables of the service database: company address data, checks, machine
// characteristics and deliveries. Each holds a list of labels with a value entered for
// each. Unlike the other service tables they are not part of a new database: the getter
// of each class makes its table with the default labels when the table is missing, and
// leaves a table that exists as it is.
#include "data/RecordFrame.h"

namespace tkr::service {

// All rows of NAWData by ID (made with its seven labels when missing).
class NAWData {
public:
    RecordRef CurrentRecord;
    RecordRef GetNAWData();
};

// All rows of ControleData by ID (twenty labels).
class ControleData {
public:
    RecordRef CurrentRecord;
    RecordRef GetControleData();
};

// All rows of MachineData by ID (six labels).
class MachineData {
public:
    RecordRef CurrentRecord;
    RecordRef GetMachineData();
};

// All rows of LeveringsData by ID (three labels).
class LeveringsData {
public:
    RecordRef CurrentRecord;
    RecordRef GetLeveringsData();
};

} // namespace tkr::service
