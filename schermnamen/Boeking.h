#pragma once
// The names of the screens of booking: the names they are
// registered under and opened by.
#include "schermnamen/Deur.h"

namespace tkr::boeking {
struct OverzichtOpening;
}

namespace tkr::schermnaam {

inline constexpr const char* Balans1 = "frmBalans1New";

// The booking screen opened by the mutation overview on a journal and one of its lines.
inline constexpr Deur<boeking::OverzichtOpening> Balans1OpRegel { Balans1 };

} // namespace tkr::schermnaam
