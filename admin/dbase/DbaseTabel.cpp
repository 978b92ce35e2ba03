/*
 * Loads a whole dBase table into memory and turns its fixed-width bytes into typed values. Lees
 * checks the header, works out where each field starts, checks that the file is long enough for
 * the records the header counts, and only then cuts the records into fields and hands each field
 * to the converter for its type. Text passes through NaarUtf8 with the code page chosen from the
 * header. A memo field holds just a block number, which MemoLezer looks up in the .dbt file.
 * Damage to the structure throws DbaseFout, whereas a single unreadable number, date or logical
 * becomes an empty value.
 */
#include "admin/dbase/DbaseTabel.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace tkr::admin {

namespace {

// The upper halves of the code pages, as Unicode code points.
const char16_t kCp437[128] = {
    0x00C7,
    0x00FC,
    0x00E9,
    0x00E2,
    0x00E4,
    0x00E0,
    0x00E5,
    0x00E7,
    0x00EA,
    0x00EB,
    0x00E8,
    0x00EF,
    0x00EE,
    0x00EC,
    0x00C4,
    0x00C5,
    0x00C9,
    0x00E6,
    0x00C6,
    0x00F4,
    0x00F6,
    0x00F2,
    0x00FB,
    0x00F9,
    0x00FF,
    0x00D6,
    0x00DC,
    0x00A2,
    0x00A3,
    0x00A5,
    0x20A7,
    0x0192,
    0x00E1,
    0x00ED,
    0x00F3,
    0x00FA,
    0x00F1,
    0x00D1,
    0x00AA,
    0x00BA,
    0x00BF,
    0x2310,
    0x00AC,
    0x00BD,
    0x00BC,
    0x00A1,
    0x00AB,
    0x00BB,
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x2561,
    0x2562,
    0x2556,
    0x2555,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x255C,
    0x255B,
    0x2510,
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x255E,
    0x255F,
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x2567,
    0x2568,
    0x2564,
    0x2565,
    0x2559,
    0x2558,
    0x2552,
    0x2553,
    0x256B,
    0x256A,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x258C,
    0x2590,
    0x2580,
    0x03B1,
    0x00DF,
    0x0393,
    0x03C0,
    0x03A3,
    0x03C3,
    0x00B5,
    0x03C4,
    0x03A6,
    0x0398,
    0x03A9,
    0x03B4,
    0x221E,
    0x03C6,
    0x03B5,
    0x2229,
    0x2261,
    0x00B1,
    0x2265,
    0x2264,
    0x2320,
    0x2321,
    0x00F7,
    0x2248,
    0x00B0,
    0x2219,
    0x00B7,
    0x221A,
    0x207F,
    0x00B2,
    0x25A0,
    0x00A0,
};
// Indexed like the table above: element 0 belongs to byte 0x80, so a lookup subtracts 0x80, and
// adding or dropping one line would shift the characters behind it.
const char16_t kCp850[128] = {
    0x00C7,
    0x00FC,
    0x00E9,
    0x00E2,
    0x00E4,
    0x00E0,
    0x00E5,
    0x00E7,
    0x00EA,
    0x00EB,
    0x00E8,
    0x00EF,
    0x00EE,
    0x00EC,
    0x00C4,
    0x00C5,
    0x00C9,
    0x00E6,
    0x00C6,
    0x00F4,
    0x00F6,
    0x00F2,
    0x00FB,
    0x00F9,
    0x00FF,
    0x00D6,
    0x00DC,
    0x00F8,
    0x00A3,
    0x00D8,
    0x00D7,
    0x0192,
    0x00E1,
    0x00ED,
    0x00F3,
    0x00FA,
    0x00F1,
    0x00D1,
    0x00AA,
    0x00BA,
    0x00BF,
    0x00AE,
    0x00AC,
    0x00BD,
    0x00BC,
    0x00A1,
    0x00AB,
    0x00BB,
    0x2591,
    0x2592,
    0x2593,
    0x2502,
    0x2524,
    0x00C1,
    0x00C2,
    0x00C0,
    0x00A9,
    0x2563,
    0x2551,
    0x2557,
    0x255D,
    0x00A2,
    0x00A5,
    0x2510,
    0x2514,
    0x2534,
    0x252C,
    0x251C,
    0x2500,
    0x253C,
    0x00E3,
    0x00C3,
    0x255A,
    0x2554,
    0x2569,
    0x2566,
    0x2560,
    0x2550,
    0x256C,
    0x00A4,
    0x00F0,
    0x00D0,
    0x00CA,
    0x00CB,
    0x00C8,
    0x0131,
    0x00CD,
    0x00CE,
    0x00CF,
    0x2518,
    0x250C,
    0x2588,
    0x2584,
    0x00A6,
    0x00CC,
    0x2580,
    0x00D3,
    0x00DF,
    0x00D4,
    0x00D2,
    0x00F5,
    0x00D5,
    0x00B5,
    0x00FE,
    0x00DE,
    0x00DA,
    0x00DB,
    0x00D9,
    0x00FD,
    0x00DD,
    0x00AF,
    0x00B4,
    0x00AD,
    0x00B1,
    0x2017,
    0x00BE,
    0x00B6,
    0x00A7,
    0x00F7,
    0x00B8,
    0x00B0,
    0x00A8,
    0x00B7,
    0x00B9,
    0x00B3,
    0x00B2,
    0x25A0,
    0x00A0,
};
// 0x80-0x9F; the rest of the upper half is Latin-1.
const char16_t kCp1252[32] = {
    0x20AC,
    0x0081,
    0x201A,
    0x0192,
    0x201E,
    0x2026,
    0x2020,
    0x2021,
    0x02C6,
    0x2030,
    0x0160,
    0x2039,
    0x0152,
    0x008D,
    0x017D,
    0x008F,
    0x0090,
    0x2018,
    0x2019,
    0x201C,
    0x201D,
    0x2022,
    0x2013,
    0x2014,
    0x02DC,
    0x2122,
    0x0161,
    0x203A,
    0x0153,
    0x009D,
    0x017E,
    0x0178,
};

// Appends one code point as one, two or three bytes. Three are enough because NaarUtf8 passes
// single bytes or values from 16-bit tables. U+00E9 lies below 0x800 and gives C3 A9; U+20AC gives
// E2 82 AC.
void voegUtf8Toe(std::string& uit, char32_t c)
{
    if (c < 0x80) {
        uit += static_cast<char>(c);
    } else if (c < 0x800) {
        uit += static_cast<char>(0xC0 | (c >> 6));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        uit += static_cast<char>(0xE0 | (c >> 12));
        uit += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        uit += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Lowest byte first, whatever the byte order of the machine: 34 12 gives 0x1234. The casts keep a
// byte of 0x80 or more from being sign-extended into the high bits. The caller must know that at +
// 1 lies inside the string.
uint16_t le16(const std::string& b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

uint32_t le32(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(le16(b, at)) | (static_cast<uint32_t>(le16(b, at + 2)) << 16);
}

std::string leesBestand(const std::filesystem::path& p)
{
    // Binary mode matters on Windows, where text mode would change line ends and could stop at a
    // 0x1A byte, so that the offsets in the header no longer fit. An empty file gives an empty
    // string, so the callers test the size before they index.
    std::ifstream in(p, std::ios::binary);
    if (!in)
        throw DbaseFout("Het bestand " + p.filename().string() + " kan niet worden gelezen.");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Strips spaces and NULs only; tabs and line ends at the end of a memo stay.
std::string zonderBlanksRechts(std::string_view s)
{
    size_t eind = s.size();
    while (eind > 0 && (s[eind - 1] == ' ' || s[eind - 1] == '\0'))
        --eind;
    return std::string(s.substr(0, eind));
}

std::string trim(std::string_view s)
{
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\0'))
        ++b;
    return zonderBlanksRechts(s.substr(b));
}

// The memo file beside the table: same name, extension .dbt in any case.
std::filesystem::path memoBestand(const std::filesystem::path& tabel)
{
    // With ec, a folder that cannot be opened gives an empty loop and so an empty path, which laad
    // reports as a missing memo file.
    std::error_code ec;
    const std::string stam = tabel.stem().string();
    for (const auto& e : std::filesystem::directory_iterator(tabel.parent_path(), ec)) {
        std::string ext = e.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        // The lengths are compared first because std::equal gets only the begin of the second name
        // and could otherwise run past a shorter one.
        if (ext == ".dbt" && e.path().stem().string().size() == stam.size()
            && std::equal(stam.begin(), stam.end(), e.path().stem().string().begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a))
                       == std::tolower(static_cast<unsigned char>(b));
               }))
            return e.path();
    }
    return {};
}

// Fetches memo texts by block number for one table. Loading waits until a record really points to
// a block, so a table whose memo fields are all blank can be read without a .dbt file. The
// contents then stay in memory for the records that follow.
class MemoLezer {
public:
    MemoLezer(const std::filesystem::path& tabel, bool dbase4)
        : tabel_(tabel)
        , dbase4_(dbase4)
    {
    }

    db::Value lees(std::string_view veld, CodePagina cp)
    {
        const std::string t = trim(veld);
        // A blank field, or one with anything but digits, counts as no memo, and so does block 0
        // below, where the header of the memo file lies.
        if (t.empty() || !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); }))
            return {};
        const uint64_t blok = std::strtoull(t.c_str(), nullptr, 10);
        if (blok == 0)
            return {};
        laad();
        // Block 3 with blocks of 512 bytes begins at byte 1536.
        const uint64_t begin = blok * blokGrootte_;
        if (begin >= inhoud_.size())
            throw DbaseFout("Het memobestand bij " + tabel_.filename().string() + " is onvolledig.");
        std::string_view rest(inhoud_);
        rest.remove_prefix(begin);
        std::string_view tekst;
        // This mark, not the version of the table, decides per memo whether the text carries its
        // own length.
        if (rest.size() >= 8 && static_cast<uint8_t>(rest[0]) == 0xFF && static_cast<uint8_t>(rest[1]) == 0xFF
            && rest[2] == 0x08 && rest[3] == 0x00) {
            // The length includes the eight bytes of mark and length: 13 means five bytes of text.
            // Testing for less than 8 first keeps lengte - 8 from wrapping round to a huge
            // unsigned number.
            const uint32_t lengte = le32(std::string(rest.substr(4, 4)), 0);
            if (lengte < 8 || lengte - 8 > rest.size() - 8)
                throw DbaseFout("Het memobestand bij " + tabel_.filename().string() + " is onvolledig.");
            tekst = rest.substr(8, lengte - 8);
        } else {
            // Without a length the text runs to the first 0x1A. If there is none, find gives npos
            // and substr takes the rest of the file.
            const size_t eind = rest.find('\x1A');
            tekst = rest.substr(0, eind);
        }
        return db::Value(DbaseTabel::NaarUtf8(zonderBlanksRechts(tekst), cp));
    }

private:
    void laad()
    {
        if (geladen_)
            return;
        geladen_ = true;
        const auto pad = memoBestand(tabel_);
        if (pad.empty())
            throw DbaseFout("Het memobestand bij " + tabel_.filename().string() + " ontbreekt.");
        inhoud_ = leesBestand(pad);
        if (inhoud_.size() < 512)
            throw DbaseFout("Het memobestand bij " + tabel_.filename().string() + " is onvolledig.");
        // Only the dBase IV form is asked for its block size, in bytes 20 and 21. A value under 64
        // is passed over and 512 stays.
        if (dbase4_) {
            const uint16_t g = le16(inhoud_, 20);
            if (g >= 64)
                blokGrootte_ = g;
        }
    }

    std::filesystem::path tabel_;
    bool dbase4_;
    bool geladen_ = false;
    std::string inhoud_;
    uint32_t blokGrootte_ = 512;
};

// Accepts a decimal comma, so "12,50" becomes 12.5. The whole field must be used up: "12A" gives
// an empty value, not 12.
db::Value getal(std::string_view veld)
{
    std::string t = trim(veld);
    if (t.empty())
        return {};
    std::replace(t.begin(), t.end(), ',', '.');
    char* eind = nullptr;
    const double d = std::strtod(t.c_str(), &eind);
    if (eind == t.c_str() || *eind != '\0')
        return {}; // "*****" overflow marks and other rubbish read as empty
    return db::Value(d);
}

// Turns "19991231" into "1999-12-31", a form that sorts by date as plain text. Anything but eight
// digits, and eight zeros, gives an empty value.
db::Value datum(std::string_view veld)
{
    const std::string t = trim(veld);
    if (t.size() != 8 || !std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); })
        || t == "00000000")
        return {};
    return db::Value(t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2));
}

db::Value logisch(std::string_view veld)
{
    const char c = veld.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(veld[0])));
    if (c == 'T' || c == 'Y' || c == 'J')
        return db::Value(1);
    if (c == 'F' || c == 'N')
        return db::Value(0);
    return {};
}

} // namespace

CodePagina DbaseTabel::CodePaginaVan(uint8_t taalDriver)
{
    switch (taalDriver) {
    case 0x01:
        return CodePagina::Cp437;
    case 0x03:
    case 0x57:
    case 0x58:
    case 0x59:
        return CodePagina::Cp1252;
    default:
        return CodePagina::Cp850;
    }
}

std::string DbaseTabel::NaarUtf8(std::string_view bytes, CodePagina cp)
{
    std::string uit;
    uit.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        if (b < 0x80) {
            uit += ch;
            continue;
        }
        // For code page 1252 a byte from 0xA0 on keeps its own value, since Latin-1 and Unicode
        // agree there. In page 850 byte 0x82 takes element 2, U+00E9.
        char32_t c = b;
        if (cp == CodePagina::Cp437)
            c = kCp437[b - 0x80];
        else if (cp == CodePagina::Cp850)
            c = kCp850[b - 0x80];
        else if (b < 0xA0)
            c = kCp1252[b - 0x80];
        voegUtf8Toe(uit, c);
    }
    return uit;
}

// If two fields bear the same name, the first one is found.
int DbaseTabel::veldIndex(std::string_view naam) const
{
    for (size_t i = 0; i < velden_.size(); ++i) {
        const auto& v = velden_[i].naam;
        if (v.size() == naam.size() && std::equal(v.begin(), v.end(), naam.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a))
                    == std::toupper(static_cast<unsigned char>(b));
            }))
            return static_cast<int>(i);
    }
    return -1;
}

DbaseTabel DbaseTabel::Lees(const std::filesystem::path& bestand)
{
    const std::string naam = bestand.filename().string();
    const std::string b = leesBestand(bestand);
    // A header has 32 fixed bytes and an end mark. With this size the fixed offsets read below, up
    // to byte 29, exist.
    if (b.size() < 33)
        throw DbaseFout("Het bestand " + naam + " is geen dBase-tabel of is onvolledig.");
    const auto versie = static_cast<uint8_t>(b[0]);
    if ((versie & 0x07) != 0x03 && (versie & 0x07) != 0x04)
        throw DbaseFout("Het bestand " + naam + " is geen dBase-tabel.");
    const uint32_t aantal = le32(b, 4);
    const uint16_t kopLengte = le16(b, 8);
    const uint16_t recordLengte = le16(b, 10);
    // The field loop reads up to kopLengte, so the header must lie inside the file. A record has
    // at least the byte of its deleted mark.
    if (kopLengte < 33 || kopLengte > b.size() || recordLengte < 1)
        throw DbaseFout("De kop van het bestand " + naam + " is beschadigd.");

    DbaseTabel t;
    t.codePagina_ = CodePaginaVan(static_cast<uint8_t>(b[29]));

    std::vector<size_t> posities;
    size_t positie = 1; // the deleted mark comes first
    // Field descriptions take 32 bytes each and end at a 0x0D byte; the bound on kopLengte stops
    // the loop when that byte is absent.
    for (size_t at = 32; at + 32 <= kopLengte && b[at] != '\x0D'; at += 32) {
        DbaseVeld v;
        v.naam = zonderBlanksRechts(std::string_view(b).substr(at, 11));
        v.type = static_cast<char>(std::toupper(static_cast<unsigned char>(b[at + 11])));
        v.lengte = static_cast<uint8_t>(b[at + 16]);
        v.decimalen = static_cast<uint8_t>(b[at + 17]);
        // A text field of 300 bytes has 0x2C in byte 16 and 0x01 in byte 17. For a text field byte
        // 17 is thus no number of decimals, which is why `decimalen` is set to 0 below.
        if (v.type == 'C')
            v.lengte |= static_cast<uint8_t>(b[at + 17]) << 8; // long text fields use both bytes
        if (v.naam.empty() || v.lengte == 0 || std::string("CNFDLM").find(v.type) == std::string::npos)
            throw DbaseFout("De veldbeschrijving in het bestand " + naam + " is beschadigd.");
        if (v.type == 'C')
            v.decimalen = 0;
        posities.push_back(positie);
        positie += static_cast<size_t>(v.lengte);
        t.velden_.push_back(std::move(v));
    }
    // The position after the last field must equal the record length: fields of 10 and 5 bytes
    // need records of 16. The cutting below relies on this to stay inside the record.
    if (t.velden_.empty() || positie != recordLengte)
        throw DbaseFout("De veldbeschrijving in het bestand " + naam + " is beschadigd.");
    // Counted in 64 bits, because a damaged record count times the record length can exceed 32
    // bits. It must come before the reserve, which would otherwise claim memory for records that
    // are not there. Extra bytes at the end are accepted.
    if (static_cast<uint64_t>(kopLengte) + static_cast<uint64_t>(aantal) * recordLengte > b.size())
        throw DbaseFout("Het bestand " + naam + " is onvolledig: het houdt op voor het laatste record.");

    MemoLezer memo(bestand, (versie & 0x07) == 0x04 || versie == 0x8B || versie == 0x8E);
    t.records_.reserve(aantal);
    for (uint32_t r = 0; r < aantal; ++r) {
        const std::string_view rec
            = std::string_view(b).substr(kopLengte + static_cast<size_t>(r) * recordLengte, recordLengte);
        DbaseRecord record;
        // Deleted records are converted and kept like the others, so a user of records() has to
        // look at this mark.
        record.verwijderd = rec[0] == '*';
        record.waarden.reserve(t.velden_.size());
        for (size_t i = 0; i < t.velden_.size(); ++i) {
            const auto& v = t.velden_[i];
            const std::string_view veld = rec.substr(posities[i], static_cast<size_t>(v.lengte));
            switch (v.type) {
            case 'C':
                // A blank text field gives an empty text, unlike blank numbers, dates and
                // logicals, which give an empty value.
                record.waarden.emplace_back(NaarUtf8(zonderBlanksRechts(veld), t.codePagina_));
                break;
            case 'N':
            case 'F':
                record.waarden.push_back(getal(veld));
                break;
            case 'D':
                record.waarden.push_back(datum(veld));
                break;
            case 'L':
                record.waarden.push_back(logisch(veld));
                break;
            default:
                record.waarden.push_back(memo.lees(veld, t.codePagina_));
                break;
            }
        }
        t.records_.push_back(std::move(record));
    }
    return t;
}

} // namespace tkr::admin
