#pragma once
// Keys and clicks that wait for the handler that lets the events run. A handler that lets
// the waiting events run (a letter run, a progress bar, the screen reset's pause) would
// otherwise meet the user's keys in the middle of its work: an Escape typed ahead closing
// the screen it works on, a home key opening a screen while another administration is
// being chosen. Keys, clicks and a window's close that arrive while such a handler lets
// the events run wait until it is done, and then go, in the order they came, to the screen
// in front: a key to the control with the focus by then, a click to the control it was
// made on while that control is still there. Timers, painting and posted work run as
// before, and a question the handler (or a timer meanwhile) asks takes the user's answer.
#include <QEventLoop>

class QEvent;
class QObject;
class QWidget;

namespace tkr::ui {

// Lets the waiting events run inside a handler: input that comes meanwhile waits until
// the handler is done. Every handler that lets the events run goes through here.
void LaatGebeurtenissenLopen(QEventLoop::ProcessEventsFlags vlaggen = QEventLoop::AllEvents);

// Lets the events run for a run the user may work beside (a mail being sent): input is
// handled as it comes, and what the run works on may be closed meanwhile, which the run
// checks afterwards.
void LaatGebeurtenissenLopenNaast(QEventLoop::ProcessEventsFlags vlaggen = QEventLoop::AllEvents);

// Deletes `object` (a screen that closed) once no handler lets the events run: at once
// when none does. A screen closed while a handler works on it goes after that handler.
void VerwijderLater(QObject* object);
// Whether a handler lets the events run now.
bool HandlerLaatLopen();

// Whether input waits to be handed on.
bool InvoerWacht();
// Whether input that comes now would wait: a handler lets the events run at this depth (a
// question's own loop inside that handler takes its input at once).
bool InvoerWachtNu();

// A question's box that shows while keys typed ahead wait for the handler that asks it:
// those keys were typed while the box was being made and are its answer. They go to the
// box, in order, one a turn of its loop, while it is there; a click or a close among them,
// and what the answer leaves, wait on for the handler's end as before.
void GeefWachtendeToetsenAan(QWidget* vraag);

// The application object's part: `HoudVast` takes an event that must wait (true: taken),
// and an `Afhandeling` lives for every event being handled.
bool HoudVast(QObject* ontvanger, QEvent* gebeurtenis);

class Afhandeling {
public:
    Afhandeling(const QObject* ontvanger, const QEvent* gebeurtenis);
    ~Afhandeling();
    Afhandeling(const Afhandeling&) = delete;
    Afhandeling& operator=(const Afhandeling&) = delete;

private:
    bool vanVenster_;
};

} // namespace tkr::ui
