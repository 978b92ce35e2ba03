#pragma once
// The names of the screens of the periodic reports and of the period dialog: the
// names they are registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* SaldivandeRekeningen = "frmSaldivandeRekeningenNew";
inline constexpr const char* PeriodeExplrekening = "frmPeriodeExplrekeningNew";
inline constexpr const char* PeriodeBalans = "frmPeriodeBalansNew";
inline constexpr const char* PeriodeVermogen = "frmPeriodeVermogenNew";
inline constexpr const char* PeriodeCijfers = "frmPeriodeCijfers";

} // namespace tkr::schermnaam
