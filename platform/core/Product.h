#pragma once
// Which of the two programs runs: the bookkeeping (TKR2010) or the service planning
// (ZEPT2010). The home screen sets it on the main window when it loads; nothing is
// running before that.
namespace tkr {

enum class Product { Geen, Boekhouding, Service };

} // namespace tkr
