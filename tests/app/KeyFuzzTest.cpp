// TKR2010 worked with random keys: from the home screen of a small administration each
// menu entry and home key in turn, and random keys after it; no key may end the program,
// hang it or break off a handler. The seeds here are the suite's; tests/app/ToetsFuzz.h
// names the settings of a replay and of a longer run.
#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/invoicing/FactuurRegel.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "records/MutatieBoeken.h"
#include "schermnamen/Boeking.h"
#include "shell/menu/Menus.h"
#include "shell/screens/DagboekOverdracht.h"
#include "tests/app/ToetsFuzz.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace tkr;

namespace {

// Debtors, creditors, two invoices and memorial lines typed in the booking screen, in
// the booking year 2024.
void kleineAdministratie(tkrtest::Programma& p)
{
    // The booking year is read as the program reads it at its start.
    db::DatabaseConnectie().execute(
        "UPDATE TABELA SET BOEKJAAR='2024', BOEKJA_VAN='01-01-2024', BOEKJA_TOT='31-12-2024'");
    p.Herstart();
    auto& c = db::DatabaseConnectie();
    c.execute("INSERT INTO TABELD (NUM, NAAM, INIT, ADRES, PC, PLAATS) VALUES "
              "(1, 'Bakkerij De Korenaar BV', 'J.', 'Dorpsstraat 1', '1234 AB', 'Ede'), "
              "(2, 'Jansen', 'P.', 'Kerkweg 12', '6711 AA', 'Ede')");
    c.execute("INSERT INTO TABELI (NUM, NAAM, PLAATS) VALUES (7, 'Kantoorhandel Pen & Papier', 'Arnhem'), "
              "(8, 'Garage Visser', 'Wageningen')");

    for (const int relatie : { 1, 2 }) {
        facturen::FactuurContext f;
        f.FactuurNummer = *facturen::opslag::VolgendFactuurNummer();
        f.Dagboek = "FAKTUU";
        f.Tegenrekening = 1300;
        f.DebiteurenRekening = 1300;
        f.FactuurDatum = "15-03-2024";
        f.HuidigePeriode = 3;
        f.FactuurRelatie = relatie;
        f.FactuurAfleveradres = relatie;
        f.FactuurOmschrijving = "Levering maart";
        facturen::opslag::MaakFactuur(f, true);
        facturen::opslag::RegelInvoer artikel;
        artikel.artikel = 1;
        artikel.getallen = { *facturen::LeesVast("2", 3), *facturen::LeesVast("12.50", 3),
            *facturen::LeesVast("0", 2), 1 };
        facturen::opslag::BoekNieuweRegel(f, artikel, std::nullopt);
        facturen::opslag::RegelInvoer vrij;
        vrij.artikel = -1;
        vrij.tekst = "Montage";
        vrij.bedrag = *Money::parse("50.00");
        vrij.getallen.btwCode = 1;
        vrij.rekening = 8001;
        facturen::opslag::BoekNieuweRegel(f, vrij, std::nullopt);
    }

    // Two memorial lines typed as a bookkeeper types them.
    auto rs = c.query("SELECT DB_SOORT, TEGENREKEN FROM TABELC WHERE BOEK='MEMORI'");
    const Boekingsdagboek dagboek { "MEMORI", rs[0].toText(), std::to_string(rs[1].toInt()), "0" };
    boeking::OverzichtOpening o;
    o.dagboek = dagboek;
    menu::ToonScherm(schermnaam::Balans1OpRegel, menu::Opening { .opdracht = "menuknop1" }, o);
    p.Wacht(20);
    p.TypVooruit("\r4300\r\r\r15032024\r-100\r\r\rKantoor\r\r1090\r\r\r15032024\r100\r\r\rKruispost\r");
    p.Wacht(20);
    if (QWidget* s = p.Scherm("frmBalans1New")) {
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(s));
    }
    p.Wacht(20);
}

} // namespace

TEST(KeyFuzz, BookkeepingWithInvoicesRelationsAndBookings)
{
    setenv("TKR_HELP", (tkrtest::sourceDir() / "help").c_str(), 1);
    tkrtest::NepBureaublad bureaublad;
    auto in = tkrtest::fuzz::LeesInstellingen({ 1 }, 30);
    tkrtest::fuzz::Uitkomst uitkomst;
    for (uint64_t zaad = 0; in.Volgende(zaad);) {
        tkrtest::Programma p;
        tkrtest::fuzz::HoudBinnen(p);
        kleineAdministratie(p);
        ASSERT_EQ(db::DatabaseConnectie().scalar("SELECT COUNT(*) FROM TABELB WHERE S='MEMORI'").toInt(), 2);
        std::vector<tkrtest::fuzz::Start> starts = tkrtest::fuzz::MenuStarts(p);
        ASSERT_GT(starts.size(), 50u);
        const auto toetsen = tkrtest::fuzz::ThuisStarts("BMPK1234567890RFGSAWITXCZH",
            { Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8,
                Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12 });
        starts.insert(starts.end(), toetsen.begin(), toetsen.end());
        tkrtest::fuzz::ToetsFuzz fuzz(p, "TKR2010", "frmBoekhouding", zaad, in.toetsen, in.hangSeconden);
        fuzz.Loop(starts, in.alleen);
        fuzz.TelOp(uitkomst);
    }
    uitkomst.Meld("TKR2010");
}
