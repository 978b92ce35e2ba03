#pragma once
// The names of the screens of output: the preview, the mail form and the name-from-IP tool:
// the names they are registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* Preview = "frmPreview";
inline constexpr const char* SendMail = "frmSendMail";
inline constexpr const char* NamefromIP = "frmNamefromIP";

} // namespace tkr::schermnaam
