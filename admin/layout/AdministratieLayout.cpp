/*
 * Describes the tables of an administration, creates them in a SQLite database and fills them with
 * the rows a new administration starts with. The descriptions from maakTabellen are built once and
 * shared: CreateStatement turns them into SQL and ZoekTabel searches them.
 * MaakAdministratieBestand creates the file and calls MaakAdministratieLayout, which makes the
 * tables first and then the seed rows and indexes, all in one transaction. The seed rows refer to
 * each other by account and group number without any constraint in the database, so a change in
 * one seed routine may need one in another. MaakBoekingsIndexen also works on a database that
 * already has indexes and replaces those that differ.
 */
#include "admin/layout/AdministratieLayout.h"

#include <cctype>
#include <system_error>

namespace tkr::admin {

namespace {

// Serves the comparison of table and type names. The cast to unsigned char is needed because
// std::tolower is undefined for negative values.
std::string lower(std::string_view s)
{
    std::string r(s);
    for (auto& ch : r)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return r;
}

// The relation tables of debtors, creditors and other relations share one column list.
std::vector<Kolom> relatieKolommen()
{
    // TABELD, TABELI and TABELS are all made from this list, so a column added here appears in
    // each of them. `num` must stay, because BoekingsIndexen has an index on it for each of the
    // three.
    return {
        { "num", "number" },
        { "init", "text(32)" },
        { "sleutel_1", "text(12)" },
        { "kont_pers1", "text(32)" },
        { "naam", "text(32)" },
        { "adres", "text(32)" },
        { "pc", "text(8)" },
        { "plaats", "text(25)" },
        { "pa", "text(32)" },
        { "pa_pc", "text(8)" },
        { "Pa_plaats", "text(25)" },
        { "telefoon", "text(15)" },
        { "telefax", "text(15)" },
        { "auto_tel", "text(15)" },
        { "pa_autotel", "text(15)" },
        { "kont_pers2", "text(32)" },
        { "giro", "text(18)" },
        { "bank", "text(18)" },
        { "opmerking", "memo" },
        { "btw_landco", "text(2)" },
        { "btw_reken", "text(5)" },
        { "btw_identi", "text(14)" },
        { "bet_termij", "number" },
        { "c_aanmanen", "text(1)" },
        { "deb_btw", "text(1)" },
        { "deb_inclus", "text(1)" },
        { "deb_kortin", "number" },
        { "deb_reken", "number" },
        { "bank_naam", "text(25)" },
        { "bank_plaat", "text(25)" },
        { "pa_telefoon", "text(15)" },
        { "pa_telefax", "text(15)" },
        { "pa_afdruk", "text(1)" },
        { "bank_giro", "text(18)" },
        { "antwoordnr", "text(25)" },
        { "antwoordpc", "text(8)" },
        { "antwoordpl", "text(25)" },
        { "kamervkoop", "text(32)" },
        { "deb_pak_pa", "text(1)" },
        { "e_mail", "text(32)" },
        { "internet", "text(32)" },
        { "deb_taal", "text(3)" },
        { "deb_n_afdr", "text(1)" },
        { "deb_memo", "text(1)" },
        { "deb_g_rekr", "text(18)" },
        { "deb_g_perc", "number" },
        { "merk", "yesno" },
        { "dat_eerste", "date" },
        { "dat_wijzig", "date" },
        { "iban_1", "char(18)" },
        { "iban_1_bic", "char(8)" },
        { "iban_2", "char(18)" },
        { "iban_2_bic", "char(8)" },
    };
}

// The booking columns shared by TABELO and TABELT, which differ only in the type of the amount:
// "number" becomes REAL in TABELO, "decimal(12,2)" becomes INTEGER in TABELT. Unlike TABELB, these
// two have no columns for VAT, cost centre or `DICHT`.
std::vector<Kolom> oudeBoekingKolommen(const char* bedragType)
{
    return {
        { "periode", "number" },
        { "S", "Char(6)" },
        { "DB_Soort", "Char(1)" },
        { "Regel", "number" },
        { "Reken", "number" },
        { "Tegen_REKE", "number" },
        { "SubAdmin", "char(1)" },
        { "Relat", "number" },
        { "Faktuur", "number" },
        { "Datum", "date" },
        { "Bedrag", bedragType },
        { "Omschrijv", "char(30)" },
        { "Art_Nummer", "number" },
    };
}

// Builds the full list in the order in which the tables are created. The types are not SQL for
// SQLite yet; SqliteType translates them, so a type it does not know ends up as text.
std::vector<Tabel> maakTabellen()
{
    std::vector<Tabel> t;
    // zaaiInstellingen puts one row in this table and names its columns partly in another case,
    // such as DEB_DAGEN for `Deb_Dagen`; SQLite does not distinguish the two. The booking year and
    // the from and to dates are text columns, not of type date.
    t.push_back({ "TABELA",
        {
            { "versienum", "decimal(10,2)" },
            { "versie", "char(10)" },
            { "Boekjaar", "char(10)" },
            { "Boekja_van", "char(10)" },
            { "Boekja_tot", "char(10)" },
            { "Bedrijf", "text(40)" },
            { "Adres", "text(40)" },
            { "PostCode", "Char(7)" },
            { "WoonPlaats", "Char(40)" },
            { "Postbus", "char(40)" },
            { "PB_Adres", "Char(40)" },
            { "PB_PostCo", "Char(7)" },
            { "PB_Plaats", "Char(40)" },
            { "telefoon", "char(15)" },
            { "telefax", "char(15)" },
            { "NUM_KVK", "char(20)" },
            { "bankrek", "char(18)" },
            { "postbank", "char(18)" },
            { "controsal", "number" },
            { "updatesal", "yesno" },
            { "positie", "short" },
            { "nummersopfactuur", "text(1)" },
            { "kostplaats", "char(1)" },
            { "logoperiode", "yesno" },
            { "logofactuur", "yesno" },
            { "logoaanmaning", "yesno" },
            { "logodagboek", "yesno" },
            { "logogrootboek", "yesno" },
            { "logosaldivdrekeningen", "yesno" },
            { "logoopenposten", "yesno" },
            { "UpdateMut", "yesno" },
            { "UpdateSoor", "yesno" },
            { "UpdateDel", "yesno" },
            { "UpdateFakt", "yesno" },
            { "MVorig", "yesno" },
            { "BTW", "yesno" },
            { "S", "number" },
            { "Datum", "date" },
            { "Afsluiting", "char(8)" },
            { "Rekeningen", "number" },
            { "Regels", "number" },
            { "Drive_Lett", "char(1)" },
            { "Deb_taal", "char(3)" },
            { "Deb_Dagen", "number" },
            { "Deb_Aanmaa", "char(1)" },
            { "Deb_BTW", "char(1)" },
            { "Deb_inclus", "char(1)" },
            { "Deb_Kortin", "number" },
            { "Deb_Pak_pa", "char(1)" },
            { "Deb_N_Afdr", "char(1)" },
            { "Cre_dagen", "number" },
            { "Cre_Aanmaa", "char(1)" },
            { "Sub_dagen", "number" },
            { "Sub_Aanmaa", "char(1)" },
            { "Deb_Memo", "char(1)" },
            { "Cre_Memo", "char(1)" },
            { "Sub_Memo", "char(1)" },
            { "Deb_G_RekR", "char(18)" },
            { "Deb_G_Perc", "number" },
            { "Valuta_Def", "char(3)" },
            { "Valuta_1", "char(3)" },
            { "Valuta_2", "char(3)" },
            { "Valuta_Krs", "number" },
            { "Euro_Conv", "char(1)" },
            { "Last_DebNr", "number" },
            { "Last_CreNr", "number" },
            { "Last_SubNr", "number" },
            { "Last_ArtNr", "number" },
            { "Last_TB_01", "char(6)" },
            { "Last_TB_02", "char(6)" },
            { "BTW_Nummer", "char(15)" },
            { "VanDatum", "char(10)" },
            { "TotDatum", "char(10)" },
            { "Periode", "number" },
            { "Wachtwoord", "text(10)" },
            { "DebBTWRek", "number" },
            { "CREBTWRek", "number" },
            { "SUBBTWRek", "number" },
            { "VroegsteDatum", "text(10)" },
            { "toonalleboekingen", "yesno" },
            { "bbalansberekend", "yesno" },
        } });
    // Account, relation and invoice numbers are "single" here and so INTEGER, while `reken` in
    // TABELR and `num` in the relation tables are "number" and so REAL. SQLite compares the two by
    // value, so 1300 still matches 1300.0. Most indexes in BoekingsIndexen name columns of this
    // table; a column renamed here must be renamed there too.
    t.push_back({ "TABELB",
        {
            { "periode", "short" },
            { "S", "Char(8)" },
            { "DB_Soort", "Char(1)" },
            { "Regel", "single" },
            { "Reken", "single" },
            { "Tegen_REKE", "single" },
            { "SubAdmin", "char(1)" },
            { "Relat", "single" },
            { "Faktuur", "single" },
            { "Datum", "date" },
            { "Bedrag", "decimal(12,2)" },
            { "Omschrijv", "char(30)" },
            { "Art_Nummer", "single" },
            { "BTW_CODE", "short" },
            { "BTW_REK", "single" },
            { "BTW_BEDRAG", "decimal(12,2)" },
            { "KOSTPLAATS", "single" },
            { "DICHT", "yesno" },
        } });
    t.push_back({ "TABELC",
        {
            { "boek", "text(8)" },
            { "Boekbedrag", "number" },
            { "Datum", "date" },
            { "Tegenreken", "number" },
            { "BoekPeriod", "number" },
            { "DB_Soort", "char(1)" },
            { "Bank_Reken", "char(18)" },
            { "Bank_Datum", "date" },
            { "Bank_Drive", "char(1)" },
            { "Bank_Pad", "char(254)" },
            { "BANKFORMAT", "char(50)" },
            { "DB_Doc_Nr", "char(1)" },
            { "Regels", "number" },
        } });
    t.push_back({ "TABELD", relatieKolommen() });
    t.push_back({ "TABELE",
        {
            { "art_groep", "number" },
            { "art_gr_naa", "text(30)" },
            { "art_gr_bt0", "number" },
            { "art_gr_bt1", "number" },
            { "art_gr_bt2", "number" },
            { "art_gr_bt5", "number" },
            { "art_gr_bt6", "number" },
        } });
    t.push_back({ "TABELF",
        {
            { "art_nummer", "number" },
            { "art_naamko", "text(12)" },
            { "art_naamla", "text(30)" },
            { "art_vrkpry", "number" },
            { "art_vrkbtw", "number" },
            { "art_vrkeen", "text(6)" },
            { "art_groep", "number" },
            { "merk", "yesno" },
        } });
    t.push_back({ "TABELG",
        {
            { "reken_soor", "text(1)" },
            { "groep_num", "number" },
            { "groep_naam", "text(30)" },
        } });
    t.push_back({ "TABELH",
        {
            { "regelnummer", "number" },
            { "regeltekst", "text(74)" },
            { "linksofrechts", "text(1)" },
        } });
    t.push_back({ "TABELI", relatieKolommen() });
    t.push_back({ "TABELJ",
        {
            { "KPCode", "integer" },
            { "KPtekst", "text(32)" },
        } });
    t.push_back({ "TABELO", oudeBoekingKolommen("number") });
    // Kept in a variable because TABELK is derived from it further down; a column added here
    // reaches both tables.
    std::vector<Kolom> rekeningen = {
        { "bedrag", "number" },
        { "bedragv", "number" },
        { "reken", "number" },
        { "tegen_reke", "text(1)" },
        { "naamrekeni", "text(30)" },
        { "soort", "text(1)" },
        { "groep", "number" },
        { "subadmin", "text(1)" },
        { "beg_bal", "number" },
        { "per_deb", "number" },
        { "per_cre", "number" },
        { "sal_deb", "number" },
        { "sal_cre", "number" },
        { "jar_deb", "number" },
        { "jar_cre", "number" },
        { "btw_code", "text(1)" },
        { "btwreken", "number" },
        { "plusofmin", "text(1)" },
    };
    t.push_back({ "TABELR", rekeningen });
    t.push_back({ "TABELS", relatieKolommen() });
    t.push_back({ "TABELT", oudeBoekingKolommen("decimal(12,2)") });
    std::vector<Kolom> btw = { { "BTW_ID", "number" }, { "BTW_REK", "number" } };
    // The columns BTW_PERC1 to BTW_PERC12 make 14 columns together with the two above.
    // zaaiBtwCodes builds the same names with a counter and writes 14 values, so the number of
    // rates has to change in both places.
    static const char* const percentages[]
        = { "BTW_PERC1", "BTW_PERC2", "BTW_PERC3", "BTW_PERC4", "BTW_PERC5", "BTW_PERC6", "BTW_PERC7",
              "BTW_PERC8", "BTW_PERC9", "BTW_PERC10", "BTW_PERC11", "BTW_PERC12" };
    for (const char* p : percentages)
        btw.push_back({ p, "number" });
    t.push_back({ "TABELW", btw });
    // The report copy of the ledger accounts: the same columns with the cost centre after `reken`.
    std::vector<Kolom> kopie = rekeningen;
    // Position 3 is the place right after `bedrag`, `bedragv` and `reken`. A column put before
    // `reken` in the list above would make this number wrong without an error.
    kopie.insert(kopie.begin() + 3, Kolom { "kostplaats", "number" });
    t.push_back({ "TABELK", kopie });
    return t;
}

// Inserts one row. Each column name yields one question mark, so columns a and b give "(a,b)
// VALUES (?,?)", and `waarden` must hold as many values in the same order. Table and column names
// go into the SQL as they are and must therefore be fixed names from the code; the values are
// bound.
void voegToe(db::Connection& c, const char* tabel, std::initializer_list<const char*> kolommen,
    const db::Params& waarden)
{
    std::string sql = std::string("INSERT INTO ") + tabel + " (";
    std::string vraag;
    bool eerste = true;
    for (const char* k : kolommen) {
        if (!eerste) {
            sql += ",";
            vraag += ",";
        }
        sql += k;
        vraag += "?";
        eerste = false;
    }
    sql += ") VALUES (" + vraag + ")";
    c.execute(sql, waarden);
}

void zaaiInstellingen(db::Connection& c)
{
    // The 31 names and the 31 values below belong together by position, so a column must be added
    // at the same place in both lists. Columns not named here, `Wachtwoord` among them, stay NULL
    // because the tables have no defaults. The dates are text as "dd-mm-yyyy". The booking period
    // runs from 1900 to 2100, far longer than a year, which marks an administration whose booking
    // year has not been set yet.
    voegToe(c, "TABELA",
        { "boekjaar", "Bedrijf", "versienum", "Adres", "postcode", "woonplaats", "BTW", "S", "DEB_DAGEN",
            "DEB_AANMAA", "DEB_BTW", "DEB_INCLUS", "DEB_KORTIN", "DEB_PAK_PA", "DEB_N_AFDR", "DEB_MEMO",
            "CRE_DAGEN", "CRE_AANMAA", "CRE_MEMO", "SUB_DAGEN", "SUB_AANMAA", "SUB_MEMO", "Positie",
            "vandatum", "totdatum", "boekja_van", "boekja_tot", "kostplaats", "periode", "vroegstedatum",
            "toonalleboekingen" },
        { "9999", "Nieuwe Administratie", 1, "Straat", "1234 AA", "Woonplaats", 0, 1.0, 14.0, "J", "J", "J",
            0.0, "N", "J", "N", 30.0, "J", "N", 30.0, "J", "N", 30, "01-01-1900", "31-12-9999", "01-01-1900",
            "31-12-2100", "J", 1.0, "01-01-1900", 1 });
}

// Adds the eight journals. The dates are "yyyy-mm-dd", because `Datum` in TABELC is a date column,
// unlike the text dates in the settings row. A `tegenreken` of 0 means that the journal has no
// account of its own; the other numbers, 1000, 1020, 1030, 1300 and 1600, must exist among the
// accounts of zaaiRekeningen.
void zaaiDagboeken(db::Connection& c)
{
    struct Dagboek {
        const char* boek;
        const char* datum;
        double tegenreken;
        const char* soort;
    };
    // The dates are the ones the old seed texts name, read day first where that is a date.
    static const Dagboek dagboeken[] = {
        { "BAL", "2006-01-01", 0, "B" },
        { "KAS", "2006-12-31", 1000, "N" },
        { "BANK", "2006-02-02", 1020, "N" },
        { "GIRO", "2006-12-31", 1030, "N" },
        { "INKOOP", "2006-12-02", 1600, "I" },
        { "FAKTUU", "2006-12-31", 1300, "F" },
        { "VERKOO", "2006-02-02", 1300, "V" },
        { "MEMORI", "2006-12-31", 0, "N" },
    };
    for (const auto& d : dagboeken)
        voegToe(c, "TABELC",
            { "Boek", "BOEKBEDRAG", "DATUM", "TEGENREKEN", "BOEKPERIOD", "DB_SOORT", "BANK_REKEN", "REGELS" },
            { d.boek, 0.0, d.datum, d.tegenreken, 0.0, d.soort, "0", 0.0 });
}

void zaaiArtikelen(db::Connection& c)
{
    struct Groep {
        double nummer;
        const char* naam;
        double bt0, bt1, bt2;
    };
    // The three numbers of a group are accounts that zaaiRekeningen creates: group 2 uses 8002,
    // 8102 and 8202. Group 0 shares the accounts of group 1. `art_gr_bt5` and `art_gr_bt6` get no
    // value and stay NULL.
    static const Groep groepen[] = {
        { 0, "Commentaarregels voor facturen", 8001, 8101, 8201 },
        { 1, "artikelgroep1", 8001, 8101, 8201 },
        { 2, "artikelgroep2", 8002, 8102, 8202 },
    };
    for (const auto& g : groepen)
        voegToe(c, "TABELE", { "art_groep", "art_gr_naa", "art_gr_bt0", "art_gr_bt1", "art_gr_bt2" },
            { g.nummer, g.naam, g.bt0, g.bt1, g.bt2 });
    // The group number, here 1 and in the next row 2, must be one of the groups added above.
    voegToe(c, "TABELF",
        { "art_nummer", "art_groep", "art_naamko", "art_naamla", "art_vrkeen", "art_vrkpry", "art_vrkbtw" },
        { 1.0, 1.0, "artikel 1", "omschrijving van artikel 1", "stuks", 10.0, 1.0 });
    voegToe(c, "TABELF",
        { "art_nummer", "art_groep", "art_naamko", "art_naamla", "art_vrkeen", "art_vrkpry", "art_vrkbtw" },
        { 2.0, 2.0, "artikel 2", "omschrijving van artikel 2", "stuks", 15.0, 1.0 });
}

void zaaiGroepen(db::Connection& c)
{
    struct Groep {
        const char* soort;
        double nummer;
        const char* naam;
    };
    // A group is known by its kind and number together, since the number alone is not unique: 10
    // occurs under both A and V. Each account in zaaiRekeningen names such a pair, so a group
    // removed or renumbered here leaves its accounts without a group.
    static const Groep groepen[] = {
        { "A", 1, "Grond en Gebouwen" },
        { "A", 8, "Autopark" },
        { "A", 10, "Liquide Middelen" },
        { "A", 13, "Vorderingen" },
        { "K", 40, "Lonen en salarissen" },
        { "K", 41, "Uitbesteed werk" },
        { "K", 42, "Gereedschapskosten" },
        { "K", 43, "Kantoorkosten" },
        { "K", 44, "Reclame- en advertentiekosten" },
        { "K", 45, "Overige verkoopkosten" },
        { "K", 46, "Kosten panden" },
        { "K", 48, "Rente- en bankkosten" },
        { "K", 49, "Afschrijvingen" },
        { "K", 70, "Inkopen" },
        { "O", 80, "Omzet hoog" },
        { "O", 81, "Omzet laag" },
        { "O", 82, "Omzet 0 %" },
        { "O", 87, "Overige opbrengsten" },
        { "P", 16, "Kortlopende schulden" },
        { "P", 18, "Langlopende schulden" },
        { "P", 91, "Saldo BTW-Rekeningen" },
        { "Q", 19, "Kapitaal" },
        { "V", 10, "Prive-ontvangsten" },
        { "V", 20, "Saldo prive-uitgaven" },
        { "V", 99, "Nog te rubriceren" },
    };
    for (const auto& g : groepen)
        voegToe(c, "TABELG", { "REKEN_SOOR", "GROEP_NUM", "GROEP_NAAM" }, { g.soort, g.nummer, g.naam });
}

// Makes 75 numbered rows whose text and side stay NULL, so that each line from 1 to 75 already has
// a row to be filled.
void zaaiTekstregels(db::Connection& c)
{
    for (int n = 1; n <= 75; ++n)
        voegToe(c, "TABELH", { "regelnummer" }, { static_cast<double>(n) });
}

void zaaiRekeningen(db::Connection& c)
{
    struct Rekening {
        double reken;
        const char* naam;
        const char* soort;
        double groep;
        const char* tegen; // nullptr: left empty
        const char* subadmin;
    };
    // Other seed rows count on these numbers: the journals on 1000, 1020, 1030, 1300 and 1600, the
    // article groups on the 8000 range, and the VAT codes on 1701 to 1704. The three accounts with
    // "T" are those that the KAS, BANK and GIRO journals use. 1300 carries "D" for debtors and
    // 1600 "C" for creditors.
    static const Rekening rekeningen[] = {
        { 100, "Grond en gebouwen", "A", 1, nullptr, nullptr },
        { 800, "Autopark", "A", 8, nullptr, nullptr },
        { 1000, "Kas", "A", 10, "T", nullptr },
        { 1020, "Bank", "A", 10, "T", nullptr },
        { 1030, "Giro", "A", 10, "T", nullptr },
        { 1090, "Kruisposten", "A", 10, nullptr, nullptr },
        { 1300, "Debiteuren", "A", 13, nullptr, "D" },
        { 1600, "Crediteuren", "P", 16, nullptr, "C" },
        { 1701, "Btw hoog af te dragen", "P", 91, nullptr, nullptr },
        { 1702, "Btw laag af te dragen", "P", 91, nullptr, nullptr },
        { 1703, "Btw hoog terug te vragen", "P", 91, nullptr, nullptr },
        { 1704, "Btw laag terug te vragen", "P", 91, nullptr, nullptr },
        { 1750, "Btw betaald/terug ontvangen", "P", 91, nullptr, nullptr },
        { 1800, "Lening/hypotheek", "P", 18, nullptr, nullptr },
        { 1999, "Vermogen begin boekjaar", "Q", 19, nullptr, nullptr },
        { 4000, "Loonkosten", "K", 40, nullptr, nullptr },
        { 4100, "Werk door derden", "K", 41, nullptr, nullptr },
        { 4200, "Gereedschapskosten", "K", 42, nullptr, nullptr },
        { 4300, "Kantoorkosten", "K", 43, nullptr, nullptr },
        { 4400, "Reclame/advertenties", "K", 44, nullptr, nullptr },
        { 4500, "Overige verkoopkosten", "K", 45, nullptr, nullptr },
        { 4600, "Onderhoud onroerend goed", "K", 46, nullptr, nullptr },
        { 4620, "Vaste lasten onroerend goed", "K", 46, nullptr, nullptr },
        { 4680, "Huur pand", "K", 46, nullptr, nullptr },
        { 4720, "Kosten energie", "K", 46, nullptr, nullptr },
        { 4800, "Rente en bankkosten", "K", 48, nullptr, nullptr },
        { 4900, "Afscrhijvingen", "K", 49, nullptr, nullptr },
        { 7001, "Inkopen groep 1", "K", 70, nullptr, nullptr },
        { 7002, "Inkopen groep 2", "K", 70, nullptr, nullptr },
        { 8001, "Omzet hoog groep 1", "O", 80, nullptr, nullptr },
        { 8002, "Omzet hoog groep 2", "O", 80, nullptr, nullptr },
        { 8101, "Omzet laag groep 1", "O", 81, nullptr, nullptr },
        { 8102, "Omzet laag groep 2", "O", 81, nullptr, nullptr },
        { 8201, "Omzet 0 % groep 1", "O", 82, nullptr, nullptr },
        { 8202, "Omzet 0 % groep 2", "O", 82, nullptr, nullptr },
        { 8700, "Overige opbrengsten", "O", 87, nullptr, nullptr },
        { 9000, "Prive-uitgaven", "V", 20, nullptr, nullptr },
        { 9020, "Prive-ontvangsten", "V", 10, nullptr, nullptr },
        { 9999, "Nog te rubriceren", "V", 99, nullptr, nullptr },
    };
    // A nullptr is turned into an empty db::Value, so the column becomes NULL and not an empty
    // text. Only `bedrag` and `bedragv` start at 0.0; the other amount columns are not named and
    // stay NULL.
    for (const auto& r : rekeningen)
        voegToe(c, "TABELR",
            { "reken", "tegen_reke", "naamrekeni", "soort", "groep", "subadmin", "bedrag", "bedragv" },
            { r.reken, r.tegen ? db::Value(r.tegen) : db::Value(), r.naam, r.soort, r.groep,
                r.subadmin ? db::Value(r.subadmin) : db::Value(), 0.0, 0.0 });
}

// Writes twenty VAT codes, of which only 1 to 4 get an account and rates. The others get account 0
// and twelve rates of 0, so that their rows exist.
void zaaiBtwCodes(db::Connection& c)
{
    // Position k holds the value of BTW_PERC(k+1): the last elements, 21 and 9, end up in
    // BTW_PERC12. Both arrays need exactly as many rates as there are columns, as a shorter list
    // would be filled up with zeros.
    static const double hoog[12] = { 0, 12, 14, 16, 18, 19, 20, 18.5, 17.5, 19, 21, 21 };
    static const double laag[12] = { 0, 4, 4, 4, 4, 5, 6, 6, 6, 6, 6, 9 };
    std::string sql = "INSERT INTO TABELW (BTW_ID,BTW_REK";
    for (int k = 1; k <= 12; ++k)
        sql += ",BTW_PERC" + std::to_string(k);
    sql += ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    for (int code = 1; code <= 20; ++code) {
        db::Params p { static_cast<double>(code) };
        const double* rates = nullptr;
        double rekening = 0;
        if (code >= 1 && code <= 4) {
            // Code 3 gets account 1703 and, being odd, the high rates; code 4 gets 1704 and the
            // low ones. This fits the names in zaaiRekeningen, where 1701 and 1703 are the
            // high-rate accounts and 1702 and 1704 the low-rate ones.
            rekening = 1700 + code;
            rates = (code % 2 == 1) ? hoog : laag;
        }
        // The order of the values follows the SQL above: the code, the account, then the twelve
        // rates.
        p.push_back(rekening);
        for (int k = 0; k < 12; ++k)
            p.push_back(rates ? rates[k] : 0.0);
        c.execute(sql, p);
    }
}

} // namespace

// Built at the first call and not changed afterwards, so references to it, and the pointers that
// ZoekTabel returns, stay valid until the program ends.
const std::vector<Tabel>& AdministratieTabellen()
{
    static const std::vector<Tabel> tabellen = maakTabellen();
    return tabellen;
}

// Finds a table whatever the case of the name, as SQLite does. The result is nullptr for an
// unknown name, so the caller must test it, and the table stays owned by the shared list.
const Tabel* ZoekTabel(std::string_view naam)
{
    for (const auto& t : AdministratieTabellen())
        if (lower(t.naam) == lower(naam))
            return &t;
    return nullptr;
}

// Translates a type from the table descriptions, in any case, to a SQLite column type. Short,
// single, integer, yesno and decimal all become INTEGER; for decimal only the start of the word
// counts, so the digits in "decimal(12,2)" are not passed on to the database.
std::string SqliteType(std::string_view type)
{
    const std::string t = lower(type);
    if (t == "number")
        return "REAL";
    if (t == "single" || t == "short" || t == "integer" || t == "yesno")
        return "INTEGER";
    if (t.rfind("decimal", 0) == 0)
        return "INTEGER";
    // Dates get no NOCASE, as they hold only digits and hyphens. Written as "yyyy-mm-dd" they
    // compare and sort in date order.
    if (t == "date")
        return "TEXT";
    // Text, char and memo end here, and so does a misspelt type. With NOCASE 'kas' equals 'KAS' in
    // comparisons and in the indexes on these columns; SQLite does this for the letters A to Z
    // only. The lengths in the descriptions are not enforced.
    return "TEXT COLLATE NOCASE";
}

// Gives only names and types: no key, no default and no NOT NULL. A second row with the same
// number is therefore accepted, and a column left out of an insert becomes NULL. The statement has
// no IF NOT EXISTS, so it fails when the table is already there.
std::string CreateStatement(const Tabel& tabel)
{
    std::string sql = std::string("CREATE TABLE ") + tabel.naam + " (";
    bool eerste = true;
    for (const auto& k : tabel.kolommen) {
        if (!eerste)
            sql += ", ";
        sql += k.naam;
        sql += " ";
        sql += SqliteType(k.type);
        eerste = false;
    }
    return sql + ")";
}

// The indexes that MaakBoekingsIndexen keeps in place. The order of the columns counts, since
// SQLite searches an index from its first column on. An entry changed here is rebuilt under its
// name at the next call, but an index whose entry is removed stays in existing databases. Table
// names must be in upper case, because they are compared with an upper-case name.
const std::vector<BoekingsIndex>& BoekingsIndexen()
{
    static const std::vector<BoekingsIndex> indexen = {
        // The next line number, the renumbering behind a stored or deleted line, one line by number.
        // A renumbering rewrites the entry of every line it moves in each index that holds
        // REGEL, so only these two hold it.
        { "indxBRegel", "TABELB", "REGEL" },
        // A journal's lines in line order, and the invoice journal by invoice. The first
        // also holds what the booking screen's selection tests, so that it finds the line
        // numbers of a journal without reading its lines.
        { "indxBDagboek", "TABELB", "S, DB_SOORT, REGEL, TEGEN_REKE, DATUM, REKEN" },
        { "indxBDagboekFaktuur", "TABELB", "S, DB_SOORT, FAKTUUR" },
        // Those that hold the columns a sum reads, so the sums need not read the lines:
        // the journal balance, the reminders, the account and control-account totals.
        { "indxBSaldo", "TABELB", "S, DB_SOORT, TEGEN_REKE, DATUM, SUBADMIN, BEDRAG, BTW_BEDRAG" },
        { "indxBRelat", "TABELB", "RELAT, DATUM, SUBADMIN, TEGEN_REKE, BEDRAG" },
        { "indxBReken", "TABELB", "REKEN, DATUM, DB_SOORT, BEDRAG, BTW_BEDRAG" },
        { "indxBTegenReke", "TABELB", "TEGEN_REKE, DATUM, REKEN, BEDRAG" },
        { "indxBDatum", "TABELB", "DATUM" },
        { "indxBFaktuur", "TABELB", "FAKTUUR" },
        { "indxBBtwRek", "TABELB", "BTW_REK" },
        // Every column the recompute of the ledger totals reads, so it reads no line.
        { "indxBTotalen", "TABELB",
            "DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, DICHT, DATUM, BEDRAG, BTW_BEDRAG" },
        { "indxDNum", "TABELD", "NUM" },
        { "indxINum", "TABELI", "NUM" },
        { "indxSNum", "TABELS", "NUM" },
    };
    return indexen;
}

namespace {

// "S, DB_SOORT, REGEL" as "S,DB_SOORT,REGEL", upper case.
std::string kolomLijst(std::string_view kolommen)
{
    std::string uit;
    for (char ch : kolommen)
        if (ch != ' ')
            uit += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return uit;
}

} // namespace

// Makes the missing indexes and replaces those that differ, so repeated calls leave a database
// that is up to date as it is. It opens no transaction itself; MaakAdministratieLayout calls it
// inside its own.
void MaakBoekingsIndexen(db::Connection& c)
{
    for (const auto& i : BoekingsIndexen()) {
        // A table that does not exist is passed over without an error, so the tables have to be
        // created before this call or their indexes will be missing.
        if (!c.tableExists(i.tabel))
            continue;
        // Gives one row with the table and the columns of the index in key order, or no row when
        // the name is unknown. The inner query sorts by seqno because the order of the columns is
        // part of the comparison.
        const auto bestaand = c.query("SELECT upper(tbl_name), (SELECT upper(group_concat(name, ',')) FROM "
                                      "(SELECT name FROM pragma_index_info(m.name) ORDER BY seqno)) "
                                      "FROM sqlite_master m WHERE type='index' AND name=? COLLATE NOCASE",
            { i.naam });
        if (!bestaand.eof()) {
            if (bestaand[0].toText() == i.tabel && bestaand[1].toText() == kolomLijst(i.kolommen))
                continue;
            // An index name can occur only once in a SQLite database, so the old one has to go
            // before CREATE INDEX can use the name, even if it belongs to another table.
            c.execute(std::string("DROP INDEX ") + db::Connection::quoteIdentifier(i.naam));
        }
        c.execute("CREATE INDEX " + db::Connection::quoteIdentifier(i.naam) + " ON "
            + db::Connection::quoteIdentifier(i.tabel) + "(" + i.kolommen + ")");
    }
}

// Fills an empty database; on one that already has a table from the list the first matching CREATE
// TABLE fails. The tables come first because the seed rows and indexes need them. The seed
// routines do not read each other's rows, so their own order is free.
void MaakAdministratieLayout(db::Connection& c)
{
    db::Transaction tx(c);
    for (const auto& t : AdministratieTabellen())
        c.execute(CreateStatement(t));
    zaaiInstellingen(c);
    zaaiDagboeken(c);
    zaaiArtikelen(c);
    zaaiGroepen(c);
    zaaiTekstregels(c);
    zaaiRekeningen(c);
    // This index is not in BoekingsIndexen, so MaakBoekingsIndexen neither checks nor restores it.
    c.execute("CREATE INDEX indxReken ON TABELR(REKEN)");
    MaakBoekingsIndexen(c);
    zaaiBtwCodes(c);
    tx.commit();
}

// Makes a new administration file and leaves `c` open on it. Whatever `c` had open before is
// closed, so the caller must be done with it.
void MaakAdministratieBestand(const std::filesystem::path& bestand, db::Connection& c)
{
    std::error_code ec;
    // The test comes before the close, so when the file already exists it is not touched and `c`
    // keeps the database it had.
    if (std::filesystem::exists(bestand, ec))
        throw db::DbError(0, "Het bestand " + bestand.string() + " bestaat al.");
    c.close();
    c.open(bestand, db::Connection::Mode::Create);
    try {
        MaakAdministratieLayout(c);
    } catch (...) {
        // The connection is closed before the removal because Windows does not delete a file that
        // SQLite holds open. A half-made file left behind would make the next attempt fail on the
        // test above. The removal reports through ec instead of throwing, so the caller gets the
        // original error.
        c.close();
        std::filesystem::remove(bestand, ec);
        throw;
    }
}

} // namespace tkr::admin
