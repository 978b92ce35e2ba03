#pragma once
// The loaded home screen's hand-back, for a list or dialogue that opens over it. It stays
// safe to call after the home screen closed (it does nothing then), and is empty while no
// home screen is loaded.
#include "service/home/ThuisTerug.h"

namespace tkr::service {

NaarThuis TerugNaarThuis();

} // namespace tkr::service
