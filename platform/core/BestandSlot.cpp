#include "platform/core/BestandSlot.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tkr {

namespace {

// The open file is the one the name stands for now.
bool IsHetzelfde(int fd, const std::filesystem::path& bestand)
{
    struct stat open {};
    struct stat daar {};
    return ::fstat(fd, &open) == 0 && ::stat(bestand.c_str(), &daar) == 0 && open.st_dev == daar.st_dev
        && open.st_ino == daar.st_ino;
}

} // namespace

BestandSlot::Uitkomst BestandSlot::Neem(const std::filesystem::path& bestand, Soort soort)
{
    LaatLos();
    for (;;) {
        const int fd = ::open(bestand.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return Uitkomst::Fout;
        if (::flock(fd, (soort == Soort::Alleen ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            ::close(fd);
            return Uitkomst::InGebruik;
        }
        if (IsHetzelfde(fd, bestand)) {
            fd_ = fd;
            bestand_ = bestand;
            return Uitkomst::Genomen;
        }
        ::close(fd); // its last holder removed it as this program opened it
    }
}

void BestandSlot::LaatLos()
{
    if (fd_ < 0)
        return;
    // Alone with it (already, or now that the others let go): the last holder.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 && IsHetzelfde(fd_, bestand_))
        ::unlink(bestand_.c_str());
    ::close(fd_);
    fd_ = -1;
}

bool BestandSlot::IsVast(const std::filesystem::path& bestand)
{
    const int fd = ::open(bestand.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool vast = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return vast;
}

} // namespace tkr
