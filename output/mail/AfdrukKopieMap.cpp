#include "output/mail/AfdrukKopieMap.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tkr::mail {

namespace fs = std::filesystem;

namespace {

constexpr const char* kBegin = "tkr-mail-";
constexpr const char* kSlotEinde = ".lock";
constexpr size_t kEigenDeel = 6;

fs::path TijdelijkeMap()
{
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp ? fs::path(tmp) : fs::path("/tmp");
}

fs::path SlotBestandVan(const fs::path& map)
{
    return map.string() + kSlotEinde;
}

// The start of a process in clock ticks after the machine's start, as the kernel keeps it;
// none when no process runs under that number (one that has ended but is not yet reaped
// runs no more).
std::optional<std::string> StartVanProces(long pid)
{
    std::ifstream bestand("/proc/" + std::to_string(pid) + "/stat");
    std::string regel;
    if (!std::getline(bestand, regel))
        return std::nullopt;
    // The fields follow the program's name in brackets, which may hold blanks and brackets
    // itself: the state is the third field, the start the twenty-second.
    const auto haakje = regel.rfind(')');
    if (haakje == std::string::npos)
        return std::nullopt;
    std::istringstream velden(regel.substr(haakje + 1));
    std::string status, veld;
    velden >> status;
    for (int i = 4; i <= 22; ++i)
        velden >> veld;
    if (!velden || status == "Z" || status == "X")
        return std::nullopt;
    return veld;
}

bool AlleenCijfers(const std::string& s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The process number and start of a folder's name "tkr-mail-<process>-<start>-XXXXXX";
// none for any other name.
std::optional<std::pair<long, std::string>> ProgrammaVan(const std::string& naam)
{
    const std::string begin = kBegin;
    if (naam.rfind(begin, 0) != 0 || naam.size() < begin.size() + kEigenDeel + 4)
        return std::nullopt;
    const std::string midden = naam.substr(begin.size(), naam.size() - begin.size() - kEigenDeel);
    const auto streep = midden.find('-');
    if (streep == std::string::npos || midden.back() != '-')
        return std::nullopt;
    const std::string pid = midden.substr(0, streep);
    const std::string start = midden.substr(streep + 1, midden.size() - streep - 2);
    if (!AlleenCijfers(pid) || !AlleenCijfers(start) || pid.size() > 18)
        return std::nullopt;
    return std::make_pair(std::stol(pid), start);
}

std::string EigenDeel()
{
    static const char tekens[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 toeval { std::random_device {}() };
    std::uniform_int_distribution<size_t> kies(0, sizeof tekens - 2);
    std::string deel;
    for (size_t i = 0; i < kEigenDeel; ++i)
        deel += tekens[kies(toeval)];
    return deel;
}

} // namespace

std::unique_ptr<AfdrukKopieMap> AfdrukKopieMap::Maak()
{
    // Named for this program as it runs now (not as a program it was forked from).
    const long pid = ::getpid();
    const std::string begin = kBegin + std::to_string(pid) + "-" + StartVanProces(pid).value_or("0") + "-";
    const fs::path tijdelijk = TijdelijkeMap();
    std::unique_ptr<AfdrukKopieMap> map(new AfdrukKopieMap);
    // The lock is there before the folder and goes after it: a folder in use always has it.
    for (int poging = 0; poging < 100; ++poging) {
        const fs::path pad = tijdelijk / (begin + EigenDeel());
        const auto uitkomst = map->slot_.Neem(SlotBestandVan(pad));
        if (uitkomst == BestandSlot::Uitkomst::Fout)
            return nullptr;
        if (uitkomst == BestandSlot::Uitkomst::InGebruik)
            continue;
        if (::mkdir(pad.c_str(), 0700) == 0) {
            map->pad_ = pad;
            return map;
        }
        const int fout = errno;
        map->slot_.LaatLos();
        if (fout != EEXIST)
            return nullptr;
    }
    return nullptr;
}

AfdrukKopieMap::~AfdrukKopieMap()
{
    std::error_code ec;
    fs::remove_all(pad_, ec);
    slot_.LaatLos();
}

void RuimVerlatenAfdrukKopieenOp()
{
    // Without the kernel's process list no folder without a lock file can be told to be
    // left behind.
    const bool procesLijst = StartVanProces(::getpid()).has_value();
    const fs::path tijdelijk = TijdelijkeMap();
    // The folders by their name, and the lock files whose folder is gone.
    std::set<std::string> namen;
    std::error_code ec;
    for (fs::directory_iterator i(tijdelijk, ec), eind; !ec && i != eind; i.increment(ec)) {
        std::string naam = i->path().filename().string();
        std::error_code soortFout;
        const auto soort = i->symlink_status(soortFout).type();
        if (soort == fs::file_type::regular && naam.size() > std::string(kSlotEinde).size()
            && naam.ends_with(kSlotEinde))
            naam.resize(naam.size() - std::string(kSlotEinde).size());
        else if (soort != fs::file_type::directory)
            continue;
        if (ProgrammaVan(naam))
            namen.insert(naam);
    }
    for (const std::string& naam : namen) {
        const fs::path map = tijdelijk / naam;
        const fs::path slotBestand = SlotBestandVan(map);
        std::error_code e;
        const bool isMap = fs::symlink_status(map, e).type() == fs::file_type::directory;
        const auto slotSoort = fs::symlink_status(slotBestand, e).type();
        if (slotSoort == fs::file_type::regular) {
            BestandSlot slot;
            if (slot.Neem(slotBestand) == BestandSlot::Uitkomst::Genomen && isMap)
                fs::remove_all(map, e);
            // The lock file goes as the lock is let go.
        } else if (slotSoort == fs::file_type::not_found && isMap && procesLijst) {
            const auto [pid, start] = *ProgrammaVan(naam);
            if (StartVanProces(pid) != start)
                fs::remove_all(map, e);
        }
    }
}

} // namespace tkr::mail
