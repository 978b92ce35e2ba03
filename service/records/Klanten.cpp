/*
 * Reads and writes the customers: list readers that hand each row to a callback, and the class
 * that loads one customer into the session, makes the planning selections and keeps the plan week
 * states. Field27 holds up to two plan weeks joined by a space; Field30 and Field31 hold the state
 * of the first and the second ('wacht', 'pland', 'klaar' or NULL). Several updates take weeks,
 * visit date or customer from the session, which must be filled first. UpdatePlanWeekinKlanten
 * belongs before UpdateField30enField31inKlanten, whose last statement reads the stored Field27.
 */
#include "service/records/Klanten.h"

#include "common/state/SharedState.h"
#include "service/records/Planning.h"
#include "service/records/ServiceVelden.h"

#include <initializer_list>
#include <string_view>
#include <vector>

namespace tkr::service {

namespace {

std::string veldNaam(int n)
{
    return "Field" + std::to_string(n);
}

// A slot's plan week: characters 1-5 or 7 onward of the trimmed plan weeks.
std::string slot(const std::string& weken, int n)
{
    // With "11111 22222" slot 1 is "11111" and slot 2 is "22222", the space at index 5 being
    // skipped. With "11111" alone slot 2 is empty.
    const std::string t = data::Trim(weken);
    if (n == 1)
        return t.substr(0, 5);
    return t.size() > 6 ? t.substr(6) : std::string();
}

// The customer's columns that every overview read names, after the table's alias.
constexpr const char* kKlantLijstKolommen = "k.Field1 AS Nummer, k.Field2 AS Naam, k.Field3 AS Adres, "
                                            "k.Field4 AS Postcode, k.Field5 AS Plaats, k.Field8 AS Telefoon";

// The field of the row that a column of that name fills.
std::string& lijstVeld(KlantLijstRij& r, std::string_view n)
{
    KlantRecord& k = r.klant;
    // A name that matches none of these lands in the row ID, so a new column needs its own case
    // here.
    return n == "Nummer" ? k.Nummer()
        : n == "Naam"    ? k.Naam()
        : n == "Adres"   ? k.Adres()
        : n == "Postcode" ? k.Postcode()
        : n == "Plaats"  ? k.Plaats()
        : n == "Telefoon" ? k.Telefoon1()
        : n == "Email"   ? k.Email()
        : n == "Machines" ? r.aantalMachines
        : n == "Bezoeken" ? r.bezoekenPerJaar
        : n == "Verkoper" ? r.verkoper
                          : r.id;
}

// Runs the statement, whose columns are `namen` in order, and hands each row over as text.
void leesLijst(std::string_view sql, const db::Params& params, std::initializer_list<std::string_view> namen,
    const KlantLijstLezer& lezer)
{
    // One row object serves the whole read and the pointers in `velden` refer into it. Fields that
    // are not in `namen` stay empty, and a reader that wants to keep a row must copy it, because
    // the next row overwrites it.
    KlantLijstRij r;
    std::vector<std::string*> velden;
    for (std::string_view n : namen)
        velden.push_back(&lijstVeld(r, n));
    Con().forEach(sql, params, [&](const std::vector<db::Value>& waarden) {
        // Values are matched by position, not by column name, so `namen` must follow the order of
        // the SELECT.
        for (size_t i = 0; i < velden.size() && i < waarden.size(); ++i)
            *velden[i] = waarden[i].toText();
        lezer(r);
        return true;
    });
}

} // namespace

void LeesKlantenMetMachines(const std::string& zonderSoort, const KlantLijstLezer& rij)
{
    // The join gives a customer with three matching machines three rows and a customer without any
    // no row at all.
    leesLijst(std::string("SELECT ") + kKlantLijstKolommen
            + ", k.Field32 AS Machines, k.Field33 AS Bezoeken FROM Klanten k, Machine m "
              "WHERE m.Field2 = k.Field1 AND m.Field1 <> ? ORDER BY k.Field1",
        { zonderSoort }, { "Nummer", "Naam", "Adres", "Postcode", "Plaats", "Telefoon", "Machines", "Bezoeken" },
        rij);
}

void LeesMachineVerkopers(const KlantLijstLezer& rij)
{
    // Customers without a machine do not appear, and one with several machines comes back once for
    // each.
    leesLijst(std::string("SELECT ") + kKlantLijstKolommen
            + ", m.Field7 AS Verkoper, k.ID FROM Klanten k, Machine m WHERE k.Field1 = m.Field2 "
              "ORDER BY k.Field1",
        {}, { "Nummer", "Naam", "Adres", "Postcode", "Plaats", "Telefoon", "Verkoper", "ID" }, rij);
}

void LeesKlantAdressen(const KlantLijstLezer& rij)
{
    leesLijst(std::string("SELECT ") + kKlantLijstKolommen + ", k.Field15 AS Email, k.ID FROM Klanten k "
                                                             "ORDER BY k.Field1",
        {}, { "Nummer", "Naam", "Adres", "Postcode", "Plaats", "Telefoon", "Email", "ID" }, rij);
}

std::array<std::string*, 31> KlantTeksten(KlantRecord& k)
{
    std::array<std::string*, 31> teksten {};
    // Column n goes to index n - 1, so Field27 is found at index 26. The pointers refer into `k`
    // and are valid only as long as it lives.
    for (int kolom = 1; kolom <= KlantRecord::kTeksten; ++kolom)
        teksten[static_cast<size_t>(kolom - 1)] = &k.Tekst(kolom);
    return teksten;
}

RecordRef Klanten::GetKlanten(
    const std::string& intKlantId, int16_t cpKlantIndex, bool invoer, KlantKolommen lijst)
{
    // The list is ordered by one of the listed columns; another index gives the first.
    const int kolom = cpKlantIndex >= 0 && cpKlantIndex < 33 ? cpKlantIndex + 1 : 1;
    if (intKlantId == "0") {
        // Field1 is text, so max compares character by character; that is numeric order as long as
        // the numbers have the same length.
        const db::Value hoogste = Con().scalar("SELECT max(Field1) FROM Klanten");
        HuidigeSessie().ZetHoogsteKlantNummer(hoogste.isNull() ? std::string("10.000") : hoogste.toText());
        return RecordRef();
    }
    if (intKlantId.empty()) {
        // A column name cannot be bound, so it is joined into the statement as text. The range
        // test on cpKlantIndex keeps it within Field1 to Field33: index 4 sorts by Field5, while
        // -1 and 33 both fall back to Field1.
        if (lijst == KlantKolommen::Overzicht)
            CurrentRecord
                = RecordRef::Open(Con().query("SELECT Field1 AS Nummer, Field27 AS Planweek, Field2 AS Naam, "
                                              "Field3 AS Adres, Field4 AS Postcode, "
                                              "Field5 AS Plaats, ID FROM Klanten ORDER BY "
                    + veldNaam(kolom)));
        else if (lijst == KlantKolommen::Overzichten)
            CurrentRecord = RecordRef::Open(Con().query(
                "SELECT Field1, Field2, Field3, Field4, Field5, Field8, Field25, Field27, Field30, Field31, "
                "Field32, Field33, ID FROM Klanten ORDER BY "
                + veldNaam(kolom)));
        else
            CurrentRecord = RecordRef::Ongeopend();
        return CurrentRecord;
    }
    db::Recordset rs = Con().query("SELECT * FROM Klanten WHERE Field1 = ?", { data::Trim(intKlantId) });
    // With `invoer` the session's customer is left untouched, whether or not the row exists.
    if (!invoer) {
        if (rs.eof()) {
            // Not found is not found: no earlier customer's values stay behind.
            HuidigeSessie().ZetKlant({});
        } else {
            KlantRecord klant;
            for (int n = 1; n <= KlantRecord::kTeksten; ++n)
                klant.Tekst(n) = n == 1 ? rs["Field1"].toText() : Veld(rs, veldNaam(n));
            // The counts are stored as text; one that cannot be read as a whole number becomes 0.
            klant.AantalMachines() = static_cast<int16_t>(data::LeesGeheel(Veld(rs, "Field32")).value_or(0));
            klant.BezoekenPerJaar() = static_cast<int16_t>(data::LeesGeheel(Veld(rs, "Field33")).value_or(0));
            klant.HeeftNotities() = rs["Field34"].toBool();
            // The session is replaced only once the record is complete, so a read that throws
            // halfway leaves the earlier customer whole.
            HuidigeSessie().ZetKlant(std::move(klant));
        }
    }
    // The recordset is moved away last, because the fields above are read from it.
    CurrentRecord = RecordRef::Open(std::move(rs));
    return CurrentRecord;
}

RecordRef Klanten::GetKLantenvoorPlanWeek(int soort, const std::string& intKlantId, int16_t /*sortering*/,
    const std::string& postcode, const std::string& plaats)
{
    // The period and the filters are kept before any early return, so they belong to the latest
    // call even when it gives an unopened recordset.
    planPeriode_ = ToonWeek::Lees();
    selectiePostCode = postcode;
    selectiePlaats = plaats;
    // A customer number together with a kind other than 3 selects nothing.
    if (!intKlantId.empty() && soort != 3) {
        CurrentRecord = RecordRef::Ongeopend();
        return CurrentRecord;
    }
    std::string sql;
    db::Params p;
    // Kinds 0 and 1 ignore the filters, although the values are still remembered above.
    const bool filters = soort == 2 || soort == 3;
    switch (soort) {
    case 0:
        // The parentheses around the OR are needed: AND binds more tightly, so without them the
        // conditions added below would hold for Field31 only.
        sql = "SELECT * FROM Klanten WHERE (Field30 = 'klaar' OR Field31 = 'klaar')";
        break;
    case 1:
        sql = "SELECT * FROM Klanten WHERE (Field30 = 'pland' OR Field31 = 'pland')";
        break;
    case 2:
        sql = "SELECT * FROM Klanten WHERE (Field30 = 'wacht' OR Field31 = 'wacht')";
        break;
    case 3:
        sql = "SELECT * FROM Klanten WHERE Field30 = 'klaar'";
        break;
    default:
        CurrentRecord = RecordRef::Ongeopend();
        return CurrentRecord;
    }
    if (filters && !data::Trim(postcode).empty()) {
        // The filter matches from the start of the field: "12" finds the postcodes that begin with
        // 12. likeLiteral together with the ESCAPE clause makes a typed % or _ count as an
        // ordinary character.
        sql += " AND Field4 LIKE ? ESCAPE '\\'";
        p.emplace_back(db::Connection::likeLiteral(data::Trim(postcode)) + "%");
    }
    if (filters && !plaats.empty()) {
        sql += " AND Field5 LIKE ? ESCAPE '\\'";
        p.emplace_back(db::Connection::likeLiteral(plaats) + "%");
    }
    // A NULL Field27 drops out too, since a comparison with NULL is never true. The order is that
    // of the text, so the first week in the field leads.
    sql += " AND Field27 <> '' ORDER BY Field27";
    CurrentRecord = RecordRef::Open(Con().query(sql, p));
    return CurrentRecord;
}

void Klanten::DeleteKlanten(const std::string& cpklantnummer)
{
    // Only the customer's own row goes; the machines are removed through Machine::DeleteMachine.
    Con().execute("DELETE FROM Klanten WHERE Field1 = ?", { data::Trim(cpklantnummer) });
    CurrentRecord = RecordRef::Ongeopend();
}

void Klanten::InsertLegeKlant(const std::string& cpklantnummer)
{
    Con().execute("INSERT INTO Klanten (Field1, Field2) VALUES (?, 'Vrije Nummer')", { cpklantnummer });
}

void Klanten::InSertKlanten(const std::string& cpklantnummer, const KlantRecord& klant)
{
    std::string kolommen = "Field1";
    std::string vragen = "?";
    db::Params p { cpklantnummer };
    // Columns, placeholders and values grow together, so each value meets its own column. Field27
    // and the states are not given here.
    for (int n = 2; n <= 26; ++n) {
        kolommen += ", " + veldNaam(n);
        vragen += ", ?";
        p.emplace_back(klant.Tekst(n));
    }
    Con().execute(
        "INSERT INTO Klanten (" + kolommen + ", Field32, Field33) VALUES (" + vragen + ", '0', '0')", p);
    CurrentRecord = RecordRef::Ongeopend();
}

void Klanten::ChangeKlanten(const std::string& cpklantnummer, const KlantRecord& klant)
{
    std::string sql = "UPDATE Klanten SET Field1 = ?";
    db::Params p { cpklantnummer };
    for (int n = 2; n <= 26; ++n) {
        sql += ", " + veldNaam(n) + " = ?";
        const std::string& v = klant.Tekst(n);
        p.emplace_back(n == 3 || n == 17 ? data::Knip(v, 24) : v);
    }
    sql += " WHERE Field1 = ?";
    // The number is bound twice, as the first value for SET and as the 27th for WHERE, with the 25
    // values of Field2 to Field26 in between.
    p.emplace_back(data::Trim(cpklantnummer));
    Con().execute(sql, p);
}

void Klanten::PutLaatsteBezoekInKlanten(const std::string& intKlantNr)
{
    Con().execute(
        "UPDATE Klanten SET Field28 = ? WHERE Field1 = ?", { HuidigeSessie().Bezoek().Datum(), intKlantNr });
}

void Klanten::ZetNotitieBestand(const std::string& intKlantId)
{
    Con().execute("UPDATE Klanten SET Field34 = ? WHERE Field1 = ?", { int64_t { 1 }, intKlantId });
}

void Klanten::UpdatePlanWeekinKlanten(const std::string& intKlantId)
{
    // Two weeks of five characters give "11111 22222", the layout that slot() cuts apart. With an
    // empty second week "11111 " is stored, which trims to the length 5 that the state updates
    // test for.
    Con().execute("UPDATE Klanten SET Field27 = ? WHERE Field1 = ?",
        { data::Trim(HuidigeSessie().PlanWeken().week1) + " " + data::Trim(HuidigeSessie().PlanWeken().week2),
            intKlantId });
}

void Klanten::UpdateField30enField31inKlanten(const std::string& intKlantId, bool invoer)
{
    // A null `staat` writes NULL, which means that the week has no state.
    auto zet = [&](const char* kolom, const char* staat) {
        if (staat)
            Con().execute(
                std::string("UPDATE Klanten SET ") + kolom + " = ? WHERE Field1 = ?", { staat, intKlantId });
        else
            Con().execute(
                std::string("UPDATE Klanten SET ") + kolom + " = NULL WHERE Field1 = ?", { intKlantId });
    };
    // The state changes belong together and take effect with the commit at the end.
    db::Transaction tx(Con());
    // A confirmed week becomes 'wacht' only if its slot was empty before (`invoer1`, `invoer2`)
    // and is filled now, so a week that was already there keeps its state.
    if (!invoer) {
        if (HuidigeSessie().PlanWeken().invoer1.empty() && !HuidigeSessie().PlanWeken().week1.empty()
            && HuidigeSessie().Herkomst().planning == 0)
            zet("Field30", "wacht");
        if (HuidigeSessie().PlanWeken().invoer2.empty() && !HuidigeSessie().PlanWeken().week2.empty()
            && HuidigeSessie().Herkomst().planning == 0)
            zet("Field31", "wacht");
    } else {
        // For a new visit the week chosen in the planning is done. If both slots hold that same
        // week, both become 'klaar'.
        const std::string gekozen = HuidigeSessie().GekozenPlanWeek();
        if (!HuidigeSessie().PlanWeken().week1.empty() && HuidigeSessie().PlanWeken().week1 == gekozen)
            zet("Field30", "klaar");
        if (!HuidigeSessie().PlanWeken().week2.empty() && HuidigeSessie().PlanWeken().week2 == gekozen)
            zet("Field31", "klaar");
    }
    // An emptied slot loses its state on either path, so no state outlives its week.
    if (HuidigeSessie().PlanWeken().week1.empty())
        zet("Field30", nullptr);
    if (HuidigeSessie().PlanWeken().week2.empty())
        zet("Field31", nullptr);
    // A trimmed length of 5 means a single week, so there can be no state for a second one.
    Con().execute(
        "UPDATE Klanten SET Field31 = NULL WHERE length(trim(Field27)) = 5 AND Field1 = ?", { intKlantId });
    tx.commit();
}

void Klanten::UpdateSBinKlanten(
    const std::string& intKlantId, const std::string& strValue, const std::string& strKlantPlanWeekDeel)
{
    const std::string& klant = HuidigeSessie().Klant().Nummer();
    // The slots are compared with the plan weeks of the session's customer, so that customer must
    // be loaded. A week found in neither slot changes no state in the two branches below.
    const bool slot1 = slot(HuidigeSessie().Klant().PlanWeken(), 1) == strKlantPlanWeekDeel;
    const bool slot2 = slot(HuidigeSessie().Klant().PlanWeken(), 2) == strKlantPlanWeekDeel;
    db::Transaction tx(Con());
    // An empty entry sets the first week back to waiting, whatever week was passed.
    if (strValue.empty())
        Con().execute("UPDATE Klanten SET Field30 = 'wacht' WHERE Field1 = ?", { klant });
    // A service entry counts for the planning only when the session's origin is -1, and it stores
    // the visit date along with the state.
    if ((strValue == "S.B." || strValue == "SB") && HuidigeSessie().Herkomst().planning == -1) {
        if (slot1)
            Con().execute("UPDATE Klanten SET Field28 = ?, Field30 = 'klaar' WHERE Field1 = ?",
                { HuidigeSessie().Bezoek().Datum(), klant });
        if (slot2)
            Con().execute("UPDATE Klanten SET Field28 = ?, Field31 = 'klaar' WHERE Field1 = ?",
                { HuidigeSessie().Bezoek().Datum(), klant });
    }
    // A printed report marks the week as planned but leaves the last visit date alone.
    if (strValue == "pland" && HuidigeSessie().Herkomst().planning == -1) {
        if (slot1)
            Con().execute("UPDATE Klanten SET Field30 = 'pland' WHERE Field1 = ?", { klant });
        if (slot2)
            Con().execute("UPDATE Klanten SET Field31 = 'pland' WHERE Field1 = ?", { klant });
    }
    // For a customer with one week, an empty week part equals the empty second slot and has just
    // given it a state; this clears it again.
    Con().execute(
        "UPDATE Klanten SET Field31 = NULL WHERE length(trim(Field27)) = 5 AND Field1 = ?", { intKlantId });
    tx.commit();
}

} // namespace tkr::service
