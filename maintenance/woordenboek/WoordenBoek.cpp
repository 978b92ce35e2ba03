/*
 * Builds static dictionary pages from a register of links and a template page, and renumbers the
 * register itself. Each of the three runs loads the whole register, walks it line by line and
 * finds the word through codePositie_, the place of the eight-digit number in the link.
 * HaalRegisterRegel reads that same member, so it must be set for the current line before the
 * call. Progress goes to Omgeving, with the count from TelRegels as its maximum. The text helpers
 * count positions from 1 and use 0 for absent, which the position arithmetic in the runs relies
 * on.
 */
#include "maintenance/woordenboek/WoordenBoek.h"

#include "platform/core/WholeFile.h"
#include "platform/locale/Locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace tkr::woordenboek {
namespace {

std::string Klein(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Groot(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}

// 1-based position of `deel` in `s` (case-insensitive when asked), 0 when absent.
int64_t InStr(const std::string& s, const std::string& deel, bool zonderHoofdletters = false)
{
    const auto p = zonderHoofdletters ? Klein(s).find(Klein(deel)) : s.find(deel);
    return p == std::string::npos ? 0 : static_cast<int64_t>(p) + 1;
}

// Characters from 1-based `start`, `n` of them (all when n < 0).
std::string Mid(const std::string& s, int64_t start, int64_t n = -1)
{
    // A start outside the text gives an empty result where substr would throw; a length running
    // past the end is cut off by substr itself.
    if (start < 1 || start > static_cast<int64_t>(s.size()) || n == 0)
        return {};
    return n < 0 ? s.substr(static_cast<size_t>(start - 1))
                 : s.substr(static_cast<size_t>(start - 1), static_cast<size_t>(n));
}

// The search goes on behind the inserted text, so `door` may contain `wat` without being replaced
// again; the label lines of the word pages depend on this. `wat` must not be empty, since an empty
// text matches at each position and the loop would not end.
std::string Vervang(std::string s, const std::string& wat, const std::string& door)
{
    for (size_t p = 0; (p = s.find(wat, p)) != std::string::npos; p += door.size())
        s.replace(p, wat.size(), door);
    return s;
}

// Blanks around the digits are allowed, but a blank between them, a sign or a decimal point makes
// it false, as does a text that is empty or all blanks.
bool IsGetal(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return false;
    const auto e = s.find_last_not_of(' ');
    return std::all_of(s.begin() + static_cast<long>(b), s.begin() + static_cast<long>(e) + 1,
        [](unsigned char c) { return std::isdigit(c); });
}

// The lines of a text file with CR LF (or LF) line ends.
std::vector<std::string> Regels(const fs::path& bestand)
{
    std::vector<std::string> regels;
    // A file that cannot be opened gives an empty list, not an error. Binary mode leaves the CR in
    // the line so that it can be taken off below.
    std::ifstream in(bestand, std::ios::binary);
    for (std::string r; std::getline(in, r);) {
        if (!r.empty() && r.back() == '\r')
            r.pop_back();
        regels.push_back(std::move(r));
    }
    return regels;
}

// A letter page's name is one plain file name: a letter that is a folder separator or
// NUL gets no page.
std::optional<fs::path> LetterPagina(const fs::path& map, const std::string& letter)
{
    if (letter.empty() || letter == "/" || letter == std::string(1, '\0'))
        return std::nullopt;
    return map / ("woord-" + letter + ".htm");
}

constexpr std::array<const char*, 13> kLabels = { "het eerste woord daarna is:",
    "het tweede woord daarna is: ", "het derde woord daarna is: ", "het vierde woord daarna is: ",
    "het vijfde woord daarna is: ", "het zesde woord daarna is: ", "het zevende woord daarna is: ",
    "het achtste woord daarna is: ", "het negende woord daarna is: ", "het tiende woord daarna is: ",
    "het elfde woord daarna is: ", "het twaalfde woord daarna is: ", "het dertiende woord daarna is: " };

std::string Navigatie(int64_t l)
{
    // The back links stop at page 1: l = 14 gives 1 and l = 15 gives 2, while page 1 links to
    // itself. The step of 13 equals the number of following words a page lists.
    const int64_t n1 = l <= 14 ? 1 : l - 13;
    const int64_t n2 = std::max<int64_t>(1, l - 1);
    const std::string q = "\"";
    return "<br>Navigatie <a href=" + q + Nummer(n1) + ".htm" + q + "> <<  </a>&nbsp;&nbsp;" + "<a href=" + q
        + Nummer(n2) + ".htm" + q + ">  <   </a>&nbsp;&nbsp; " + "  <a href=" + q + Nummer(l + 1) + ".htm" + q
        + "  >>  </a>&nbsp;&nbsp;" + "  <a href=" + q + Nummer(l + 13) + ".htm" + q + "> >> </a></>";
}

// The division needs a maximum above 0; WoordPaginas sees to that by calling this only while the
// maximum is greater than the value.
std::string Fractie(int64_t waarde, int64_t maximum)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(waarde) / static_cast<double>(maximum));
    return Vervang(buf, ".", locale::DecimaalTeken) + " %";
}

std::string Nu()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm {};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    return buf;
}

} // namespace

Mappen StandaardMappen(const std::string& programmaMap)
{
    const fs::path websites = fs::path(programmaMap) / "document" / "websites";
    return { websites / "woordenboekinput", websites / "woordenboekoutput", "https://www.telkaro.nl/" };
}

// Eight digits is the width the runs step back over from ".htm" to find the number, so page names
// and register links must keep it: 42 gives "00000042".
std::string Nummer(int64_t n)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%08lld", static_cast<long long>(n));
    return buf;
}

Generator::Generator(Mappen mappen, Omgeving& omgeving)
    : m_(std::move(mappen))
    , o_(omgeving)
{
}

// Counts CR characters, so a last line without a line end is not counted, and a file with bare LF
// line ends or a missing file gives 0.
int64_t Generator::TelRegels() const
{
    std::ifstream in(m_.invoer / "register.htm", std::ios::binary);
    return std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\r');
}

std::string Generator::HaalRegisterRegel(const fs::path& bestand, int64_t n) const
{
    const std::vector<std::string> regels = Regels(bestand);
    if (n < 0 || n >= static_cast<int64_t>(regels.size()))
        return {};
    const std::string& r = regels[static_cast<size_t>(n)];
    // The 14 characters are the eight digits, ".htm" and the quote and bracket that close the tag.
    // In `<a href="00000001.htm">Aap</a>` the number stands at 10 and the word at 24. The position
    // belongs to the caller's current line, so line n must have its link in the same column.
    const int64_t begin = codePositie_ + 14;
    const int64_t eind = InStr(r, "</a>");
    if (eind > begin)
        return Mid(r, begin, eind - begin);
    return r;
}

void Generator::WoordPaginas()
{
    std::error_code ec;
    // The whole output folder is emptied, including letter pages from LetterPaginas. To have both
    // sets, run this one first.
    fs::remove_all(m_.uitvoer, ec);
    fs::create_directories(m_.uitvoer, ec);
    const int64_t maximum = TelRegels();
    // HaalRegisterRegel reads the following words from this copy, which is removed at the end of a
    // full run.
    const fs::path kopie = m_.invoer / "registercopy.htm";
    fs::copy_file(m_.invoer / "register.htm", kopie, fs::copy_options::overwrite_existing, ec);
    const std::vector<std::string> register_ = Regels(m_.invoer / "register.htm");
    const std::vector<std::string> sjabloon = Regels(m_.invoer / "88181810.htm");
    int64_t waarde = 0;
    o_.ToonVoortgang(waarde, maximum);
    o_.StartTijd("Start : " + Nu());
    int64_t l = 0;
    for (const std::string& regel : register_) {
        if (o_.MoetStoppen())
            return;
        codePositie_ = 0;
        if (InStr(regel, "<a href=", true) == 0)
            continue;
        // Counted before the number is checked, so a link line that is skipped below still uses up
        // a page number and later pages keep their place in the register.
        ++l;
        // The number is taken to be the eight characters before the first ".htm". A link too short
        // for that gives 0 or less and is skipped below.
        if (const int64_t p = InStr(regel, ".htm"))
            codePositie_ = p - 8;
        if (codePositie_ <= 0 || !IsGetal(Mid(regel, codePositie_, 8)))
            continue;
        std::array<std::string, 13> volgende;
        for (int k = 1; k <= 13; ++k)
            volgende[static_cast<size_t>(k - 1)] = HaalRegisterRegel(kopie, l + 11 + k);
        const int64_t slot = InStr(regel, "</a>");
        const int64_t begin = codePositie_ + 14;
        const std::string woord = slot > begin ? Mid(regel, begin, slot - begin) : std::string();
        // The description starts 22 characters after the start of "</a>" and leaves off the last
        // four characters of the line. With a line of 60 characters and "</a>" at 25 it starts at
        // 47 and has 10 characters, up to 56.
        const int64_t lengte = static_cast<int64_t>(regel.size()) - (slot + 22) - 3;
        const std::string omschrijving
            = slot > 0 && lengte > 0 ? Mid(regel, slot + 22, lengte) : std::string();

        if (maximum > waarde) {
            ++waarde;
            o_.ToonVoortgang(waarde, maximum);
            if (maximum > waarde)
                o_.KnopTekst(Fractie(waarde, maximum));
        }
        std::string pagina;
        int teller = 0;
        // The template is addressed by line number from 1, so adding or removing a line in it
        // shifts the places filled in here. Lines are joined without line breaks, because Regels
        // has taken those off.
        for (const std::string& s : sjabloon) {
            ++teller;
            if (teller >= 3 && teller <= 5) {
                pagina += Vervang(s, "Aagje", woord);
            } else if (teller == 14) {
                // The word goes in first, so a description that itself contains "Aagje" stays as
                // it is.
                pagina += Vervang(Vervang(s, "Aagje", woord), "Nieuwsgierig persoontje", omschrijving);
            } else if (teller >= 15 && teller <= 27) {
                const size_t k = static_cast<size_t>(teller - 15);
                std::string label = kLabels[k];
                if (label.back() != ' ')
                    label += ' ';
                // Label k leads to the page k + 1 further on: on page 5 the first label links to
                // 00000006.htm. The search uses the label as the template has it, and the
                // replacement uses the one with a closing blank.
                pagina += Vervang(s, kLabels[k],
                    label + "<a href=\"" + m_.webAdres + "Woordenboek/"
                        + Nummer(l + static_cast<int64_t>(k) + 1) + ".htm\">" + volgende[k]);
            } else if (teller == 59) {
                pagina += Navigatie(l);
            } else {
                pagina += s;
            }
        }
        std::ofstream uit(m_.uitvoer / (Nummer(l) + ".htm"), std::ios::binary | std::ios::trunc);
        uit << pagina << "\r\n";
    }
    o_.VerbergVoortgang();
    o_.KnopTekst("Afsluiten");
    fs::remove(kopie, ec);
    o_.Mededeling("Klaar met aanmaken van individuele files");
}

// Expects the register to be sorted by initial letter. A page is started anew at each change of
// letter, so a letter that came back later would overwrite the lines written for it before.
void Generator::LetterPaginas()
{
    const int64_t maximum = TelRegels();
    const std::vector<std::string> register_ = Regels(m_.invoer / "register.htm");
    std::error_code ec;
    fs::create_directories(m_.uitvoer, ec);
    int64_t waarde = 1;
    o_.ToonVoortgang(waarde, maximum);
    std::ofstream pagina;
    for (size_t i = 0; i < register_.size(); ++i) {
        codePositie_ = 0;
        const std::string& regel = register_[i];
        if (InStr(regel, ".htm", true) == 0) {
            // Lines without a link are taken in pairs; a dead end finishes the run.
            if (i + 1 >= register_.size() || waarde > maximum)
                break;
            // The value is still 1 until a link line has been handled, so heading lines do not
            // move the progress.
            if (waarde > 1)
                ++waarde;
            // A link in the second place of a pair ends the run, so an even number of lines must
            // come before the first link: twelve make six pairs, and the link is then read as a
            // line of its own.
            const std::string& volgende = register_[++i];
            if (InStr(volgende, ".htm", true) != 0 || InStr(volgende, "</table>") != 0)
                break;
            continue;
        }
        codePositie_ = InStr(regel, ".htm", true) - 8;
        if (codePositie_ <= 0 || !IsGetal(Mid(regel, codePositie_, 8))
            || codePositie_ >= static_cast<int64_t>(regel.size()))
            continue;
        const std::string letter = Mid(regel, codePositie_ + 14, 1);
        // Compared in upper case, so "aap" and "Aap" share a page; its name takes the letter as
        // the first of those words writes it.
        if (Groot(letter) != onthoudenLetter_) {
            o_.KnopTekst("Letter " + letter);
            onthoudenLetter_ = Groot(letter);
            // The stream must be closed before it can be opened on another file. When the letter
            // gets no page it stays closed, and the lines of that letter are passed over.
            pagina.close();
            const auto pad = LetterPagina(m_.uitvoer, letter);
            if (pad) {
                fs::remove(*pad, ec);
                pagina.open(*pad, std::ios::binary | std::ios::trunc);
            }
        }
        if (pagina.is_open())
            pagina << regel << "\r\n";
        ++waarde;
        o_.ToonVoortgang(waarde, maximum);
    }
    pagina.close();
    o_.VerbergVoortgang();
    o_.KnopTekst("Afsluiten");
    fs::remove(m_.invoer / "registercopy.htm", ec);
    o_.Mededeling("Klaar met aanmaken van Letters");
}

void Generator::Herindexeren()
{
    const int64_t maximum = TelRegels();
    const std::vector<std::string> register_ = Regels(m_.invoer / "register.htm");
    const fs::path werk = m_.invoer / "testje.htm";
    // Collects the same text as the working file; the register is replaced from this copy in
    // memory.
    std::string nieuw;
    {
        // The block around this stream closes the file before it is removed further down.
        std::ofstream uit(werk, std::ios::binary | std::ios::trunc);
        int64_t waarde = 0;
        o_.ToonVoortgang(waarde, maximum);
        int64_t l = 0;
        bool klaar = false;
        for (const std::string& regel : register_) {
            std::string r = regel;
            if (!klaar) {
                codePositie_ = 0;
                if (const int64_t p = InStr(r, ".htm", true)) {
                    ++l;
                    codePositie_ = p - 8;
                }
                // After the last numbered line the rest of the register is copied as it is.
                if (l > 0 && codePositie_ == 0)
                    klaar = true;
                else if (codePositie_ > 0 && IsGetal(Mid(r, codePositie_, 8)))
                    r = r.substr(0, static_cast<size_t>(codePositie_ - 1)) + Nummer(l)
                        + r.substr(static_cast<size_t>(codePositie_ + 7));
            }
            uit << r << "\r\n";
            nieuw += r + "\r\n";
            ++waarde;
            o_.ToonVoortgang(waarde, maximum);
        }
    }
    o_.VerbergVoortgang();
    std::error_code ec;
    // The register is replaced in one step, read-only or not.
    WriteWholeFile(m_.invoer / "register.htm", nieuw);
    fs::permissions(werk, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(werk, ec);
    o_.Mededeling("Klaar met herindexeren.");
}

} // namespace tkr::woordenboek
