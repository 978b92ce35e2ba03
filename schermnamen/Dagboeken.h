#pragma once
// The names of the screens of the journals: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* DagBoeken = "frmDagBoekenNew";
inline constexpr const char* ControleRekeningen = "frmControleRekeningenNew";
inline constexpr const char* DagBoek = "frmDagBoek";

} // namespace tkr::schermnaam
