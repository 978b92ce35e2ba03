#include "platform/core/BestandSlot.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tkr {

std::string SysteemFoutTekst(int fout)
{
    switch (fout) {
    case 0:
        return "geen fout";
    case EACCES:
    case EPERM:
        return "u hebt daar geen rechten voor";
    case ENOENT:
        return "het bestand of de map bestaat niet";
    case ENOTDIR:
        return "een deel van het pad is geen map";
    case EISDIR:
        return "het is een map, geen bestand";
    case EEXIST:
        return "het bestaat al";
    case EROFS:
        return "het bestandssysteem is alleen-lezen";
    case ENOSPC:
        return "de schijf is vol";
    case EDQUOT:
        return "uw schijfruimte is op";
    case EIO:
        return "de schijf gaf een lees- of schrijffout";
    case ENAMETOOLONG:
        return "de naam is te lang";
    case ELOOP:
        return "het pad bevat te veel koppelingen";
    case EMFILE:
    case ENFILE:
        return "er zijn te veel bestanden tegelijk geopend";
    case ENOLCK:
        return "het bestandssysteem kan geen bestanden vergrendelen";
    case EBUSY:
    case ETXTBSY:
        return "het is in gebruik";
    case EXDEV:
        return "het ligt op een ander bestandssysteem";
    case ENOTEMPTY:
        return "de map is niet leeg";
    case EINVAL:
        return "het systeem weigerde de handeling";
    case ENOMEM:
        return "het geheugen is op";
    case EINTR:
        return "de handeling werd onderbroken";
    case ESTALE:
        return "het bestand op de netwerkschijf is niet meer bereikbaar";
    case ENODEV:
    case ENXIO:
        return "het apparaat is er niet";
    default:
        return "systeemfout " + std::to_string(fout);
    }
}

std::string SysteemFoutTekst(const std::error_code& ec)
{
    if (ec.category() == std::generic_category() || ec.category() == std::system_category())
        return SysteemFoutTekst(ec.value());
    return "fout " + std::to_string(ec.value());
}

namespace {

// The open file is the one the name stands for now.
bool IsHetzelfde(int fd, const std::filesystem::path& bestand)
{
    struct stat open { };
    struct stat daar { };
    return ::fstat(fd, &open) == 0 && ::lstat(bestand.c_str(), &daar) == 0 && open.st_dev == daar.st_dev
        && open.st_ino == daar.st_ino;
}

// Opens the lock file for reading, never through a link (and never waiting, as a named
// pipe in its place would make a read-only open wait); `maak` makes it when it is not
// there. The user's own lock file that may not be read gets its rights back. -1 with errno
// set and `reden` filled when it cannot be opened as a plain file.
int OpenSlotBestand(const std::filesystem::path& bestand, bool maak, std::string& reden)
{
    const int vlaggen = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (maak ? O_CREAT : 0);
    int fd = ::open(bestand.c_str(), vlaggen, 0644);
    struct stat st { };
    if (fd < 0 && errno == EACCES && ::lstat(bestand.c_str(), &st) == 0 && S_ISREG(st.st_mode)
        && st.st_uid == ::geteuid() && ::chmod(bestand.c_str(), 0644) == 0)
        fd = ::open(bestand.c_str(), vlaggen, 0644);
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
        errno = EINVAL;
        reden = "het is geen gewoon bestand";
        return -1;
    }
    if (fd >= 0)
        return fd;
    const int fout = errno;
    if (fout == ELOOP && ::lstat(bestand.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
        reden = "het is een koppeling naar een ander bestand";
    else if (fout == EACCES || fout == EPERM)
        reden = "u hebt geen recht om het te lezen of te maken";
    else
        reden = SysteemFoutTekst(fout);
    errno = fout;
    return -1;
}

} // namespace

BestandSlot::Uitkomst BestandSlot::Neem(const std::filesystem::path& bestand, Soort soort)
{
    LaatLos();
    reden_.clear();
    for (;;) {
        const int fd = OpenSlotBestand(bestand, true, reden_);
        if (fd < 0)
            return Uitkomst::Fout;
        if (::flock(fd, (soort == Soort::Alleen ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            const int fout = errno;
            ::close(fd);
            if (fout == EWOULDBLOCK)
                return Uitkomst::InGebruik;
            // The system refuses the lock itself: no other holder is known, so none is named.
            reden_ = fout == ENOLCK ? SysteemFoutTekst(fout)
                                    : "het vergrendelen lukt niet (" + SysteemFoutTekst(fout) + ")";
            errno = fout;
            return Uitkomst::Fout;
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
    std::string reden;
    const int fd = OpenSlotBestand(bestand, false, reden);
    if (fd < 0)
        return errno != ENOENT;
    const bool vast = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return vast;
}

} // namespace tkr
