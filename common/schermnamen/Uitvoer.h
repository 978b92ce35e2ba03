#pragma once
// The names of the screens of output: the preview and the mail form: the names they are
// registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* Preview = "frmPreview";
inline constexpr const char* SendMail = "frmSendMail";

} // namespace tkr::schermnaam
