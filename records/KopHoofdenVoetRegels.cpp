#include "records/KopHoofdenVoetRegels.h"

#include "data/Gedeeld.h"

#include <array>
#include <optional>

namespace tkr {

namespace {

// Counts UTF-8 characters instead of bytes by passing over continuation bytes (10xxxxxx): "é"
// takes two bytes and counts as 1.
size_t tekens(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

struct Regel {
    bool bestaat = false;
    std::optional<std::string> tekst;
    std::optional<std::string> uitlijning;
};

} // namespace

RecordRef KopHoofdenVoetRegels::GetKopHoofdenVoetRegels(int64_t intRegelNr)
{
    CurrentRecord = RecordRef::Open(
        db::DatabaseConnectie().query("SELECT * FROM TABELH WHERE RegelNummer=?", { intRegelNr }));
    return CurrentRecord;
}

void KopHoofdenVoetRegels::ReplaceKopHoofdenVoetRegels(int64_t intRegelNr, const TekstRegel& r)
{
    GeschrevenRegel = intRegelNr;
    // An UPDATE adds no row, so a number that TABELH does not hold changes nothing in the table.
    db::DatabaseConnectie().execute("UPDATE TABELH SET RegelTekst=?, LinksofRechts=? WHERE RegelNummer=?",
        { data::Knip(r.RegelTekst, 74), data::Knip(r.LinksofRechts, 1), intRegelNr });
}

KopHoofdenVoetTekst KopHoofdenVoetRegels::BepaalKopHoofdenVoetTekst(
    Document document, const std::string& afdrukSoort)
{
    // The build goes on past a line it cannot read: such a line is left out.
    std::array<Regel, 76> regels {};
    try {
        auto rs = db::DatabaseConnectie().query(
            "SELECT RegelNummer, RegelTekst, LinksofRechts FROM TABELH WHERE RegelNummer BETWEEN 1 AND 75");
        for (; !rs.eof(); rs.moveNext()) {
            const double nr = rs[0].toDouble();
            // The range is tested before the cast, which keeps the value within int; a number such
            // as 3.5 is then refused as an index.
            if (nr < 1 || nr > 75 || nr != static_cast<double>(static_cast<int>(nr)))
                continue;
            Regel& r = regels[static_cast<size_t>(nr)];
            if (r.bestaat)
                continue; // the first row of a number counts
            r.bestaat = true;
            if (!rs[1].isNull())
                r.tekst = rs[1].toText();
            if (!rs[2].isNull())
                r.uitlijning = rs[2].toText();
        }
    } catch (const db::DbError&) {
        // The lines not read are left out (above); the print goes on without them.
    }

    size_t breedte = 0;
    for (int n = 1; n <= 15; ++n)
        if (regels[n].bestaat && regels[n].tekst)
            breedte = std::max(breedte, tekens(data::Trim(*regels[n].tekst)));
    // One indent for all right-hand lines keeps their left edges level: a widest line of 30
    // characters gives 50 blanks, and 80 or more gives none.
    const std::string inspringing(breedte < 80 ? 80 - breedte : 0, ' ');

    auto voegToe = [&](std::string& blok, int van, int tot, bool tel) {
        for (int n = van; n <= tot; ++n) {
            const Regel& r = regels[n];
            if (!r.bestaat || !r.tekst)
                continue;
            auto getal = data::LeesGetal(*r.tekst);
            // A text that reads as the number 0 is left out, just like a missing one.
            if (getal && *getal == 0)
                continue;
            const std::string mark = r.uitlijning ? data::Hoofdletters(*r.uitlijning) : "R";
            if (mark == "R")
                blok += inspringing + *r.tekst + "\r\n";
            else if (mark == "L")
                blok += *r.tekst + "\r\n";
            else
                continue;
            if (tel)
                ++cpHoofdRegelNr;
        }
    };

    KopHoofdenVoetTekst blokken;
    blokken.kop = "\r\n";
    cpHoofdRegelNr = 0;
    if (document == Document::Factuur) {
        voegToe(blokken.kop, 1, 15, false);
        if (data::Hoofdletters(afdrukSoort).find("FACTUUR") != std::string::npos)
            voegToe(blokken.voet, 16, 30, false);
    } else {
        voegToe(blokken.kop, 31, 45, false);
        // Only this block is counted, so cpHoofdRegelNr stays 0 after an invoice.
        voegToe(blokken.hoofd, 46, 60, true);
        voegToe(blokken.voet, 61, 75, false);
    }
    return blokken;
}

} // namespace tkr
