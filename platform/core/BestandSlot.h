#pragma once
// An advisory lock (flock) on a lock file, the sign between programs that something is in
// use: held for as long as its holder keeps it, in this program or another, and let go by
// the system when the holding program ends, however it ends. A lock file left behind by a
// program that ended is held by no one and so does not count.
//
// A lock needs no right to write: the file is opened for reading only, so that a lock file
// left by another user (or one of the user's own whose rights were taken away) still
// serves; the user's own lock file that cannot even be read gets its rights back. A link
// in the lock file's place is never followed: it is refused, and what it points to stays
// untouched.
#include <filesystem>
#include <string>
#include <system_error>

namespace tkr {

// A system error (an errno value, or an error code of the file system library) as the
// Dutch banners that name a file say it: "de schijf is vol", never the system's English.
std::string SysteemFoutTekst(int fout);
std::string SysteemFoutTekst(const std::error_code& ec);

class BestandSlot {
public:
    enum class Soort {
        Alleen, // one holder at a time
        Gedeeld, // any number of holders, none of them alone
    };
    enum class Uitkomst { Genomen, InGebruik, Fout };

    BestandSlot() = default;
    ~BestandSlot() { LaatLos(); }
    BestandSlot(const BestandSlot&) = delete;
    BestandSlot& operator=(const BestandSlot&) = delete;

    // Takes the lock of `bestand` without waiting, making the file when it is not there. A
    // lock taken on a file that its last holder removed meanwhile is taken again on the file
    // that is there now. InGebruik only when another holder has it; a lock that the system
    // refuses for another reason (a file system without locks) is Fout, and Reden() says
    // why (errno is set as well).
    Uitkomst Neem(const std::filesystem::path& bestand, Soort soort = Soort::Alleen);
    // Lets go of the lock; the last holder to let go removes the lock file first.
    void LaatLos();
    bool Vast() const { return fd_ >= 0; }
    // Why the last Neem failed with Fout, in words for the user ("het is een koppeling").
    const std::string& Reden() const { return reden_; }

    // Some holder (in this program too) has the lock of `bestand`; a missing file is held
    // by none. A lock file that cannot be opened (a link, or another user's that cannot be
    // read) cannot be told free, and so counts as held.
    static bool IsVast(const std::filesystem::path& bestand);

private:
    int fd_ = -1;
    std::filesystem::path bestand_;
    std::string reden_;
};

} // namespace tkr
