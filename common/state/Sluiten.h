#pragma once
// A screen that refuses to close for a while (a mail screen while its mail is being sent)
// says so before it is asked to close. The program asks every screen this first when it
// ends, so that it ends with all its screens or keeps every one of them.

namespace tkr {

class SluitVraag {
public:
    // Whether the screen would close now.
    virtual bool MagNuSluiten() const = 0;

protected:
    ~SluitVraag() = default;
};

} // namespace tkr
