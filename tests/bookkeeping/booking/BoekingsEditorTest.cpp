// The line editor of the booking screen on a new administration: whole bookings typed
// field by field with Enter, what the booking file and the ledger hold afterwards, the
// back-out with Esc, the delete and the journal-balance rule.
#include "bookkeeping/booking/editor/BoekingsEditor.h"

#include "bookkeeping/bankimport/Bankimport.h"
#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/invoicing/FactuurRegel.h"
#include "bookkeeping/items/OpenPosten.h"
#include "bookkeeping/ledger/Controlerekeningen.h"
#include "bookkeeping/ledger/Grootboektotalen.h"

#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/ui/VirtualKeys.h"
#include "tests/bookkeeping/booking/GeheugenRaster.h"
#include "tests/records/DataFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <tuple>
#include <vector>

namespace {

using namespace tkr;
using namespace tkr::boeking;

using Raster = tkrtest::GeheugenRaster;

class Omgeving : public BoekOmgeving {
public:
    // Banners go to the main window, where the home routines put theirs too.
    void Mededeling(const std::string& t, long achter, long voor, bool beep) override
    {
        tkr::Hoofdvenster().Mededeling(t, achter, voor, beep ? 1 : 0);
    }
    void VerwijderMededeling() override { tkr::Hoofdvenster().VerwijderMededeling(); }
    std::string Banner() const override { return tkr::Hoofdvenster().PanelText(3); }
    void ToonKeuzeLijst(Kiezer k, int toets) override
    {
        lijsten.push_back(KiezerScherm(k));
        toetsen.push_back(toets);
    }
    void ZetLabel(int index, const std::string& tekst) override { labels[index] = tekst; }
    void ToonLijst(int lijst, const std::vector<std::vector<std::string>>& rijen, const std::string&) override
    {
        lijstRijen[lijst] = rijen;
        zichtbaar[lijst] = true;
    }
    void VerbergLijst(int lijst) override { zichtbaar[lijst] = false; }
    bool LijstZichtbaar(int lijst) const override { return zichtbaar.count(lijst) && zichtbaar.at(lijst); }
    // The screens asked to close; the close is refused while `weigerSluiten` holds.
    bool sluitScherm(const std::string& scherm) override
    {
        gesloten.push_back(scherm);
        return !weigerSluiten;
    }
    bool weigerSluiten = false;
    std::vector<std::string> gesloten;
    std::vector<std::string> lijsten;
    std::vector<int> toetsen;
    std::map<int, std::string> labels;
    std::map<int, std::vector<std::vector<std::string>>> lijstRijen;
    std::map<int, bool> zichtbaar;
};

// What TABELB holds of one line.
struct Regel {
    int64_t regel;
    std::string s;
    int64_t reken, tegen;
    std::string sub;
    int64_t relat, faktuur;
    std::string datum;
    int64_t bedrag, btwCode, btwRek, btwBedrag, periode;
    std::string oms;
    bool operator==(const Regel&) const = default;
};

void PrintTo(const Regel& r, std::ostream* os)
{
    *os << r.regel << " " << r.s << " " << r.reken << " t" << r.tegen << " '" << r.sub << "' rel" << r.relat
        << " f" << r.faktuur << " " << r.datum << " " << r.bedrag << " code" << r.btwCode << " rek"
        << r.btwRek << " btw" << r.btwBedrag << " p" << r.periode << " '" << r.oms << "'";
}

class BoekingsEditorTest : public tkrtest::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // As the home screen does when the administration opens: the control accounts of
        // the purchase and sales journals.
        boekhouding::BepalenCenDSubAdminRekening();
        Staat().BoekjaarVan = "01-01-2024";
        Staat().BoekjaarTot = "31-12-2024";
        raster.Bewerkstaat().InvoerStap = 0;
        DecimaalTeken = ".";
        StandaardRekening = "J";
        c().execute("INSERT INTO TABELD (NUM, NAAM) VALUES (1, 'Bakkerij De Korenaar BV')");
        c().execute("INSERT INTO TABELI (NUM, NAAM) VALUES (7, 'Kantoorhandel Pen & Papier')");
    }

    void open(const std::string& code)
    {
        auto rs = c().query("SELECT DB_SOORT, TEGENREKEN FROM TABELC WHERE BOEK=?", { code });
        raster = Raster();
        editor = std::make_unique<BoekingsEditor>(raster, omgeving, "menuknop1");
        editor->ZetDagboek({ code, rs[0].toText(), std::to_string(rs[1].toInt()), "0" });
        editor->ToonDagboekRegels();
    }

    void toets(int k) { raster.Toets(*editor, k); }
    // Text into the current cell, then Enter.
    void typ(const std::string& tekst)
    {
        raster.ZetCel(raster.rij, raster.kol, tekst);
        toets(vk::Enter);
    }
    // A whole line: Enter in column 0, then the value of each field the cursor comes to.
    void boek(std::map<int, std::string> velden)
    {
        ASSERT_EQ(raster.kol, 0);
        toets(vk::Enter);
        for (int stap = 0; stap < 12 && raster.Bewerkstaat().InvoerStap != 0; ++stap) {
            const int kol = raster.kol;
            auto it = velden.find(kol);
            typ(it == velden.end() ? raster.Cel(raster.rij, kol) : it->second);
            if (raster.kol == kol && raster.Bewerkstaat().InvoerStap != 0)
                FAIL() << "field " << kol << " refused: " << banner();
        }
    }

    // The fields the cursor stands in while a line is typed (Enter in each), until the
    // line is stored or `tot` is reached; the values are typed where given.
    std::vector<int> pad(std::map<int, std::string> velden, int tot = -1)
    {
        std::vector<int> p;
        toets(vk::Enter);
        for (int stap = 0; stap < 14 && raster.Bewerkstaat().InvoerStap != 0 && raster.kol != tot; ++stap) {
            const int kol = raster.kol;
            p.push_back(kol);
            auto it = velden.find(kol);
            typ(it == velden.end() ? raster.Cel(raster.rij, kol) : it->second);
            if (raster.kol == kol && raster.Bewerkstaat().InvoerStap != 0) {
                ADD_FAILURE() << "field " << kol << " refused: " << banner();
                break;
            }
        }
        return p;
    }
    std::string cel(int k) const { return raster.Cel(raster.rij, k); }

    std::vector<Regel> regelsVan(const std::string& s)
    {
        std::vector<Regel> r;
        auto rs = c().query(
            "SELECT REGEL, S, REKEN, TEGEN_REKE, COALESCE(SUBADMIN,''), RELAT, FAKTUUR, DATUM, "
            "BEDRAG, BTW_CODE, BTW_REK, BTW_BEDRAG, PERIODE, OMSCHRIJV FROM TABELB WHERE S=? ORDER BY REGEL",
            { s });
        for (; !rs.eof(); rs.moveNext())
            r.push_back({ rs[0].toInt(), rs[1].toText(), rs[2].toInt(), rs[3].toInt(), rs[4].toText(),
                rs[5].toInt(), rs[6].toInt(), rs[7].toText(), rs[8].toInt(), rs[9].toInt(), rs[10].toInt(),
                rs[11].toInt(), rs[12].toInt(), rs[13].toText() });
        return r;
    }
    double totaal(int64_t reken)
    {
        return c().scalar("SELECT BEDRAG FROM TABELR WHERE REKEN=?", { reken }).toDouble();
    }

    std::string banner() { return tkr::Hoofdvenster().PanelText(3); }
    long kleur() { return banners.empty() ? 0 : banners.back().achtergrond; }
    void zetBanner(const std::string& t) { tkr::Hoofdvenster().Mededeling(t, Rood, Wit, 0); }

    Raster raster;
    Omgeving omgeving;
    std::unique_ptr<BoekingsEditor> editor;
};

TEST_F(BoekingsEditorTest, WholeBookingsReachTheBookingFileAndTheLedger)
{
    // A memorial booking: office costs against the suspense account, no counter-account.
    open("MEMORI");
    boek({ { kReken, "4300" }, { kDocument, "12" }, { kDatum, "15-3-2024" }, { kBedrag, "60,50" },
        { kBtwCode, "0" }, { kOmschrijving, "Kantoorartikelen" } });
    EXPECT_EQ(raster.Cel(1, kNaam), "Kantoorkosten");
    EXPECT_EQ(editor->DagboekSaldo(), Money::fromCents(-6050));
    boek({ { kReken, "1090" }, { kDatum, "15" }, { kBedrag, "-60.50" }, { kOmschrijving, "Kruispost" } });
    EXPECT_EQ(regelsVan("MEMORI"),
        (std::vector<Regel> {
            { 1, "MEMORI", 4300, 0, "", 0, 12, "2024-03-15", 6050, 0, 0, 0, 1, "Kantoorartikelen" },
            { 2, "MEMORI", 1090, 0, "", 0, 0, "2024-03-15", -6050, 0, 0, 0, 1, "Kruispost" } }));
    EXPECT_TRUE(editor->DagboekSaldo().isZero());
    EXPECT_DOUBLE_EQ(totaal(4300), 60.50);
    EXPECT_DOUBLE_EQ(totaal(1090), -60.50);

    // A purchase invoice of 121.00 with high VAT: the amount goes in with VAT, the
    // VAT split and the creditor's name come by themselves, the creditors' account
    // is the counter-account.
    open("INKOOP");
    boek({ { kReken, "7001" }, { kRelatie, "7" }, { kDocument, "501" }, { kDatum, "20-03-2024" },
        { kBedrag, "121" }, { kBtwCode, "3" } });
    EXPECT_EQ(regelsVan("INKOOP"),
        (std::vector<Regel> { { 3, "INKOOP", 7001, 1600, "", 7, 501, "2024-03-20", 12100, 3, 1703, -2100, 1,
            "Kantoorhandel Pen & Papier" } }));
    EXPECT_DOUBLE_EQ(totaal(7001), 100.00);
    EXPECT_DOUBLE_EQ(totaal(1600), -121.00);
    EXPECT_TRUE(editor->DagboekSaldo().isZero());

    // A sales invoice of 242.00 with high VAT on the debtors' account.
    open("VERKOO");
    boek({ { kReken, "8001" }, { kRelatie, "1" }, { kDocument, "1001" }, { kDatum, "21-3-2024" },
        { kBedrag, "-242" }, { kBtwCode, "1" }, { kOmschrijving, "Brood en banket" } });
    EXPECT_EQ(regelsVan("VERKOO"),
        (std::vector<Regel> { { 4, "VERKOO", 8001, 1300, "", 1, 1001, "2024-03-21", -24200, 1, 1701, 4200, 1,
            "Brood en banket" } }));
    EXPECT_DOUBLE_EQ(totaal(8001), -200.00);
    EXPECT_DOUBLE_EQ(totaal(1300), 242.00);
    const auto posten = OpenPosten("V", "D", 1, false);
    ASSERT_EQ(posten.size(), 1u);
    EXPECT_EQ(posten[0].factuur, 1001);
    EXPECT_EQ(posten[0].saldo, Money::fromCents(-24200));

    // The debtor pays into the bank: the line on the debtors' account takes the
    // relation and the invoice number and settles the item.
    open("BANK");
    boek({ { kReken, "1300" }, { kRelatie, "1" }, { kDocument, "1001" }, { kDatum, "2-4-2024" },
        { kBedrag, "-242" } });
    EXPECT_EQ(regelsVan("BANK"),
        (std::vector<Regel> { { 5, "BANK", 1300, 1020, "D", 1, 1001, "2024-04-02", -24200, 0, 0, 0, 1,
            "Bakkerij De Korenaar BV" } }));
    EXPECT_TRUE(OpenPosten("V", "D", 1, false).empty());
    EXPECT_EQ(OpenPosten("V", "D", 1, true).size(), 1u);
    EXPECT_DOUBLE_EQ(totaal(1020), 242.00);
    // The whole ledger computed over the booking file agrees: the debtor is settled, the
    // VAT sits on its accounts.
    ASSERT_TRUE(boekhouding::BerekenPeriodeCijfers("menuknop1"));
    EXPECT_DOUBLE_EQ(totaal(1300), 0.00);
    EXPECT_DOUBLE_EQ(totaal(1701), -42.00);
    EXPECT_DOUBLE_EQ(totaal(1703), 21.00);
    EXPECT_DOUBLE_EQ(totaal(4300), 60.50);
}

TEST_F(BoekingsEditorTest, AFinancialLineIsStoredNetOfVatAndShownWithIt)
{
    open("KAS");
    boek({ { kReken, "4300" }, { kDatum, "1-2-2024" }, { kBedrag, "121.00" }, { kBtwCode, "3" } });
    const auto r = regelsVan("KAS");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].bedrag, 10000);
    EXPECT_EQ(r[0].btwBedrag, 2100);
    EXPECT_EQ(r[0].tegen, 1000);
    EXPECT_EQ(raster.Cel(1, kBedrag), "121.00");
    open("KAS");
    EXPECT_EQ(raster.Cel(1, kBedrag), "121.00");
    EXPECT_DOUBLE_EQ(totaal(1000), -121.00);
}

TEST_F(BoekingsEditorTest, RefusedFieldsKeepTheCursor)
{
    open("MEMORI");
    struct Geval {
        int kolom;
        std::string tekst;
        std::string banner;
    };
    const Geval gevallen[] = {
        { kReken, "1000", "Dit is de tegenrekening van een DagBoek en die wordt automatisch geboekt." },
        { kDatum, "31-12-2023",
            "Deze datum valt voor de boekingsperiode. U kunt daarom deze datum niet boeken." },
        { kDatum, "45-1-2024", "" },
        { kBedrag, "10000000000.01", "Het bedrag dat u heeft ingevoerd is te groot voor het grootboek. " },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tekst);
        open("MEMORI");
        toets(vk::Enter);
        if (g.kolom != kReken) {
            typ("4300");
            while (raster.kol < g.kolom)
                typ(g.kolom > kDatum && raster.kol == kDatum ? "1-2-2024" : raster.Cel(1, raster.kol));
        }
        tkr::Hoofdvenster().SetPanelText(3, "");
        typ(g.tekst);
        EXPECT_EQ(raster.kol, g.kolom == kReken ? kReken : g.kolom);
        EXPECT_EQ(raster.Bewerkstaat().KolomWisselen, 0);
        EXPECT_EQ(banner(), g.banner);
    }
    // A date after the booking year passes on the second Enter.
    open("MEMORI");
    toets(vk::Enter);
    for (const char* t : { "4300", "0", "0" })
        typ(t);
    typ("2-1-2025");
    EXPECT_EQ(raster.kol, kDatum);
    toets(vk::Enter);
    EXPECT_EQ(raster.kol, kBedrag);
}

TEST_F(BoekingsEditorTest, EscAbandonsAHalfTypedLineWithoutTrace)
{
    regel(1, "BANK", "N", 4300, "2024-01-05", 500, "", 0, 0, 1020);
    regel(2, "KAS", "N", 4300, "2024-01-06", 700, "", 0, 0, 1000);
    open("BANK");
    ASSERT_EQ(raster.rij, 2);
    toets(vk::Enter);
    for (const char* t : { "4800", "0", "0", "3-2-2024" })
        typ(t);
    ASSERT_EQ(raster.kol, kBedrag);
    raster.ZetCel(2, kBedrag, "15");
    for (int i = 0; i < 8 && raster.kol != 0; ++i)
        toets(vk::Escape);
    EXPECT_EQ(raster.kol, 0);
    EXPECT_EQ(raster.Bewerkstaat().InvoerStap, 0);
    EXPECT_EQ(raster.Cel(2, kReken), "");
    EXPECT_EQ(raster.Cel(2, kBedrag), "");
    EXPECT_EQ(regels(), (std::vector<std::pair<int64_t, std::string>> { { 1, "" }, { 2, "" } }));
}

TEST_F(BoekingsEditorTest, ALineBetweenLinesAndADeleteRenumberEveryJournal)
{
    regel(1, "MEMORI", "N", 4300, "2024-01-05", 500, "", 0, 0, 0, "a");
    regel(2, "KAS", "N", 4300, "2024-01-06", 700, "", 0, 0, 1000, "kas");
    regel(3, "MEMORI", "N", 1090, "2024-01-05", -500, "", 0, 0, 0, "b");
    regel(4, "KAS", "N", 4300, "2024-01-07", 300, "", 0, 0, 1000, "kas2");
    open("MEMORI");
    ASSERT_EQ(raster.Rijen(), 4);
    // An empty row typed between the two lines becomes line 2; everything after moves up.
    raster.cellen.insert(raster.cellen.begin() + 2, std::vector<std::string>(kAantalKolommen));
    raster.rij = 2;
    boek({ { kReken, "4400" }, { kDatum, "5-1-2024" }, { kBedrag, "20" }, { kOmschrijving, "tussen" } });
    EXPECT_EQ(regels(),
        (std::vector<std::pair<int64_t, std::string>> {
            { 1, "a" }, { 2, "tussen" }, { 3, "kas" }, { 4, "b" }, { 5, "kas2" } }));
    EXPECT_EQ(raster.Cel(3, kRegel), "4");
    EXPECT_DOUBLE_EQ(totaal(4400), 20.00);

    // Delete asks for the amount 0 first, then for a second press on the same line.
    raster.rij = 2;
    raster.kol = 0;
    toets(vk::Delete);
    EXPECT_EQ(banner(), "Wanneer u een boekingsregel wilt verwijderen, dan moet u eerst het bedrag 0 maken.");
    boek({ { kBedrag, "0" } });
    EXPECT_DOUBLE_EQ(totaal(4400), 0.00);
    raster.rij = 2;
    toets(vk::Delete);
    EXPECT_EQ(banner(), "Druk nogmaals om deze boeking definitief te verwijderen.");
    // Another key in between, or the second press on another line, deletes nothing.
    toets(vk::Down);
    toets(vk::Delete);
    raster.rij = 3;
    toets(vk::Delete);
    EXPECT_EQ(regels().size(), 5u);

    // The deletion closes the numbering over all journals; the grid rows below follow.
    raster.rij = 2;
    toets(vk::Delete);
    toets(vk::Delete);
    EXPECT_EQ(regels(),
        (std::vector<std::pair<int64_t, std::string>> {
            { 1, "a" }, { 2, "kas" }, { 3, "b" }, { 4, "kas2" } }));
    EXPECT_EQ(raster.Cel(2, kRegel), "3");
    EXPECT_EQ(raster.Rijen(), 4);
    EXPECT_TRUE(editor->DagboekSaldo().isZero());

    // Delete on an empty row below the first takes it from the grid only.
    raster.cellen.insert(raster.cellen.begin() + 2, std::vector<std::string>(kAantalKolommen));
    raster.rij = 2;
    toets(vk::Delete);
    EXPECT_EQ(raster.Rijen(), 4);
    EXPECT_EQ(regels().size(), 4u);
}

TEST_F(BoekingsEditorTest, ALineWithAVatAmountBelowHalfAUnitMayBeDeleted)
{
    // A line whose amount is 0.00 but whose VAT amount 0.40 rounds to 0 may go.
    regel(1, "VERKOO", "V", 8001, "2024-01-05", 0, "", 0, 0, 0, "");
    c().execute("UPDATE TABELB SET BTW_CODE=1, BTW_REK=1701, BTW_BEDRAG=40 WHERE REGEL=1");
    regel(2, "MEMORI", "N", 4300, "2024-01-06", 700, "", 0, 0, 0, "m");
    c().execute("UPDATE TABELR SET BEDRAG=0.40 WHERE REKEN=1701");
    c().execute("UPDATE TABELR SET BEDRAG=7 WHERE REKEN=4300");
    open("VERKOO");
    raster.rij = 1;
    toets(vk::Delete);
    toets(vk::Delete);
    EXPECT_EQ(regels(), (std::vector<std::pair<int64_t, std::string>> { { 1, "m" } }));
    EXPECT_DOUBLE_EQ(totaal(8001), 0.00);
    EXPECT_DOUBLE_EQ(totaal(4300), 7.00);
}

TEST_F(BoekingsEditorTest, F5ChecksThatEveryInvoiceOfTheJournalBalances)
{
    // Invoice 10 balances to the cent, invoice 11 is 0.01 off, invoice 12 is never reached.
    regel(1, "INKOOP", "I", 1600, "2024-02-01", -12100, "C", 7, 10);
    regel(2, "INKOOP", "I", 7001, "2024-02-01", 12100, "C", 7, 10);
    regel(3, "INKOOP", "I", 1600, "2024-02-02", -5000, "C", 7, 11);
    regel(4, "INKOOP", "I", 7002, "2024-02-02", 5001, "C", 7, 11);
    regel(5, "INKOOP", "I", 7002, "2024-02-03", 5, "C", 7, 12);
    struct Geval {
        const char* dagboek;
        std::string banner;
        long kleur;
    };
    for (const Geval& g :
        { Geval { "MEMORI", "Deze functie werkt alleen in het Inkoop- en Verkoopboek.", Groen },
            Geval { "INKOOP", "Factuur 11 is niet in evenwicht.", Rood } }) {
        open(g.dagboek);
        toets(vk::F5);
        EXPECT_EQ(banner(), g.banner);
        EXPECT_EQ(kleur(), g.kleur);
    }
    c().execute("UPDATE TABELB SET BEDRAG=5000 WHERE REGEL=4");
    c().execute("DELETE FROM TABELB WHERE REGEL=5");
    toets(vk::F5);
    EXPECT_EQ(banner(), "Alle facturen in dit dagboek zijn in evenwicht.");
}

TEST_F(BoekingsEditorTest, TheScreenClosesOnlyWithAJournalBalanceOfZero)
{
    for (auto [v, nul] : std::vector<std::pair<double, bool>> { { 0.0, true }, { 0.004, true },
             { -0.004, true }, { 0.006, false }, { 0.01, false }, { -12.5, false } })
        EXPECT_EQ(IsNulInCenten(v), nul) << v;

    open("MEMORI");
    boek({ { kReken, "4300" }, { kDatum, "1-2-2024" }, { kBedrag, "10" } });
    EXPECT_FALSE(editor->ProbeerAfsluiten());
    EXPECT_EQ(banner(), "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.");
    EXPECT_EQ(kleur(), Rood);
    // While the red banner stands every unload is refused, also once the balance is mended.
    boek({ { kReken, "1090" }, { kDatum, "1-2-2024" }, { kBedrag, "-10" } });
    zetBanner("Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.");
    EXPECT_FALSE(editor->MagOntladen());
    tkr::Hoofdvenster().SetPanelText(3, "");
    EXPECT_TRUE(editor->ProbeerAfsluiten());

    // The first close of the opening balance copies each ordinary account's opening lines,
    // summed, into last year's amount; a later close copies nothing.
    regel(50, "BAL", "B", 100, "2024-01-01", 60000);
    regel(51, "BAL", "B", 100, "2024-01-01", 40000);
    regel(52, "BAL", "B", 1300, "2024-01-01", 50000, "D", 1, 7);
    regel(53, "BAL", "B", 1999, "2024-01-01", -150000);
    open("BAL");
    EXPECT_TRUE(editor->ProbeerAfsluiten());
    auto vorigJaar
        = [&](int64_t r) { return c().scalar("SELECT BEDRAGV FROM TABELR WHERE REKEN=?", { r }).toDouble(); };
    EXPECT_DOUBLE_EQ(vorigJaar(100), 1000.00);
    EXPECT_DOUBLE_EQ(vorigJaar(1999), -1500.00);
    EXPECT_DOUBLE_EQ(vorigJaar(1300), 0.00);
    c().execute("UPDATE TABELB SET BEDRAG=70000, BTW_BEDRAG=0 WHERE REGEL=51");
    c().execute("UPDATE TABELB SET BEDRAG=-180000 WHERE REGEL=53");
    EXPECT_TRUE(editor->ProbeerAfsluiten());
    EXPECT_DOUBLE_EQ(vorigJaar(100), 1000.00);

    // A cash journal balances against its own account and closes with any balance.
    open("KAS");
    boek({ { kReken, "4300" }, { kDatum, "1-2-2024" }, { kBedrag, "10" }, { kBtwCode, "0" } });
    EXPECT_TRUE(editor->ProbeerAfsluiten());
}

// The ledger list closes before the editor moves to an overview's line or shows an account's
// bookings (F9); while it refuses its close, the editor does neither.
TEST_F(BoekingsEditorTest, ALedgerListThatStaysStopsTheJumpToALineAndTheAccountsBookings)
{
    open("MEMORI");
    boek({ { kReken, "4300" }, { kDatum, "1-2-2024" }, { kBedrag, "10" } });
    boek({ { kReken, "1090" }, { kDatum, "1-2-2024" }, { kBedrag, "-10" } });
    for (bool weigert : { false, true }) {
        SCOPED_TRACE(weigert ? "refused" : "closed");
        open("MEMORI");
        omgeving.weigerSluiten = weigert;
        omgeving.gesloten.clear();
        const int onderaan = raster.rij;
        EXPECT_EQ(editor->GaNaarBoekingRegel(1), !weigert);
        EXPECT_EQ(omgeving.gesloten, std::vector<std::string> { "frmGrootboekenNew" });
        EXPECT_EQ(raster.rij, weigert ? onderaan : 1);

        open("MEMORI");
        omgeving.gesloten.clear();
        omgeving.zichtbaar.clear();
        toets(vk::Enter);
        ASSERT_EQ(raster.kol, kReken);
        raster.ZetCel(raster.rij, kReken, "4300");
        toets(vk::F9);
        EXPECT_EQ(omgeving.gesloten, std::vector<std::string> { "frmGrootboekenNew" });
        EXPECT_EQ(omgeving.LijstZichtbaar(kLijstRekeningBoekingen), !weigert);
    }
}

// ---------------------------------------------------------------- field order and proposals

TEST_F(BoekingsEditorTest, TheFieldsALineGoesThroughFollowTheJournalAndTheAccount)
{
    struct Geval {
        const char* dagboek;
        std::map<int, std::string> velden;
        std::vector<int> pad;
    };
    const Geval gevallen[] = {
        // A cost account in a memorial journal skips the relation; an amount of 0 skips the VAT.
        { "MEMORI", { { kReken, "4300" }, { kDatum, "1-2-2024" }, { kBedrag, "0" } }, { 1, 4, 5, 6, 7, 10 } },
        { "MEMORI", { { kReken, "4300" }, { kDatum, "1-2-2024" }, { kBedrag, "50" }, { kBtwCode, "0" } },
            { 1, 4, 5, 6, 7, 8, 9, 10 } },
        // The debtors' account in the bank journal asks for the relation and skips the VAT.
        { "BANK", { { kReken, "1300" }, { kRelatie, "1" }, { kDatum, "1-2-2024" }, { kBedrag, "-50" } },
            { 1, 3, 4, 5, 6, 7, 10 } },
        // A revenue account in the sales journal: the relation; with a relation the VAT.
        { "VERKOO",
            { { kReken, "8001" }, { kRelatie, "1" }, { kDatum, "1-2-2024" }, { kBedrag, "-121" },
                { kBtwCode, "1" } },
            { 1, 3, 4, 5, 6, 7, 8, 9, 10 } },
        { "VERKOO", { { kReken, "8001" }, { kRelatie, "0" }, { kDatum, "1-2-2024" }, { kBedrag, "-100" } },
            { 1, 3, 4, 5, 6, 7, 10 } },
        // A VAT account goes straight to the document and skips the VAT.
        { "VERKOO", { { kReken, "1701" }, { kDatum, "1-2-2024" }, { kBedrag, "-21" } },
            { 1, 4, 5, 6, 7, 10 } },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.dagboek) + " " + g.velden.at(kReken));
        open(g.dagboek);
        EXPECT_EQ(pad(g.velden), g.pad);
        EXPECT_EQ(raster.Bewerkstaat().InvoerStap, 0) << "not stored";
    }
    // The description of a control-account line is the relation's name; the name of a VAT
    // account stands beside it.
    EXPECT_EQ(regelsVan("BANK").back().oms, "Bakkerij De Korenaar BV");
    EXPECT_EQ(raster.Cel(raster.rij - 1, kNaam), "Btw hoog af te dragen");
}

TEST_F(BoekingsEditorTest, WithoutStandardAccountAnInvoiceIsAControlLineAndLinesThatBalanceIt)
{
    // Invoice 40 before, in balance; the screen proposes the debtors' account, the next
    // invoice number, the date above, and for the revenue line the balance.
    regel(1, "VERKOO", "V", 1300, "2024-02-01", 5000, "D", 1, 40);
    regel(2, "VERKOO", "V", 8001, "2024-02-01", -5000, "", 0, 40);
    StandaardRekening = "N";
    open("VERKOO");
    ASSERT_EQ(raster.rij, 3);
    toets(vk::Enter);
    EXPECT_EQ(cel(kReken), "1300");
    EXPECT_EQ(cel(kNaam), "Debiteuren");
    ASSERT_EQ(raster.kol, kRelatie);
    typ("1");
    EXPECT_EQ(cel(kDocument), "41");
    for (const char* t : { "41", "0", "15-2-2024", "121", "1", "", "" })
        typ(t == std::string() ? cel(raster.kol) : t);
    ASSERT_EQ(raster.rij, 4);
    EXPECT_EQ(editor->DagboekSaldo(), Money::fromCents(-10000));

    toets(vk::Enter);
    EXPECT_EQ(cel(kReken), "8001");
    EXPECT_EQ(cel(kRelatie), "0");
    for (int stap = 0; stap < 2; ++stap)
        typ(cel(raster.kol));
    ASSERT_EQ(raster.kol, kDocument);
    EXPECT_EQ(cel(kDocument), "41");
    typ(cel(kDocument));
    typ(cel(kKostplaats));
    EXPECT_EQ(cel(kDatum), "15-02-2024");
    typ(cel(kDatum));
    EXPECT_EQ(cel(kBedrag), "-100.00");
    typ(cel(kBedrag));
    ASSERT_EQ(raster.kol, kOmschrijving);
    typ(cel(kOmschrijving));

    const auto r = regelsVan("VERKOO");
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[2],
        (Regel { 3, "VERKOO", 1300, 0, "D", 1, 41, "2024-02-15", 12100, 1, 1701, -2100, 1,
            "Bakkerij De Korenaar BV" }));
    EXPECT_EQ(r[3],
        (Regel {
            4, "VERKOO", 8001, 0, "", 0, 41, "2024-02-15", -10000, 0, 0, 0, 1, "Bakkerij De Korenaar BV" }));
    EXPECT_TRUE(editor->DagboekSaldo().isZero());
}

TEST_F(BoekingsEditorTest, ADateIsCompletedFromItsMaskAndTheLineAbove)
{
    regel(1, "MEMORI", "N", 4300, "2024-02-14", 500);
    struct Geval {
        std::string getypt, datum;
        bool aanvaard;
    };
    const Geval gevallen[] = {
        { "##-##-####", "14-02-2024", true },
        { "20-##-####", "20-02-2024", true },
        { "20-05-####", "20-05-2024", true },
        { "20", "20-02-2024", true },
        { "31-04-2024", "31-##-####", false },
        { "30-02-2023", "30-##-####", false },
        { "45-03-2024", "##-##-####", false },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        open("MEMORI");
        pad({ { kReken, "4300" } }, kDatum);
        ASSERT_EQ(raster.kol, kDatum);
        EXPECT_EQ(cel(kDatum), "14-02-2024") << "the date above is proposed";
        typ(g.getypt);
        EXPECT_EQ(cel(kDatum), g.datum);
        EXPECT_EQ(raster.kol, g.aanvaard ? kBedrag : kDatum);
    }
    // On the first line the mask takes today's date.
    c().execute("DELETE FROM TABELB");
    open("MEMORI");
    pad({ { kReken, "4300" } }, kDatum);
    typ("##-##-####");
    EXPECT_EQ(cel(kDatum), data::VandaagTekst());
}

TEST_F(BoekingsEditorTest, TheBannerNamesThePartOfTheYearTheBookingPeriodCovers)
{
    const std::pair<std::string, std::string> perioden[][2] = {
        { { "01-01-2024", "31-03-2024" }, { "Dit betreft boekingen in het eerste kwartaal.", "" } },
        { { "01-01-2024", "01-04-2024" }, { "Dit betreft boekingen in het eerste kwartaal.", "" } },
        { { "01-01-2024", "02-04-2024" }, { "Dit betreft boekingen in het eerste half jaar.", "" } },
        { { "01-04-2024", "30-09-2024" }, { "Dit betreft boekingen over de eerste 9 maanden.", "" } },
        { { "01-07-2024", "31-12-2024" }, { "Dit betreft boekingen over het hele jaar.", "" } },
        { { "01-12-2023", "31-01-2024" },
            { "Dit betreft boekingen van 01-12-2023 tot en met 31-01-2024.", "" } },
    };
    open("MEMORI");
    for (const auto& p : perioden) {
        c().execute("UPDATE TABELA SET VANDATUM=?, TOTDATUM=?, BOEKJAAR='2024'", { p[0].first, p[0].second });
        editor->GridKrijgtFocus(true);
        EXPECT_EQ(banner(), p[1].first) << p[0].first << " " << p[0].second;
    }
}

// ---------------------------------------------------------------- open items

TEST_F(BoekingsEditorTest, OpenItemsNetTheInvoicesAgainstThePayments)
{
    // Invoice 10 partly paid, 11 only paid, 12 settled, 13 in the opening balance and booked
    // again in the sales journal (counted once).
    regel(1, "VERKOO", "V", 8001, "2024-02-01", -12100, "", 1, 10, 1300, "brood");
    regel(2, "BANK", "N", 1300, "2024-02-10", -2100, "D", 1, 10, 1020, "deel");
    regel(3, "BANK", "N", 1300, "2024-02-11", -3000, "D", 1, 11, 1020, "vooruit");
    regel(4, "VERKOO", "V", 8001, "2024-02-02", -5000, "", 1, 12, 1300, "banket");
    regel(5, "BANK", "N", 1300, "2024-02-12", -5000, "D", 1, 12, 1020, "betaald");
    regel(6, "BAL", "B", 1300, "2024-01-01", 8000, "D", 1, 13, 0, "beginbalans");
    regel(7, "VERKOO", "V", 8001, "2024-01-05", -8000, "", 1, 13, 1300, "nog eens");
    auto kort = [](const std::vector<OpenPost>& posten) {
        std::vector<std::tuple<int64_t, int64_t, int64_t, int64_t>> r;
        for (const OpenPost& p : posten)
            r.emplace_back(p.factuur, p.bedrag.cents(), p.betaald.cents(), p.saldo.cents());
        return r;
    };
    using T = std::vector<std::tuple<int64_t, int64_t, int64_t, int64_t>>;
    EXPECT_EQ(kort(OpenPosten("N", "D", 1, false)),
        (T { { 10, -12100, -2100, -10000 }, { 11, 0, -3000, 3000 }, { 13, -8000, 0, -8000 } }));
    EXPECT_EQ(kort(OpenPosten("N", "D", 1, true)).size(), 4u);
    EXPECT_TRUE(OpenPosten("N", "S", 0, true).empty());

    // A creditor's items show as the creditor sees them: 121.00 bought, 21.00 paid.
    regel(8, "INKOOP", "I", 7001, "2024-03-01", 12100, "", 7, 900, 1600, "papier");
    regel(9, "BANK", "N", 1600, "2024-03-05", 2100, "C", 7, 900, 1020, "deel");
    open("BANK");
    toets(vk::Enter);
    typ("1600");
    ASSERT_EQ(raster.kol, kRelatie);
    typ("7");
    toets(vk::PageDown);
    ASSERT_TRUE(omgeving.LijstZichtbaar(kLijstPosten));
    const auto& rijen = omgeving.lijstRijen[kLijstPosten];
    ASSERT_EQ(rijen.size(), 1u);
    EXPECT_EQ((std::vector<std::string>(rijen[0].begin() + 1, rijen[0].end())),
        (std::vector<std::string> {
            "900", "deel", "-121.00", "01-03-2024", "-21.00", "05-03-2024", "-100.00", "7" }));
}

TEST_F(BoekingsEditorTest, APaymentTakesItsItemFromTheListAndItsAmountWithPageDown)
{
    // A sale to debtor 1 and a purchase from creditor 7; the bank pays both.
    regel(1, "VERKOO", "V", 8001, "2024-02-01", -24200, "", 1, 1001, 1300, "brood");
    regel(2, "INKOOP", "I", 7001, "2024-02-03", 12100, "", 7, 501, 1600, "papier");
    struct Geval {
        const char* rekening;
        const char* relatie;
        int64_t factuur;
        const char* bedrag;
    };
    for (const Geval& g : { Geval { "1300", "1", 1001, "-242.00" }, Geval { "1600", "7", 501, "121.00" } }) {
        SCOPED_TRACE(g.rekening);
        open("BANK");
        pad({ { kReken, g.rekening }, { kRelatie, g.relatie } }, kDocument);
        ASSERT_EQ(raster.kol, kDocument);
        toets(vk::PageDown);
        ASSERT_EQ(omgeving.lijstRijen[kLijstPosten].size(), 1u);
        editor->PostenToets(vk::Enter, 0);
        EXPECT_FALSE(omgeving.LijstZichtbaar(kLijstPosten));
        EXPECT_TRUE(omgeving.LijstZichtbaar(kLijstGekozenPost));
        EXPECT_EQ(cel(kDocument), std::to_string(g.factuur));
        ASSERT_EQ(raster.kol, kKostplaats);
        typ("0");
        typ("5-3-2024");
        ASSERT_EQ(raster.kol, kBedrag);
        toets(vk::PageDown);
        EXPECT_EQ(cel(kBedrag), g.bedrag);
        for (int stap = 0; stap < 3 && raster.Bewerkstaat().InvoerStap != 0; ++stap)
            typ(cel(raster.kol));
        EXPECT_EQ(raster.Bewerkstaat().InvoerStap, 0);
    }
    EXPECT_TRUE(OpenPosten("N", "D", 1, false).empty());
    EXPECT_TRUE(OpenPosten("N", "C", 7, false).empty());
}

// An invoice typed into a bank line shows what is still open on it as the items list has
// it, however the invoice was booked (here on a revenue or cost account against the
// control account, without relation mark); PageDown then proposes the amount that settles
// it, so the item closes.
TEST_F(BoekingsEditorTest, TheInvoiceOfABankLineShowsWhatTheItemsListHasOpen)
{
    struct Geval {
        posten::Soort soort;
        const char* rekening;
        const char* relatie;
        const char* openOpLijst; // the balance on the items list
        const char* saldo; // the booking screen's invoice state: what settles the item
    };
    // 1210.00 sold to debtor 1 and bought from creditor 7, both invoice 77, 500.00 paid.
    regel(1, "VERKOO", "V", 8001, "2024-02-01", -121000, "", 1, 77, 1300, "brood");
    regel(2, "BANK", "N", 1300, "2024-02-10", -50000, "D", 1, 77, 1020, "deel");
    regel(3, "INKOOP", "I", 7001, "2024-02-03", 121000, "", 7, 77, 1600, "papier");
    regel(4, "BANK", "N", 1600, "2024-02-11", 50000, "C", 7, 77, 1020, "deel");
    for (const Geval& g : { Geval { posten::Soort::Debiteur, "1300", "1", "710.00", "-710.00" },
             Geval { posten::Soort::Crediteur, "1600", "7", "-710.00", "710.00" } }) {
        SCOPED_TRACE(g.rekening);
        const int64_t relatie = std::stoll(g.relatie);
        const auto lijst = posten::RelatiePosten(c(), g.soort, relatie, false);
        ASSERT_EQ(lijst.size(), 3u);
        ASSERT_EQ(lijst[0][0], "77");
        EXPECT_EQ(lijst[0][8], g.openOpLijst);

        open("BANK");
        pad({ { kReken, g.rekening }, { kRelatie, g.relatie }, { kDocument, "77" } }, kKostplaats);
        ASSERT_TRUE(omgeving.LijstZichtbaar(kLijstGekozenPost));
        const auto& stand = omgeving.lijstRijen[kLijstGekozenPost];
        ASSERT_EQ(stand.size(), 1u);
        EXPECT_EQ(stand[0][0], "Factuur 77");
        EXPECT_EQ(stand[0][6], std::string("Saldo: ") + g.saldo);
        EXPECT_EQ(editor->GekozenPostBedrag(), *Money::parse(g.saldo));

        typ("0");
        typ("5-3-2024");
        ASSERT_EQ(raster.kol, kBedrag);
        toets(vk::PageDown);
        EXPECT_EQ(cel(kBedrag), g.saldo);
        for (int stap = 0; stap < 3 && raster.Bewerkstaat().InvoerStap != 0; ++stap)
            typ(cel(raster.kol));
        EXPECT_EQ(raster.Bewerkstaat().InvoerStap, 0);
        EXPECT_TRUE(posten::RelatiePosten(c(), g.soort, relatie, false).empty());
    }
}

// ---------------------------------------------------------------- VAT

TEST_F(BoekingsEditorTest, TheVatCodeIsCheckedAgainstTheJournalAndTheAccount)
{
    struct Geval {
        const char* dagboek;
        std::map<int, std::string> velden;
        std::string btwBedrag, banner;
    };
    const std::string d = "1-3-2024";
    const Geval gevallen[] = {
        { "VERKOO",
            { { kReken, "8001" }, { kRelatie, "1" }, { kDatum, d }, { kBedrag, "-121" }, { kBtwCode, "1" } },
            "21.00", "Het BTW-percentage is 21." },
        { "MEMORI", { { kReken, "8001" }, { kDatum, d }, { kBedrag, "121" }, { kBtwCode, "1" } }, "21.00",
            "Het BTW-percentage is 21." },
        { "MEMORI", { { kReken, "8001" }, { kDatum, d }, { kBedrag, "121" }, { kBtwCode, "3" } }, "21.00",
            "Let op de BTW-Code." },
        { "INKOOP",
            { { kReken, "7001" }, { kRelatie, "7" }, { kDatum, d }, { kBedrag, "121" }, { kBtwCode, "1" } },
            "-21.00", "Let op: deze BTW-Code is doorgaans ongeldig voor Crediteuren" },
        { "INKOOP",
            { { kReken, "7001" }, { kRelatie, "7" }, { kDatum, d }, { kBedrag, "121" }, { kBtwCode, "0" } },
            "0.00", "Het BTW-percentage is 0." },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.dagboek) + " code " + g.velden.at(kBtwCode));
        open(g.dagboek);
        pad(g.velden, kBtwBedrag);
        ASSERT_EQ(raster.kol, kBtwBedrag);
        EXPECT_EQ(cel(kBtwBedrag), g.btwBedrag);
        EXPECT_EQ(banner(), g.banner);
    }
}

TEST_F(BoekingsEditorTest, TheDropDownOffersTheVatCodesThatSuitTheLine)
{
    struct Geval {
        const char* dagboek;
        std::map<int, std::string> velden;
        std::vector<std::string> codes;
    };
    const std::string d = "1-3-2024";
    const Geval gevallen[] = {
        { "VERKOO", { { kReken, "8001" }, { kRelatie, "1" }, { kDatum, d }, { kBedrag, "-121" } },
            { "0", "1", "2" } },
        { "INKOOP", { { kReken, "7001" }, { kRelatie, "7" }, { kDatum, d }, { kBedrag, "121" } },
            { "0", "3", "4" } },
        { "MEMORI", { { kReken, "4300" }, { kDatum, d }, { kBedrag, "121" } }, { "0", "1", "2", "3", "4" } },
        { "MEMORI", { { kReken, "1999" }, { kDatum, d }, { kBedrag, "121" } }, { "0" } },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.dagboek) + " " + g.velden.at(kReken));
        open(g.dagboek);
        pad(g.velden, kBtwCode);
        ASSERT_EQ(raster.kol, kBtwCode);
        EXPECT_EQ(editor->BtwCodeKeuzes(), g.codes);
    }
    raster.kol = kBedrag;
    EXPECT_EQ(editor->BtwCodeKeuzes(), std::nullopt);
}

// ---------------------------------------------------------------- fill-in keys

TEST_F(BoekingsEditorTest, PageUpCopiesTheLineAboveAndPageDownProposesTheVatOfTheInvoice)
{
    // Invoice 2041 of creditor 7 balances: PageUp in the document gives the next number.
    regel(1, "INKOOP", "I", 1600, "2024-04-02", -12100, "C", 7, 2041);
    regel(2, "INKOOP", "I", 7001, "2024-04-02", 12100, "", 0, 2041);
    open("INKOOP");
    toets(vk::Enter);
    typ("7001");
    typ("0");
    ASSERT_EQ(raster.kol, kDocument);
    toets(vk::PageUp);
    EXPECT_EQ(cel(kDocument), "2042");
    typ("2041");
    typ("0");
    toets(vk::PageUp);
    EXPECT_EQ(cel(kDatum), "02-04-2024");

    // On the VAT account of code 3 (21%), PageDown gives the VAT in the invoice's total on
    // the creditors' account: 121 x 21 / 121.
    open("INKOOP");
    pad({ { kReken, "1703" }, { kDocument, "2041" }, { kDatum, "2-4-2024" } }, kBedrag);
    ASSERT_EQ(raster.kol, kBedrag);
    toets(vk::PageDown);
    EXPECT_EQ(cel(kBedrag), "21.00");
}

// ---------------------------------------------------------------- document number and keys

TEST_F(BoekingsEditorTest, AnInvoiceNumberOfAnotherDebtorIsRefused)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM) VALUES (2, 'Slagerij Vos')");
    regel(1, "VERKOO", "V", 1300, "2024-02-01", 5000, "D", 1, 50);
    open("VERKOO");
    pad({ { kReken, "8001" }, { kRelatie, "2" } }, kDocument);
    typ("50");
    EXPECT_EQ(raster.kol, kDocument);
    EXPECT_EQ(
        banner(), "Dit FaktuurNr komt al voor bij een andere relatie. Druk een toets om verder te gaan.");
    typ("51");
    EXPECT_EQ(raster.kol, kKostplaats);
}

TEST_F(BoekingsEditorTest, TheScreensKeysOpenThePickersWithTheTypedCharacter)
{
    // F6 switches the standard account in a sales journal only.
    open("MEMORI");
    editor->FormToetsNeer(117);
    EXPECT_EQ(StandaardRekening, "J");
    open("VERKOO");
    editor->FormToetsNeer(117);
    EXPECT_EQ(StandaardRekening, "N");
    editor->FormToetsNeer(117);
    EXPECT_EQ(StandaardRekening, "J");

    open("BANK");
    toets(vk::Enter);
    int a = 'a';
    editor->FormToetsAan(a);
    ASSERT_EQ(omgeving.lijsten, std::vector<std::string> { "frmGrootboekenNew" });
    EXPECT_EQ(omgeving.toetsen.back(), 'a');
    typ("1300");
    ASSERT_EQ(raster.kol, kRelatie);
    for (int teken : { '5', 'k' })
        editor->FormToetsAan(teken);
    EXPECT_EQ(omgeving.lijsten.back(), "frmDebiteurenNew");
    EXPECT_EQ(omgeving.lijsten.size(), 2u) << "a digit is a relation number";

    // A digit in the VAT code column is the code; its rate is shown.
    open("MEMORI");
    pad({ { kReken, "4300" }, { kDatum, "1-3-2024" }, { kBedrag, "121" } }, kBtwCode);
    int drie = '3';
    editor->FormToetsAan(drie);
    EXPECT_EQ(cel(kBtwCode), "3");
    EXPECT_EQ(banner(), "Het BTW-percentage is: 21");
}

// The items of each relation kind, in every list that shows them, add up to what the
// ledger books on the kind's control account, for lines as the program stores them: a
// sale, a credit note and a purchase typed into the booking screen, a payment typed into
// the bank journal, an invoice posted from the invoice screen and payments imported from a
// bank statement. A sale booked on a revenue account against the debtors' account is an
// item the debtor owes, and its reminder letter lists it with its open amount.
TEST_F(BoekingsEditorTest, ItemsOfEveryKindAddUpToTheLedgerOnTheControlAccount)
{
    c().execute("UPDATE TABELD SET ADRES='Dorpsstraat 1', PC='1234 AB', PLAATS='Ergens', BET_TERMIJ=14, "
                "C_AANMANEN='J', IBAN_1='NL22INGB0001234567' WHERE NUM=1");
    c().execute("UPDATE TABELI SET IBAN_2='NL55RABO0222222222' WHERE NUM=7");
    open("VERKOO");
    boek({ { kReken, "8001" }, { kRelatie, "1" }, { kDocument, "77" }, { kDatum, "1-10-2024" },
        { kBedrag, "-1210" }, { kBtwCode, "1" } });
    boek({ { kReken, "8001" }, { kRelatie, "1" }, { kDocument, "78" }, { kDatum, "2-10-2024" },
        { kBedrag, "-242" }, { kBtwCode, "1" } });
    // A credit note on invoice 78.
    boek({ { kReken, "8001" }, { kRelatie, "1" }, { kDocument, "78" }, { kDatum, "3-10-2024" },
        { kBedrag, "121" }, { kBtwCode, "1" } });
    open("INKOOP");
    boek({ { kReken, "7001" }, { kRelatie, "7" }, { kDocument, "501" }, { kDatum, "5-10-2024" },
        { kBedrag, "605" }, { kBtwCode, "3" } });
    // The debtor pays invoice 78 into the bank, typed on the debtors' account.
    open("BANK");
    boek({ { kReken, "1300" }, { kRelatie, "1" }, { kDocument, "78" }, { kDatum, "6-10-2024" },
        { kBedrag, "-121" } });

    // An invoice of the invoice screen: a debtor line on the debtors' account.
    facturen::FactuurContext f;
    f.FactuurNummer = *facturen::opslag::VolgendFactuurNummer();
    f.Dagboek = "FAKTUU";
    f.Tegenrekening = f.DebiteurenRekening = 1300;
    f.FactuurDatum = "15-10-2024";
    f.HuidigePeriode = 10;
    f.FactuurRelatie = f.FactuurAfleveradres = 1;
    facturen::opslag::MaakFactuur(f, true);
    facturen::opslag::RegelInvoer artikel;
    artikel.artikel = 1;
    artikel.getallen
        = { *facturen::LeesVast("2", 3), *facturen::LeesVast("12.50", 3), *facturen::LeesVast("0", 2), 1 };
    ASSERT_TRUE(facturen::opslag::BoekNieuweRegel(f, artikel, std::nullopt).geboekt);

    // A statement: the debtor pays part of invoice 77, the creditor part of invoice 501.
    c().execute("UPDATE TABELC SET BANK_REKEN='NL11RABO0123456789', BANKFORMAT='RABOBANK MT940' "
                "WHERE BOEK='BANK'");
    const auto map = dir / "telebank";
    std::filesystem::create_directories(map);
    {
        std::ofstream mt940(map / "0301.SWI", std::ios::binary);
        mt940 << ":20:940S241020\r\n:25:NL11RABO0123456789 EUR\r\n:60F:C241019EUR000000001000,00\r\n"
                 ":61:241020C000000000050,00N541EREF\r\nNL22INGB0001234567\r\n:86:/REMI/fakt 77\r\nx\r\n"
                 ":61:241021D000000000500,00N541EREF\r\nNL55RABO0222222222\r\n:86:/REMI/fakt 501\r\nx\r\n"
                 ":62F:C241021EUR000000000550,00\r\n";
    }
    const auto u = bankimport::ImporteerMT940(c(),
        { .boek = "BANK",
            .rekening = 1020,
            .bankReken = "NL11RABO0123456789",
            .map = map,
            .bestand = "0301.SWI",
            .drive = "/",
            .vanaf = "01-01-2024",
            .bankNaam = "RABOBANK SWI" },
        bankimport::Bank::Rabobank);
    ASSERT_EQ(u.aantal, 2) << u.melding;

    ASSERT_TRUE(boekhouding::BerekenPeriodeCijfers("menuknop1"));
    const auto bedrag = [](const std::string& t) {
        const auto m = Money::parse(t);
        EXPECT_TRUE(m) << t;
        return m.value_or(Money());
    };
    // The last amount of a report line.
    const auto laatsteBedrag = [&](const std::string& tekst) {
        const std::string regel = tekst.substr(tekst.rfind("\r\n") + 2);
        return bedrag(regel.substr(regel.find_last_of(' ') + 1));
    };
    struct Soort {
        posten::Soort soort;
        int64_t rekening;
        const char* dagboek; // the booking screen's items of the kind
        std::vector<int64_t> relaties;
    };
    for (const Soort& k : { Soort { posten::Soort::Debiteur, 1300, "V", { 1 } },
             Soort { posten::Soort::Crediteur, 1600, "I", { 7 } } }) {
        SCOPED_TRACE(k.rekening);
        const Money grootboek = Money::fromDouble(totaal(k.rekening));
        EXPECT_FALSE(grootboek.isZero());
        // The all-relations list and the list per invoice show creditors with the other sign.
        const Money opLijst = k.soort == posten::Soort::Crediteur ? -grootboek : grootboek;
        EXPECT_EQ(bedrag(posten::AlleRelaties(c(), k.soort, true).back()[5]), opLijst);
        EXPECT_EQ(bedrag(posten::PostenPerFactuur(c(), k.soort, true).back()[5]), opLijst);
        Money relatiePosten, kaarten, vanRelatie;
        for (int64_t r : k.relaties) {
            relatiePosten += bedrag(posten::RelatiePosten(c(), k.soort, r, true).back()[8]);
            kaarten += bedrag(posten::GrootboekKaart(c(), k.soort, r, true).back()[7]);
            vanRelatie += bedrag(posten::PostenVanRelatie(c(), k.soort, r, true).back()[5]);
        }
        EXPECT_EQ(relatiePosten, grootboek);
        EXPECT_EQ(kaarten, grootboek);
        EXPECT_EQ(vanRelatie, grootboek);
        EXPECT_EQ(laatsteBedrag(posten::AlleRelatiesPostenTekst(c(), k.soort, k.relaties)), grootboek);
        Money teVereffenen;
        for (const auto& post :
            OpenPosten(k.dagboek, k.soort == posten::Soort::Debiteur ? "D" : "C", 0, true))
            teVereffenen -= post.saldo;
        EXPECT_EQ(teVereffenen, grootboek);
    }

    // The sale is owed by the debtor: 1210.00 less the 50.00 paid.
    const auto posten = posten::RelatiePosten(c(), posten::Soort::Debiteur, 1, false);
    const auto post77
        = std::find_if(posten.begin(), posten.end(), [](const auto& r) { return r[0] == "77"; });
    ASSERT_NE(post77, posten.end());
    EXPECT_EQ((*post77)[4], "1210.00");
    EXPECT_EQ((*post77)[8], "1160.00");
    const std::string vandaag = data::VandaagIso();
    ASSERT_EQ(posten::AanmaanDebiteuren(c(), vandaag).size(), 1u);
    const auto aanmaning = posten::AanmaanPosten(c(), 1, vandaag, false);
    const auto aan77
        = std::find_if(aanmaning.begin(), aanmaning.end(), [](const auto& r) { return r[0] == "77"; });
    ASSERT_NE(aan77, aanmaning.end());
    EXPECT_EQ((*aan77)[5], "1160.00");
    const std::string brief = posten::BriefTekst(
        c(), *posten::LeesRelatie(c(), posten::Soort::Debiteur, 1), false, 30, "", "", "");
    EXPECT_NE(brief.find(
                  "\r\n77                01-10-2024           1210.00             -50.00        1160.00\r\n"),
        std::string::npos)
        << brief;
    // Invoice 78 is settled; the letter's total is what the debtor owes.
    EXPECT_EQ(brief.find("\r\n78 "), std::string::npos) << brief;
    EXPECT_NE(
        brief.find("Factuurbedrag" + std::string(60, ' ') + Money::fromDouble(totaal(1300)).toDisplay('.')),
        std::string::npos)
        << brief;
}

} // namespace
