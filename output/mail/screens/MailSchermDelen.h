#pragma once
// What the mail form and the bulk-mail screen share: the controls of their options frame
// as a table, the client's status lines and progress on the screen, and their keys.
#include <QWidget>
#include <span>
#include <string>

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;

namespace tkr::mail {

enum class OptieSoort { Keuze, Vink, Lijst, Label, Tekst };
struct OptieBesturing {
    OptieSoort soort;
    const char* naam;
    int links, boven, breedte, hoogte; // twips, inside the frame
    const char* opschrift;
    const char* tip;
};

// Makes the controls of the table inside the frame, named and placed as the table says.
void BouwOpties(QWidget* frame, std::span<const OptieBesturing> opties);

// The status list on the button-face colour, the progress label centred.
void RichtVerslagIn(QListWidget* status, QLabel* voortgang);
// A status line of the client as the last line; the list scrolls to it, none selected.
void ToonStatus(QListWidget* status, const std::string& regel);
// The client's progress: "40% complete".
void ToonVoortgang(QLabel* voortgang, int procent);

// Esc anywhere closes the screen, Enter on a button presses it; true when the key was
// taken (it is then accepted, so it goes no further up to the main window, which would
// hand it on to the screen that is active once this one has closed).
bool MailSchermToets(QWidget* scherm, QObject* doel, QKeyEvent& toets);

// The send button out of use while a send runs. The focus that leaves the disabled button
// comes back to it afterwards, so the next Enter sends again instead of pressing the
// button after it ("Reset", which empties every box).
class VerzendKnopBezet {
public:
    explicit VerzendKnopBezet(QPushButton* knop);
    ~VerzendKnopBezet();
    VerzendKnopBezet(const VerzendKnopBezet&) = delete;
    VerzendKnopBezet& operator=(const VerzendKnopBezet&) = delete;

private:
    QPushButton* knop_;
    bool hadFocus_;
};

} // namespace tkr::mail
