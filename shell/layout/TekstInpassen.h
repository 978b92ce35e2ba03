#pragma once
// Captions in boxes laid out in twips for the designed font. Our font is wider, so a
// caption, label, button or tab head whose text does not fit its box at the screen's
// font is drawn with a smaller one, never below a readable minimum; the box keeps its
// designed size and nothing of the text is cut.
#include <QFont>

class QSize;
class QString;
class QWidget;

namespace tkr::module1ext {

// The smallest font a text is made to fit with (points; 8 pixels for a font in pixels).
inline constexpr double kKleinsteLetter = 6;

// `letter` when `tekst` fits `ruimte` (width and height) at its size, else the largest
// smaller size (in quarter points, or whole pixels) at which it does, but not below
// kKleinsteLetter. `vlaggen` are Qt::TextFlag values: with Qt::TextWordWrap the text is
// wrapped at words within the width. Give QWIDGETSIZE_MAX as height to fit the width only.
QFont PassendeLetter(const QFont& letter, const QString& tekst, const QSize& ruimte, int vlaggen = 0);

// A label, button or read-only text box (a caption or tab head) whose text does not fit
// its box at the font the screen gave it gets a smaller font; once its text fits again
// it has that font back. A text box that can be typed in, and every other control, is
// left alone.
void PasTekstIn(QWidget* besturing);
// Every such control of a screen, now and again each time one is drawn after its text,
// its size or its font changed.
void PasTekstenIn(QWidget* scherm);

// The blanks that set the right part of a screen's caption apart from its left part, as
// many as its title bar holds at our font beside the window buttons, so that the right
// part (a booking period) reads whole: at least 1, at most the design's `ontwerp`.
// `tekst` is the caption without them.
int BlanksInTitel(const QWidget* scherm, const QString& tekst, int ontwerp);

} // namespace tkr::module1ext
