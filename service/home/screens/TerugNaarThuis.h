#pragma once
// What the loaded home screen hands the lists and dialogues that open over it.
#include "service/home/ThuisTerug.h"

namespace tkr::service {

class ServiceActieOmgeving;

// Its hand-back: safe to call after the home screen closed (it does nothing then), and
// empty while no home screen is loaded.
NaarThuis TerugNaarThuis();
// Its call side (the line, the call button and the call label), or nullptr while no home
// screen is loaded. The home screen stays while the program runs.
ServiceActieOmgeving* ThuisBelzijde();

} // namespace tkr::service
