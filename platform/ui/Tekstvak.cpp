/*
 * Refills a line edit and puts back the caret, which setText moves to the end; caret 7 in a
 * 4-character text becomes 4.
 */
#include "platform/ui/Tekstvak.h"

#include <QLineEdit>

#include <algorithm>

namespace tkr::ui {

void ToonTekst(QLineEdit& vak, const std::string& tekst)
{
    const QString t = QString::fromStdString(tekst);
    if (vak.text() == t)
        return;
    const int caret = vak.cursorPosition();
    vak.setText(t);
    vak.setCursorPosition(std::min(caret, static_cast<int>(t.size())));
}

} // namespace tkr::ui
