/*
 * Fetches a new program file, puts it in place of the old one and starts it. DownloadNaarMap
 * writes to a uniquely named file and hands over its path only when the transfer is complete and
 * synced. VervangProgramma then keeps the old program as a backup and renames the new file over
 * it, and StartNaUpdate launches the result. Percentage and VoortgangTekst turn byte counts into
 * what a screen can show.
 */
#include "maintenance/update/Download.h"

#include "platform/net/http/HttpRequest.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace tkr::onderhoud {
namespace {

// One write may take less than it was offered: of 4096 bytes with 1000 written, the loop goes on
// with the remaining 3096.
bool SchrijfAlles(int fd, const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, data, n);
        if (w < 0) {
            // An interrupting signal came before anything was written, so the same bytes are
            // offered again.
            if (errno == EINTR)
                continue;
            return false;
        }
        data += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder needs its own sync to survive a power
// cut. This is a best effort: a folder that cannot be opened is passed over.
void SyncMap(const fs::path& map)
{
    const int fd = ::open(map.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A copy of `van` under `naar`, synced to disk, replacing `naar` only once it is whole.
bool KopieerVeilig(const fs::path& van, const fs::path& naar, std::string& reden)
{
    // The temporary name lies in the same folder as the target, so the rename below stays within
    // one file system and swaps the name in one step.
    const fs::path tijdelijk = naar.string() + ".nieuw";
    std::error_code ec;
    // A leftover from an earlier attempt would make the link fail, as link does not overwrite.
    fs::remove(tijdelijk, ec);
    // A hard link gives the old program a second name without copying bytes. When the program's
    // own name later moves to the new file, this name still leads to the old contents. Where
    // linking fails, a real copy is made and synced.
    if (::link(van.c_str(), tijdelijk.c_str()) != 0) {
        if (!fs::copy_file(van, tijdelijk, fs::copy_options::overwrite_existing, ec)) {
            reden = "the backup file could not be written: " + ec.message();
            return false;
        }
        const int fd = ::open(tijdelijk.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    if (::rename(tijdelijk.c_str(), naar.c_str()) != 0) {
        reden = std::string("the backup file could not be written: ") + std::strerror(errno);
        fs::remove(tijdelijk, ec);
        return false;
    }
    return true;
}

} // namespace

DownloadUitkomst DownloadNaarMap(net::HttpRequest& verzoek, const std::string& url, const std::string& map,
    const std::string& voorvoegsel, const DownloadVolgen& volgen)
{
    DownloadUitkomst u;
    std::error_code ec;
    // The error is not examined here: if the folder is missing after this, mkstemp fails and
    // reports it.
    fs::create_directories(map, ec);
    std::string sjabloon = (fs::path(map) / (voorvoegsel + ".XXXXXX")).string();
    // mkstemp replaces the six X's in place, so it needs a writable buffer that ends in a zero.
    std::vector<char> naam(sjabloon.begin(), sjabloon.end());
    naam.push_back('\0');
    const int fd = ::mkstemp(naam.data());
    if (fd < 0) {
        u.fout = DownloadFout::Bestand;
        u.melding = std::string("The download file could not be made: ") + std::strerror(errno);
        return u;
    }
    const std::string bestand = naam.data();

    long status = 0;
    std::optional<int64_t> lengte;
    int64_t ontvangen = 0;
    bool schrijfFout = false;
    // The body is wanted only with status 200, an announced length and no stop request. Status and
    // length are kept for the verdict after the transfer.
    verzoek.bijStart = [&](long s, std::optional<int64_t> l) {
        status = s;
        lengte = l;
        if (volgen.bijStart)
            volgen.bijStart(s, l);
        return s == 200 && l.has_value() && !(volgen.stop && *volgen.stop);
    };
    verzoek.bijData = [&](const char* data, size_t n) {
        if (volgen.stop && *volgen.stop)
            return false;
        if (!SchrijfAlles(fd, data, n)) {
            schrijfFout = true;
            return false;
        }
        const int64_t voor = ontvangen;
        ontvangen += static_cast<int64_t>(n);
        if (volgen.bijChunk)
            volgen.bijChunk(voor, ontvangen, lengte.value_or(0));
        return true;
    };
    const net::HttpAntwoord a = verzoek.Get(url);
    // Both callbacks refer to local variables of this function, so they must not stay behind in
    // the request object.
    verzoek.bijStart = nullptr;
    verzoek.bijData = nullptr;
    // The contents go to disk before any caller can rename the file into place.
    const bool gesynct = ::fsync(fd) == 0;
    ::close(fd);

    // The order matters, since a stop or a refused start also leaves the transfer short. A 404
    // ends as Status, 200 without a length as GeenLengte, and status 0 falls through to
    // Overdracht, as does 900 bytes received of 1000.
    if (volgen.stop && *volgen.stop) {
        u.fout = DownloadFout::Gestopt;
    } else if (a.status != 0 && a.status != 200) {
        u.fout = DownloadFout::Status;
        u.melding = "Invalid HTTP Response Code";
    } else if (a.status == 200 && !lengte) {
        u.fout = DownloadFout::GeenLengte;
        u.melding = "The server announced no Content-Length.";
    } else if (schrijfFout || !gesynct) {
        u.fout = DownloadFout::Bestand;
        u.melding = "The download file could not be written.";
    } else if (!a.gelukt || !lengte || ontvangen != *lengte) {
        u.fout = DownloadFout::Overdracht;
        u.melding = a.fout.empty() ? "Received " + std::to_string(ontvangen) + " of "
                + std::to_string(lengte.value_or(0)) + " bytes."
                                   : a.fout;
    }
    if (u.fout != DownloadFout::Geen) {
        fs::remove(bestand, ec);
        return u;
    }
    u.bestand = bestand;
    return u;
}

// The renaming of the new file is the last step that can fail, so on a false result the program
// file is still the old one.
bool VervangProgramma(
    const std::string& programma, const std::string& nieuw, const std::string& backup, std::string& reden)
{
    struct stat st { };
    if (::stat(programma.c_str(), &st) != 0) {
        reden = "the program file " + programma + " was not found";
        return false;
    }
    // mkstemp makes a file for its owner alone and not executable, so the old program's rights are
    // taken over. The mask drops the file type: 0100755 becomes 0755.
    if (::chmod(nieuw.c_str(), st.st_mode & 07777) != 0) {
        reden = "the downloaded file " + nieuw + " was not found";
        return false;
    }
    if (!KopieerVeilig(programma, backup, reden))
        return false;
    // The rename works only within one file system, so the download must lie on the same one as
    // the program.
    if (::rename(nieuw.c_str(), programma.c_str()) != 0) {
        reden = std::string("the program file could not be replaced: ") + std::strerror(errno);
        return false;
    }
    SyncMap(fs::path(programma).parent_path());
    return true;
}

// True means that the process was started, not that the new program runs well. The third argument
// passes on the given process number.
bool StartNaUpdate(const std::string& programma, long procesNummer)
{
    const std::string nummer = std::to_string(procesNummer);
    std::vector<char*> argv { const_cast<char*>(programma.c_str()), const_cast<char*>("/updaterestart"),
        const_cast<char*>(nummer.c_str()), nullptr };
    pid_t pid = 0;
    return ::posix_spawn(&pid, programma.c_str(), nullptr, nullptr, argv.data(), environ) == 0;
}

// Halves go to the even number in the default rounding mode: 1 of 8 bytes is 12.5 and gives 12, 3
// of 8 is 37.5 and gives 38. An unknown length gives 0 instead of a division by zero.
long Percentage(int64_t ontvangen, int64_t lengte)
{
    if (lengte <= 0)
        return 0;
    return static_cast<long>(
        std::nearbyint(static_cast<double>(ontvangen) / static_cast<double>(lengte) * 100.0));
}

// With a comma as decimal sign, 1536 of 2048 bytes reads "Recieved 1,50 Kb of 2,00 Kb".
std::string VoortgangTekst(int64_t ontvangen, int64_t lengte, const std::string& decimaalTeken)
{
    auto kb = [&](int64_t bytes) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(bytes) / 1024.0);
        std::string s = buf;
        if (const auto p = s.find('.'); p != std::string::npos)
            s.replace(p, 1, decimaalTeken);
        return s;
    };
    return "Recieved " + kb(ontvangen) + " Kb of " + kb(lengte) + " Kb";
}

} // namespace tkr::onderhoud
