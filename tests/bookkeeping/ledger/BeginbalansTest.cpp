#include "HomeFixture.h"

#include "admin/copy/Overnemen.h"
#include "bookkeeping/ledger/Beginbalans.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "common/routines/Module1ext.h"
#include "platform/locale/Locale.h"
#include "platform/packer/Packer.h"
#include "platform/settings/Registry.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace tkr;
using namespace tkr::boekhouding;

namespace tkrtest {

// The year 2024 of an administration whose opening balance of 2025 is made: an old
// opening balance, a cash and a bank journal, invoices of two debtors with the same
// number, a creditor's invoice, an item of another relation, VAT and a line of 2025.
class BeginbalansTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        Staat().AdministratieKenmerken.BOEKJAAR = "2025";
        c().execute("UPDATE TABELA SET Boekjaar='2025', Boekja_van='01-01-2025', Boekja_tot='31-12-2025'");
        c().execute("INSERT INTO TABELR (BEDRAG, BEDRAGV, REKEN, NAAMREKENI, SOORT, GROEP, SUBADMIN) "
                    "VALUES (0, 0, 1400, 'Overige relaties', 'A', 13, 'S')");
        const std::string oud = "2024-01-01";
        lijn({ .soort = "B", .reken = 1000, .bedrag = 20000, .datum = oud });
        lijn({ .soort = "B", .reken = 1800, .bedrag = -50000, .datum = oud });
        lijn({ .soort = "B",
            .reken = 1300,
            .bedrag = 10000,
            .relat = 3,
            .subadmin = "D",
            .datum = oud,
            .faktuur = 5 });
        lijn({ .soort = "B", .reken = 1999, .bedrag = 99900, .datum = oud });
        lijn({ .soort = "N", .reken = 4300, .bedrag = 5000, .tegen = 1000, .datum = "2024-05-01" });
        lijn({ .soort = "N",
            .reken = 1300,
            .bedrag = -4000,
            .tegen = 1020,
            .relat = 3,
            .subadmin = "D",
            .datum = "2024-05-02",
            .faktuur = 5,
            .boek = "BANK" });
        lijn({ .soort = "F",
            .reken = 1300,
            .bedrag = 12100,
            .relat = 3,
            .subadmin = "D",
            .btwRek = 1701,
            .btw = -2100,
            .datum = "2024-06-01",
            .faktuur = 7 });
        lijn({ .soort = "N",
            .reken = 1300,
            .bedrag = -2100,
            .tegen = 1020,
            .relat = 3,
            .subadmin = "D",
            .datum = "2024-06-20",
            .faktuur = 7,
            .boek = "BANK",
            .omschrijving = "'t Hoekje" });
        lijn({ .soort = "V",
            .reken = 1300,
            .bedrag = 5000,
            .relat = 4,
            .subadmin = "D",
            .datum = "2024-07-01",
            .faktuur = 7 });
        lijn({ .soort = "I",
            .reken = 1600,
            .bedrag = -30000,
            .relat = 9,
            .subadmin = "C",
            .datum = "2024-08-01",
            .faktuur = 30 });
        lijn({ .soort = "F",
            .reken = 1400,
            .bedrag = 5000,
            .relat = 11,
            .subadmin = "S",
            .datum = "2024-09-01",
            .faktuur = 50 });
        lijn({ .soort = "N",
            .reken = 1400,
            .bedrag = -2000,
            .tegen = 1020,
            .relat = 11,
            .subadmin = "S",
            .datum = "2024-09-02",
            .faktuur = 50,
            .boek = "BANK" });
        lijn({ .soort = "F", .reken = 1701, .bedrag = -2100, .datum = "2024-06-01" });
        lijn({ .soort = "N",
            .reken = 1701,
            .bedrag = 1000,
            .tegen = 1020,
            .datum = "2024-10-01",
            .boek = "BANK" });
        lijn({ .soort = "N", .reken = 4300, .bedrag = 700, .tegen = 1000, .datum = "2025-02-01" });
    }

    struct Opening {
        int64_t regel, reken, relat, faktuur, bedrag;
        bool operator==(const Opening&) const = default;
    };
    std::vector<Opening> opening()
    {
        std::vector<Opening> r;
        auto rs = c().query(
            "SELECT REGEL, REKEN, RELAT, FAKTUUR, BEDRAG FROM TABELB WHERE DB_SOORT='B' ORDER BY REGEL");
        for (; !rs.eof(); rs.moveNext())
            r.push_back({ rs[0].toInt(), rs[1].toInt(), rs[2].toInt(), rs[3].toInt(), rs[4].toInt() });
        return r;
    }

    // Everything the run may change, as text.
    std::string inhoud()
    {
        std::string t;
        for (const char* sql : { "SELECT * FROM TABELB ORDER BY rowid", "SELECT * FROM TABELR ORDER BY rowid",
                 "SELECT * FROM TABELA" }) {
            auto rs = c().query(sql);
            for (; !rs.eof(); rs.moveNext())
                for (size_t i = 0; i < rs.fieldCount(); ++i)
                    t += rs[i].toText() + "|";
        }
        return t;
    }
};

TEST_F(BeginbalansTest, OpeningBalanceOfTheNewYear)
{
    ASSERT_EQ(BerekenBeginbalans("2025"), BeginbalansUitkomst::Berekend);
    EXPECT_EQ(opening(),
        (std::vector<Opening> {
            { 1, 1000, 0, 0, 20000 - 5000 }, // cash: carried, less the cash journal of 2024
            { 2, 1020, 0, 0, 4000 + 2100 + 2000 - 1000 }, // bank: the bank journal's lines
            // What the items leave of the debtors' account: the old item's 100.00 that its
            // own lines no longer carry.
            { 3, 1300, 0, 0, 10000 },
            // The old item of debtor 3, replaced by what its lines leave on the debtors'
            // account: a payment whose invoice is not in the file is a credit.
            { 4, 1300, 3, 5, -4000 },
            { 5, 1300, 3, 7, 12100 - 2100 }, // a sales invoice less its part payment
            { 6, 1300, 4, 7, 5000 }, // the same number for another debtor is another item
            { 7, 1400, 11, 50, 3000 }, // another relation's item on its own account
            { 8, 1600, 9, 30, -30000 }, // the creditor
            { 9, 1701, 0, 0, -2100 + 1000 + 2100 }, // VAT less the debtors' VAT
            { 10, 1800, 0, 0, -50000 }, // carried; accounts at 0.00 get no line
            { 11, 1999, 0, 0, 32900 }, // equity makes the opening balance add up to 0.00
        }));
    EXPECT_EQ(c().scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT='B'").toInt(), 0);
    EXPECT_EQ(totaal(1999), 32900);
    EXPECT_EQ(
        c().scalar("SELECT BEDRAGV FROM TABELR WHERE REKEN=1300").toDouble(), 100.0); // sum of its items
    // The other lines follow the opening balance in their former order.
    auto rs = c().query("SELECT REGEL FROM TABELB WHERE DB_SOORT<>'B' ORDER BY rowid");
    for (int64_t n = 12; !rs.eof(); rs.moveNext(), ++n)
        EXPECT_EQ(rs[0].toInt(), n);
    EXPECT_EQ(
        c().scalar("SELECT PERIODE FROM TABELB WHERE DB_SOORT='B' AND RELAT=3 AND FAKTUUR=7").toInt(), 0);
    EXPECT_EQ(
        c().scalar("SELECT OMSCHRIJV FROM TABELB WHERE DB_SOORT='B' AND RELAT=3 AND FAKTUUR=7").toText(),
        "'t Hoekje");
    EXPECT_EQ(c().scalar("SELECT bbalansberekend FROM TABELA").toInt(), 1);
    EXPECT_EQ(banners.back().tekst, "De beginbalans is berekend en oude boekingen zijn gesloten.");
    // A second run gives the same opening balance.
    const auto eerste = opening();
    ASSERT_EQ(BerekenBeginbalans("2025"), BeginbalansUitkomst::Berekend);
    EXPECT_EQ(opening(), eerste);
}

// An item stands as the ledger books its lines on the control account, whatever their
// relation mark: a sale booked on the revenue account against the debtors' account is a
// credit there, and the items of a kind add up to the account's balance.
TEST_F(BeginbalansTest, ItemsCarryTheControlAccountAsTheLedgerBooksIt)
{
    c().execute("DELETE FROM TABELB");
    const std::string d = "2024-04-01";
    // Debtor 5: a sale on 8001 against the debtors' account; an invoice, a payment on the
    // debtors' account and a refund booked on the bank against it.
    lijn({ .soort = "V",
        .reken = 8001,
        .bedrag = 12100,
        .tegen = 1300,
        .relat = 5,
        .subadmin = "D",
        .datum = d,
        .faktuur = 9 });
    lijn({ .soort = "F",
        .reken = 1300,
        .bedrag = 24200,
        .relat = 5,
        .subadmin = "D",
        .datum = d,
        .faktuur = 10 });
    lijn({ .soort = "N",
        .reken = 1300,
        .bedrag = -4200,
        .tegen = 1020,
        .relat = 5,
        .subadmin = "D",
        .datum = d,
        .faktuur = 10,
        .boek = "BANK" });
    lijn({ .soort = "N",
        .reken = 1020,
        .bedrag = 1000,
        .tegen = 1300,
        .relat = 5,
        .subadmin = "D",
        .datum = d,
        .faktuur = 10,
        .boek = "BANK" });
    // Creditor 6: a purchase of 605.00 as the booking screen stores it, partly paid.
    lijn({ .soort = "I",
        .reken = 7001,
        .bedrag = 60500,
        .tegen = 1600,
        .relat = 6,
        .subadmin = "C",
        .btwRek = 1703,
        .btw = -10500,
        .datum = d,
        .faktuur = 31 });
    lijn({ .soort = "N",
        .reken = 1600,
        .bedrag = 20000,
        .tegen = 1020,
        .relat = 6,
        .subadmin = "C",
        .datum = d,
        .faktuur = 31,
        .boek = "BANK" });

    ASSERT_TRUE(BerekenPeriodeCijfers("menuknop1")); // the ledger of 2024
    const int64_t debiteuren = totaal(1300);
    const int64_t crediteuren = totaal(1600);
    EXPECT_EQ(debiteuren, -12100 + 24200 - 4200 - 1000);
    EXPECT_EQ(crediteuren, -60500 + 20000);

    ASSERT_EQ(BerekenBeginbalans("2025"), BeginbalansUitkomst::Berekend);
    auto item = [](int64_t relat, int64_t faktuur) {
        return c()
            .scalar(
                "SELECT BEDRAG FROM TABELB WHERE DB_SOORT='B' AND RELAT=? AND FAKTUUR=?", { relat, faktuur })
            .toInt();
    };
    EXPECT_EQ(item(5, 9), -12100);
    EXPECT_EQ(item(5, 10), 24200 - 4200 - 1000);
    EXPECT_EQ(item(6, 31), -40500);
    auto opening = [](int64_t reken) {
        return c().scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT='B' AND REKEN=?", { reken }).toInt();
    };
    EXPECT_EQ(opening(1300), debiteuren);
    EXPECT_EQ(opening(1600), crediteuren);
}

TEST_F(BeginbalansTest, ItemOnlyInTheOpeningBalanceRefusesTheRun)
{
    struct Geval {
        const char* soort;
        int64_t reken;
        const char* boekjaar; // stored afterwards
    };
    for (const Geval g : { Geval { "C", 1600, "2025" }, Geval { "D", 1300, "2024" } }) {
        SCOPED_TRACE(g.soort);
        lijn({ .soort = "B",
            .reken = g.reken,
            .bedrag = 1700,
            .relat = 8,
            .subadmin = g.soort,
            .datum = "2024-01-01",
            .faktuur = 17 });
        const std::string voor = inhoud();
        EXPECT_EQ(BerekenBeginbalans("2025"), BeginbalansUitkomst::Geweigerd);
        EXPECT_EQ(banners.back().tekst, "Zorg dat factuurnr 17 niet alleen voorkomt in de beginbalans.");
        EXPECT_EQ(c().scalar("SELECT Boekjaar FROM TABELA").toText(), g.boekjaar);
        c().execute("UPDATE TABELA SET Boekjaar='2025'");
        EXPECT_EQ(inhoud(), voor);
    }
}

// A run that makes nothing changes nothing; without an opening journal it says why
// instead of leaving the wait banner standing, without booking lines it is quiet.
TEST_F(BeginbalansTest, NothingToDoWithoutLinesOrOpeningJournal)
{
    c().execute("DELETE FROM TABELC WHERE DB_SOORT='B'");
    const std::string voor = inhoud();
    EXPECT_EQ(BerekenBeginbalans("2025"), BeginbalansUitkomst::NietsTeDoen);
    EXPECT_EQ(inhoud(), voor);
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(
        banners.back().tekst, "Er is geen dagboek voor de beginbalans. De beginbalans is niet aangemaakt.");
    EXPECT_EQ(banners.back().achtergrond, Rood);

    c().execute("DELETE FROM TABELB");
    const std::string leeg = inhoud();
    banners.clear();
    EXPECT_EQ(BerekenBeginbalans("2025"), BeginbalansUitkomst::NietsTeDoen);
    EXPECT_EQ(inhoud(), leeg);
    EXPECT_TRUE(banners.empty());
}

// The window of a run that is killed: the equity step's banner, shown after the carried
// balances, open items and VAT lines were written, stops the process until it is killed.
class StopVenster : public HeadlessMainWindow {
public:
    explicit StopVenster(std::filesystem::path teken)
        : teken_(std::move(teken))
    {
    }
    void Mededeling(const std::string& tekst, long, long, int) override
    {
        if (tekst.rfind("Reken (is nu 1999)", 0) != 0)
            return;
        writeFile(teken_, "x");
        for (;;)
            pause();
    }

private:
    std::filesystem::path teken_;
};

TEST_F(BeginbalansTest, KilledInTheMiddleLeavesTheOldYear)
{
    c().execute("PRAGMA synchronous=FULL");
    const std::string voor = inhoud();
    const auto bestand = c().path();
    const auto teken = dir / "midden";
    c().close();
    const pid_t kind = fork();
    if (kind == 0) {
        StopVenster venster(teken);
        InstalleerHoofdvenster(&venster);
        c().open(bestand);
        BerekenBeginbalans("2025");
        _exit(3); // not reached
    }
    ASSERT_GT(kind, 0);
    for (int i = 0; i < 600 && !std::filesystem::exists(teken); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(std::filesystem::exists(teken));
    kill(kind, SIGKILL);
    int status = 0;
    waitpid(kind, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    c().open(bestand);
    EXPECT_EQ(inhoud(), voor);
}

// The year 2024 as the program books it: an opening balance, a debtor's invoice paid in
// part, a creditor's invoice, two bank lines that the bank import books on the control
// accounts without a relation (a payment "Af" on the creditors', a receipt on the debtors'),
// and as the booking screen stores them a sale on a revenue account against the debtors'
// account and purchases on a cost account against the creditors' account, one paid in part
// from the bank (the payment without a relation mark).
class NieuwJaarTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        const std::string d = "2024-05-01";
        lijn({ .soort = "B", .reken = 1000, .bedrag = 30000, .datum = "2024-01-01" });
        lijn({ .soort = "B", .reken = 1999, .bedrag = -30000, .datum = "2024-01-01" });
        lijn({ .soort = "F",
            .reken = 1300,
            .bedrag = 12100,
            .relat = 3,
            .subadmin = "D",
            .datum = d,
            .faktuur = 7 });
        lijn({ .soort = "F", .reken = 8001, .bedrag = -12100, .datum = d });
        lijn({ .soort = "N",
            .reken = 1300,
            .bedrag = -5000,
            .tegen = 1020,
            .relat = 3,
            .subadmin = "D",
            .datum = d,
            .faktuur = 7,
            .boek = "BANK" });
        lijn({ .soort = "I",
            .reken = 1600,
            .bedrag = -30000,
            .relat = 9,
            .subadmin = "C",
            .datum = d,
            .faktuur = 30 });
        lijn({ .soort = "I", .reken = 7001, .bedrag = 30000, .datum = d });
        lijn({ .soort = "N",
            .reken = 1600,
            .bedrag = 4500,
            .tegen = 1020,
            .subadmin = "0",
            .datum = d,
            .boek = "BANK" });
        lijn({ .soort = "N",
            .reken = 1300,
            .bedrag = -2000,
            .tegen = 1020,
            .subadmin = "0",
            .datum = d,
            .boek = "BANK" });
        lijn({ .soort = "V",
            .reken = 8001,
            .bedrag = -121000,
            .tegen = 1300,
            .relat = 2,
            .btwRek = 1701,
            .btw = 21000,
            .datum = d,
            .faktuur = 77 });
        lijn({ .soort = "N",
            .reken = 1300,
            .bedrag = -50000,
            .tegen = 1020,
            .relat = 2,
            .subadmin = "D",
            .datum = d,
            .faktuur = 77,
            .boek = "BANK" });
        lijn({ .soort = "I",
            .reken = 7001,
            .bedrag = 60500,
            .tegen = 1600,
            .relat = 5,
            .subadmin = "C",
            .btwRek = 1703,
            .btw = -10500,
            .datum = d,
            .faktuur = 501 });
        lijn({ .soort = "N",
            .reken = 1600,
            .bedrag = 20000,
            .tegen = 1020,
            .relat = 5,
            .datum = d,
            .faktuur = 501,
            .boek = "BANK" });
        // Not paid at all: its own line is the item's last.
        lijn({ .soort = "I",
            .reken = 7001,
            .bedrag = 24200,
            .tegen = 1600,
            .relat = 5,
            .subadmin = "C",
            .btwRek = 1703,
            .btw = -4200,
            .datum = d,
            .faktuur = 502 });
        EXPECT_TRUE(BerekenPeriodeCijfers("menuknop1"));
    }

    // The ledger totals of the balance-sheet accounts, in cents.
    std::map<int64_t, int64_t> balans()
    {
        std::map<int64_t, int64_t> b;
        for (auto rs = c().query("SELECT REKEN FROM TABELR WHERE SOORT IN ('A','P')"); !rs.eof();
             rs.moveNext())
            if (const int64_t t = totaal(rs[0].toInt()))
                b[rs[0].toInt()] = t;
        return b;
    }
    // The opening items: account, relation, invoice and amount in cents.
    std::set<std::tuple<int64_t, int64_t, int64_t, int64_t>> posten()
    {
        std::set<std::tuple<int64_t, int64_t, int64_t, int64_t>> p;
        for (auto rs = c().query("SELECT REKEN, RELAT, FAKTUUR, BEDRAG FROM TABELB WHERE DB_SOORT='B' AND "
                                 "RELAT<>0");
             !rs.eof(); rs.moveNext())
            p.insert({ rs[0].toInt(), rs[1].toInt(), rs[2].toInt(), rs[3].toInt() });
        return p;
    }
    // The opening balance per account, in cents.
    std::map<int64_t, int64_t> opening()
    {
        std::map<int64_t, int64_t> b;
        for (auto rs = c().query("SELECT REKEN, SUM(BEDRAG) FROM TABELB WHERE DB_SOORT='B' GROUP BY REKEN");
             !rs.eof(); rs.moveNext())
            if (rs[1].toInt() != 0)
                b[rs[0].toInt()] = rs[1].toInt();
        return b;
    }
};

// The new year, made by the carry-over into a new administration or by the opening-balance
// run in the same file, opens every balance-sheet account with the old year's closing
// balance, and equity with the old year's; the open items stand on the control accounts
// with what the ledger books there, and none on a profit-and-loss account.
TEST_F(NieuwJaarTest, EveryBalanceSheetAccountOpensWithItsClosingBalance)
{
    const auto oud = balans();
    EXPECT_EQ(oud.at(1600), -30000 + 4500 - 60500 + 20000 - 24200);
    EXPECT_EQ(oud.at(1300), 12100 - 5000 - 2000 + 121000 - 50000);
    auto verwacht = oud;
    int64_t vermogen = 0;
    for (const auto& [reken, bedrag] : oud)
        vermogen -= bedrag;
    verwacht[1999] = vermogen;

    const auto oudBestand = c().path();
    const auto nieuwBestand = dir / "NIEUW.db";
    struct Geval {
        const char* naam;
        std::function<void()> maakNieuwJaar;
    };
    const std::vector<Geval> gevallen = {
        { "carry-over into a new administration",
            [&] {
                {
                    db::Connection doel;
                    admin::MaakAdministratieBestand(nieuwBestand, doel);
                    admin::KopieerDagboeken(doel, oudBestand);
                    admin::KopieerGrootboek(doel, oudBestand);
                    admin::KopieerSaldiGegevens(doel, oudBestand);
                    ASSERT_EQ(admin::VerwerkBeginBalansDatum(doel, oudBestand, Datum { 2025, 1, 1 }),
                        admin::BeginBalansUitkomst::Gemaakt);
                }
                c().close();
                c().open(nieuwBestand);
                // The carry-over's own totals say the same.
                const auto t = balans();
                EXPECT_EQ(t.at(1300), oud.at(1300));
                EXPECT_EQ(t.at(1600), oud.at(1600));
            } },
        { "opening-balance run in the same file",
            [&] {
                Staat().AdministratieKenmerken.BOEKJAAR = "2025";
                c().execute("UPDATE TABELA SET Boekjaar='2025'");
                ASSERT_EQ(BerekenBeginbalans("2025"), BeginbalansUitkomst::Berekend);
                // Run again, it gives the same.
                const auto eerste = opening();
                ASSERT_EQ(BerekenBeginbalans("2025"), BeginbalansUitkomst::Berekend);
                EXPECT_EQ(opening(), eerste);
            } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        g.maakNieuwJaar();
        EXPECT_EQ(opening(), verwacht);
        EXPECT_EQ(
            c().scalar("SELECT COUNT(*) FROM TABELB WHERE DB_SOORT='B' AND REKEN=1600 AND RELAT=0").toInt(),
            1);
        EXPECT_EQ(posten(),
            (std::set<std::tuple<int64_t, int64_t, int64_t, int64_t>> { { 1300, 2, 77, 71000 },
                { 1300, 3, 7, 7100 }, { 1600, 5, 501, -40500 }, { 1600, 5, 502, -24200 },
                { 1600, 9, 30, -30000 } }));
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB b JOIN TABELR r ON r.REKEN=b.REKEN WHERE "
                             "b.DB_SOORT='B' AND r.SOORT NOT IN ('A','P','Q')")
                      .toInt(),
            0);
        c().close();
        c().open(oudBestand);
    }
}

TEST(BackupNaamTest, NameAndFolder)
{
    std::tm t {};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 3;
    t.tm_hour = 14;
    t.tm_min = 5;
    EXPECT_EQ(BackupNaam("DEMO", t), "DEMO_2024_03_03_14_05");
    EXPECT_EQ(BackupNaam("DEMO_", t), "DEMO"); // a map ending in "_"
    EXPECT_EQ(BackupMap("/boek/Database/"), "/boek/Database");
    EXPECT_EQ(BackupMap("/boek"), "/boek/Database");
}

TEST_F(BeginbalansTest, BackupPacksTheDatabaseAndTextsOrSaysItWasNotMade)
{
    const auto map = alsProgrammaAdministratie();
    writeFile(map / "D12.txt", "notitie");
    std::filesystem::path archief;
    std::vector<std::string> namen;
    bool openTijdensInpakken = true;
    const bool gelukt = MaakBackupAdministratie(
        [&](const std::filesystem::path& a, const std::vector<std::filesystem::path>& b) {
            archief = a;
            for (const auto& p : b)
                namen.push_back(p.filename().string());
            openTijdensInpakken = c().isOpen();
            return true;
        });
    EXPECT_TRUE(gelukt);
    EXPECT_FALSE(openTijdensInpakken);
    EXPECT_TRUE(c().isOpen()); // opened again
    EXPECT_EQ(archief.parent_path(), map);
    EXPECT_EQ(archief.filename().string().rfind("DEMO_", 0), 0u);
    EXPECT_EQ(archief.extension(), ".zip");
    EXPECT_EQ(namen, (std::vector<std::string> { "DEMO.db", "D12.txt" }));
    EXPECT_EQ(c().scalar("SELECT MVorig FROM TABELA").toInt(), 0);
    EXPECT_FALSE(MaakBackupAdministratie(Inpakker {})); // no packer
    EXPECT_EQ(banners.back().tekst, "De backup is niet gemaakt.");
    EXPECT_TRUE(c().isOpen());
    // With the program's packer the archive holds the database and the texts.
    // The archive is named by the minute, which may have turned since the first run: the
    // one archive in the folder is the one made.
    EXPECT_TRUE(MaakBackupAdministratie());
    std::vector<std::filesystem::path> archieven;
    for (const auto& e : std::filesystem::directory_iterator(map))
        if (e.path().extension() == ".zip")
            archieven.push_back(e.path());
    ASSERT_EQ(archieven.size(), 1u);
    std::vector<std::string> inhoud;
    for (const auto& e : packer::Packer::entries(archieven.front()))
        inhoud.push_back(e.name);
    std::sort(inhoud.begin(), inhoud.end());
    EXPECT_EQ(inhoud, (std::vector<std::string> { "D12.txt", "DEMO.db" }));
}

} // namespace tkrtest
