#pragma once
// A new administration with the booking year 2024 and invoice 1 started on the invoice
// journal FAKTUU (debtors account 1300), and the checks every posting must pass: the
// invoice adds up to 0.00 and the ledger totals equal the booking lines per account.
#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "tests/bookkeeping/ledger/HomeFixture.h"

#include <map>

namespace tkrtest {

class FactuurFixture : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        c().execute("INSERT INTO TABELD (NUM, NAAM, INIT, ADRES, PC, PLAATS) VALUES "
                    "(1234, 'Jansen BV', 'J.', 'Dorpsstraat 1', '1234 AB', 'Ergens')");
        f = {};
        f.FactuurNummer = *tkr::facturen::opslag::VolgendFactuurNummer();
        f.Dagboek = "FAKTUU";
        f.Tegenrekening = 1300;
        f.DebiteurenRekening = 1300;
        f.FactuurDatum = "15-03-2024";
        f.HuidigePeriode = 3;
        f.FactuurRelatie = 1234;
        f.FactuurAfleveradres = 1234;
        f.FactuurOmschrijving = "Levering maart";
    }

    static tkr::facturen::opslag::RegelInvoer artikel(
        int64_t nummer, const char* aantal, const char* prijs, const char* korting, int code)
    {
        tkr::facturen::opslag::RegelInvoer r;
        r.artikel = nummer;
        r.getallen = { *tkr::facturen::LeesVast(aantal, 3), *tkr::facturen::LeesVast(prijs, 3),
            *tkr::facturen::LeesVast(korting, 2), code };
        return r;
    }

    static tkr::facturen::opslag::RegelInvoer vrij(
        const char* tekst, const char* bedrag, int code, int64_t reken)
    {
        tkr::facturen::opslag::RegelInvoer r;
        r.artikel = -1;
        r.tekst = tekst;
        r.bedrag = *tkr::Money::parse(bedrag);
        r.getallen.btwCode = code;
        r.rekening = reken;
        return r;
    }

    int64_t som(const std::string& waar)
    {
        return c().scalar("SELECT COALESCE(SUM(BEDRAG),0) FROM TABELB WHERE " + waar).toInt();
    }

    // The ledger totals of the accounts the invoice journal books on equal the sum of
    // their booking lines (invoice lines carry no counter-account and no VAT amount), and
    // a full recompute of every total changes nothing.
    void grootboekKlopt()
    {
        std::map<int64_t, int64_t> voor;
        for (auto rs = c().query("SELECT REKEN, ROUND(BEDRAG*100) FROM TABELR"); !rs.eof(); rs.moveNext())
            voor[rs[0].toInt()] = rs[1].toInt();
        for (auto rs = c().query("SELECT REKEN, SUM(BEDRAG) FROM TABELB WHERE REKEN IN "
                                 "(SELECT REKEN FROM TABELB WHERE DB_SOORT='F') GROUP BY REKEN");
             !rs.eof(); rs.moveNext())
            EXPECT_EQ(voor[rs[0].toInt()], rs[1].toInt()) << "rekening " << rs[0].toInt();
        ASSERT_TRUE(tkr::boekhouding::BerekenPeriodeCijfers({}));
        for (auto rs = c().query("SELECT REKEN, ROUND(BEDRAG*100) FROM TABELR"); !rs.eof(); rs.moveNext())
            EXPECT_EQ(rs[1].toInt(), voor[rs[0].toInt()]) << "herberekend " << rs[0].toInt();
    }

    // The line numbers of the whole file are 1 .. n without a gap or a double.
    void nummeringHeel()
    {
        const int64_t n = c().scalar("SELECT COUNT(*) FROM TABELB").toInt();
        EXPECT_EQ(c().scalar("SELECT COUNT(DISTINCT REGEL) FROM TABELB").toInt(), n);
        EXPECT_EQ(c().scalar("SELECT COALESCE(MAX(REGEL),0) FROM TABELB").toInt(), n);
    }

    tkr::facturen::FactuurContext f;
};

} // namespace tkrtest
