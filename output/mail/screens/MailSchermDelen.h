#pragma once
// What the mail form and the bulk-mail screen share: the controls of their options frame
// as a table, the client's status lines and progress on the screen, their keys, and the
// base both screens are built on.
#include "common/state/Sluiten.h"
#include "output/mail/SettingsStore.h"
#include "output/mail/clsSendMail.h"
#include "shell/menu/Opening.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>
#include <string>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tkr::net {
class QtEventLoop;
}
namespace tkr::ui {
class Besturingen;
struct SchermOntwerp;
}

namespace tkr::mail {

// Both screens in twips: labels on the left, the boxes beside them, the buttons and the
// options frame on the right.
constexpr int kLabelLinks = 120, kLabelBreedte = 1680;
constexpr int kVakLinks = 2100, kVakBreedte = 4800;
constexpr int kKnopLinks = 7200, kKnopBreedte = 2400;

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

// Esc anywhere closes the screen as every other close does: what the user typed and did
// not send goes only after the question, and a screen that sends says it is busy. An Esc
// in a drop-down list that is open is the list's own: it closes the list alone. Enter on a
// button presses it. True when the key was taken (it is then accepted, so it goes no
// further up to the main window, which would hand it on to the screen that is active once
// this one has closed).
bool MailSchermToets(QWidget* scherm, QObject* doel, QKeyEvent& toets);

// The send button out of use while a send runs. When it had the focus, the focus stays
// with the screen itself, on no control, instead of moving on to the button after it
// ("Annuleren", which empties every box): an Enter or a space typed behind the press
// presses nothing. The end of the send moves the focus nowhere: wherever the user has gone
// meanwhile (the message box he typed on in), it stays, and the user who stayed put still
// has it on the screen itself, so the keys typed behind the press never start another
// send, however soon the send ends. Tab or a click takes him on.
class VerzendKnopBezet {
public:
    VerzendKnopBezet(QPushButton* knop, QWidget* scherm);
    ~VerzendKnopBezet();
    VerzendKnopBezet(const VerzendKnopBezet&) = delete;
    VerzendKnopBezet& operator=(const VerzendKnopBezet&) = delete;

private:
    QPointer<QPushButton> knop_;
    QPointer<QWidget> scherm_;
    bool hadFocus_;
    Qt::FocusPolicy beleid_;
};

// A screen that sends through its own mail client: the boxes, the status list and the
// buttons both mail screens have, their keys, Reset and Browse, the stored settings shown,
// and a close refused while a send runs (the client's socket lives with the screen). It
// closes back onto the screen it was opened from.
class MailScherm : public QWidget, public SluitVraag {
public:
    ~MailScherm() override;
    bool MagNuSluiten() const override { return !bezig_; }

    QLineEdit *txtServer = nullptr, *txtFromName = nullptr, *txtFrom = nullptr, *txtToName = nullptr;
    QLineEdit *txtTo = nullptr, *txtSubject = nullptr, *txtAttach = nullptr;
    QPlainTextEdit* txtMsg = nullptr;
    QListWidget* lstStatus = nullptr;
    QLabel* lblProgress = nullptr;
    QPushButton *cmdSend = nullptr, *cmdReset = nullptr, *cmdExit = nullptr, *cmdBrowse = nullptr;

    virtual void cmdSend_Click() = 0;
    void cmdReset_Click();
    void cmdBrowse_Click();
    // The screen's own client.
    clsSendMail& Client() { return *poSendMail; }
    bool Verstuurt() const { return bezig_; }

protected:
    MailScherm(const menu::Opening& opening, QWidget* parent);

    // Builds the screen from its design: the message box and the options frame (with its
    // caption) are the two controls of their own.
    ui::Besturingen Bouw(const ui::SchermOntwerp& ontwerp, const char* optiesOpschrift);
    // Takes the shared controls out of the built screen and wires them: the keys, the
    // buttons, the client's progress and status lines.
    void RichtIn(const ui::Besturingen& b);
    // A key for one of the screen's own controls; true when it was taken.
    virtual bool EigenToets(QObject* doel, QKeyEvent& toets);
    // The files chosen for the attachment box; empty when the choice was cancelled.
    virtual QStringList KiesBijlagen() = 0;
    // What Reset empties beyond the boxes, the status and the progress.
    virtual void LeegExtra() {}
    virtual void ShowStoredSettings();
    void ClearTextBoxesOnForm();
    // A value its door hands the screen while it sends waits until the send has ended; the
    // banner says so. `neem` takes it then; a later value replaces one that waits.
    void NeemNaVerzending(std::function<void()> neem);
    // The send has ended: the screen may close again and takes the value that waited.
    void VerzendingKlaar();

    bool eventFilter(QObject* doel, QEvent* e) override;
    // A key while the screen itself holds the focus (its send button had it as the send
    // began): Esc as in every box; Enter and the space bar press nothing.
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    ProgramSettingsStore instellingen_;
    // The control that had the focus when the screen was opened: the opener's button.
    QPointer<QWidget> opener_;
    std::unique_ptr<net::QtEventLoop> lus_;
    std::unique_ptr<clsSendMail> poSendMail;
    bool bezig_ = false;

private:
    std::function<void()> wachtend_;
};

// The banner when a mail screen that sends is to close.
inline constexpr const char* kVerstuurtNogSluiten
    = "Dit scherm is nog bezig. Het kan pas worden gesloten als het bericht is verstuurd.";

// The banner while a mail screen that sends is handed a new value.
inline constexpr const char* kVerstuurtNog
    = "Het e-mailformulier verstuurt nog een bericht. Als het klaar is, neemt het uw nieuwe keuze over.";

} // namespace tkr::mail
