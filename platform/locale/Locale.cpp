#include "platform/locale/Locale.h"

namespace tkr::locale {

std::string DecimaalTeken = ",";
std::string LijstScheidingsteken = ";";

} // namespace tkr::locale
