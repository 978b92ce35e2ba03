#pragma once
// The values screens of several subsystems are opened on: a relation, an account, a
// journal, an edit mode. An opener hands one through the door of the screen it opens
// (schermnaam::Deur); the screen takes it when it is made and keeps it as its own.
#include <cstdint>
#include <string>

namespace tkr {
struct Boekingsdagboek; // records/MutatieBoeken.h
} // namespace tkr

namespace tkr::lijsten {
enum class Bewerking; // common/state/Bewerking.h
}

namespace tkr::schermnaam {

// A relation chosen in a relation list or the ledger list: the kind's letter ("D", "C",
// "S"; empty for a plain account) and the relation (0: none).
struct RelatieKeuze {
    std::string letter;
    int64_t nummer = 0;
};

// An account chosen in the ledger list: its number, its name as the list shows it (empty
// when not known) and the relation chosen with it.
struct RekeningKeuze {
    int64_t reken = 0;
    std::string naam;
    RelatieKeuze relatie;
};

} // namespace tkr::schermnaam
