/*
 * Makes the path and the first content of a customer's notes file, and handles the click that
 * creates and opens it. NotitiesKlik drives the rest: it takes the current customer from the
 * shared session, asks NotitiePad for the path and writes NotitieInhoud when needed. The
 * customer's values pass through RtfTekst, which reads UTF-8 one character at a time with
 * volgendTeken.
 */
#include "service/desk/NotitieBestand.h"

#include "common/state/MainWindowPort.h"
#include "data/RecordFrame.h"
#include "platform/core/Windows1252.h"
#include "service/records/Klanten.h"
#include "service/records/Sessie.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace tkr::service {

namespace {

// The code point of the UTF-8 sequence at `i`, which moves past it; a byte that starts no
// valid sequence counts as the character of that byte in Latin-1.
uint32_t volgendTeken(const std::string& s, size_t& i)
{
    // char may be signed, and the shifts and comparisons below need the byte as 0 to 255.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The top bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. 0 marks a byte
    // that cannot start a sequence.
    int lengte = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (lengte == 0 || i + lengte > s.size()) {
        ++i;
        return c;
    }
    // The mask drops the length bits and keeps 5, 4 or 3 bits for two, three or four bytes. For C3
    // A9 that gives 3, and then 3 * 64 + 0x29 = 0xE9.
    uint32_t code = lengte == 1 ? c : c & (0x7F >> lengte);
    for (int k = 1; k < lengte; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            // Only the first byte is used up, so the byte that broke the sequence is read again as
            // a possible start.
            ++i;
            return c;
        }
        code = (code << 6) | (b(i + k) & 0x3F);
    }
    i += lengte;
    return code;
}

void unicode(std::string& uit, uint32_t eenheid)
{
    // RTF writes a UTF-16 unit as a signed 16-bit number; "?" stands in for readers
    // without Unicode.
    uit += "\\u" + std::to_string(static_cast<int16_t>(static_cast<uint16_t>(eenheid))) + "?";
}

// Padding to 40 characters lines the values up in the fixed-pitch font: "Bedrijfsnaam:" has 13 and
// gets 27 spaces. The label is not escaped, so it must be plain text without RTF signs.
std::string regel(const std::string& label, const std::string& waarde)
{
    std::string r = label;
    r.resize(40, ' ');
    return r + RtfTekst(waarde) + "\\line";
}

} // namespace

// The number becomes part of a file name, so a slash, which would point into another folder, is
// refused. Number 123 gives Files/file123.rtf.
std::string NotitiePad(const std::string& programmaMap, const std::string& klantNummer)
{
    if (klantNummer.empty() || klantNummer.find('/') != std::string::npos
        || klantNummer.find('\0') != std::string::npos || klantNummer == "..")
        return {};
    return (std::filesystem::path(programmaMap) / "Files" / ("file" + klantNummer + ".rtf")).string();
}

std::string RtfTekst(const std::string& utf8)
{
    std::string uit;
    for (size_t i = 0; i < utf8.size();) {
        const size_t begin = i;
        const uint32_t c = volgendTeken(utf8, i);
        const std::string ansi = c < 0x80 ? std::string() : utf8ToWindows1252(utf8.substr(begin, i - begin));
        if (c == '\\' || c == '{' || c == '}') {
            uit += '\\';
            uit += static_cast<char>(c);
        } else if (c < 0x20) {
            uit += ' ';
        } else if (c < 0x80) {
            uit += static_cast<char>(c);
        } else if (ansi.size() == 1 && ansi != "?") {
            // A character of the document's code page as its code.
            static const char hex[] = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(ansi[0]);
            uit += "\\'";
            uit += hex[b >> 4];
            uit += hex[b & 0xF];
        } else if (c < 0x10000) {
            unicode(uit, c);
        } else {
            // Beyond 0xFFFF a character takes two units: for U+1F600, v is 0xF600, giving 0xD83D
            // and 0xDE00.
            const uint32_t v = c - 0x10000;
            unicode(uit, 0xD800 + (v >> 10));
            unicode(uit, 0xDC00 + (v & 0x3FF));
        }
    }
    return uit;
}

std::string NotitieInhoud(const std::string& nummer, const std::string& naam, const std::string& adres,
    const std::string& postcode, const std::string& plaats)
{
    const char* const eol = "\r\n";
    std::string t;
    t += std::string(
             "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Courier;}}")
        + eol;
    t += std::string("{\\colortbl ;\\red0\\green0\\blue255;}") + eol;
    t += std::string(
             "{\\*\\generator Msftedit 5.41.21.2509;}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\lang9"
             "\\f0\\fs22\\line")
        + eol;
    t += regel("Bedrijfsnummer:", nummer) + eol;
    t += regel("Bedrijfsnaam:", naam) + eol;
    t += regel("Bedrijfsstraat:", adres) + eol;
    t += regel("Postcode en Plaats:", postcode + " " + plaats) + eol;
    // The closing brace ends the group opened before \rtf1 and must stay last.
    t += std::string(70, '-') + "\\line}" + eol;
    return t;
}

void NotitiesKlik(NotitieOmgeving& o)
{
    const std::string pad = NotitiePad(o.ProgrammaMap(), HuidigeSessie().Klant().Nummer());
    if (pad.empty())
        return;
    std::error_code ec;
    // Failure is not reported here; it shows when the file cannot be written.
    std::filesystem::create_directories(std::filesystem::path(pad).parent_path(), ec);
    o.NotitieVakBlauw();
    if (data::Trim(o.NotitieVakTekst()).empty() && !std::filesystem::exists(pad, ec)) {
        const KlantRecord& k = HuidigeSessie().Klant();
        // Binary mode keeps the "\r\n" line ends as they are on platforms that translate "\n".
        std::ofstream uit(pad, std::ios::binary | std::ios::trunc);
        uit << NotitieInhoud(data::Trim(k.Nummer()), data::Trim(k.Naam()), data::Trim(k.Adres()),
            data::Trim(k.Postcode()), data::Trim(k.Plaats()));
        // Closing flushes the buffer, so a full disk may only show now. The half-written file is
        // then removed; otherwise the next click would find it and leave it as it is.
        uit.close();
        if (!uit) {
            std::filesystem::remove(pad, ec);
            Hoofdvenster().Mededeling("Het bestand " + std::filesystem::path(pad).filename().string()
                    + " kon niet worden aangemaakt.",
                Rood, Wit, 1);
            return;
        }
        o.NotitieVakBlauw();
        // The file is already there, so failing to mark the customer gives a banner and the file
        // is still opened.
        try {
            Klanten().ZetNotitieBestand(HuidigeSessie().Klant().Nummer());
        } catch (const std::exception& e) {
            Hoofdvenster().Mededeling(e.what(), Rood, Wit, 1);
        }
    }
    o.OpenBestand(pad);
}

} // namespace tkr::service
