#include "platform/ui/KeyEvent.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

struct TekenGeval {
    const char* naam;
    Qt::Key toets;
    Qt::KeyboardModifiers modifiers;
    QString tekst; // what X11 hands with the key
    int teken; // the character the key types, 0 for none
    int shift; // the modifier state handed to the key-down handlers
};

// X11 gives Alt+G the text "g" and Ctrl+G a control code; neither is a typed character.
// AltGr (no Alt modifier on X11) and Ctrl+Alt (AltGr elsewhere) still type.
TEST(KeyEvent, ModifiedKeysTypeOnlyWhatTheUserMeantToType)
{
    const TekenGeval gevallen[] = {
        { "plain letter", Qt::Key_G, Qt::NoModifier, "g", 'g', 0 },
        { "Shift+G", Qt::Key_G, Qt::ShiftModifier, "G", 'G', 1 },
        { "Alt+G", Qt::Key_G, Qt::AltModifier, "g", 0, 4 },
        { "Alt+Shift+G", Qt::Key_G, Qt::AltModifier | Qt::ShiftModifier, "G", 0, 5 },
        { "Alt+5", Qt::Key_5, Qt::AltModifier, "5", 0, 4 },
        { "Ctrl+G", Qt::Key_G, Qt::ControlModifier, QString(QChar(7)), 0, 2 },
        { "Ctrl+V", Qt::Key_V, Qt::ControlModifier, "v", 0, 2 },
        { "AltGr+E", static_cast<Qt::Key>(0x20AC), Qt::GroupSwitchModifier, QString(QChar(0x20AC)), 0x20AC, 0 },
        { "AltGr+Q on a German layout", Qt::Key_At, Qt::GroupSwitchModifier, "@", '@', 0 },
        { "Ctrl+Alt+E", Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, QString(QChar(0x20AC)), 0x20AC, 6 },
        { "Alt+Enter", Qt::Key_Return, Qt::AltModifier, "\r", 13, 4 },
    };
    for (const auto& g : gevallen) {
        const QKeyEvent e(QEvent::KeyPress, g.toets, g.modifiers, g.tekst);
        EXPECT_EQ(tkr::vk::asciiCode(e), g.teken) << g.naam;
        EXPECT_EQ(tkr::vk::shiftState(e), g.shift) << g.naam;
    }
}

} // namespace
