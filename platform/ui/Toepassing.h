#pragma once
// The program's application object, the one event loop of the program. What a key,
// click or timer handler throws ends that handler only: it is caught here and told to
// the user, and the program goes on with its screens and the work in them as they
// stand. It also tells which key press is being handled, so that the work of one press
// is done once however many handlers see the key.
#include <QApplication>

#include <cstdint>
#include <functional>
#include <string>

namespace tkr::ui {

class Toepassing : public QApplication {
public:
    Toepassing(int& argc, char** argv);
    bool notify(QObject* ontvanger, QEvent* gebeurtenis) override;
};

// Where a caught exception is told (the main window puts it on its red banner); until
// one is set, on the error output.
void ZetFoutMelder(std::function<void(const std::string& tekst)> melder);
// The text the user sees for a handler that could not finish.
std::string FoutTekst();

// The key press being handled now (the innermost one while a handler lets the events
// run): a number of its own for each press, 0 outside a key press.
uint64_t ToetsDruk();
// Runs `na` once the key press being handled now has gone through every handler (on
// the next turn of the event loop outside a key press).
void NaToetsDruk(std::function<void()> na);

// A key press or release as the X server sends it (an xcb event), for a window of the program
// that has gone by the time the program reads it: it is made out to a window still there, the
// window in front, so that the toolkit does not drop it. Any other event stays as it is.
void RichtToetsOpVensterInBeeld(void* xcbGebeurtenis);

} // namespace tkr::ui
