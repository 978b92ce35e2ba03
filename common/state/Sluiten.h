#pragma once
// A screen that refuses to close for a while (a mail screen while its mail is being sent)
// says so before it is asked to close. The program asks every screen this first when it
// ends, so that it ends with all its screens or keeps every one of them, and hears when
// the screen is done.
#include <functional>
#include <utility>

namespace tkr {

class SluitVraag {
public:
    // Whether the screen would close now.
    virtual bool MagNuSluiten() const = 0;
    // `klaar` runs once, when the screen may close again (what told the user it was busy
    // goes then). A later call replaces it.
    void BijKlaar(std::function<void()> klaar) { bijKlaar_ = std::move(klaar); }

protected:
    ~SluitVraag() = default;
    // The screen may close again: what waits for that runs.
    void MeldKlaar()
    {
        if (auto klaar = std::exchange(bijKlaar_, nullptr))
            klaar();
    }

private:
    std::function<void()> bijKlaar_;
};

// A screen that refuses its close while what it holds would not stand (the settings editor
// while a booking period typed in it is no date, the booking screen while its journal is out
// of balance) says so when asked beforehand: whatever closes several screens at once (the
// screen reset, the end of the program) asks each of them first, and so does a door that
// would make it anew, so that a refusal leaves every screen as it was.
class SluitWeigering {
public:
    // True when the screen would refuse its close now, with its reason in the banner; what
    // it holds stays as it is.
    virtual bool WeigertSluiten() = 0;

protected:
    ~SluitWeigering() = default;
};

} // namespace tkr
