/*
 * Turns the master-data tables of the service database into list, lookup and write calls. Writes
 * go through schrijf and reads largely through lees or zoek, which run the SQL over the shared
 * connection and put the outcome in the object's CurrentRecord; the typed Zoek methods then read
 * their fields from that same CurrentRecord. A failed lookup through zoek leaves CurrentRecord
 * alone, while lees replaces it even with an empty result. GetArticles also updates the article
 * held by the session, and the modem and company settings are laid over values the caller passes
 * in.
 */
#include "service/records/ServiceStamgegevens.h"

#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "service/records/ServiceVelden.h"

namespace tkr::service {

namespace {

// Runs one writing statement; its (empty) result becomes CurrentRecord.
RecordRef schrijf(RecordRef& huidig, std::string_view sql, const db::Params& p)
{
    // Runs before the assignment, so a statement that throws leaves the caller's CurrentRecord as
    // it was.
    Con().execute(sql, p);
    huidig = RecordRef::Ongeopend();
    return huidig;
}

// Opens whatever the query gives, zero rows included, so callers have to test for a row before
// they read one. A database error passes through to the caller, unlike in zoek.
RecordRef lees(RecordRef& huidig, std::string_view sql, const db::Params& p = {})
{
    huidig = RecordRef::Open(Con().query(sql, p));
    return huidig;
}

// A lookup whose failure (no row, or no value in a column the caller needs) returns
// nothing and leaves CurrentRecord as it was.
template <typename Geldig>
RecordRef zoek(RecordRef& huidig, std::string_view sql, const db::Params& p, Geldig geldig)
{
    try {
        db::Recordset rs = Con().query(sql, p);
        // The eof test comes first because geldig reads columns of the current row. Only the first
        // row is judged. The throw lands in the catch below, so a missing row, a rejected row and
        // a database error end the same way.
        if (rs.eof() || !geldig(rs))
            throw db::DbError(0, "niet gevonden");
        // CurrentRecord is replaced only here, once the row has passed.
        huidig = RecordRef::Open(std::move(rs));
        return huidig;
    } catch (const std::exception&) {
        // Callers see the failure as HeeftRij() being false; the error itself is not passed on.
        return RecordRef();
    }
}

} // namespace

// ---------------------------------------------------------------- mechanics

RecordRef Monteur::GetMonteur(std::string& key, MonteurSleutel op)
{
    // Writes the trimmed text back into the caller's string, which is why the key is a non-const
    // reference here and in the other lookups by key.
    key = data::Trim(key);
    if (key.empty())
        return lees(CurrentRecord, "SELECT * FROM Monteur ORDER BY ID");
    // Goes through lees, not zoek: after a miss CurrentRecord holds the empty result instead of
    // the previous rows, and the eof test below depends on that.
    lees(CurrentRecord,
        op == MonteurSleutel::Kort ? "SELECT * FROM Monteur WHERE MonteurKort = ? ORDER BY ID"
                                   : "SELECT * FROM Monteur WHERE MonteurNaam = ? ORDER BY ID",
        { key });
    if (CurrentRecord->eof())
        ToonMeldingsVenster("Monteur: het Monteurnummer (" + key + ") komt niet voor");
    return CurrentRecord;
}

std::optional<MonteurRecord> Monteur::Zoek(std::string& key, MonteurSleutel op)
{
    // An empty key has to be stopped first, since GetMonteur would answer it with the whole list
    // and the first mechanic would pass for a match. The other Zoek methods and ZoekKort open with
    // the same guard.
    if (data::Trim(key).empty() || !GetMonteur(key, op).HeeftRij())
        return std::nullopt;
    // GetMonteur has just filled CurrentRecord and HeeftRij() confirmed a row, so the columns can
    // be read without another eof test.
    db::Recordset& rs = *CurrentRecord;
    return MonteurRecord { Veld(rs, "MonteurKort"), Veld(rs, "MonteurNaam"), Veld(rs, "MonteurTelefoon") };
}

RecordRef Monteur::InSertmonteur(
    int64_t id, const std::string& naam, const std::string& kort, const std::string& telefoon)
{
    return schrijf(CurrentRecord,
        "INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES (?, ?, ?, ?)",
        { id, data::Knip(naam, 30), data::Knip(kort, 3), data::Knip(telefoon, 26) });
}

// The short code picks the row and the ID is one of the values written; most other Replace methods
// here pick the row by ID.
RecordRef Monteur::Replacemonteur(
    int64_t id, const std::string& naam, const std::string& kort, const std::string& telefoon)
{
    return schrijf(CurrentRecord,
        "UPDATE Monteur SET ID = ?, MonteurNaam = ?, MonteurKort = ?, MonteurTelefoon = ? WHERE MonteurKort "
        "= ?",
        { id, data::Knip(naam, 30), data::Knip(kort, 4), data::Knip(telefoon, 25), kort });
}

RecordRef Monteur::Deletemonteur(int64_t id)
{
    return schrijf(CurrentRecord, "DELETE FROM Monteur WHERE ID = ?", { id });
}

// ---------------------------------------------------------------- office staff

RecordRef KantoorMW::GetKantoorMW(std::string& key)
{
    key = data::Trim(key);
    if (key.empty())
        return lees(CurrentRecord, "SELECT * FROM KantoorMW ORDER BY ID");
    // A row without a short code counts as not found, because ZoekKort needs that column. The test
    // is for NULL only: a code that is stored but empty still passes.
    return zoek(CurrentRecord, "SELECT * FROM KantoorMW WHERE KMNaam = ? ORDER BY KMNaam", { key },
        [](db::Recordset& rs) { return !rs["KMKort"].isNull(); });
}

std::optional<std::string> KantoorMW::ZoekKort(std::string& naam)
{
    if (data::Trim(naam).empty() || !GetKantoorMW(naam).HeeftRij())
        return std::nullopt;
    return Veld(*CurrentRecord, "KMKort");
}

RecordRef KantoorMW::InSertKantoorMW(int64_t id, const std::string& naam, const std::string& kort)
{
    return schrijf(CurrentRecord, "INSERT INTO KantoorMW (ID, KMNaam, KMKort) VALUES (?, ?, ?)",
        { id, data::Knip(naam, 30), data::Knip(kort, 2) });
}

RecordRef KantoorMW::ReplaceKantoorMW(int64_t id, const std::string& naam, const std::string& kort)
{
    return schrijf(CurrentRecord, "UPDATE KantoorMW SET KMNaam = ?, KMKort = ? WHERE ID = ?",
        { data::Knip(naam, 30), data::Knip(kort, 2), id });
}

RecordRef KantoorMW::DeleteKantoorMW(int64_t id)
{
    return schrijf(CurrentRecord, "DELETE FROM KantoorMW WHERE ID = ?", { id });
}

// ---------------------------------------------------------------- machine kinds

RecordRef Articles::GetArticles(std::string& key, bool opType, Lijster wie)
{
    key = data::Trim(key);
    if (key.empty()) {
        // The editor's list leaves out kinds with a blank type; a NULL type drops out as well,
        // because comparing NULL with '' is not true in SQL.
        if (wie == Lijster::Stamgegevens)
            lees(
                CurrentRecord, "SELECT * FROM Articles WHERE trim(ArticleType) <> '' ORDER BY ArticleNummer");
        else
            lees(CurrentRecord, "SELECT * FROM Articles ORDER BY ArticleType");
    } else if (opType) {
        lees(CurrentRecord, "SELECT * FROM Articles WHERE trim(ArticleType) = ? ORDER BY ArticleNummer",
            { key });
    } else {
        lees(CurrentRecord, "SELECT * FROM Articles WHERE trim(ArticleNummer) = ? ORDER BY ArticleNummer",
            { key });
    }
    db::Recordset& rs = *CurrentRecord;
    // Listing the whole table clears the session's article just as a miss does; only a keyed
    // lookup with a result selects one, namely its first row. If the query throws, this point is
    // not reached and the session keeps the article it had.
    if (key.empty() || rs.eof()) {
        HuidigeSessie().ZetArtikel({});
    } else {
        HuidigeSessie().ZetArtikel({ Veld(rs, "ArticleNummer"), Veld(rs, "ArticleOmschrijving"),
            Veld(rs, "ArticleMerk"), Veld(rs, "ArticleType") });
    }
    return CurrentRecord;
}

RecordRef Articles::InSertArticles(const std::string& nummer, const std::string& omschrijving,
    const std::string& merk, const std::string& type)
{
    // Make and type get a trailing blank, which Veld and the trim() in the GetArticles queries
    // remove again on reading. An empty type is thus stored as one blank, and the editor's list
    // still treats it as having no type.
    return schrijf(CurrentRecord,
        "INSERT INTO Articles (ArticleNummer, ArticleOmschrijving, ArticleMerk, ArticleType) VALUES (?, ?, "
        "?, ?)",
        { data::Knip(nummer, 8), data::Knip(omschrijving, 16), data::Knip(merk, 16) + " ",
            data::Knip(type, 20) + " " });
}

RecordRef Articles::ReplaceArticles(const std::string& nummer, const std::string& omschrijving,
    const std::string& merk, const std::string& type)
{
    return schrijf(CurrentRecord,
        "UPDATE Articles SET ArticleNummer = ?, ArticleOmschrijving = ?, ArticleMerk = ?, ArticleType = ? "
        "WHERE ArticleNummer = ?",
        { data::Knip(nummer, 8), data::Knip(omschrijving, 16), data::Knip(merk, 16), data::Knip(type, 20),
            nummer });
}

RecordRef Articles::DeleteArticles(const std::string& nummer)
{
    return schrijf(CurrentRecord, "DELETE FROM Articles WHERE ArticleNummer = ?", { nummer });
}

// ---------------------------------------------------------------- invoicing codes

RecordRef Factuur::GetFactuur(std::string& key)
{
    key = data::Trim(key);
    if (key.empty())
        return lees(CurrentRecord, "SELECT * FROM Factuur ORDER BY ID");
    // The key must equal the whole description. Both columns have to be filled, since Zoek builds
    // its record from the two of them.
    return zoek(CurrentRecord, "SELECT * FROM Factuur WHERE FactuurOmschrijving = ?", { key },
        [](db::Recordset& rs) { return !rs["ID"].isNull() && !rs["FactuurOmschrijving"].isNull(); });
}

std::optional<FactuurRecord> Factuur::Zoek(std::string& key)
{
    if (data::Trim(key).empty() || !GetFactuur(key).HeeftRij())
        return std::nullopt;
    db::Recordset& rs = *CurrentRecord;
    // The ID is handed over as text here, whereas Reden::Zoek gives its ID as a number.
    return FactuurRecord { rs["ID"].toText(), Veld(rs, "FactuurOmschrijving") };
}

RecordRef Factuur::InSertFactuur(int64_t id, const std::string& omschrijving)
{
    return schrijf(CurrentRecord, "INSERT INTO Factuur (ID, FactuurOmschrijving) VALUES (?, ?)",
        { id, data::Knip(omschrijving, 24) });
}

RecordRef Factuur::ReplaceFactuur(int64_t id, const std::string& omschrijving)
{
    return schrijf(
        CurrentRecord, "UPDATE Factuur SET FactuurOmschrijving = ? WHERE ID = ?", { omschrijving, id });
}

RecordRef Factuur::DeleteFactuur(int64_t id)
{
    return schrijf(CurrentRecord, "DELETE FROM Factuur WHERE ID = ?", { id });
}

// ---------------------------------------------------------------- visit reasons

RecordRef Reden::GetReden(std::string& key)
{
    key = data::Trim(key);
    if (key.empty())
        return lees(CurrentRecord, "SELECT * FROM Reden ORDER BY ID");
    // Same pattern as the invoicing codes: whole description, and neither the ID nor the
    // description may be NULL.
    return zoek(CurrentRecord, "SELECT * FROM Reden WHERE RedenOmschrijving = ?", { key },
        [](db::Recordset& rs) { return !rs["ID"].isNull() && !rs["RedenOmschrijving"].isNull(); });
}

std::optional<RedenRecord> Reden::Zoek(std::string& key)
{
    if (data::Trim(key).empty() || !GetReden(key).HeeftRij())
        return std::nullopt;
    db::Recordset& rs = *CurrentRecord;
    return RedenRecord { rs["ID"].toInt(), Veld(rs, "RedenOmschrijving") };
}

RecordRef Reden::InSertReden(int64_t id, const std::string& omschrijving)
{
    // Counting first lets the user get a message about the number instead of a database error. On
    // a duplicate nothing is written and CurrentRecord keeps its rows.
    if (Con().scalar("SELECT count(*) FROM Reden WHERE ID = ?", { id }).toInt() > 0) {
        ToonMeldingsVenster("Dit indexnummer komt al voor; pas het aan");
        return RecordRef();
    }
    return schrijf(CurrentRecord, "INSERT INTO Reden (ID, RedenOmschrijving) VALUES (?, ?)",
        { id, data::Knip(omschrijving, 35) });
}

RecordRef Reden::ReplaceReden(int64_t id, const std::string& omschrijving)
{
    // For ID 1 the given description is ignored: ReplaceReden(1, "Storing") writes
    // kServiceBezoekTekst, while ReplaceReden(2, "Storing") writes "Storing".
    return schrijf(CurrentRecord, "UPDATE Reden SET RedenOmschrijving = ? WHERE ID = ?",
        { id == kServiceBezoek ? std::string(kServiceBezoekTekst) : data::Knip(omschrijving, 35), id });
}

RecordRef Reden::DeleteReden(int64_t id)
{
    // Returns before any statement runs, so CurrentRecord is untouched too, whereas a completed
    // delete sets it to Ongeopend().
    if (id == kServiceBezoek)
        return RecordRef();
    return schrijf(CurrentRecord, "DELETE FROM Reden WHERE ID = ?", { id });
}

// ---------------------------------------------------------------- warranty statuses

RecordRef Status::GetStatus(std::string& key)
{
    key = data::Trim(key);
    if (key.empty())
        return lees(CurrentRecord, "SELECT * FROM Status ORDER BY ID");
    // The key is escaped before the "%" is added, so that this last sign alone acts as a wildcard:
    // "Gar" becomes "Gar%" and finds descriptions that start with "Gar". The ESCAPE clause names
    // the backslash, written twice only for the C++ literal.
    return zoek(CurrentRecord, "SELECT * FROM Status WHERE StatusOmschrijving LIKE ? ESCAPE '\\'",
        { db::Connection::likeLiteral(key) + "%" },
        [](db::Recordset& rs) { return !rs["StatusOmschrijving"].isNull(); });
}

std::optional<std::string> Status::Zoek(std::string& key)
{
    if (data::Trim(key).empty() || !GetStatus(key).HeeftRij())
        return std::nullopt;
    // Gives back the stored text and not the key, so a typed beginning is completed to the full
    // description.
    return Veld(*CurrentRecord, "StatusOmschrijving");
}

RecordRef Status::InSertStatus(int64_t id, const std::string& omschrijving)
{
    return schrijf(CurrentRecord, "INSERT INTO Status (ID, StatusOmschrijving) VALUES (?, ?)",
        { id, data::Knip(omschrijving, 30) });
}

RecordRef Status::ReplaceStatus(int64_t id, const std::string& omschrijving)
{
    return schrijf(CurrentRecord, "UPDATE Status SET StatusOmschrijving = ? WHERE ID = ?",
        { data::Knip(omschrijving, 30), id });
}

RecordRef Status::DeleteStatus(int64_t id)
{
    return schrijf(CurrentRecord, "DELETE FROM Status WHERE ID = ?", { id });
}

// ---------------------------------------------------------------- phone book

RecordRef TelefoonBoek::GetTelefoonboek(int64_t id, Lijster wie)
{
    // ID 0 is reserved for listing, so a row stored under 0 cannot be looked up by itself. With
    // any other ID, wie plays no part.
    if (id == 0) {
        if (wie == Lijster::Stamgegevens)
            return lees(CurrentRecord, "SELECT * FROM Telefoonboek ORDER BY ID");
        if (wie == Lijster::EigenBoek)
            return lees(CurrentRecord, "SELECT * FROM Telefoonboek ORDER BY Naam");
        // Other callers get no list, and the rows of an earlier call are dropped so that they
        // cannot be taken for the answer.
        CurrentRecord = RecordRef::Ongeopend();
        return CurrentRecord;
    }
    // Any row will do, so the check accepts everything; only a missing row or a database error
    // makes the lookup fail.
    return zoek(CurrentRecord, "SELECT * FROM Telefoonboek WHERE ID = ?", { id },
        [](db::Recordset&) { return true; });
}

RecordRef TelefoonBoek::InSertTelefoonboek(
    int64_t id, const std::string& naam, const std::string& nummer, const std::string& omschrijving)
{
    return schrijf(CurrentRecord,
        "INSERT INTO Telefoonboek (ID, Naam, TelefoonNummer, Omschrijving) VALUES (?, ?, ?, ?)",
        { id, data::Knip(naam, 25), data::Knip(nummer, 16), data::Knip(omschrijving, 25) + " " });
}

RecordRef TelefoonBoek::ReplaceTelefoonboek(
    int64_t id, const std::string& naam, const std::string& nummer, const std::string& omschrijving)
{
    return schrijf(CurrentRecord,
        "UPDATE Telefoonboek SET Naam = ?, TelefoonNummer = ?, Omschrijving = ? WHERE ID = ?",
        { data::Knip(naam, 25), data::Knip(nummer, 16), data::Knip(omschrijving, 25), id });
}

RecordRef TelefoonBoek::DeleteTelefoonboek(int64_t id)
{
    return schrijf(CurrentRecord, "DELETE FROM Telefoonboek WHERE ID = ?", { id });
}

// ---------------------------------------------------------------- modem settings

RecordRef Telefoon::GetTelefoon(std::string& key)
{
    key = data::Trim(key);
    try {
        CurrentRecord = RecordRef::Open(Con().query("SELECT * FROM Telefoon"));
    } catch (const std::exception&) {
        CurrentRecord = RecordRef::Ongeopend();
    }
    return CurrentRecord;
}

// Works on its own recordset and leaves every CurrentRecord alone. The two settings are taken over
// separately: a row with port 3 and a NULL VoorCijfer returns port 3 with the digit from vorige.
// If reading fails halfway, a port already taken over stays.
ModemInstelling Telefoon::LeesModem(ModemInstelling vorige)
{
    try {
        db::Recordset rs = Con().query("SELECT * FROM Telefoon");
        if (!rs.eof() && !rs["PoortNummer"].isNull())
            vorige.poortNummer = static_cast<int16_t>(rs["PoortNummer"].toInt());
        if (!rs.eof() && !rs["VoorCijfer"].isNull())
            vorige.voorCijfer = rs["VoorCijfer"].toText();
    } catch (const std::exception&) {
        // Unread, the settings stay as they were.
    }
    return vorige;
}

// There is no WHERE clause: the table is treated as holding a single row, and if there were more,
// all of them would get these values.
RecordRef Telefoon::ReplaceTelefoon(int64_t poort, const std::string& voorCijfer)
{
    return schrijf(
        CurrentRecord, "UPDATE Telefoon SET PoortNummer = ?, VoorCijfer = ?", { poort, voorCijfer });
}

RecordRef Telefoon::InSertTelefoon(int64_t poort, const std::string& voorCijfer)
{
    return schrijf(CurrentRecord, "INSERT INTO Telefoon (PoortNummer, VoorCijfer) VALUES (?, ?)",
        { poort, data::Knip(voorCijfer, 1) });
}

// ---------------------------------------------------------------- company rows

RecordRef Overige::Getoverige()
{
    return lees(CurrentRecord, "SELECT * FROM OVERIGE ORDER BY ID");
}

RecordRef Overige::InSertoverige(int64_t id, const std::string& omschrijving, const std::string& waarde)
{
    return schrijf(CurrentRecord, "INSERT INTO OVERIGE (ID, Omschrijving, Waarde) VALUES (?, ?, ?)",
        { id, data::Knip(omschrijving, 25), data::Knip(waarde, 35) });
}

RecordRef Overige::ReplaceOverige(int64_t id, const std::string& omschrijving, const std::string& waarde)
{
    return schrijf(CurrentRecord, "UPDATE OVERIGE SET Omschrijving = ?, Waarde = ? WHERE ID = ?",
        { data::Knip(omschrijving, 25), data::Knip(waarde, 35), id });
}

RecordRef Overige::DeleteOverige(int64_t id)
{
    return schrijf(CurrentRecord, "DELETE FROM OVERIGE WHERE ID = ?", { id });
}

EigenBedrijf LeesEigenBedrijf(EigenBedrijf bedrijf)
{
    // Entry n - 1 is the target for row n. The third is nullptr because that row fills two fields
    // and is handled apart. The pointers refer to the by-value parameter, so the caller's own
    // object is not changed.
    std::string* const items[]
        = { &bedrijf.Naam, &bedrijf.Adres, nullptr, &bedrijf.Telefoon, &bedrijf.Email1, &bedrijf.Email2,
              &bedrijf.Website, &bedrijf.ExtraLocatie, &bedrijf.ExtraAdres, &bedrijf.ExtraTelefoon };
    Overige overige;
    // Keeps the opened rows at hand for the loop; r below is only a reference into them.
    RecordRef rs = overige.Getoverige();
    db::Recordset& r = *rs;
    int plaats = 0;
    // Counts places, not IDs: with IDs 1, 2 and 5 the row with ID 5 is the third item. The limit
    // of 10 matches the length of items and must change with it. With fewer rows, the remaining
    // fields keep what bedrijf held.
    for (r.moveFirst(); !r.eof() && plaats < 10; r.moveNext()) {
        ++plaats;
        const db::Value& v = r["Waarde"];
        if (plaats == 3) {
            const std::string w = v.toText();
            bedrijf.Postcode = data::Knip(w, 7);
            // "1234 ABUtrecht" gives postcode "1234 AB" and place "Utrecht". The length test is
            // needed because substr(7) throws on a text shorter than 7; such a text leaves the
            // place empty.
            bedrijf.Plaats = w.size() > 7 ? data::Knip(std::string_view(w).substr(7), 23) : std::string();
        } else if (plaats <= 2 || !v.isNull()) {
            *items[plaats - 1] = v.toText();
        }
    }
    return bedrijf;
}

// ---------------------------------------------------------------- mail addresses

namespace {

// Both mail tables: listed by ID in the master-data editor, by name in the mail book.
RecordRef leesMail(RecordRef& huidig, const char* tabel, Lijster wie, int64_t nummer)
{
    // A table name cannot be bound as a parameter, so it becomes part of the SQL text, quoted as
    // an identifier. The callers here pass fixed names only.
    const std::string t = db::Connection::quoteIdentifier(tabel);
    if (nummer != 0)
        return lees(huidig, "SELECT * FROM " + t + " WHERE ID = ?", { nummer });
    if (wie == Lijster::Stamgegevens)
        return lees(huidig, "SELECT * FROM " + t + " ORDER BY ID");
    if (wie == Lijster::EigenBoek)
        return lees(huidig, "SELECT * FROM " + t + " ORDER BY Naam");
    huidig = RecordRef::Ongeopend();
    return huidig;
}

} // namespace

RecordRef MailAdres::Getmailadres(int64_t strmailadresNr, Lijster wie)
{
    return leesMail(CurrentRecord, "mailadres", wie, strmailadresNr);
}

RecordRef MailAdres::InSertmailadres(
    int64_t id, const std::string& naam, const std::string& adres, const std::string& omschrijving)
{
    // The blank added to the description goes when the column is read through Veld;
    // Replacemailadres writes the description without it.
    return schrijf(CurrentRecord,
        "INSERT INTO mailadres (ID, Naam, mailAdres, Omschrijving) VALUES (?, ?, ?, ?)",
        { id, data::Knip(naam, 25), data::Knip(adres, 35), data::Knip(omschrijving, 25) + " " });
}

RecordRef MailAdres::Replacemailadres(
    int64_t id, const std::string& naam, const std::string& adres, const std::string& omschrijving)
{
    return schrijf(CurrentRecord,
        "UPDATE mailadres SET Naam = ?, mailAdres = ?, Omschrijving = ? WHERE ID = ?",
        { data::Knip(naam, 25), data::Knip(adres, 35), data::Knip(omschrijving, 25), id });
}

RecordRef MailAdres::Deletemailadres(int64_t id)
{
    return schrijf(CurrentRecord, "DELETE FROM mailadres WHERE ID = ?", { id });
}

RecordRef Mailboek::Getmailboek(int64_t strmailboekNr, Lijster wie)
{
    return leesMail(CurrentRecord, "mailboek", wie, strmailboekNr);
}

RecordRef Mailboek::InSertmailboek(
    int64_t id, const std::string& naam, const std::string& boek, const std::string& omschrijving)
{
    return schrijf(CurrentRecord,
        "INSERT INTO mailboek (ID, Naam, mailboek, Omschrijving) VALUES (?, ?, ?, ?)",
        { id, data::Knip(naam, 25), data::Knip(boek, 16), data::Knip(omschrijving, 25) + " " });
}

RecordRef Mailboek::Replacemailboek(
    int64_t id, const std::string& naam, const std::string& boek, const std::string& omschrijving)
{
    return schrijf(CurrentRecord, "UPDATE mailboek SET Naam = ?, mailboek = ?, Omschrijving = ? WHERE ID = ?",
        { data::Knip(naam, 25), data::Knip(boek, 40), data::Knip(omschrijving, 25), id });
}

RecordRef Mailboek::Deletemailboek(int64_t id)
{
    return schrijf(CurrentRecord, "DELETE FROM mailboek WHERE ID = ?", { id });
}

} // namespace tkr::service
