#pragma once
// Masked entry: a line edit whose text follows a mask. "#" takes a digit, "A" a letter
// or a digit, "?" a letter, "&" any character; every other character of the mask
// stands in place and belongs to the text. Positions not typed yet show the prompt
// character. Typing overwrites the position at the caret and skips the fixed
// characters; Backspace and Delete empty a position again. The arrow keys, Home and End
// move from one open position to the next. The character at the caret is always
// selected, so that what is typed visibly replaces it.
//
// What a program stores is the value: untyped positions read as spaces, and a mask in
// which nothing was typed reads as empty text.
#include <QLineEdit>

#include <string>

namespace tkr::ui {

class Masker {
public:
    Masker() = default;
    explicit Masker(std::string masker, char prompt = '_');

    const std::string& masker() const { return masker_; }
    char prompt() const { return prompt_; }
    bool isInvoer(size_t positie) const;
    bool past(size_t positie, char teken) const;

    // The character typed with the caret at `positie`: it goes to the first open position
    // from there. The caret position after it, or -1 when the character is refused.
    int Typ(size_t positie, char teken);
    // Backspace and Delete: the position before / at the caret is emptied; the new caret.
    int Terug(size_t positie);
    int Wis(size_t positie);
    // The caret moved one open position left or right (past the last one: the end), or
    // to the first open position or the end.
    int Links(size_t positie) const;
    int Rechts(size_t positie) const;
    int Begin() const;
    int Einde() const { return static_cast<int>(masker_.size()); }

    // The text as shown (prompt characters in the untyped positions).
    std::string Tekst() const { return tekst_; }
    // The text as a program keeps it.
    std::string Waarde() const;
    bool Leeg() const;
    // Puts a text into the mask: a text as long as the mask is taken position by
    // position, any other text fills the open positions in order with its characters
    // that are not fixed characters of the mask. Characters that do not fit a position
    // leave it open.
    void ZetTekst(const std::string& tekst);

private:
    std::string masker_;
    char prompt_ = '_';
    std::string tekst_;
};

class MaskEdit : public QLineEdit {
public:
    explicit MaskEdit(QWidget* parent = nullptr);

    void zetMasker(const std::string& masker, char prompt = '_');
    const Masker& masker() const { return masker_; }
    // The text into the mask, and the value as a program keeps it.
    void zetWaarde(const std::string& tekst);
    std::string waarde() const { return masker_.Waarde(); }

    // The caret: where the one-character selection starts.
    int caret() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void toon(int caret);
    void selecteer(int caret);
    Masker masker_;
};

} // namespace tkr::ui
