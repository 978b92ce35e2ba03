/*
 * Finds the VAT account and rate of a code on a date, stores changed rates, and moves the default
 * relation settings between TABELA and the shared state. KolomOpDatum turns a date into one of
 * twelve rate columns of TABELW, and GetBTW reads that column and leaves its outcome in the
 * object's members. Tarieven builds a table by code from the rows of GetBTW, so it changes those
 * members as well. Rates are basis points in memory and percentages in the database. The relation
 * settings are read and written through one list, standaarden(), which keeps both directions in
 * step.
 */
#include "records/BTW.h"

#include "records/AdminKenmerken.h"
#include "data/Gedeeld.h"
#include "platform/db/Database.h"

#include <cmath>

namespace tkr {

namespace {

// Both bounds are inclusive and written as yyyy-mm-dd, so comparing the texts gives the order of
// the dates.
struct Periode {
    const char* van;
    const char* tot;
};
// Each column is tested from its lower to its upper bound; the later column wins.
const Periode kPeriodes[12] = {
    { "1001-01-01", "1969-01-01" },
    { "1969-01-01", "1971-01-01" },
    { "1971-01-01", "1973-01-01" },
    { "1973-01-01", "1976-01-01" },
    { "1976-01-01", "1984-10-01" },
    { "1984-01-01", "1986-10-01" },
    { "1986-01-01", "1989-10-01" },
    { "1989-01-01", "1992-10-01" },
    { "1992-01-01", "2001-01-01" },
    { "2001-01-01", "2012-10-01" },
    { "2012-10-01", "2018-12-31" },
    { "2019-01-01", "9999-12-31" },
};

// The stored rate (percent, two decimals) in basis points.
int64_t basisPunten(const db::Value& v)
{
    // Rounded and not cut, because a decimal fraction is seldom exact in a double: 0.29 * 100
    // comes out just below 29 and would be cut to 28.
    return std::llround(v.toDouble() * 100);
}

} // namespace

// A column name cannot be bound as a parameter, so it is put into the text, quoted. A NULL rate
// fails the test ">0" and gives false.
bool BTW::HeeftTarief(int64_t rekening, int kolomNr)
{
    const std::string kolom = db::Connection::quoteIdentifier("BTW_PERC" + std::to_string(kolomNr));
    return !db::DatabaseConnectie()
                .query("SELECT BTW_REK FROM TABELW WHERE BTW_REK=? AND " + kolom + ">0", { rekening })
                .eof();
}

int BTW::KolomOpDatum(const std::string& datum, bool voorWijzigen)
{
    const auto iso = data::IsoDatum(datum);
    // A text that IsoDatum cannot read is compared as it stands and may end up in no column, which
    // gives 0.
    const std::string d = iso ? *iso : datum;
    int kolom = 0;
    // The loop must not stop at the first match, since periods overlap: 1984-05-01 lies in column
    // 5 (to 1984-10-01) and in column 6 (from 1984-01-01), and the result is 6.
    for (int k = 1; k <= 12; ++k) {
        // For a change the first column starts in 1900. A date in 1850 finds column 1 in a lookup,
        // but 0 here, and ReplaceBTW then refuses it.
        const std::string van = (voorWijzigen && k == 1) ? "1900-01-01" : kPeriodes[k - 1].van;
        if (van <= d && d <= kPeriodes[k - 1].tot)
            kolom = k;
    }
    return kolom;
}

RecordRef BTW::GetBTW(int64_t btwcode, const std::string& peildatum, const BtwLezing& lezing)
{
    std::string datum = peildatum;
    // The order decides which date wins: the invoice date replaces the given one, and the start of
    // the booking year, tested after it, replaces both. Booking year 2024 gives "2024-01-01".
    if ((lezing.factuurDagboek && lezing.factuurKop) || lezing.mutatieOverzicht)
        datum = lezing.factuurDatum;
    if (lezing.boekjaarBegin)
        datum = data::Trim(Staat().AdministratieKenmerken.BOEKJAAR) + "-01-01";
    // Each lookup clears this flag in the shared record. ReplaceBTW reads it, so after a lookup it
    // chooses its column by date again.
    Staat().AdministratieKenmerken.BTW = false;
    Peildatum = datum;

    const int k = KolomOpDatum(datum);
    // A code outside 0-20 ends here, before Rekening, Percentage, cpKolomNr and CurrentRecord are
    // touched; Peildatum is already the new date.
    if (btwcode > 20 || btwcode < 0)
        return RecordRef();

    RecordRef r = RecordRef::Ongeopend();
    if (k != 0) {
        // The chosen column is renamed to BTW_PERC, so readers of the rows need not know which
        // period applied.
        const std::string sql = "SELECT BTW_ID, BTW_REK, BTW_PERC" + std::to_string(k)
            + " AS BTW_PERC FROM TABELW" + (btwcode == 0 ? " ORDER BY BTW_ID" : " WHERE BTW_ID=?");
        r = RecordRef::Open(btwcode == 0 ? db::DatabaseConnectie().query(sql)
                                         : db::DatabaseConnectie().query(sql, { btwcode }));
    }
    if (btwcode != 0 && k != 0) {
        // A code without a row, or without an account, is not offered: account and rate 0.
        const bool rij = !r->eof() && !(*r)["BTW_REK"].isNull() && (*r)["BTW_REK"].toInt() != 0;
        Rekening = rij ? (*r)["BTW_REK"].toInt() : 0;
        Percentage = rij ? basisPunten((*r)["BTW_PERC"]) : 0;
    }
    if (btwcode == 0) {
        Rekening = 0;
        Percentage = 0;
    }
    // Kept on request only, so a lookup in between does not disturb the column that an earlier one
    // stored.
    if (lezing.kolomBewaren)
        cpKolomNr = k;
    CurrentRecord = r;
    return CurrentRecord;
}

std::optional<BtwTarieven> BTW::Tarieven(const std::string& datum, const BtwLezing& lezing)
{
    RecordRef r = GetBTW(0, datum, lezing);
    // The recordset is unopened when no rate column holds on the date; walking through it is not
    // possible then.
    if (!r.IsOpen())
        return std::nullopt;
    // Each row fills the entry of its own code, whatever order the rows are in.
    BtwTarieven t {};
    auto& rs = *r;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const int64_t id = rs["BTW_ID"].toInt();
        // The code is used as an index into an array of 21, so other numbers must be skipped. A
        // row skipped here leaves its entry at account 0 and rate 0.
        if (id < 1 || id > 20 || rs["BTW_REK"].isNull() || rs["BTW_REK"].toInt() == 0)
            continue;
        t[static_cast<size_t>(id)] = { rs["BTW_REK"].toInt(), basisPunten(rs["BTW_PERC"]) };
    }
    // The walk ended past the last row; this puts the rows back at the start for a later reader.
    rs.moveFirst();
    return t;
}

void BTW::ReplaceBTW(int64_t rekeningnr, int64_t basisPunten, int64_t recordnummer, const std::string& datum)
{
    // The flag in the shared record goes before the date: when it is set, column 13 is written
    // whatever `datum` holds.
    const int kolom = Staat().AdministratieKenmerken.BTW ? 13 : KolomOpDatum(datum, true);
    if (kolom == 0)
        throw db::DbError(0, "Geen btw-periode voor de datum '" + datum + "'");
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    // The rate is stored as a percentage again: 1850 becomes 18.5. The account belongs to the code
    // as a whole, so a change here holds for every period.
    c.execute("UPDATE TABELW SET BTW_PERC" + std::to_string(kolom) + "=?, BTW_REK=? WHERE BTW_ID=?",
        { static_cast<double>(basisPunten) / 100, rekeningnr, recordnummer });
    // Inside the same transaction, so that a new rate is not stored without the totals being
    // marked stale.
    AdminKenmerken::ZetPeriodeCijfersVerouderd(c);
    tx.commit();
}

RecordRef BTWIndeling::GetBTWIndeling()
{
    return CurrentRecord = RecordRef::Open(db::DatabaseConnectie().query(
               "SELECT * FROM TABELG, TABELR WHERE TABELR.SOORT='O' AND TABELG.REKEN_SOOR=TABELR.SOORT AND "
               "TABELG.GROEP_NUM=TABELR.GROEP ORDER BY TABELR.REKEN"));
}

// ---------------------------------------------------------------- default relation settings

namespace {

// Ties one column of TABELA to its text in the shared state. `leeg` is the text for a NULL column,
// and `vorm` decides how the text is shortened or converted when it is written.
struct Standaard {
    const char* kolom;
    std::string* waarde;
    const char* geenRij; // nullptr: unchanged when the row is missing
    const char* leeg;
    enum Vorm { Rekening, Dagen, Vlag, Korting } vorm;
};

std::vector<Standaard> standaarden()
{
    auto& s = Staat().RelatieStandaarden;
    return {
        { "DebBTWRek", &s.DEBBTWrek, nullptr, "0", Standaard::Rekening },
        { "CreBTWRek", &s.CREBTWrek, nullptr, "0", Standaard::Rekening },
        { "SubBTWRek", &s.SUBBTWrek, nullptr, "0", Standaard::Rekening },
        { "Deb_dagen", &s.DEB_DAGEN, "0", "0", Standaard::Dagen },
        { "Cre_dagen", &s.CRE_DAGEN, "0", "0", Standaard::Dagen },
        { "Sub_dagen", &s.SUB_DAGEN, "0", "0", Standaard::Dagen },
        { "Deb_aanmaa", &s.DEB_AANMAA, "", "N", Standaard::Vlag },
        { "Cre_Aanmaa", &s.CRE_AANMAA, "", "N", Standaard::Vlag },
        { "Sub_Aanmaa", &s.SUB_AANMAA, "", "N", Standaard::Vlag },
        { "Deb_memo", &s.DEB_MEMO, "", "N", Standaard::Vlag },
        { "Cre_memo", &s.CRE_MEMO, "", "N", Standaard::Vlag },
        { "Sub_memo", &s.SUB_MEMO, "", "N", Standaard::Vlag },
        { "Deb_N_AFDR", &s.DEB_N_AFDR, "", "", Standaard::Vlag },
        { "Deb_Pak_PA", &s.DEB_PAK_PA, "", "", Standaard::Vlag },
        { "Deb_BTW", &s.DEB_BTW, "", "", Standaard::Vlag },
        { "Deb_INCLUS", &s.DEB_INCLUS, "", "", Standaard::Vlag },
        { "Deb_kortin", &s.DEB_KORTIN, "0", "", Standaard::Korting },
        { "Kostplaats", &Staat().AdministratieKenmerken.Kostplaats, "", "J", Standaard::Vlag },
    };
}

// A number from the first `n` characters of the text; 0 when that is no number.
db::Value getalVan(const std::string& tekst, size_t n)
{
    // The whole text has to be a number before it is cut. "123456" with n = 5 gives 12345, but a
    // text refused as a whole gives 0, even if its first characters are digits.
    if (!data::LeesGetal(tekst))
        return 0;
    auto g = data::LeesGetal(data::Knip(tekst, n));
    return g ? db::Value(*g) : db::Value(0);
}

} // namespace

RecordRef DebCreSubAdm::GetDebCreSubAdm()
{
    auto& c = db::DatabaseConnectie();
    if (c.scalar("SELECT COUNT(*) FROM TABELA").toInt() == 0) {
        for (const auto& s : standaarden())
            if (s.geenRij)
                *s.waarde = s.geenRij;
        return CurrentRecord = RecordRef::Ongeopend();
    }
    auto rs = c.query("SELECT * FROM TABELA");
    for (const auto& s : standaarden()) {
        const auto& v = rs[s.kolom];
        *s.waarde = v.isNull() ? s.leeg : v.toText();
    }
    return CurrentRecord = RecordRef::Open(std::move(rs));
}

void DebCreSubAdm::ReplaceDebCreSubAdm()
{
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    // The 3 only serves to create the row: Deb_dagen is in the list, so the UPDATE below
    // overwrites it in the same transaction.
    if (c.scalar("SELECT COUNT(*) FROM TABELA").toInt() == 0)
        c.execute("INSERT INTO TABELA (Deb_Dagen) VALUES (3)");
    std::string sql;
    db::Params p;
    // Column and parameter are added in the same pass, so each question mark keeps its own value.
    // A new setting needs only a line in standaarden().
    for (const auto& s : standaarden()) {
        const std::string& w = *s.waarde;
        sql += std::string(sql.empty() ? "" : ", ") + db::Connection::quoteIdentifier(s.kolom) + "=?";
        switch (s.vorm) {
        case Standaard::Rekening:
            p.push_back(getalVan(w, 5));
            break;
        case Standaard::Dagen:
            p.push_back(getalVan(w, 2));
            break;
        case Standaard::Vlag:
            p.push_back(data::Knip(w, 1));
            break;
        case Standaard::Korting:
            // A text that contains '#' is stored as 0 without trying to read a number from it.
            p.push_back(w.find('#') != std::string::npos ? db::Value(0) : getalVan(w, 5));
            break;
        }
    }
    c.execute("UPDATE TABELA SET " + sql, p);
    tx.commit();
}

} // namespace tkr
