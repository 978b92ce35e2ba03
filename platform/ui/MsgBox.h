#pragma once
// Message boxes and input boxes, and the small conversions the screens need (colours in
// the program's long form, twips). Tests can answer boxes instead of a user.
#include <QColor>
#include <QString>
#include <functional>
#include <string>

class QMessageBox;
class QWidget;

namespace tkr::ui {

// Buttons, icons and default button of a message box (added together).
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button chosen.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

// Shows a modal message box over `owner` (or the active window); returns the button chosen.
// Closing the box with Esc gives Cancel (or No, or OK, whichever the box offers).
int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = {},
    QWidget* owner = nullptr);

// Whether the keys coming to `control` come back to where the user was: it had them as the
// last question (a message or input box) opened, or an action that stopped gives them back to it
// (FocusGaatTerugNaar), and no other control of the program has taken them since. The user
// goes on where he was, and the control's entry handling (a grid editor that clears on the
// first key) is not run again.
bool KeertTerugNaVraag(const QWidget* control);
// Marks `control` as where the user was before an action that stopped: the keys the caller
// then gives back to it (an activated screen may give them first) come back there.
void FocusGaatTerugNaar(QWidget* control);

// Every box the program shows speaks Dutch: the buttons of a message box get their
// Dutch names here ("&Ja", "&Nee", "Annuleren", ...); a letter of a name answers the box.
void NoemKnoppen(QMessageBox& box);
// Qt's own Dutch texts for what it draws itself (file dialogs, window menus), when they
// are installed; false when not.
bool LaadQtVertaling();

// Asks for a text; the empty text when the user cancels.
std::string InputBox(const std::string& prompt, const std::string& title = {}, const std::string& deflt = {},
    QWidget* owner = nullptr);

// Instead of a user: the answerer gets the box's prompt and buttons (or, for an input box,
// its prompt with buttons -1) and returns the button, or the text for an input box.
struct BoxAntwoord {
    int knop = vbOK;
    std::string tekst;
};
using BoxBeantwoorder = std::function<BoxAntwoord(const std::string& prompt, int buttons)>;
void ZetBoxBeantwoorder(BoxBeantwoorder beantwoorder);

// A colour in the program's long form (red in the lowest byte: 255 red, 65280 green).
QColor KleurVan(long kleur);
// Twips to pixels on the screen (1440 twips to the inch).
int TwipsNaarPixels(double twips);

QString Q(const std::string& s);
std::string S(const QString& s);

} // namespace tkr::ui
