// The mutation overview beside the ledger: a small administration booked the way the
// program books (lines typed into the booking screen's line editor, an invoice made
// through the invoice storage, a bank statement imported), then for every account the
// overview's balance against the total the ledger recompute gives that account.
#include "bookkeeping/bankimport/Bankimport.h"
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/ledger/Controlerekeningen.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "tests/bookkeeping/booking/GeheugenRaster.h"
#include "tests/overviews/logic/OverzichtFixture.h"
#include "tests/overviews/screens/FactuurMaken.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>

using namespace tkr;
using namespace tkr::overzichten;

namespace tkrtest {
namespace {

class StilBoeken : public boeking::BoekOmgeving {
public:
    void Mededeling(const std::string& t, long achter, long voor, bool beep) override
    {
        Hoofdvenster().Mededeling(t, achter, voor, beep ? 1 : 0);
    }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
    std::string Banner() const override { return Hoofdvenster().PanelText(3); }
};

class OverzichtGrootboekTest : public OverzichtBasis {
protected:
    void SetUp() override
    {
        OverzichtBasis::SetUp();
        boekhouding::BepalenCenDSubAdminRekening();
        raster_.Bewerkstaat().InvoerStap = 0;
        c().execute("INSERT INTO TABELD (NUM, NAAM) VALUES (1, 'Bakkerij De Korenaar BV')");
        c().execute("INSERT INTO TABELI (NUM, NAAM) VALUES (7, 'Kantoorhandel Pen & Papier')");
    }

    // A whole line typed into journal `dagboek`: Enter, then the value of each field the
    // cursor comes to (what the screen proposes where none is given).
    void boek(const std::string& dagboek, std::map<int, std::string> velden)
    {
        if (dagboek != open_) {
            auto rs = c().query("SELECT DB_SOORT, TEGENREKEN FROM TABELC WHERE BOEK=?", { dagboek });
            raster_ = GeheugenRaster();
            editor_ = std::make_unique<boeking::BoekingsEditor>(raster_, boeken_, "menuknop1");
            editor_->ZetDagboek({ dagboek, rs[0].toText(), std::to_string(rs[1].toInt()), "0" });
            editor_->ToonDagboekRegels();
            open_ = dagboek;
        }
        ASSERT_EQ(raster_.kol, 0);
        raster_.Toets(*editor_, vk::Enter);
        for (int stap = 0; stap < 12 && raster_.Bewerkstaat().InvoerStap != 0; ++stap) {
            const int kol = raster_.kol;
            const auto it = velden.find(kol);
            raster_.ZetCel(raster_.rij, kol, it == velden.end() ? raster_.Cel(raster_.rij, kol) : it->second);
            raster_.Toets(*editor_, vk::Enter);
            ASSERT_FALSE(raster_.kol == kol && raster_.Bewerkstaat().InvoerStap != 0)
                << dagboek << " field " << kol << " refused: " << Hoofdvenster().PanelText(3);
        }
    }

    // A RABOBANK statement of the bank journal: the debtor pays part of its invoice 1, the
    // bank charges its costs.
    void importeerAfschrift()
    {
        c().execute("UPDATE TABELC SET BANK_REKEN='NL11RABO0123456789', BANKFORMAT='RABOBANK MT940' WHERE "
                    "BOEK='BANK'");
        c().execute("UPDATE TABELD SET IBAN_1='NL22INGB0001234567' WHERE NUM=1234");
        const auto map = dir / "afschrift";
        std::filesystem::create_directories(map);
        std::ofstream(map / "0401.SWI", std::ios::binary) << ":940:\r\n:20:940S240401\r\n"
                                                             ":25:NL11RABO0123456789 EUR\r\n"
                                                             ":28C:0\r\n:60F:C240331EUR000000001000,00\r\n"
                                                             ":61:240401C000000000010,25N541EREF\r\n"
                                                             "NL22INGB0001234567\r\n"
                                                             ":86:/REMI/fakt 1\r\ndeel\r\n"
                                                             ":61:240401D000000000007,50N541EREF\r\n"
                                                             "0000000000\r\n"
                                                             ":86: Kosten rekening\r\napril\r\n"
                                                             ":62F:C240401EUR000000001002,75\r\n";
        const auto u = bankimport::ImporteerMT940(c(),
            { .boek = "BANK",
                .rekening = 1020,
                .bankReken = "NL11RABO0123456789",
                .map = map,
                .bestand = "0401.SWI",
                .drive = "/",
                .vanaf = "01-01-2024",
                .bankNaam = "RABOBANK SWI" },
            bankimport::Bank::Rabobank);
        ASSERT_EQ(u.aantal, 2) << u.melding;
    }

    void boekAlles()
    {
        using namespace boeking;
        // A memorial booking without counter-account.
        boek("MEMORI",
            { { kReken, "4300" }, { kDocument, "12" }, { kDatum, "15-3-2024" }, { kBedrag, "60,50" },
                { kBtwCode, "0" }, { kOmschrijving, "Kantoorartikelen" } });
        boek("MEMORI",
            { { kReken, "1090" }, { kDatum, "15" }, { kBedrag, "-60.50" }, { kOmschrijving, "Kruispost" } });
        // Cash out with VAT: the cash account is the counter-account and pays the VAT too.
        boek("KAS", { { kReken, "4300" }, { kDatum, "1-2-2024" }, { kBedrag, "121.00" }, { kBtwCode, "3" } });
        boek("KAS", { { kReken, "8001" }, { kDatum, "2-2-2024" }, { kBedrag, "-54.50" }, { kBtwCode, "1" } });
        // A purchase and a sale of a relation, on the control accounts as counter-accounts.
        boek("INKOOP",
            { { kReken, "7001" }, { kRelatie, "7" }, { kDocument, "501" }, { kDatum, "20-03-2024" },
                { kBedrag, "121" }, { kBtwCode, "3" } });
        boek("VERKOO",
            { { kReken, "8001" }, { kRelatie, "1" }, { kDocument, "1001" }, { kDatum, "21-3-2024" },
                { kBedrag, "-242" }, { kBtwCode, "1" }, { kOmschrijving, "Brood en banket" } });
        boek("VERKOO",
            { { kReken, "8001" }, { kRelatie, "1" }, { kDocument, "1002" }, { kDatum, "22-3-2024" },
                { kBedrag, "-60.50" }, { kBtwCode, "1" } });
        // The bank: the debtor pays invoice 1001, the creditor is paid, office costs with VAT.
        boek("BANK",
            { { kReken, "1300" }, { kRelatie, "1" }, { kDocument, "1001" }, { kDatum, "2-4-2024" },
                { kBedrag, "-242" } });
        boek("BANK",
            { { kReken, "1600" }, { kRelatie, "7" }, { kDocument, "501" }, { kDatum, "3-4-2024" },
                { kBedrag, "121" } });
        boek("BANK", { { kReken, "4300" }, { kDatum, "4-4-2024" }, { kBedrag, "36.30" }, { kBtwCode, "3" } });
        editor_.reset();
        // An invoice of the invoice journal and a bank statement that pays part of it.
        overzichttest::MaakFactuur();
        importeerAfschrift();
    }

    int64_t saldo() const { return overzicht.totalen().saldo().cents(); }

private:
    GeheugenRaster raster_;
    StilBoeken boeken_;
    std::unique_ptr<boeking::BoekingsEditor> editor_;
    std::string open_;
};

// Each line shows what it books on the account, so the overview of every account adds up
// to what the ledger holds for it: the bank and cash accounts that are mostly the
// counter-account, the control accounts, the VAT accounts and the others.
TEST_F(OverzichtGrootboekTest, TheBalanceOfEveryAccountEqualsItsLedgerTotal)
{
    ASSERT_NO_FATAL_FAILURE(boekAlles());
    ASSERT_TRUE(boekhouding::BerekenPeriodeCijfers("menuknop1"));
    std::vector<int64_t> rekeningen;
    for (auto rs = c().query("SELECT REKEN FROM TABELR ORDER BY REKEN"); !rs.eof(); rs.moveNext())
        rekeningen.push_back(rs[0].toInt());
    int geboekt = 0;
    overzicht.ZetOpdracht("menuknop31");
    for (const int64_t reken : rekeningen) {
        SCOPED_TRACE("rekening " + std::to_string(reken));
        const bool lijnen = laad(reken);
        EXPECT_EQ(lijnen ? saldo() : 0, totaal(reken));
        geboekt += lijnen;
    }
    // The administration touches each kind of account.
    EXPECT_GE(geboekt, 12);
    for (const int64_t reken : { 1000, 1020, 1300, 1600, 1701, 1703, 4300, 8001 })
        EXPECT_NE(totaal(reken), 0) << reken;
    // The bank: what the payments and the statement brought in, less what went out.
    EXPECT_EQ(totaal(1020), 24200 - 12100 - 3630 + 1025 - 750);
}

// A debtor's lines on its control account: the sale booked against the control account
// counts as the debt it makes, so the paid invoice balances and leaves the open-items
// view; the debtor's balance is its share of the control account.
TEST_F(OverzichtGrootboekTest, ARelationsOverviewNetsItsSalesAgainstItsPayments)
{
    ASSERT_NO_FATAL_FAILURE(boekAlles());
    ASSERT_TRUE(boekhouding::BerekenPeriodeCijfers("menuknop1"));
    overzicht.ZetOpdracht("menuknop31");
    int64_t relaties = 0;
    for (const int64_t relatie : { 1, 1234 }) {
        overzicht.ZetRelatie("D", relatie);
        ASSERT_TRUE(laad(1300));
        relaties += saldo();
    }
    EXPECT_EQ(relaties, totaal(1300));
    overzicht.ZetRelatie("D", 1);
    alleenOpenPosten = true;
    ASSERT_TRUE(laad(1300));
    std::set<std::string> facturen;
    for (size_t r = 0; r < overzicht.aantal(); ++r)
        facturen.insert(overzicht.Cel(r, 3));
    EXPECT_EQ(facturen, std::set<std::string> { "1002" });
}

} // namespace
} // namespace tkrtest
