#pragma once
// The names of the screens of booking: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"

namespace tkr::boeking {
struct OverzichtOpening;
}

namespace tkr::schermnaam {

inline constexpr const char* Balans1 = "frmBalans1New";

// The booking screen opened on a journal: by the journal list, or by the mutation overview
// on one of its lines.
inline constexpr Deur<boeking::OverzichtOpening> Balans1OpRegel { Balans1 };

} // namespace tkr::schermnaam
