#include "admin/convert/ConvertDBFtoMDB.h"
#include "common/routines/Tekst.h"

#include "admin/dbase/DbaseTabel.h"
#include "admin/layout/AdministratieLayout.h"
#include "platform/db/Database.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <system_error>

namespace tkr::admin {

namespace {

namespace fs = std::filesystem;
using db::Connection;

// The files of an old administration's folder by their name in lower case: the DOS
// program wrote its names in any case.
class MapInhoud {
public:
    explicit MapInhoud(const fs::path& map)
    {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(map, ec)) {
            std::error_code fout;
            if (e.is_regular_file(fout))
                bestanden_[tekst::LCase(e.path().filename().string())] = e.path();
        }
    }
    std::optional<fs::path> zoek(const std::string& naam) const
    {
        const auto it = bestanden_.find(tekst::LCase(std::string(naam)));
        if (it == bestanden_.end())
            return std::nullopt;
        return it->second;
    }

private:
    std::map<std::string, fs::path> bestanden_;
};

// The empty table of the layout of a new administration, for an old file that is
// missing or cannot be read.
void maakLegeTabel(Connection& c, char letter)
{
    c.execute(CreateStatement(*ZoekTabel(std::string("TABEL") + letter)));
}

std::string oudType(const DbaseVeld& v)
{
    switch (v.type) {
    case 'C':
        return "char(" + std::to_string(v.lengte) + ")";
    case 'N':
    case 'F':
        return "number";
    case 'D':
        return "date";
    case 'L':
        return "yesno";
    default:
        return "memo";
    }
}

// A table of the new database with exactly the fields of the dBase table and its
// records; records marked as deleted are left out.
void kopieerTabel(Connection& c, const DbaseTabel& t, char letter)
{
    const std::string naam = Connection::quoteIdentifier(std::string("TABEL") + letter);
    std::string create = "CREATE TABLE " + naam + " (", kolommen, vraag;
    for (size_t i = 0; i < t.velden().size(); ++i) {
        const auto& v = t.velden()[i];
        const std::string sep = i ? ", " : "";
        create += sep + Connection::quoteIdentifier(v.naam) + " " + SqliteType(oudType(v));
        kolommen += sep + Connection::quoteIdentifier(v.naam);
        vraag += sep + "?";
    }
    c.execute(create + ")");
    const std::string insert = "INSERT INTO " + naam + " (" + kolommen + ") VALUES (" + vraag + ")";
    for (const auto& r : t.records())
        if (!r.verwijderd)
            c.execute(insert, r.waarden);
}

// The 75 text lines of invoices and reminders from the old text table: record 1 the
// invoice, record 2 the reminder header and footer, record 3 the reminder body.
void maakTekstRegels(Connection& c, const DbaseTabel* l)
{
    maakLegeTabel(c, 'H');
    std::vector<const DbaseRecord*> records;
    if (l)
        for (const auto& r : l->records())
            if (!r.verwijderd)
                records.push_back(&r);
    auto veld = [&](size_t record, const std::string& naam) -> std::string {
        if (!l || record >= records.size())
            return {};
        const int i = l->veldIndex(naam);
        return i < 0 ? std::string() : records[record]->waarden[static_cast<size_t>(i)].toText();
    };
    auto nummer = [](const char* voor, int n) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%02d", voor, n);
        return std::string(buf);
    };
    for (int n = 1; n <= 75; ++n) {
        std::string tekst;
        if (n <= 15)
            tekst = veld(0, nummer("FKOP", n));
        else if (n <= 25)
            tekst = veld(0, nummer("FVOET", n - 15));
        else if (n >= 31 && n <= 45)
            tekst = veld(1, nummer("FKOP", n - 30));
        else if (n >= 46 && n <= 60)
            tekst = veld(2, nummer("FKOP", n - 45));
        else if (n >= 61 && n <= 69)
            tekst = veld(1, nummer("FVOET", n - 60));
        c.execute("INSERT INTO TABELH (Regelnummer, Regeltekst, LinksofRechts) VALUES (?, ?, 'L')",
            { n, tekst::Left(tekst, 74) });
    }
    // Lines the old program did not use lose their alignment mark.
    auto aantal = [&](size_t record) {
        const std::string t = veld(record, "FKOP_AANTA");
        return t.empty() ? 0.0 : std::strtod(t.c_str(), nullptr);
    };
    const double a1 = aantal(0), a2 = aantal(1), a3 = aantal(2);
    for (int n = 1; n <= 75; ++n) {
        const bool leeg = (n <= 15 && n > a1) || (n >= 26 && n <= 30) || (n >= 31 && n <= 45 && n > a2 + 30)
            || (n >= 46 && n <= 60 && n > a3 + 45) || n >= 71;
        if (leeg)
            c.execute("UPDATE TABELH SET LinksofRechts='' WHERE Regelnummer=?", { n });
    }
}

// The VAT codes from the rate and account columns of the old settings row, which
// are then dropped from it. The code is the fourth digit of the account (1701: 1).
void maakBtwCodes(Connection& c)
{
    // The old program's VAT table with one rate per code; the layout upgrade makes it
    // the table of the layout.
    c.execute("CREATE TABLE TABELW (BTW_ID " + SqliteType("number") + ", BTW_REK " + SqliteType("number")
        + ", BTW_PERC " + SqliteType("number") + ")");
    for (int k = 1; k <= 9; ++k) {
        const std::string perc = "BTW_" + std::to_string(k), rek = perc + "REK";
        if (!c.columnExists("TABELA", perc) || !c.columnExists("TABELA", rek))
            continue;
        const std::string qRek = Connection::quoteIdentifier(rek), qPerc = Connection::quoteIdentifier(perc);
        const auto rijen = c.query("SELECT " + qRek + ", " + qPerc + " FROM TABELA");
        for (const auto& r : rijen.rows()) {
            const std::string rekening = r[0].toText();
            if (rekening.size() >= 4 && std::isdigit(static_cast<unsigned char>(rekening[3])))
                c.execute("INSERT INTO TABELW (BTW_ID, BTW_REK, BTW_PERC) VALUES (?, ?, ?)",
                    { static_cast<double>(rekening[3] - '0'), r[0], r[1] });
            if (!r[0].isNull() && r[0].toDouble() == 0)
                c.execute("INSERT INTO TABELW (BTW_ID, BTW_REK, BTW_PERC) VALUES (?, 0, 0)",
                    { static_cast<double>(k) });
        }
        c.execute("ALTER TABLE TABELA DROP COLUMN " + qPerc);
        c.execute("ALTER TABLE TABELA DROP COLUMN " + qRek);
    }
}

// Converts the administration N in `map`/N into a new database, made under a work
// name and put in place of an existing N.db only when it is complete. Tables that
// cannot be read are noted in `onleesbaar` and left out or made empty.
void converteer(const fs::path& map, const std::string& naam, const MapInhoud& inhoud,
    std::vector<std::string>& onleesbaar)
{
    const fs::path doel = map / naam / (naam + db::kDatabaseExtension);
    const fs::path werk = map / naam / (naam + db::kDatabaseExtension + ".nieuw");
    std::error_code ec;
    fs::remove(werk, ec);

    auto lees = [&](char letter) -> std::optional<DbaseTabel> {
        const auto pad = inhoud.zoek(naam + letter + ".dbf");
        if (!pad)
            return std::nullopt;
        try {
            return DbaseTabel::Lees(*pad);
        } catch (const DbaseFout&) {
            onleesbaar.push_back(pad->filename().string());
            return std::nullopt;
        }
    };
    const auto a = lees('A');
    if (!a)
        throw DbaseFout("de instellingen zijn onleesbaar");
    try {
        Connection c;
        c.open(werk, Connection::Mode::Create);
        db::Transaction tx(c);
        kopieerTabel(c, *a, 'A');
        if (c.columnExists("TABELA", "VERSIENUM"))
            c.execute("UPDATE TABELA SET VERSIENUM=1");
        for (char letter : { 'B', 'C', 'D', 'E', 'F', 'G' }) {
            if (const auto t = lees(letter))
                kopieerTabel(c, *t, letter);
            else if (letter != 'B' && letter != 'C')
                maakLegeTabel(c, letter);
        }
        const auto l = lees('L');
        maakTekstRegels(c, l ? &*l : nullptr);
        for (char letter : { 'I', 'R', 'S' }) {
            if (const auto t = lees(letter))
                kopieerTabel(c, *t, letter);
            else if (letter != 'R')
                maakLegeTabel(c, letter);
        }
        if (c.columnExists("TABELR", "REKEN"))
            c.execute("CREATE INDEX indxREKEN ON TABELR(REKEN)");
        maakBtwCodes(c);
        tx.commit();
        c.close();
        fs::rename(werk, doel);
    } catch (...) {
        fs::remove(werk, ec);
        throw;
    }
}

} // namespace

std::string ConversieResultaat::Melding() const
{
    if (gelukt())
        return kMeldingConversieKlaar;
    std::string lijst;
    for (const auto& m : mislukt)
        lijst += (lijst.empty() ? "" : ", ") + m;
    return kMeldingConversieMislukt + lijst + ".";
}

void VerwijderWerkbestanden(const fs::path& map, const std::string& naam)
{
    const MapInhoud inhoud(map / naam);
    std::error_code ec;
    auto weg = [&](const std::string& bestand) {
        if (const auto pad = inhoud.zoek(bestand))
            fs::remove(*pad, ec);
    };
    for (const std::string x : { "", "A", "B", "C", "D", "E", "F", "G", "H", "I", "K", "L", "M", "N", "O",
             "P", "Q", "R", "S", "T", "W" })
        for (int d = 1; d <= 9; ++d) {
            if (x.empty())
                weg(naam + "___" + std::to_string(d) + ".txt");
            weg(naam + x + "__" + std::to_string(d) + ".dbf");
        }
}

ConversieResultaat ConverteerAdministraties(
    const fs::path& map, const std::function<void(size_t, size_t)>& voortgang)
{
    ConversieResultaat resultaat;
    std::vector<fs::path> kandidaten;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(map, ec))
        kandidaten.push_back(e.path());
    std::sort(kandidaten.begin(), kandidaten.end());

    for (size_t i = 0; i < kandidaten.size(); ++i) {
        std::error_code fout;
        if (!fs::is_directory(kandidaten[i], fout))
            continue;
        const std::string naam = kandidaten[i].filename().string();
        const MapInhoud inhoud(kandidaten[i]);
        const auto instellingen = inhoud.zoek(naam + "A.dbf");
        if (!instellingen || fs::file_size(*instellingen, fout) == 0 || fout)
            continue;
        // The database is replaced only while no program has it open, and none opens it
        // until it is in place: the administration is held alone, or left as it is.
        db::AdministrationLock alleen;
        if (!alleen.acquireAlone(map / naam / (naam + db::kDatabaseExtension))) {
            resultaat.mislukt.push_back(
                naam + " (" + (alleen.inUse() ? "geopend in een ander programma" : alleen.reason()) + ")");
            if (voortgang)
                voortgang(i, kandidaten.size());
            continue;
        }
        VerwijderWerkbestanden(map, naam);
        std::vector<std::string> onleesbaar;
        bool gefaald = false;
        try {
            converteer(map, naam, inhoud, onleesbaar);
            resultaat.gemaakt.push_back(naam);
        } catch (const std::exception&) {
            gefaald = true;
        }
        if (gefaald || !onleesbaar.empty()) {
            std::string melding = naam;
            for (size_t j = 0; j < onleesbaar.size(); ++j)
                melding += (j ? ", " : " (") + onleesbaar[j] + (j + 1 == onleesbaar.size() ? ")" : "");
            resultaat.mislukt.push_back(melding);
        }
        if (voortgang)
            voortgang(i, kandidaten.size());
    }
    return resultaat;
}

} // namespace tkr::admin
