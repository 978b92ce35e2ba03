/*
 * Keeps a text in step with a mask and lets a line edit type into it. Masker holds the mask and
 * the shown text as two strings of equal length, so one index serves both, and its editing and
 * moving methods return the next caret position. MaskEdit turns each key into one of those calls,
 * then passes the result to toon when the text may have changed or to selecteer when just the
 * caret moves. The line edit's own text is a copy that toon rewrites from Masker.
 */
#include "platform/ui/MaskEdit.h"

#include <QKeyEvent>

#include <QFocusEvent>

#include <algorithm>
#include <cctype>

namespace tkr::ui {

namespace {

bool isInvoerTeken(char m)
{
    return m == '#' || m == 'A' || m == '?' || m == '&';
}

} // namespace

Masker::Masker(std::string masker, char prompt)
    : masker_(std::move(masker))
    , prompt_(prompt)
{
    tekst_ = masker_;
    for (char& c : tekst_)
        if (isInvoerTeken(c))
            c = prompt_;
}

bool Masker::isInvoer(size_t positie) const
{
    return positie < masker_.size() && isInvoerTeken(masker_[positie]);
}

bool Masker::past(size_t positie, char teken) const
{
    if (!isInvoer(positie))
        return false;
    // The is... functions need a non-negative value, and a plain char may be negative.
    const unsigned char c = static_cast<unsigned char>(teken);
    switch (masker_[positie]) {
    case '#':
        return std::isdigit(c) != 0;
    case 'A':
        return c < 0x80 && std::isalnum(c) != 0;
    case '?':
        return c < 0x80 && std::isalpha(c) != 0;
    default:
        return c >= ' ';
    }
}

// Skips fixed characters before and after writing. In "##-##", Typ(1, '3') fills position 1 and
// returns 3; Typ(4, '3') returns 5, the end. A refused character changes nothing.
int Masker::Typ(size_t positie, char teken)
{
    while (positie < masker_.size() && !isInvoer(positie))
        ++positie;
    if (positie >= masker_.size() || !past(positie, teken))
        return -1;
    tekst_[positie] = teken;
    ++positie;
    while (positie < masker_.size() && !isInvoer(positie))
        ++positie;
    return static_cast<int>(positie);
}

// Passes over fixed characters to the left: in "##-##", Terug(3) skips the "-", empties position 1
// and returns 1.
int Masker::Terug(size_t positie)
{
    while (positie > 0) {
        --positie;
        if (isInvoer(positie)) {
            tekst_[positie] = prompt_;
            return static_cast<int>(positie);
        }
    }
    return 0;
}

// A fixed character is left as it is, and the caret does not move.
int Masker::Wis(size_t positie)
{
    if (isInvoer(positie))
        tekst_[positie] = prompt_;
    return static_cast<int>(positie);
}

int Masker::Links(size_t positie) const
{
    for (size_t i = std::min(positie, masker_.size()); i > 0; --i)
        if (isInvoer(i - 1))
            return static_cast<int>(i - 1);
    // No open position to the left: the caret stays, held within the mask.
    return static_cast<int>(std::min(positie, masker_.size()));
}

int Masker::Rechts(size_t positie) const
{
    for (size_t i = positie + 1; i < masker_.size(); ++i)
        if (isInvoer(i))
            return static_cast<int>(i);
    return Einde();
}

int Masker::Begin() const
{
    for (size_t i = 0; i < masker_.size(); ++i)
        if (isInvoer(i))
            return static_cast<int>(i);
    return 0;
}

bool Masker::Leeg() const
{
    // Whether a position was typed is read from its character: holding the prompt means untyped.
    for (size_t i = 0; i < masker_.size(); ++i)
        if (isInvoer(i) && tekst_[i] != prompt_)
            return false;
    return true;
}

std::string Masker::Waarde() const
{
    if (Leeg())
        return {};
    // The length is kept: "12-__" becomes "12-  ", which ZetTekst can take back position by
    // position.
    std::string w = tekst_;
    for (size_t i = 0; i < masker_.size(); ++i)
        if (isInvoer(i) && w[i] == prompt_)
            w[i] = ' ';
    return w;
}

void Masker::ZetTekst(const std::string& tekst)
{
    *this = Masker(masker_, prompt_);
    if (tekst.size() == masker_.size()) {
        // past refuses fixed positions, so the mask's own characters survive whatever the text has
        // there.
        for (size_t i = 0; i < masker_.size(); ++i)
            if (past(i, tekst[i]))
                tekst_[i] = tekst[i];
        return;
    }
    // In "##-##", both "1234" and "12-34" without its last digit work here: the "-" is dropped and
    // the digits fill the open positions.
    size_t positie = 0;
    for (char c : tekst) {
        if (masker_.find(c) != std::string::npos && !isInvoerTeken(c))
            continue;
        while (positie < masker_.size() && !isInvoer(positie))
            ++positie;
        if (positie >= masker_.size())
            break;
        if (past(positie, c))
            tekst_[positie] = c;
        // A character that does not fit still uses up its position: "1x3" in "##-##" gives
        // "1_-3_".
        ++positie;
    }
}

MaskEdit::MaskEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

void MaskEdit::zetMasker(const std::string& masker, char prompt)
{
    masker_ = Masker(masker, prompt);
    setMaxLength(static_cast<int>(masker.size()));
    toon(0);
}

void MaskEdit::zetWaarde(const std::string& tekst)
{
    masker_.ZetTekst(tekst);
    toon(0);
}

int MaskEdit::caret() const
{
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void MaskEdit::toon(int caret)
{
    // setText puts the cursor at the end and drops the selection, so the caret must be set again
    // afterwards.
    setText(QString::fromStdString(masker_.Tekst()));
    selecteer(caret);
}

void MaskEdit::selecteer(int caret)
{
    // Selected from its end back to the caret, so that the caret stays where it is.
    if (caret < static_cast<int>(masker_.masker().size()))
        setSelection(caret + 1, -1);
    else
        setCursorPosition(caret);
}

void MaskEdit::focusInEvent(QFocusEvent* event)
{
    // Taken before the line edit selects everything on a Tab.
    const int waar = caret();
    QLineEdit::focusInEvent(event);
    if (!masker_.masker().empty())
        selecteer(std::min(waar, static_cast<int>(text().size())));
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    // Without a mask the box behaves as a plain line edit.
    if (masker_.masker().empty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const size_t caret = static_cast<size_t>(this->caret());
    switch (event->key()) {
    case Qt::Key_Backspace:
        // With the caret at the start the selected first position is emptied.
        toon(caret > 0 ? masker_.Terug(caret) : masker_.Wis(0));
        return;
    case Qt::Key_Delete:
        toon(masker_.Wis(caret));
        return;
    case Qt::Key_Left:
        selecteer(masker_.Links(caret));
        return;
    case Qt::Key_Right:
        selecteer(masker_.Rechts(caret));
        return;
    case Qt::Key_Home:
        selecteer(masker_.Begin());
        return;
    case Qt::Key_End:
        selecteer(masker_.Einde());
        return;
    default:
        break;
    }
    const QString t = event->text();
    // Printable ASCII only, so one character is one byte and caret positions match the indexes in
    // Masker.
    if (t.size() == 1 && t[0].unicode() >= ' ' && t[0].unicode() < 0x7F) {
        const int nieuw = masker_.Typ(caret, static_cast<char>(t[0].unicode()));
        if (nieuw >= 0)
            toon(nieuw);
        // A refused character is consumed too, with text and caret unchanged.
        return;
    }
    // Other keys are passed on to the parent widget.
    event->ignore();
}

} // namespace tkr::ui
