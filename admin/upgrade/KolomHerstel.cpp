#include "admin/layout/AdministratieLayout.h"
#include "admin/upgrade/DatabaseAanpassen.h"
#include "admin/upgrade/TabelVorm.h"
#include "common/routines/Tekst.h"

#include <algorithm>
#include <cctype>

namespace tkr::admin {

namespace {

struct KolomLijst {
    std::vector<const char*> tabellen;
    std::vector<const char*> definities; // "name type", as the repair adds them
};

// The columns every chosen administration must have, per table, in the order in
// which missing ones are added.
const std::vector<KolomLijst>& KolomDefinities()
{
    static const std::vector<KolomLijst> lijsten = {
        { { "TABELA" },
            { "Versienum decimal(10,2)", "Versie char(10)", "Boekjaar char(10)", "Bedrijf char(40)",
                "Adres char(40)", "Postcode char(7)", "Woonplaats char(40)", "Postbus char(40)",
                "PB_Adres char(40)", "PB_Postco char(7)", "PB_Plaats char(40)", "Telefoon char(15)",
                "Telefax char(15)", "NUM_KVK char(20)", "BankRek char(18)", "Postbank char(18)",
                "Controsal number", "Updatesal yesno", "Updatemut yesno", "UpdateSoor yesno",
                "UpdateDel yesno", "UpdateFakt yesno", "MVorig yesno", "BTW yesno", "S number", "Datum date",
                "Afsluiting char(8)", "Rekeningen number", "Regels number", "Drive_lett char(1)",
                "Deb_Taal char(3)", "Deb_Dagen number", "Deb_AanMaa char(1)", "Deb_BTW char(1)",
                "Deb_Kortin number", "Deb_Pak_pa char(1)", "Deb_N_Afdr char(1)", "Deb_Inclus char(1)",
                "Cre_Dagen number", "Cre_Aanmaa char(1)", "Sub_Dagen number", "Sub_Aanmaa char(1)",
                "Deb_Memo char(1)", "Cre_Memo char(1)", "Sub_Memo char(1)", "Valuta_Def char(3)",
                "Valuta_1 char(3)", "Valuta_2 char(3)", "Valuta_KRS number", "Deb_G_Rekr char(18)",
                "Deb_G_Perc number", "Last_DebNr number", "Last_CreNr number", "Last_SubNr number",
                "Last_ArtNr number", "Last_TB_01 char(6)", "Last_TB_02 char(6)", "VanDatum char(10)",
                "TotDatum char(10)", "BTW_Nummer char(15)", "Positie number", "NummersopFactuur char(1)",
                "Kostplaats char(1)", "Boekja_van char(10)", "Boekja_tot char(10)", "Logoperiode yesno",
                "Logofactuur yesno", "Logoaanmaning yesno", "Logodagboek yesno", "Logogrootboek yesno",
                "Logosaldivdrekeningen yesno", "Logoopenposten yesno", "DebBTWRek number", "CreBTWRek number",
                "SubBTWRek number", "VroegsteDatum char(10)", "Toonalleboekingen yesno" } },
        { { "TABELB" },
            { "Periode short", "S char(6)", "DB_Soort char(1)", "Regel single", "Tegen_Reke single",
                "Reken single", "SubAdmin char(1)", "Relat single", "Faktuur single", "Datum date",
                "Bedrag decimal(12,2)", "Omschrijv char(30)", "Art_Nummer single", "BTW_Code short",
                "BTW_Rek single", "BTW_Bedrag decimal(12,2)", "Kostplaats single", "DICHT yesno" } },
        { { "TABELC" },
            { "Boek text(8)", "Boekbedrag number", "Datum date", "TegenReken number", "Boekperiod number",
                "DB_Soort char(1)", "Bank_Reken char(18)", "Bank_Datum date", "Bank_Drive char(1)",
                "Bank_Pad char(254)", "DB_Doc_Nr char(1)", "Regels number" } },
        { { "TABELD", "TABELI", "TABELS" },
            { "num number", "init text(32)", "sleutel_1 text(12)", "kont_pers1 text(32)", "naam text(32)",
                "adres text(32)", "pc text(8)", "plaats text(25)", "pa text(32)", "pa_pc text(8)",
                "pa_plaats text(25)", "telefoon text(15)", "telefax text(15)", "auto_tel text(15)",
                "pa_autotel text(15)", "kont_pers2 text(32)", "giro text(7)", "bank text(10)",
                "opmerking memo", "btw_landco text(2)", "btw_identi text(14)", "bet_termij number",
                "c_aanmanen text(1)", "deb_btw text(1)", "deb_kortin number", "deb_reken number",
                "btw_reken number", "bank_naam text(25)", "bank_plaat text(25)", "pa_telefoon text(15)",
                "pa_telefax text(15)", "pa_afdruk text(1)", "bank_giro text(7)", "antwoordnr text(25)",
                "antwoordpc text(8)", "antwoordpl text(25)", "kamervkoop text(32)", "deb_pak_pa text(1)",
                "e_mail text(32)", "internet text(32)", "deb_taal text(3)", "deb_n_afdr text(1)",
                "deb_memo text(1)", "deb_g_rekr text(18)", "deb_g_perc number", "merk yesno",
                "dat_eerste date", "dat_wijzig date", "IBAN_1 text(18)", "IBAN_1_BIC text(8)",
                "IBAN_2 text(18)", "IBAN_2_BIC text(8)" } },
        { { "TABELE" },
            { "Art_Groep number", "Art_Gr_Naa text(30)", "Art_Gr_Bt0 number", "Art_Gr_Bt1 number",
                "Art_Gr_Bt2 number", "Art_Gr_Bt5 number", "Art_Gr_Bt6 number" } },
        { { "TABELF" },
            { "Art_Nummer number", "Art_NaamKo text(12)", "Art_NaamLa text(30)", "Art_VrkPry number",
                "Art_VrkBTW number", "Art_Vrkeen text(6)", "Art_Groep number", "Merk yesno" } },
        { { "TABELG" }, { "Reken_Soor text(1)", "Groep_Num number", "Groep_Naam text(30)" } },
        { { "TABELH" }, { "RegelNummer number", "RegelTekst text(55)", "LinksofRechts text(1)" } },
        { { "TABELJ" }, { "KPCode number", "KPTekst text(32)" } },
        { { "TABELR" },
            { "Bedrag Number", "BedragV number", "Reken number", "NaamRekeni text(30)", "Soort text(1)",
                "Groep number", "Subadmin text(1)", "Beg_Bal number", "Per_Deb number", "Per_Cre number",
                "Jar_Deb number", "Jar_Cre number", "Sal_Deb number", "BTW_Code text(1)",
                "Tegen_Reke text(1)", "BTWReken number", "PlusofMin text(1)" } },
        { { "TABELW" },
            { "BTW_ID Number", "BTW_REK number", "BTW_PERC1 number", "BTW_PERC2 number", "BTW_PERC3 number",
                "BTW_PERC4 number", "BTW_PERC5 number", "BTW_PERC6 number", "BTW_PERC7 number",
                "BTW_PERC8 number", "BTW_PERC9 number", "BTW_PERC10 number", "BTW_PERC11 number",
                "BTW_PERC12 number" } },
    };
    return lijsten;
}

// A missing column gets the type of the current layout where the layout has it, so
// that it is stored as every other administration stores it.
std::string layoutType(const char* tabel, const std::string& kolom, const std::string& anders)
{
    const std::string t = tabel == std::string("TABELI") || tabel == std::string("TABELS") ? "TABELD" : tabel;
    if (const Tabel* lt = ZoekTabel(t))
        for (const auto& k : lt->kolommen)
            if (tekst::UCase(k.naam) == tekst::UCase(std::string(kolom)))
                return k.type;
    return anders;
}

} // namespace

int HerstelAlleTabellen(const std::filesystem::path& bestand)
{
    db::Connection c;
    c.open(bestand);
    db::Transaction tx(c);
    int toegevoegd = 0;
    for (const auto& lijst : KolomDefinities())
        for (const char* tabel : lijst.tabellen) {
            if (!c.tableExists(tabel))
                continue;
            for (const std::string def : lijst.definities) {
                const auto spatie = def.find(' ');
                const std::string kolom = def.substr(0, spatie);
                const std::string type = def.substr(spatie + 1);
                if (VoegKolomToeAlsNodig(c, tabel, kolom, layoutType(tabel, kolom, type)))
                    ++toegevoegd;
            }
        }
    tx.commit();
    return toegevoegd;
}

void CreateandUpdateField33(db::Connection& c)
{
    db::Transaction tx(c);
    VoegKolomToeAlsNodig(c, "Klanten", "Field33", "Char(4)");
    const auto klanten = c.query("SELECT DISTINCT Field1 FROM Klanten ORDER BY Field1");
    for (const auto& klant : klanten.rows()) {
        // One plan week counts one visit a year, two plan weeks count two.
        const auto aantal
            = c.scalar("SELECT coalesce(sum(CASE WHEN trim(coalesce(Field19,''))='' THEN 0 "
                       "WHEN instr(trim(Field19),' ')>0 THEN 2 ELSE 1 END),0) FROM Machine WHERE Field2=?",
                { klant[0] });
        c.execute("UPDATE Klanten SET Field33=? WHERE Field1=?", { aantal.toText(), klant[0] });
    }
    tx.commit();
}

} // namespace tkr::admin
