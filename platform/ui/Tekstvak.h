#pragma once
// A text box that shows a value kept elsewhere: a new text goes in without moving the
// caret further than the text reaches; the same text leaves the box alone.
#include <string>

class QLineEdit;

namespace tkr::ui {

void ToonTekst(QLineEdit& vak, const std::string& tekst);

} // namespace tkr::ui
