#pragma once
// The screens of the mail: the mail form, the bulk-mail screen and the name-from-IP tool.

namespace tkr::mail {

void RegistreerMailSchermen();

} // namespace tkr::mail
