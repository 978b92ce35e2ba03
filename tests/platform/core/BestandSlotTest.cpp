#include "platform/core/BestandSlot.h"
#include "tests/support/TestSupport.h"

#include <cerrno>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/file.h>

namespace {

// The error the next flock of this program gives instead of locking (0: it locks).
int flockFout = 0;

} // namespace

// Every flock of the program goes through here: a test can make the system refuse a lock,
// as a network file system without locks does; otherwise the system's own flock answers.
extern "C" int flock(int fd, int operation)
{
    if (flockFout != 0) {
        errno = flockFout;
        return -1;
    }
    using Flock = int (*)(int, int);
    static const Flock echt = reinterpret_cast<Flock>(dlsym(RTLD_NEXT, "flock"));
    return echt(fd, operation);
}

namespace {

// Only a lock that another holder has counts as in use; a lock the system refuses names
// the system's reason, in Dutch, and never another program.
TEST(BestandSlot, TellsALockHeldElsewhereFromALockTheSystemRefuses)
{
    tkrtest::TempDir map;
    const auto bestand = map / "DEMO.db.lock";
    struct Geval {
        int fout;
        tkr::BestandSlot::Uitkomst uitkomst;
        const char* reden;
    } gevallen[] = {
        { EWOULDBLOCK, tkr::BestandSlot::Uitkomst::InGebruik, "" },
        { ENOLCK, tkr::BestandSlot::Uitkomst::Fout, "het bestandssysteem kan geen bestanden vergrendelen" },
        { EINTR, tkr::BestandSlot::Uitkomst::Fout,
            "het vergrendelen lukt niet (de handeling werd onderbroken)" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.fout);
        tkr::BestandSlot slot;
        flockFout = g.fout;
        const auto uitkomst = slot.Neem(bestand);
        flockFout = 0;
        EXPECT_EQ(uitkomst, g.uitkomst);
        EXPECT_EQ(slot.Reden(), g.reden);
        EXPECT_FALSE(slot.Vast());
    }
    tkr::BestandSlot slot;
    EXPECT_EQ(slot.Neem(bestand), tkr::BestandSlot::Uitkomst::Genomen) << "the file itself is fine";
}

TEST(BestandSlot, SystemErrorsAreSaidInDutch)
{
    EXPECT_EQ(tkr::SysteemFoutTekst(EROFS), "het bestandssysteem is alleen-lezen");
    EXPECT_EQ(tkr::SysteemFoutTekst(std::make_error_code(std::errc::no_space_on_device)), "de schijf is vol");
    EXPECT_EQ(tkr::SysteemFoutTekst(4242), "systeemfout 4242");
}

} // namespace
