#include "FactuurFixture.h"

#include "data/Gedeeld.h"
#include "data/RecordFrame.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tkr;
using namespace tkr::facturen;

namespace tkrtest {

namespace {

class FactuurOpslagTest : public FactuurFixture { };

TEST_F(FactuurOpslagTest, EenNieuweFactuurHeeftDebiteurEnTweeBtwRegels)
{
    lijn({ .soort = "N", .reken = 4300, .bedrag = 1000, .tegen = 1000, .regel = 1 }); // another journal
    ASSERT_EQ(f.FactuurNummer, "1");
    opslag::MaakFactuur(f, true);
    EXPECT_EQ(f.DebiteurRegel, 2);
    auto rs = c().query("SELECT REGEL, REKEN, SUBADMIN, BEDRAG, BTW_CODE, BTW_REK, DATUM, OMSCHRIJV, RELAT, "
                        "ART_NUMMER, PERIODE FROM TABELB WHERE DB_SOORT='F' ORDER BY REGEL");
    struct Verwacht {
        int64_t regel, reken;
        const char* sub;
        int64_t code, btwRek;
    } verwacht[] = { { 2, 1300, "D", 0, 0 }, { 3, 1701, "", 1, 1701 }, { 4, 1702, "", 2, 1702 } };
    for (const auto& v : verwacht) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs[0].toInt(), v.regel);
        EXPECT_EQ(rs[1].toInt(), v.reken);
        EXPECT_EQ(data::Tekst(rs[2]), v.sub);
        EXPECT_EQ(rs[3].toInt(), 0);
        EXPECT_EQ(rs[4].toInt(), v.code);
        EXPECT_EQ(rs[5].toInt(), v.btwRek);
        EXPECT_EQ(rs[6].toText(), "2024-03-15");
        EXPECT_EQ(rs[7].toText(), "Levering maart");
        EXPECT_EQ(rs[8].toInt(), 1234);
        EXPECT_EQ(rs[9].toInt(), 1234);
        EXPECT_EQ(rs[10].toInt(), 3);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(*opslag::VolgendFactuurNummer(), "2");
}

// 2 x 12.50 at 21 %: the article line -25.00, the 1701 line -5.25, the debtor 30.25.
TEST_F(FactuurOpslagTest, ArtikelregelBoektOmzetBtwEnDebiteur)
{
    opslag::MaakFactuur(f, true);
    const auto b = opslag::BoekNieuweRegel(f, artikel(1, "2", "12.50", "0", 1), std::nullopt);
    ASSERT_TRUE(b.geboekt) << b.melding;
    EXPECT_EQ(b.regel, 4);
    EXPECT_EQ(
        c().scalar("SELECT OMSCHRIJV FROM TABELB WHERE REGEL=4").toText(), "      2.000       12.50  0.001");
    EXPECT_EQ(c().scalar("SELECT BEDRAG FROM TABELB WHERE REGEL=4").toInt(), -2500);
    EXPECT_EQ(c().scalar("SELECT REKEN FROM TABELB WHERE REGEL=4").toInt(), 8101); // group 1, code 1
    EXPECT_EQ(som("REKEN=1701"), -525);
    EXPECT_EQ(som("REKEN=1300"), 3025);
    EXPECT_EQ(som("DB_SOORT='F'"), 0);
    EXPECT_EQ(f.TotaalExclusief.toText(), "25.00");
    EXPECT_EQ(f.FactuurTotaal.toText(), "30.25");
    // Balanced: every line carries the invoice month.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB WHERE PERIODE<>3").toInt(), 0);
    grootboekKlopt();
}

// The whole road of an invoice: articles at codes 1, 2 and 0 (one discounted), a free
// text, a credit line, a line inserted between two others, a change and a delete; after
// every step the invoice adds up, the numbering is whole and the ledger is right.
TEST_F(FactuurOpslagTest, ElkeStapLaatFactuurNummeringEnGrootboekKloppen)
{
    lijn({ .soort = "N", .reken = 4300, .bedrag = 1000, .tegen = 1000, .regel = 1 });
    ASSERT_TRUE(tkr::boekhouding::BerekenPeriodeCijfers({}));
    opslag::MaakFactuur(f, true);
    const auto stap = [&](const opslag::Boeking& b) {
        ASSERT_TRUE(b.geboekt) << b.melding;
        EXPECT_EQ(som("DB_SOORT='F'"), 0);
        nummeringHeel();
        grootboekKlopt();
    };
    stap(opslag::BoekNieuweRegel(f, artikel(1, "2", "12.50", "0", 1), std::nullopt));
    stap(opslag::BoekNieuweRegel(f, artikel(2, "3", "15", "10", 2), std::nullopt));
    stap(opslag::BoekNieuweRegel(f, artikel(1, "1", "10", "0", 0), std::nullopt));
    stap(opslag::BoekNieuweRegel(f, vrij("Voorrijkosten", "17.50", 1, 8700), std::nullopt));
    stap(opslag::BoekNieuweRegel(f, artikel(2, "-1", "15", "0", 1), std::nullopt));
    // A line of another journal after the invoice.
    const int64_t anderVoor = c().scalar("SELECT MAX(REGEL) FROM TABELB").toInt() + 1;
    lijn({ .soort = "N", .reken = 4400, .bedrag = 500, .tegen = 1000, .regel = anderVoor });
    ASSERT_TRUE(tkr::boekhouding::BerekenPeriodeCijfers({}));
    // Inserted before the first article line: it and every later line move up.
    const auto eerste = opslag::LeesRegels(1).front().regel;
    stap(opslag::BoekNieuweRegel(f, vrij("Tussenregel", "0", 0, 8700), eerste));
    EXPECT_EQ(c().scalar("SELECT REKEN FROM TABELB WHERE REKEN=4400").toInt(), 4400);
    EXPECT_EQ(c().scalar("SELECT REGEL FROM TABELB WHERE REKEN=4400").toInt(), anderVoor + 1);
    EXPECT_EQ(opslag::LeesRegels(1).front().regel, eerste);
    EXPECT_EQ(opslag::LeesRegels(1).size(), 6u);

    // Changed: the discounted line without discount, on code 1.
    const auto regels = opslag::LeesRegels(1);
    stap(opslag::WijzigRegel(f, regels[2].regel, artikel(2, "3", "15", "0", 1)));
    EXPECT_EQ(c().scalar("SELECT OMSCHRIJV FROM TABELB WHERE REGEL=?", { regels[2].regel }).toText(),
        "      3.000      15.000  0.001");

    // Deleted: the zero line; the lines above close up.
    ASSERT_TRUE(opslag::VerwijderRegel(f, eerste));
    EXPECT_EQ(c().scalar("SELECT REGEL FROM TABELB WHERE REKEN=4400").toInt(), anderVoor);
    EXPECT_EQ(som("DB_SOORT='F'"), 0);
    nummeringHeel();
    grootboekKlopt();

    // 25.00 + 45.00 + 10.00 + 17.50 - 15.00 = 82.50 net; 21 % of 72.50 = 15.225 -> 15.23.
    EXPECT_EQ(f.TotaalExclusief.toText(), "82.50");
    EXPECT_EQ(f.FactuurTotaal.toText(), "97.73");
    EXPECT_EQ(som("REKEN=1300"), 9773);
}

// Many steps on one invoice: appended, inserted, changed and deleted lines at codes 0, 1
// and 2 with amounts whose VAT rounds, and a line of another journal put before the
// invoice halfway (every invoice line moves). After every step the totals in hand, the
// debtor and VAT lines and the ledger equal a recompute of the whole invoice.
TEST_F(FactuurOpslagTest, TotalenNaElkeStapGelijkAanVolledigeHerberekening)
{
    ASSERT_TRUE(tkr::boekhouding::BerekenPeriodeCijfers({}));
    opslag::MaakFactuur(f, true);
    const auto klopt = [&](const std::string& stap) {
        SCOPED_TRACE(stap);
        FactuurContext heel = f;
        opslag::BerekenTotalen(heel);
        EXPECT_EQ(f.TotaalExclusief, heel.TotaalExclusief);
        EXPECT_EQ(f.FactuurTotaal, heel.FactuurTotaal);
        EXPECT_EQ(f.GrondslagBTW, heel.GrondslagBTW);
        EXPECT_EQ(f.BedragBTW, heel.BedragBTW);
        EXPECT_EQ(som("SUBADMIN='D' AND DB_SOORT='F'"), heel.FactuurTotaal.cents());
        EXPECT_EQ(som("REKEN=1701 AND DB_SOORT='F'"), -heel.BedragBTW[1].cents());
        EXPECT_EQ(som("REKEN=1702 AND DB_SOORT='F'"), -heel.BedragBTW[2].cents());
        EXPECT_EQ(som("DB_SOORT='F'"), 0);
        EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB WHERE DB_SOORT='F' AND PERIODE<>3").toInt(), 0);
        nummeringHeel();
        grootboekKlopt();
    };
    uint32_t toeval = 7;
    const auto volgende = [&](uint32_t n) {
        toeval = toeval * 1103515245u + 12345u;
        return (toeval >> 16) % n;
    };
    const auto regel = [&]() {
        const int code = static_cast<int>(volgende(3));
        const std::string prijs = std::to_string(1 + volgende(40)) + "." + std::to_string(10 + volgende(90));
        if (volgende(5) == 0)
            return vrij("Arbeid", prijs.c_str(), code, 8700);
        const std::string aantal = std::to_string(static_cast<int>(volgende(7)) - 1);
        return artikel(1 + volgende(2), aantal.c_str(), prijs.c_str(), volgende(3) == 0 ? "12.5" : "0", code);
    };
    for (int stap = 0; stap < 40; ++stap) {
        if (HasFailure())
            return;
        const auto regels = opslag::LeesRegels(1);
        const auto gekozen = [&] { return regels[volgende(static_cast<uint32_t>(regels.size()))].regel; };
        const uint32_t soort = regels.size() < 3 ? 0 : volgende(6);
        if (stap == 20) {
            // Another journal's line before the invoice; the invoice's lines all move one up.
            c().execute("UPDATE TABELB SET REGEL=REGEL+1");
            lijn({ .soort = "N", .reken = 4300, .bedrag = 1000, .tegen = 1000, .regel = 1 });
            ASSERT_TRUE(tkr::boekhouding::BerekenPeriodeCijfers({}));
            continue;
        }
        if (soort <= 2) {
            const auto b = opslag::BoekNieuweRegel(f, regel(), std::nullopt);
            ASSERT_TRUE(b.geboekt) << b.melding;
        } else if (soort == 3) {
            const auto b = opslag::BoekNieuweRegel(f, regel(), gekozen());
            ASSERT_TRUE(b.geboekt) << b.melding;
        } else if (soort == 4) {
            const auto b = opslag::WijzigRegel(f, gekozen(), regel());
            ASSERT_TRUE(b.geboekt) << b.melding;
        } else {
            ASSERT_TRUE(opslag::VerwijderRegel(f, gekozen()));
        }
        klopt("stap " + std::to_string(stap) + " soort " + std::to_string(soort));
    }
    EXPECT_GT(opslag::LeesRegels(1).size(), 10u);
}

// A refused line writes nothing and moves no line number.
TEST_F(FactuurOpslagTest, GeweigerdeRegelVerschuiftNiets)
{
    opslag::MaakFactuur(f, true);
    lijn({ .soort = "N", .reken = 4400, .bedrag = 500, .tegen = 1000, .regel = 4 });
    const auto voor = c().scalar("SELECT GROUP_CONCAT(REGEL || ':' || REKEN || ':' || BEDRAG) FROM "
                                 "(SELECT * FROM TABELB ORDER BY REGEL)")
                          .toText();
    struct Geval {
        opslag::RegelInvoer regel;
        const char* melding;
    } gevallen[] = {
        // Group 1 has no revenue account for code 5.
        { artikel(1, "1", "10", "0", 5),
            "Deze combinatie artikel en btw is niet ingevoerd in de artikelgroeptabel." },
        { artikel(1, "10000000", "10", "0", 1),
            "Het bedrag is te groot. Pas het aantal artikelen of de prijs aan." },
    };
    for (const auto& g : gevallen) {
        const auto b = opslag::BoekNieuweRegel(f, g.regel, 4);
        EXPECT_FALSE(b.geboekt);
        EXPECT_EQ(b.melding, g.melding);
    }
    EXPECT_EQ(c().scalar("SELECT GROUP_CONCAT(REGEL || ':' || REKEN || ':' || BEDRAG) FROM "
                         "(SELECT * FROM TABELB ORDER BY REGEL)")
                  .toText(),
        voor);
    // 99,999,999.99 passes.
    EXPECT_TRUE(opslag::BoekNieuweRegel(f, artikel(1, "9999999.999", "10", "0", 0), std::nullopt).geboekt);
}

// A line whose VAT code's account the invoice lacks gets its VAT line right after it,
// once; a failing statement inside the step leaves everything as it was.
TEST_F(FactuurOpslagTest, BtwRegelVoorEenNieuweCodeEnTerugdraaien)
{
    c().execute("UPDATE TABELW SET BTW_REK=1705 WHERE BTW_ID=5");
    c().execute("UPDATE TABELW SET BTW_PERC12=9 WHERE BTW_ID=5");
    c().execute("UPDATE TABELE SET ART_GR_BT5=8001 WHERE ART_GROEP=1");
    c().execute(
        "INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG) VALUES (1705, 'Btw 5', 'P', 91, 0)");
    opslag::MaakFactuur(f, true);
    ASSERT_TRUE(opslag::BoekNieuweRegel(f, artikel(1, "1", "100", "0", 5), std::nullopt).geboekt);
    EXPECT_EQ(c().scalar("SELECT REKEN FROM TABELB WHERE REGEL=5").toInt(), 1705);
    EXPECT_EQ(som("REKEN=1705"), -900);
    ASSERT_TRUE(opslag::BoekNieuweRegel(f, artikel(1, "1", "100", "0", 5), std::nullopt).geboekt);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB WHERE REKEN=1705").toInt(), 1);
    EXPECT_EQ(som("REKEN=1705"), -1800);
    grootboekKlopt();

    const auto voor = c().scalar("SELECT GROUP_CONCAT(REGEL || ':' || BEDRAG) FROM TABELB").toText();
    c().execute("CREATE TRIGGER weiger BEFORE UPDATE OF BEDRAG ON TABELB WHEN NEW.SUBADMIN='D' "
                "BEGIN SELECT RAISE(ABORT, 'schijf vol'); END");
    EXPECT_FALSE(opslag::BoekNieuweRegel(f, artikel(1, "1", "100", "0", 1), 4).geboekt);
    EXPECT_EQ(c().scalar("SELECT GROUP_CONCAT(REGEL || ':' || BEDRAG) FROM TABELB").toText(), voor);
    EXPECT_EQ(venster.banners.back().tekst, "De factuurregel kon niet worden opgeslagen.");
    grootboekKlopt();
}

// The VAT rate is the one valid on the invoice date.
TEST_F(FactuurOpslagTest, TariefOpDeFactuurdatum)
{
    EXPECT_EQ(opslag::Tarieven("30-09-2012")[1].basisPunten, 1900);
    EXPECT_EQ(opslag::Tarieven("01-10-2012")[1].basisPunten, 2100);
    EXPECT_EQ(opslag::Tarieven("01-10-2012")[1].rekening, 1701);
    EXPECT_EQ(opslag::Tarieven("01-10-2012")[2].basisPunten, 600);
}

// Deleting an invoice (of amount 0, made of +x and -x) takes its lines out of the ledger
// totals and closes the numbering.
TEST_F(FactuurOpslagTest, VerwijderdeFactuurUitGrootboekEnNummering)
{
    opslag::MaakFactuur(f, true);
    ASSERT_TRUE(opslag::BoekNieuweRegel(f, artikel(1, "2", "12.50", "0", 1), std::nullopt).geboekt);
    ASSERT_TRUE(opslag::BoekNieuweRegel(f, artikel(1, "-2", "12.50", "0", 1), std::nullopt).geboekt);
    lijn({ .soort = "N", .reken = 4400, .bedrag = 500, .tegen = 1000, .regel = 6 });
    ASSERT_TRUE(tkr::boekhouding::BerekenPeriodeCijfers({}));
    EXPECT_TRUE(f.FactuurTotaal.isZero());
    c().execute("UPDATE TABELB SET BEDRAG=700 WHERE REGEL=4"); // a zero invoice of +x and -x
    c().execute("UPDATE TABELB SET BEDRAG=-700, REKEN=8201 WHERE REGEL=5");
    ASSERT_TRUE(tkr::boekhouding::BerekenPeriodeCijfers({}));
    ASSERT_TRUE(opslag::VerwijderFactuur(f));
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM TABELB WHERE DB_SOORT='F'").toInt(), 0);
    EXPECT_EQ(c().scalar("SELECT REGEL FROM TABELB WHERE REKEN=4400").toInt(), 1);
    nummeringHeel();
    grootboekKlopt();
}

// A line inserted before 100,000 others is killed with kill -9 at several moments of its
// transaction: each time the file holds the lines as they were or with the new line,
// numbered without a gap, the invoice adding up and the ledger right.
TEST_F(FactuurOpslagTest, EenGedodeInvoegingLaatDeRegelsVoorOfNa)
{
    c().execute("PRAGMA synchronous=FULL");
    opslag::MaakFactuur(f, true);
    ASSERT_TRUE(opslag::BoekNieuweRegel(f, artikel(1, "2", "12.50", "0", 1), std::nullopt).geboekt);
    const int64_t eerste = opslag::LeesRegels(1).front().regel;
    c().execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000) "
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
        "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
        "SELECT 3, 'MEMORI', 'N', (SELECT MAX(REGEL) FROM TABELB) + i, 4300, 0, '', 0, 0, '2024-03-15', "
        "0, 'memo', 0, 0, 0, 0, 0, 0 FROM n");
    const auto bestand = c().path();
    const auto teken = dir / "begonnen";
    const auto klaar = dir / "klaar";
    std::string uitkomsten;
    // -1: killed once the insert is stored.
    for (const int wacht : { 5, 50, 250, -1 }) {
        SCOPED_TRACE(wacht);
        const int64_t voor = c().scalar("SELECT COUNT(*) FROM TABELB").toInt();
        const int64_t artikelregels = opslag::LeesRegels(1).size();
        std::filesystem::remove(teken);
        std::filesystem::remove(klaar);
        c().close();
        const pid_t kind = fork();
        if (kind == 0) {
            c().open(bestand);
            FactuurContext g = f;
            std::ofstream(teken) << "x";
            opslag::BoekNieuweRegel(g, artikel(2, "1", "15", "0", 1), eerste);
            std::ofstream(klaar) << "x";
            for (;;)
                pause();
        }
        ASSERT_GT(kind, 0);
        for (int i = 0; i < 600 && !std::filesystem::exists(teken); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        for (int i = 0; wacht < 0 && i < 6000 && !std::filesystem::exists(klaar); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(wacht, 0)));
        kill(kind, SIGKILL);
        int status = 0;
        waitpid(kind, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        c().open(bestand);
        EXPECT_EQ(c().scalar("PRAGMA integrity_check").toText(), "ok");
        const int64_t na = c().scalar("SELECT COUNT(*) FROM TABELB").toInt();
        const int64_t nieuw = static_cast<int64_t>(opslag::LeesRegels(1).size()) - artikelregels;
        EXPECT_TRUE(nieuw == 0 || nieuw == 1) << nieuw;
        uitkomsten += nieuw == 0 ? "voor " : "na ";
        // The new line brings its VAT line along only when the code had none yet.
        EXPECT_EQ(na == voor, nieuw == 0) << voor << " " << na;
        EXPECT_EQ(som("DB_SOORT='F'"), 0);
        nummeringHeel();
        grootboekKlopt();
    }
    // The last kill came after the insert; the first ones, in the middle of it, before.
    EXPECT_TRUE(uitkomsten.starts_with("voor ")) << uitkomsten;
    EXPECT_TRUE(uitkomsten.ends_with("na ")) << uitkomsten;
}

} // namespace

} // namespace tkrtest
