/*
 * Moves one relation at a time between its database row and a RelatieRecord, and offers the same
 * work to three classes, one for each kind. The kind selects the table, the settings column and
 * the booking lines; lists of columns with member pointers drive both the reading and the writing,
 * so the two stay in step. A class reads into its own `Relatie` and remembers the number in
 * `Nummer`, and a later replace writes to that number, so a get or an insert has to come first.
 * The kinds differ in trimming, in the debtor columns and in what a missing row returns, and those
 * differences sit in HaalRelatie and SchrijfRelatie.
 */
#include "records/Relaties.h"

#include "data/Gedeeld.h"

#include <cmath>
#include <vector>

namespace tkr {
namespace data {

namespace {

// Ties a column to the member of RelatieRecord that holds it. A text column added to a list is
// thereby both read and written, without further code.
struct TekstVeld {
    const char* kolom;
    std::string RelatieRecord::*veld;
    size_t breedte; // 0: no limit (memo)
};

// The text columns every relation kind keeps, in the order of the relation card.
const std::vector<TekstVeld>& gewoneVelden()
{
    // Built on the first call and shared from then on. BANK and GIRO are left out because
    // SchrijfRelatie does not write them for every row.
    static const std::vector<TekstVeld> v = {
        { "NAAM", &RelatieRecord::NAAM, 32 },
        { "INIT", &RelatieRecord::INIT, 32 },
        { "SLEUTEL_1", &RelatieRecord::SLEUTEL_1, 12 },
        { "ADRES", &RelatieRecord::ADRES, 32 },
        { "PC", &RelatieRecord::PC, 8 },
        { "PLAATS", &RelatieRecord::PLAATS, 25 },
        { "PA", &RelatieRecord::PA, 32 },
        { "PA_PC", &RelatieRecord::PA_PC, 8 },
        { "PA_PLAATS", &RelatieRecord::PA_PLAATS, 25 },
        { "KONT_PERS1", &RelatieRecord::KONT_PERS1, 32 },
        { "TELEFOON", &RelatieRecord::TELEFOON, 15 },
        { "TELEFAX", &RelatieRecord::TELEFAX, 15 },
        { "AUTO_TEL", &RelatieRecord::AUTO_TEL, 15 },
        { "KONT_PERS2", &RelatieRecord::KONT_PERS2, 32 },
        { "PA_TELEFOON", &RelatieRecord::PA_TELEFOON, 15 },
        { "PA_TELEFAX", &RelatieRecord::PA_TELEFAX, 15 },
        { "PA_AUTOTEL", &RelatieRecord::PA_AUTOTEL, 15 },
        { "ANTWOORDNR", &RelatieRecord::ANTWOORDNR, 25 },
        { "ANTWOORDPC", &RelatieRecord::ANTWOORDPC, 8 },
        { "ANTWOORDPL", &RelatieRecord::ANTWOORDPL, 25 },
        { "E_MAIL", &RelatieRecord::E_MAIL, 32 },
        { "INTERNET", &RelatieRecord::INTERNET, 32 },
        { "KAMERVKOOP", &RelatieRecord::KAMERVKOOP, 32 },
        { "OPMERKING", &RelatieRecord::OPMERKING, 0 },
        { "BTW_REKEN", &RelatieRecord::BTW_REKEN, 5 },
        { "BTW_IDENTI", &RelatieRecord::BTW_IDENTI, 14 },
        { "BTW_LANDCO", &RelatieRecord::BTW_LANDCO, 2 },
        { "BANK_NAAM", &RelatieRecord::BANK_NAAM, 25 },
        { "BANK_PLAAT", &RelatieRecord::BANK_PLAAT, 25 },
        { "IBAN_1", &RelatieRecord::IBAN_1, 18 },
        { "IBAN_1_BIC", &RelatieRecord::IBAN_1_BIC, 8 },
        { "IBAN_2", &RelatieRecord::IBAN_2, 18 },
        { "IBAN_2_BIC", &RelatieRecord::IBAN_2_BIC, 8 },
        { "DEB_MEMO", &RelatieRecord::DEB_MEMO, 1 },
    };
    return v;
}

// The flags of the debtor's invoicing, which a NULL column gives as "N".
const std::vector<TekstVeld>& debiteurVlaggen()
{
    // Kept apart from the common columns because a creditor neither reads nor writes them, and a
    // sub-administration relation writes them only on insert.
    static const std::vector<TekstVeld> v = {
        { "C_AANMANEN", &RelatieRecord::C_AANMANEN, 1 },
        { "DEB_N_AFDR", &RelatieRecord::DEB_N_AFDR, 1 },
        { "DEB_PAK_PA", &RelatieRecord::DEB_PAK_PA, 1 },
        { "DEB_BTW", &RelatieRecord::DEB_BTW, 1 },
        { "DEB_INCLUS", &RelatieRecord::DEB_INCLUS, 1 },
    };
    return v;
}

const char* tabelNaam(RelatieSoort s)
{
    switch (s) {
    case RelatieSoort::Debiteur:
        return "TABELD";
    case RelatieSoort::Crediteur:
        return "TABELI";
    default:
        return "TABELS";
    }
}

// The table of the kind as it goes into a statement.
std::string tabel(RelatieSoort s)
{
    return db::Connection::quoteIdentifier(tabelNaam(s));
}

// The column of the settings row with the relation of the kind picked last.
std::string laatsteKolom(RelatieSoort s)
{
    switch (s) {
    case RelatieSoort::Debiteur:
        return db::Connection::quoteIdentifier("LAST_DEBNR");
    case RelatieSoort::Crediteur:
        return db::Connection::quoteIdentifier("LAST_CRENR");
    default:
        return db::Connection::quoteIdentifier("LAST_SUBNR");
    }
}

// The booking lines shown with a relation of this kind, in every way the selections
// join them: its own kind, an invoice line ("F") of a debtor, and a line on the ledger
// card whose kind is empty (debtors and creditors).
const char* regelsVanSoort(RelatieSoort s)
{
    // The outer parentheses are needed: HeeftBoekingen puts "RELAT=? AND" in front, and without
    // them the OR would let in lines of other relations. IFNULL makes a NULL kind count as an
    // empty one.
    switch (s) {
    case RelatieSoort::Debiteur:
        return "(SUBADMIN IN ('D','F') OR IFNULL(SUBADMIN,'')='')";
    case RelatieSoort::Crediteur:
        return "(SUBADMIN='C' OR IFNULL(SUBADMIN,'')='')";
    default:
        return "SUBADMIN='S'";
    }
}

bool isIban(const char* kolom)
{
    // Tests the start of the name, so IBAN_1 and IBAN_1_BIC both match.
    return std::string_view(kolom).rfind("IBAN", 0) == 0;
}

// One UPDATE of a row, built from a list of columns and their values.
struct Wijziging {
    // The column list and the values grow together in `zet`, so the n-th question mark belongs to
    // the n-th value. Anything the WHERE needs must be added to `waarden` after the last column.
    std::string kolommen;
    db::Params waarden;
    void zet(const char* kolom, db::Value v)
    {
        if (!kolommen.empty())
            kolommen += ", ";
        kolommen += db::Connection::quoteIdentifier(kolom);
        kolommen += "=?";
        waarden.push_back(std::move(v));
    }
};

// A date field as the column takes it; empty or no date leaves the column as it is.
void zetDatum(Wijziging& w, const char* kolom, const std::string& tekst)
{
    // Emptying the text on a card therefore keeps the date already stored.
    if (auto d = IsoDatum(tekst))
        w.zet(kolom, *d);
}

// A number kept as text; empty or no number leaves the column as it is.
void zetGetal(Wijziging& w, const char* kolom, const std::string& tekst, bool heel)
{
    auto g = LeesGetal(tekst);
    if (!g)
        return;
    // Rounds down to a whole number: 1300.7 is stored as 1300, and -0.5 as -1.
    if (heel)
        w.zet(kolom, static_cast<int64_t>(std::floor(*g)));
    else
        w.zet(kolom, *g);
}

} // namespace

// Asks for one row at most, since only its existence matters. A line with an empty kind and number
// 1200 counts for debtor 1200 as well as for creditor 1200, and so holds back the deletion of
// both.
bool HeeftBoekingen(RelatieSoort soort, int64_t nummer)
{
    return !db::DatabaseConnectie()
                .query(std::string("SELECT RELAT FROM TABELB WHERE RELAT=? AND ") + regelsVanSoort(soort)
                        + " LIMIT 1",
                    { nummer })
                .eof();
}

bool RelatieBestaat(RelatieSoort soort, int64_t nummer)
{
    return !db::DatabaseConnectie()
                .query("SELECT NUM FROM " + tabel(soort) + " WHERE NUM=?", { nummer })
                .eof();
}

std::optional<int64_t> HoogsteRelatieNummer(RelatieSoort soort)
{
    auto rs = db::DatabaseConnectie().query("SELECT MAX(NUM) FROM " + tabel(soort));
    // MAX over an empty table still returns one row, holding NULL; the isNull test is what
    // recognises a kind without relations.
    if (rs.eof() || rs[0].isNull())
        return std::nullopt;
    return rs[0].toInt();
}

int64_t AantalRelaties(RelatieSoort soort)
{
    return db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM " + tabel(soort)).toInt();
}

std::optional<int64_t> LaatsteRelatie(RelatieSoort soort)
{
    auto rs = db::DatabaseConnectie().query("SELECT " + laatsteKolom(soort) + " FROM TABELA");
    // Nothing comes back both when the settings table has no row and when its column was never
    // filled.
    if (rs.eof() || rs[0].isNull())
        return std::nullopt;
    return rs[0].toInt();
}

void ZetLaatsteRelatie(RelatieSoort soort, int64_t nummer)
{
    // There is no WHERE, as TABELA is used as a table with a single settings row. When that row is
    // absent the update changes nothing.
    db::DatabaseConnectie().execute("UPDATE TABELA SET " + laatsteKolom(soort) + "=?", { nummer });
}

// Copies the row into `record` and also returns the recordset. Columns that do not apply to the
// kind are skipped, so those members keep whatever the caller's record held before.
RecordRef HaalRelatie(RelatieSoort soort, int64_t nummer, RelatieRecord* record)
{
    auto& c = db::DatabaseConnectie();
    const std::string t = tabel(soort);
    // Number 0 stands for the whole list, so a relation numbered 0 cannot be read on its own;
    // `record` is left alone.
    if (nummer == 0)
        return RecordRef::Open(c.query("SELECT * FROM " + t + " ORDER BY NUM"));
    auto rs = c.query("SELECT * FROM " + t + " WHERE NUM=? ORDER BY NUM", { nummer });
    if (rs.eof()) {
        // Callers depend on this difference: a missing debtor gives an opened recordset without
        // rows, a missing creditor or sub-administration relation gives a RecordRef with no
        // recordset.
        if (soort != RelatieSoort::Debiteur)
            return RecordRef();
        return RecordRef::Open(std::move(rs));
    }
    if (!record)
        return RecordRef::Open(std::move(rs));
    RelatieRecord& r = *record;
    for (const auto& v : gewoneVelden()) {
        std::string tekst = Tekst(rs[v.kolom]);
        // A creditor has every text trimmed except BTW_LANDCO, a debtor only BTW_REKEN, and a
        // sub-administration relation none, so its texts arrive as stored.
        const bool trim = (soort == RelatieSoort::Crediteur && std::string_view(v.kolom) != "BTW_LANDCO")
            || (soort == RelatieSoort::Debiteur && std::string_view(v.kolom) == "BTW_REKEN");
        r.*v.veld = trim ? Trim(tekst) : tekst;
    }
    r.BANK = Tekst(rs["BANK"]);
    r.GIRO = Tekst(rs["GIRO"]);
    if (soort == RelatieSoort::Crediteur) {
        r.BANK = Trim(r.BANK);
        r.GIRO = Trim(r.GIRO);
    }
    r.BET_TERMIJ = rs["BET_TERMIJ"].toInt();
    if (soort == RelatieSoort::Debiteur) {
        // A debtor's flags come in capitals with "N" for NULL, so comparisons need no further
        // cases; the sub-administration branch below passes the stored text on without that
        // default.
        for (const auto& v : debiteurVlaggen())
            r.*v.veld = Hoofdletters(Tekst(rs[v.kolom], "N"));
    } else if (soort == RelatieSoort::SubAdministratie) {
        for (const auto& v : debiteurVlaggen())
            r.*v.veld = Tekst(rs[v.kolom]);
    }
    // For a creditor the record keeps its earlier values in these four members.
    if (soort != RelatieSoort::Crediteur) {
        r.DEB_REKEN = Tekst(rs["DEB_REKEN"]);
        r.DEB_KORTIN = Tekst(rs["DEB_KORTIN"]);
        r.DEB_G_REKR = Tekst(rs["DEB_G_REKR"]);
        r.DEB_G_PERC = rs["DEB_G_PERC"].toDouble();
    }
    r.DAT_EERSTE = DatumTekst(Tekst(rs["DAT_EERSTE"]));
    r.DAT_WIJZIG = DatumTekst(Tekst(rs["DAT_WIJZIG"]));
    // The caller gets the recordset standing on its row, ready to be read again.
    rs.moveFirst();
    return RecordRef::Open(std::move(rs));
}

// Makes the row if needed and then fills it with one UPDATE, for new and existing relations alike.
// With `nieuw` false no row is ever made, so a number that does not exist leaves the table
// unchanged.
void SchrijfRelatie(RelatieSoort soort, int64_t nummer, RelatieRecord& r, bool nieuw)
{
    auto& c = db::DatabaseConnectie();
    const std::string t = tabel(soort);
    // Holds the insert and the update together: both are committed at the end, so no row with only
    // a number is committed halfway.
    db::Transaction tx(c);
    bool nieuweRij = false;
    // `nieuw` with a number already in use does not fail but overwrites that relation; `nieuweRij`
    // stays false, and the bank numbers are then written as in a replace.
    if (nieuw && c.query("SELECT NUM FROM " + t + " WHERE NUM=?", { nummer }).eof()) {
        c.execute("INSERT INTO " + t + " (NUM) VALUES (?)", { nummer });
        nieuweRij = true;
    }
    if (nieuweRij) {
        // A new relation starts from empty values: nothing of the relation read
        // before it is carried over into the fields no card shows.
        r.BANK.clear();
        // `r` is the caller's own record, so these members are emptied there too.
        r.GIRO.clear();
        if (soort == RelatieSoort::Debiteur) {
            r.DEB_G_REKR.clear();
            r.DEB_G_PERC = 0;
        }
    }

    // Debtors store every text trimmed, the others as typed; bank numbers always trimmed.
    auto waarde = [&](const TekstVeld& v) {
        // Trimmed before it is cut, so that surrounding blanks do not use up the width of the
        // column.
        std::string s = r.*v.veld;
        if (soort == RelatieSoort::Debiteur || isIban(v.kolom))
            s = Trim(s);
        // Width 0 would otherwise cut the memo text of OPMERKING to nothing.
        return v.breedte ? Knip(s, v.breedte) : s;
    };

    Wijziging w;
    for (const auto& v : gewoneVelden())
        w.zet(v.kolom, waarde(v));
    w.zet("BET_TERMIJ", r.BET_TERMIJ);
    // Amounts to "not a row made just now". In a fresh row BANK and GIRO stay as the INSERT left
    // them.
    if (!nieuw || !nieuweRij) {
        w.zet("BANK", waarde({ "BANK", &RelatieRecord::BANK, 18 }));
        w.zet("GIRO", waarde({ "GIRO", &RelatieRecord::GIRO, 18 }));
    }
    // A sub-administration relation gets these columns when it is inserted, and a replace leaves
    // them as stored. Creditors never write them.
    const bool debiteurVelden
        = soort == RelatieSoort::Debiteur || (soort == RelatieSoort::SubAdministratie && nieuw);
    if (debiteurVelden) {
        for (const auto& v : debiteurVlaggen())
            if (soort == RelatieSoort::Debiteur || std::string_view(v.kolom) != "DEB_INCLUS")
                w.zet(v.kolom, waarde(v));
        // Only the replace of a debtor rounds the account down to a whole number; the other cases
        // store the number as read from the text.
        zetGetal(w, "DEB_REKEN", r.DEB_REKEN, soort == RelatieSoort::Debiteur && !nieuw);
        zetGetal(w, "DEB_KORTIN", r.DEB_KORTIN, false);
    }
    if (soort == RelatieSoort::Debiteur && (!nieuw || !nieuweRij)) {
        w.zet("DEB_G_REKR", Knip(Trim(r.DEB_G_REKR), 18));
        w.zet("DEB_G_PERC", Money::fromDouble(r.DEB_G_PERC).toDouble());
    }
    // A debtor replaced without a first date gets today's date. On an insert, or for the other
    // kinds, an empty date leaves the column out.
    if (soort == RelatieSoort::Debiteur && !nieuw && Trim(r.DAT_EERSTE).empty())
        w.zet("DAT_EERSTE", VandaagIso());
    else
        zetDatum(w, "DAT_EERSTE", r.DAT_EERSTE);
    zetDatum(w, "DAT_WIJZIG", r.DAT_WIJZIG);

    // Has to be the last value, because the question mark of the WHERE comes after those of the
    // columns.
    w.waarden.push_back(nummer);
    c.execute("UPDATE " + t + " SET " + w.kolommen + " WHERE NUM=?", w.waarden);
    tx.commit();
}

// Checks for booking lines inside the transaction and before the delete. True means that nothing
// stood in the way, not that a row was there: a number that does not exist returns true as well.
bool VerwijderRelatie(RelatieSoort soort, int64_t nummer)
{
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    if (HeeftBoekingen(soort, nummer))
        return false;
    std::string sql = "DELETE FROM ";
    sql += tabel(soort);
    sql += " WHERE NUM=?";
    c.execute(sql, { nummer });
    tx.commit();
    return true;
}

RecordRef ZoekRelaties(RelatieSoort soort, const std::string& zoekwoord)
{
    std::string patroon = "%";
    // likeLiteral together with ESCAPE '\' lets a % or _ in the word be searched as an ordinary
    // character. An empty word gives "%%", which finds every relation with at least one of the
    // four columns not NULL.
    patroon += db::Connection::likeLiteral(zoekwoord);
    patroon += "%";
    std::string sql = "SELECT NUM AS Nummer, Sleutel_1 AS Zoekargument, Naam, Adres, PC, Plaats, PA, PA_PC, "
                      "PA_PLAATS, NUM FROM ";
    sql += tabel(soort);
    sql += " WHERE sleutel_1 LIKE ? ESCAPE '\\' OR naam LIKE ? ESCAPE '\\' OR Adres LIKE ? ESCAPE '\\' "
           "OR plaats LIKE ? ESCAPE '\\' ORDER BY NUM";
    return RecordRef::Open(db::DatabaseConnectie().query(sql, { patroon, patroon, patroon, patroon }));
}

} // namespace data

using data::RelatieSoort;

// Every operation of the relation classes hands its result out and leaves
// `CurrentRecord` empty.

RecordRef Debiteuren::GetDebiteuren(int64_t id)
{
    CurrentRecord = RecordRef();
    RecordRef r = data::HaalRelatie(RelatieSoort::Debiteur, id, &Relatie);
    // The number moves only when a row was found. After a failed search `Nummer` and `Relatie`
    // still belong together, and a replace goes to the relation read before.
    if (id != 0 && r.HeeftRij())
        Nummer = id;
    return r;
}

RecordRef Debiteuren::InSertDebiteuren(int64_t id)
{
    // A replace that follows the insert thus goes to the new relation.
    Nummer = id;
    data::SchrijfRelatie(RelatieSoort::Debiteur, id, Relatie, true);
    return RecordRef::Ongeopend();
}

RecordRef Debiteuren::ReplaceDebiteuren(int64_t)
{
    // The argument is not used. After a get of 12, a replace called with 15 still writes row 12.
    data::SchrijfRelatie(RelatieSoort::Debiteur, Nummer, Relatie, false);
    return RecordRef::Ongeopend();
}

bool Debiteuren::DeleteDebiteuren(int64_t id)
{
    // `Relatie` and `Nummer` stay as they were; a replace after deleting that same number updates
    // no row and does not bring it back.
    return data::VerwijderRelatie(RelatieSoort::Debiteur, id);
}

RecordRef Debiteuren::ZoekDebiteurenRegels(const std::string& w)
{
    return data::ZoekRelaties(RelatieSoort::Debiteur, w);
}

RecordRef Crediteuren::GetCrediteuren(int64_t id)
{
    CurrentRecord = RecordRef();
    RecordRef r = data::HaalRelatie(RelatieSoort::Crediteur, id, &Relatie);
    // The RecordRef for a missing creditor holds no recordset, so test HeeftRij() before reading
    // from the result.
    if (id != 0 && r.HeeftRij())
        Nummer = id;
    return r;
}

RecordRef Crediteuren::InSertCrediteuren(int64_t id)
{
    Nummer = id;
    data::SchrijfRelatie(RelatieSoort::Crediteur, id, Relatie, true);
    return RecordRef::Ongeopend();
}

RecordRef Crediteuren::ReplaceCrediteuren(int64_t)
{
    // As with the debtors, `Nummer` decides which row is written.
    data::SchrijfRelatie(RelatieSoort::Crediteur, Nummer, Relatie, false);
    return RecordRef::Ongeopend();
}

bool Crediteuren::DeleteCrediteuren(int64_t id)
{
    return data::VerwijderRelatie(RelatieSoort::Crediteur, id);
}

RecordRef Crediteuren::ZoekCrediteurenRegels(const std::string& w)
{
    return data::ZoekRelaties(RelatieSoort::Crediteur, w);
}

RecordRef SubAdministraties::GetSubAdministraties(int64_t nummer)
{
    CurrentRecord = RecordRef();
    RecordRef r = data::HaalRelatie(RelatieSoort::SubAdministratie, nummer, &Relatie);
    // Listing with 0 leaves `Relatie` and `Nummer` as they were.
    if (nummer != 0 && r.HeeftRij())
        Nummer = nummer;
    return r;
}

RecordRef SubAdministraties::InSertSubAdministraties(int64_t nummer)
{
    Nummer = nummer;
    data::SchrijfRelatie(RelatieSoort::SubAdministratie, nummer, Relatie, true);
    // Unlike the other two classes, this one also keeps the result in its own member, on insert as
    // well as on replace.
    CurrentRecord = RecordRef::Ongeopend();
    return CurrentRecord;
}

RecordRef SubAdministraties::ReplaceSubAdministraties(int64_t)
{
    data::SchrijfRelatie(RelatieSoort::SubAdministratie, Nummer, Relatie, false);
    CurrentRecord = RecordRef::Ongeopend();
    return CurrentRecord;
}

bool SubAdministraties::DeleteSubAdministraties(int64_t nummer)
{
    // Set before the deletion is tried, so it says nothing about the outcome; only the returned
    // bool does.
    CurrentRecord = RecordRef::Ongeopend();
    return data::VerwijderRelatie(RelatieSoort::SubAdministratie, nummer);
}

RecordRef SubAdministraties::ZoekSubadministratiesRegels(const std::string& woord)
{
    CurrentRecord = RecordRef();
    return data::ZoekRelaties(RelatieSoort::SubAdministratie, woord);
}

} // namespace tkr
