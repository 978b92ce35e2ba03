/*
 * Reads the basic records of the bookkeeping, from articles and journals to cost centres and
 * ledger accounts, and reads and writes the logo flags. A lookup usually runs one query and keeps
 * the rows in CurrentRecord, where the next lookup on that object replaces them. A selection that
 * is not supported gives an unopened recordset, so callers have to test for that before reading.
 * Database errors are not treated alike: some functions let them through, some show a message, and
 * some return an unopened recordset. The deletes act at once and do not check whether the record
 * is still used.
 */
#include "records/BoekhoudStamgegevens.h"

#include "data/Gedeeld.h"

#include <cmath>

namespace tkr {

// ---------------------------------------------------------------- articles

RecordRef Artikelen::GetArtikelen(const std::string& artikelNummer)
{
    auto& c = db::DatabaseConnectie();
    RecordRef r;
    try {
        // The argument has three meanings: empty lists all articles, "0" asks for the highest
        // number, and other text looks up one article. Only the last fills `Artikel`.
        if (artikelNummer.empty()) {
            r = RecordRef::Open(c.query("SELECT * FROM TABELF ORDER BY ART_NUMMER"));
        } else if (artikelNummer == "0") {
            // MAX gives one row even when there are no articles; its value is NULL then. The
            // result column has no name of its own, so it is best read by position.
            r = RecordRef::Open(c.query("SELECT MAX(ART_NUMMER) FROM TABELF"));
        } else {
            // A fraction is dropped, so "12.7" looks for article 12. Text that is no number runs
            // no query, and the text fields below become empty.
            if (auto getal = data::LeesGetal(artikelNummer))
                r = RecordRef::Open(c.query("SELECT * FROM TABELF WHERE ART_NUMMER=? ORDER BY ART_NUMMER",
                    { static_cast<int64_t>(std::floor(*getal)) }));
            // Copy the row; a column that cannot be read counts as NULL.
            const bool rij = r.IsOpen() && !r->eof();
            auto tekst = [&](const char* kolom) {
                return rij ? data::Trim(data::Tekst((*r)[kolom])) : std::string();
            };
            // Number and group change only when the row has a value for them. When no article is
            // found they keep what they held, while the texts are emptied.
            if (rij && !(*r)["ART_NUMMER"].isNull())
                Artikel.nummer = (*r)["ART_NUMMER"].toInt();
            Artikel.naam = tekst("ART_NAAMKO");
            Artikel.naamLang = tekst("ART_NAAMLA");
            Artikel.naamKort = tekst("ART_NAAMKO");
            Artikel.eenheid = tekst("ART_VRKEEN");
            if (rij && !(*r)["ART_GROEP"].isNull())
                Artikel.groep = (*r)["ART_GROEP"].toInt();
        }
    } catch (const db::DbError&) {
        // Failures are passed over: the caller gets an unopened recordset.
    }
    CurrentRecord = r.IsOpen() ? r : RecordRef::Ongeopend();
    return CurrentRecord;
}

RecordRef Artikelen::ZoekArtikelRegels(const std::string& zoekTekst)
{
    // likeLiteral makes a typed % or _ stand for itself, which works only together with the ESCAPE
    // in the query: "50%" finds texts that contain "50%".
    const std::string p = "%" + db::Connection::likeLiteral(zoekTekst) + "%";
    CurrentRecord = RecordRef::Open(db::DatabaseConnectie().query(
        "SELECT * FROM TABELF WHERE ART_NAAMLA LIKE ? ESCAPE '\\' OR ART_NAAMKO LIKE ? ESCAPE '\\' OR "
        "ART_VRKEEN LIKE ? ESCAPE '\\' ORDER BY ART_NUMMER",
        { p, p, p }));
    return CurrentRecord;
}

RecordRef ArtikelGroepen::GetArtikelGroepen(int64_t groepNummer)
{
    // Only the full list exists. Another number runs no query and gives an unopened recordset.
    CurrentRecord = groepNummer == 0
        ? RecordRef::Open(db::DatabaseConnectie().query("SELECT * FROM TABELE ORDER BY ART_GROEP"))
        : RecordRef::Ongeopend();
    return CurrentRecord;
}

// ---------------------------------------------------------------- journals

RecordRef DagBoeken::GetDagBoeken(const std::string& code)
{
    try {
        auto& c = db::DatabaseConnectie();
        // The test for empty comes before the trimming, so a code of only spaces is looked up as
        // an empty code and does not give the full list.
        CurrentRecord = code.empty()
            ? RecordRef::Open(c.query("SELECT * FROM TABELC ORDER BY DB_SOORT, BOEK"))
            : RecordRef::Open(c.query("SELECT * FROM TABELC WHERE BOEK=?", { data::Trim(code) }));
        return CurrentRecord;
    } catch (const db::DbError&) {
        // Shown for every database error in this function. CurrentRecord is not assigned then and
        // keeps the rows of the previous call.
        ToonMeldingsVenster("De administratie is al geopend. Sluit die eerst en ga dan verder");
        return RecordRef();
    }
}

// ---------------------------------------------------------------- cost centres

RecordRef KostenPlaats::GetKostenPlaats(int64_t nummer)
{
    RecordRef r;
    try {
        // Cost centres have no internal number in the layout: only the list of all exists.
        if (nummer == 0)
            r = RecordRef::Open(db::DatabaseConnectie().query("SELECT * FROM TABELJ ORDER BY KPCODE"));
    } catch (const db::DbError&) {
        ToonMededeling("De kostenplaatsen konden niet worden gelezen.", Rood, Wit);
    }
    // Covers a failed query, a number other than 0 and an empty table at once. Tekst is emptied in
    // those cases, and Code keeps its last value.
    const bool rij = r.IsOpen() && !r->eof();
    Tekst = rij ? data::Trim(data::Tekst((*r)["KPTEKST"])) : std::string();
    if (rij && !(*r)["KPCODE"].isNull())
        Code = (*r)["KPCODE"].toInt();
    CurrentRecord = r.IsOpen() ? r : RecordRef::Ongeopend();
    return CurrentRecord;
}

RecordRef KostenPlaats::DeleteKostenPlaats(int64_t code)
{
    // A code that does not exist deletes nothing and raises no error. CurrentRecord is dropped
    // afterwards, because rows read earlier could still show the deleted one; the caller reads the
    // list again.
    db::DatabaseConnectie().execute("DELETE FROM TABELJ WHERE KPCODE=?", { code });
    CurrentRecord = RecordRef::Ongeopend();
    return CurrentRecord;
}

// ---------------------------------------------------------------- logo flags

namespace {
// The position in this list is the index in LogoAan. The SELECT in getlogo must name the columns
// in the same order, or flags move to another report.
const char* const kLogoKolommen[7] = { "LOGOPERIODE", "LOGOFACTUUR", "LOGOAANMANING", "LOGODAGBOEK",
    "LOGOGROOTBOEK", "LOGOSALDIVDREKENINGEN", "LOGOOPENPOSTEN" };
}

db::Recordset BedrijfsLogo::getlogo()
{
    laatste_
        = db::DatabaseConnectie().query("SELECT logoperiode, logofactuur, logoaanmaning, logodagboek, "
                                        "logogrootboek, logosaldivdrekeningen, logoopenposten FROM TABELA");
    for (size_t i = 0; i < 7; ++i) {
        // Only a stored 0 switches a logo off. NULL counts as on, so a row in which the flags were
        // never set prints all logos; on is kept as -1.
        if (laatste_.eof())
            Staat().LogoAan[i] = 0; // without a settings row no logo is printed
        else
            Staat().LogoAan[i] = (!laatste_[i].isNull() && laatste_[i].toInt() == 0) ? 0 : -1;
    }
    return laatste_;
}

void BedrijfsLogo::ReplaceLogo()
{
    std::string sql = "UPDATE TABELA SET ";
    db::Params p;
    for (size_t i = 0; i < 7; ++i) {
        sql += std::string(i ? ", " : "") + kLogoKolommen[i] + "=?";
        // Any value other than 0 is stored as true, so the -1 for "on" comes back as -1 from
        // getlogo. Without a settings row the UPDATE changes nothing.
        p.push_back(Staat().LogoAan[i] != 0);
    }
    db::DatabaseConnectie().execute(sql, p);
}

// ---------------------------------------------------------------- ledger accounts

namespace {
// The argument does not filter: only an empty one gives rows, and any other text gives an unopened
// recordset.
RecordRef rapportKopie(const std::string& arg, const char* soort)
{
    if (!arg.empty())
        return RecordRef::Ongeopend();
    return RecordRef::Open(db::DatabaseConnectie().query(
        "SELECT * FROM TABELK WHERE SOORT=? ORDER BY SOORT, GROEP, REKEN", { soort }));
}

// Used for the right-hand halves of the reports. A database error becomes an unopened recordset
// here, while the left-hand halves let the same error through to the caller.
RecordRef rapportKopieOfNiets(const std::string& arg, const char* soort)
{
    try {
        return rapportKopie(arg, soort);
    } catch (const db::DbError&) {
        return RecordRef::Ongeopend();
    }
}
} // namespace

RecordRef GrootBoeken::GetBalansPostenLinks(const std::string& a)
{
    return CurrentRecord = rapportKopie(a, "A");
}

RecordRef GrootBoeken::GetBalansPostenRechts(const std::string& a)
{
    return CurrentRecord = rapportKopieOfNiets(a, "P");
}

RecordRef GrootBoeken::GetExplRekeningLinks(const std::string& a)
{
    return CurrentRecord = rapportKopie(a, "K");
}

RecordRef GrootBoeken::GetExplRekeningRechts(const std::string& a)
{
    return CurrentRecord = rapportKopieOfNiets(a, "O");
}

RecordRef GrootBoeken::GetVermogensVerloopLinks(int64_t groep)
{
    return CurrentRecord = RecordRef::Open(db::DatabaseConnectie().query(
               "SELECT * FROM TABELK WHERE SOORT='V' AND GROEP=? ORDER BY SOORT, GROEP, REKEN", { groep }));
}

RecordRef GrootBoeken::GetVermogensVerloopRechts(const std::string& groep)
{
    auto& c = db::DatabaseConnectie();
    // A text that is no number falls through to the query below, which lists the accounts of all
    // groups. The left-hand side always needs a group.
    if (auto g = data::LeesGetal(groep))
        return CurrentRecord = RecordRef::Open(c.query(
                   "SELECT * FROM TABELK WHERE SOORT='V' AND GROEP=? ORDER BY SOORT, GROEP, REKEN", { *g }));
    return CurrentRecord
        = RecordRef::Open(c.query("SELECT * FROM TABELK WHERE SOORT='V' ORDER BY SOORT, GROEP, REKEN"));
}

RecordRef GrootBoeken::GetGrootBoekenOmschrijving()
{
    // A group is identified by number and type together, so both are compared. An account whose
    // group is missing does not appear in the list.
    return CurrentRecord = RecordRef::Open(db::DatabaseConnectie().query(
               "SELECT * FROM TABELG, TABELR WHERE TABELG.GROEP_NUM=TABELR.GROEP AND "
               "TABELG.REKEN_SOOR=TABELR.SOORT "
               "ORDER BY SOORT, GROEP, REKEN"));
}

RecordRef GrootBoeken::ZoekGrootboekRegels(const std::string& zoekwoord)
{
    return CurrentRecord = RecordRef::Open(db::DatabaseConnectie().query(
               "SELECT * FROM TABELR WHERE NAAMREKENI LIKE ? ESCAPE '\\' ORDER BY REKEN",
               { "%" + db::Connection::likeLiteral(zoekwoord) + "%" }));
}

RecordRef GrootBoeken::Getgrootboeken(const std::string& intRekenNr, bool alleenOmzet)
{
    auto& c = db::DatabaseConnectie();
    db::Recordset rs;
    // alleenOmzet counts only for the full list. With a number, the account is found whatever its
    // type.
    if (intRekenNr.empty())
        rs = alleenOmzet ? c.query("SELECT * FROM TABELR WHERE SOORT='O' ORDER BY REKEN, SOORT, GROEP")
                         : c.query("SELECT * FROM TABELR ORDER BY REKEN, SOORT, GROEP");
    else if (auto nr = data::LeesGetal(intRekenNr))
        rs = c.query("SELECT * FROM TABELR WHERE REKEN=?", { *nr });
    // A text that is no number finds no account: the rows come back empty.
    return CurrentRecord = RecordRef::Open(std::move(rs));
}

RecordRef GrootBoeken::GetGrootBoekenmetSubAdministratie()
{
    // An account with NULL in SUBADMIN is left out too, since a comparison with NULL is not true.
    return CurrentRecord = RecordRef::Open(
               db::DatabaseConnectie().query("SELECT * FROM TABELR WHERE SUBADMIN<>'' ORDER BY REKEN"));
}

std::optional<std::string> GrootBoeken::RelatieRekenNaamReken(double rekennummer)
{
    try {
        // The fraction is dropped, so 1300.9 finds account 1300; Getgrootboeken passes its number
        // on uncut.
        auto rs = db::DatabaseConnectie().query(
            "SELECT * FROM TABELR WHERE REKEN=?", { static_cast<int64_t>(std::floor(rekennummer)) });
        if (!rs.eof() && !rs["NAAMREKENI"].isNull())
            return rs["NAAMREKENI"].toText();
    } catch (const db::DbError&) {
        ToonMededeling("De grootboekrekening kon niet worden gelezen.", Rood, Wit);
    }
    // Reached when the account does not exist, when its name is NULL and after an error. Only the
    // error shows a message.
    return std::nullopt;
}

void GrootBoeken::Deletegrootboeken(int64_t rekennummer)
{
    db::DatabaseConnectie().execute("DELETE FROM TABELR WHERE REKEN=?", { rekennummer });
}

RecordRef GrootBoekGroepen::GetGrootBoekGroepen(std::string& soort, const std::string& nummer)
{
    // Changes the caller's own string: everything after the first blank goes, and the blank itself
    // stays, so "A  x" becomes "A ". A string of one blank therefore does not count as empty
    // below.
    if (auto blank = soort.find(' '); blank != std::string::npos)
        soort = soort.substr(0, blank + 1);
    auto& c = db::DatabaseConnectie();
    if (soort.empty() && nummer.empty())
        return CurrentRecord
            = RecordRef::Open(c.query("SELECT * FROM TABELG ORDER BY REKEN_SOOR, GROEP_NUM"));
    if (nummer.empty())
        return CurrentRecord = RecordRef::Open(
                   c.query("SELECT * FROM TABELG WHERE REKEN_SOOR=? ORDER BY GROEP_NUM", { soort }));
    // A group number means something only together with its type, so a number alone gives no rows.
    if (soort.empty())
        return CurrentRecord = RecordRef::Ongeopend();
    const auto g = data::LeesGetal(nummer);
    // Unlike the other lookups by text here, a group number that cannot be read is an error for
    // the caller. It is thrown before CurrentRecord changes.
    if (!g)
        throw db::DbError(0, "Geen geldig groepsnummer: '" + nummer + "'");
    return CurrentRecord = RecordRef::Open(c.query("SELECT * FROM TABELG WHERE GROEP_NUM=? AND REKEN_SOOR=?",
               { static_cast<int64_t>(std::floor(*g)), soort }));
}

} // namespace tkr
