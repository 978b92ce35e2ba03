// TKR2010 worked with random keys, clicks and closes: from the home screen of a small
// administration each menu entry and home key in turn, and the screens that only a way
// through other screens reaches, with random actions after each; no action may end the
// program, hang it, break off a handler or break an invariant of the stored data. The seeds
// here are the suite's; tests/app/ToetsFuzz.h names the settings of a replay and of a
// longer run.
#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/invoicing/FactuurRegel.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "common/routines/Module1ext.h"
#include "common/state/Administratiestaat.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "platform/settings/PasswordHash.h"
#include "platform/settings/Registry.h"
#include "records/MutatieBoeken.h"
#include "schermnamen/Boeking.h"
#include "shell/menu/Menus.h"
#include "shell/screens/DagboekOverdracht.h"
#include "tests/app/ToetsFuzz.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace tkr;
namespace fs = std::filesystem;
using tkrtest::fuzz::Getypt;
using tkrtest::fuzz::Stap;
using tkrtest::fuzz::Start;

namespace {

// Debtors to remind, creditors, a sub-administration, two invoices and memorial lines typed in
// the booking screen, in
// the booking year 2024; a bank journal with a statement to import; and beside it a second
// administration, JANSEN, to choose.
std::unique_ptr<tkrtest::Programma> kleineAdministratie()
{
    auto p = std::make_unique<tkrtest::Programma>();
    // The booking year is read as the program reads it at its start.
    db::DatabaseConnectie().execute(
        "UPDATE TABELA SET BOEKJAAR='2024', BOEKJA_VAN='01-01-2024', BOEKJA_TOT='31-12-2024'");
    p->Herstart();
    auto& c = db::DatabaseConnectie();
    // Both debtors are reminded of what they owe.
    c.execute("INSERT INTO TABELD (NUM, NAAM, INIT, ADRES, PC, PLAATS, BET_TERMIJ, C_AANMANEN) VALUES "
              "(1, 'Bakkerij De Korenaar BV', 'J.', 'Dorpsstraat 1', '1234 AB', 'Ede', 30, 'J'), "
              "(2, 'Jansen', 'P.', 'Kerkweg 12', '6711 AA', 'Ede', 30, 'J')");
    // The first debtor has an information text.
    std::ofstream(fs::path(HuidigeDatabaseDir) / Staat().HuidigeAdministratieMap / "D1.txt", std::ios::binary)
        << "Levert op dinsdag\r\n";
    c.execute("INSERT INTO TABELI (NUM, NAAM, PLAATS) VALUES (7, 'Kantoorhandel Pen & Papier', 'Arnhem'), "
              "(8, 'Garage Visser', 'Wageningen')");
    // A sub-administration on a ledger account of its own.
    c.execute("UPDATE TABELR SET SUBADMIN='S' WHERE REKEN=(SELECT MIN(REKEN) FROM TABELR WHERE "
              "COALESCE(TRIM(SUBADMIN),'')='' AND REKEN NOT IN (1020, 1090, 1300, 4300, 8001))");
    c.execute("INSERT INTO TABELS (NUM, NAAM, PLAATS) VALUES (3, 'Project Noord', 'Ede')");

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
    p->Wacht(20);
    p->TypVooruit("\r4300\r\r\r15032024\r-100\r\r\rKantoor\r\r1090\r\r\r15032024\r100\r\r\rKruispost\r");
    p->Wacht(20);
    if (QWidget* s = p->Scherm("frmBalans1New")) {
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(s));
    }
    p->Wacht(20);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TABELB WHERE S='MEMORI'").toInt(), 2);

    // A bank journal whose statement TeleBanking imports.
    c.execute("INSERT INTO TABELC (BOEK, DB_SOORT, TEGENREKEN, BANK_REKEN, BANKFORMAT, DATUM) VALUES "
              "('RABO','N',1020,'NL11RABO0123456789','RABOBANK MT940','2024-01-01')");
    const fs::path bank = p->ProgrammaMap() / "telebank" / "RABOBANK";
    fs::create_directories(bank);
    std::ofstream(bank / "0301.940", std::ios::binary)
        << ":20:X\r\n:25:NL11RABO0123456789 EUR\r\n:61:240105C000000000100,00N541EREF\r\nNL22\r\n"
           ":86:/REMI/betaling\r\nx\r\n:61:240106D000000000050,00N541EREF\r\nNL33\r\n:86:/REMI/kosten\r\ny\r\n"
           ":62F:C\r\n";

    // The second administration: this one under another name and company.
    const fs::path jansen = p->AdministratieMap() / "JANSEN";
    fs::create_directories(jansen);
    const fs::path bestand = jansen / (std::string("JANSEN") + db::kDatabaseExtension);
    c.execute("VACUUM INTO ?", { bestand.string() });
    db::Connection ander;
    ander.open(bestand);
    ander.execute("UPDATE TABELA SET Bedrijf='Jansen Installatie', Adres='Markt 4'");
    return p;
}

// The screens that only a way through other screens reaches.
std::vector<Start> diepeStarts(tkrtest::Programma&)
{
    std::vector<Start> starts;
    const auto met = [](std::vector<Stap> a, const std::vector<Stap>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The information text of a new debtor: a new card from the list, its name, Enter on to
    // the field Info Tekst, J and Enter make the text, and Enter on the field opens it.
    const std::vector<Stap> infoTekst = met(Getypt("J\r"),
        { { Qt::Key_Backtab, Qt::ShiftModifier }, { Qt::Key_Backtab, Qt::ShiftModifier }, { Qt::Key_Return } });
    std::vector<Stap> nieuweKaart = Getypt("RDV");
    nieuweKaart.push_back({ Qt::Key_Insert });
    nieuweKaart = met(nieuweKaart, Getypt("\r\rNieuw BV"));
    for (int i = 0; i < 41; ++i)
        nieuweKaart.push_back({ Qt::Key_Return });
    starts.push_back({ "info text of a new debtor", {}, met(nieuweKaart, infoTekst) });
    // The information text of a stored debtor, from its card.
    std::vector<Stap> kaart = met(Getypt("RDV"), { { Qt::Key_Down }, { Qt::Key_Return } });
    for (int i = 0; i < 41; ++i)
        kaart.push_back({ Qt::Key_Return });
    starts.push_back({ "info text of debtor 2", {}, met(kaart, infoTekst) });
    // The card of a creditor and of a sub-administration, and the ledger card of a debtor.
    starts.push_back({ "card of creditor 8", {}, met(Getypt("RCV"), { { .rij = "8" }, { Qt::Key_Return } }) });
    starts.push_back(
        { "card of sub-administration 3", {}, met(Getypt("RSV"), { { .rij = "3" }, { Qt::Key_Return } }) });
    starts.push_back({ "ledger card of debtor 1", {}, met(Getypt("RDG"), { { .rij = "1" }, { Qt::Key_Return } }) });
    // The invoices' header lines editor and address position, from their buttons.
    starts.push_back({ "header lines of the invoices", "mnuAfdrukkenBekijkenFacturen",
        { { 'K', Qt::AltModifier }, { Qt::Key_Return } } });
    starts.push_back({ "address position of the invoices", "mnuAfdrukkenBekijkenFacturen",
        { { 'R', Qt::AltModifier }, { Qt::Key_Return } } });
    // The open items of a debtor, from the list of the debtors with items.
    starts.push_back({ "items of debtor 1", {}, met(Getypt("RDR"), { { .rij = "1" }, { Qt::Key_Return } }) });
    // A new invoice typed in the invoice journal, its one line, and the lines closed: the
    // invoice's print screen.
    starts.push_back({ "invoice printing", {},
        met(met(Getypt("B"), { { .rij = "FAKTUU" } }),
            Getypt("\r\r\r\r\r15032024\rLevering april\r\r\r2\r\r0\r1\r")) });
    starts.back().stappen.push_back({ Qt::Key_Escape });
    // TeleBanking on the bank journal with a statement.
    starts.push_back({ "TeleBanking", "mnuTeleBanking", { { .rij = "RABO" }, { Qt::Key_Return } } });
    // The journal card of BANK: its bank format's list dropped down by F4, an item picked by
    // Enter and confirmed by the next, the bank account typed right behind it and stored by
    // Enter. The keys of the card are typed only while it shows.
    std::vector<Stap> bankKaart = met(Getypt("B"), { { .rij = "BANK" }, { 'W', Qt::AltModifier }, { Qt::Key_Return } });
    const std::string dagboekKaart = "frmDagBoek";
    bankKaart = met(bankKaart, Getypt("\r\r\r", dagboekKaart));
    for (int toets : { int(Qt::Key_F4), int(Qt::Key_Down), int(Qt::Key_Down), int(Qt::Key_Down), int(Qt::Key_Down),
             int(Qt::Key_Return), int(Qt::Key_Return) })
        bankKaart.push_back({ toets, {}, {}, 0, dagboekKaart });
    starts.push_back({ "journal card, bank format picked from its list",  {},
        met(bankKaart, Getypt("NL20RABO0300012345\r", dagboekKaart)) });
    // The account check, which F5 opens on an invoice whose lines do not add up.
    starts.push_back({ "account check", {}, { { Qt::Key_F5 } },
        [](tkrtest::Programma&) {
            db::DatabaseConnectie().execute(
                "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
                "DATUM, BEDRAG, OMSCHRIJV) VALUES (3, 'FAKTUU', 'F', 9001, 1300, 0, 'D', 1, 9001, '2024-03-20', "
                "1234, 'Zonder tegenboeking')");
            boekhouding::BerekenPeriodeCijfers("");
        },
        [](tkrtest::Programma&) {
            db::DatabaseConnectie().execute("DELETE FROM TABELB WHERE S='FAKTUU' AND REGEL=9001");
            boekhouding::BerekenPeriodeCijfers("");
        } });
    // The login of a hosted machine, which the first menu entry asks for.
    starts.push_back({ "login (hosted)", "mnuTeleBanking", {},
        [](tkrtest::Programma&) {
            locale::WerkstationModus = 0;
            const fs::path wortel = module1ext::HostedDatabaseMap();
            fs::create_directories(wortel);
            db::Connection c;
            c.open(wortel / "Users.db", db::Connection::Mode::Create);
            c.executeScript("CREATE TABLE IF NOT EXISTS Gebruiker (UserName text, Naam text, Wachtwoord text)");
            c.execute("INSERT INTO Gebruiker VALUES ('anna', 'Anna', ?)", { MaakWachtwoordHash("geheim", 1000) });
        },
        [](tkrtest::Programma& p) {
            locale::WerkstationModus = -1;
            p.Herstart();
        } });
    // Keys typed ahead of the keys that start a long action, so that they come while it
    // lets events run: the choice of an administration, a new one, a restore, the reminders'
    // letters and overview of two debtors marked.
    starts.push_back({ "choice of administration, keys typed ahead", {}, { { 'Z', {}, {}, 3 } } });
    // The new administration is made at the second Enter, and the chooser asks in its banner
    // whether to take data over from another one (Kiezen is Ja, Afsluiten Nee): Tab from
    // Kiezen to Afsluiten and Enter answer Nee, and Enter in the list then opens the new
    // administration, its settings screen in front, with the keys typed ahead of it.
    starts.push_back({ "new administration, keys typed ahead", {},
        met(Getypt("ZNIEUW\r\r"), { { Qt::Key_Tab }, { Qt::Key_Return }, { Qt::Key_Return, {}, {}, 3 } }) });
    starts.push_back({ "restore, keys typed ahead", {}, { { 'C', {}, {}, 3 } } });
    const std::vector<Stap> aanmanen = met(Getypt("F"),
        { { Qt::Key_Down }, { Qt::Key_Down }, { Qt::Key_Return }, { Qt::Key_Down, Qt::ShiftModifier },
            { Qt::Key_Down, Qt::ShiftModifier } });
    starts.push_back({ "reminder letters, keys typed ahead", {}, met(aanmanen, { { 'B', Qt::AltModifier, {}, 4 } }) });
    starts.push_back(
        { "reminder overview, keys typed ahead", {}, met(aanmanen, { { 'O', Qt::AltModifier, {}, 4 } }) });
    // Each of these works on the data of the set-up: when a start before it chose another
    // administration, the user chooses this one again.
    for (Start& s : starts)
        s.voor = [eigen = std::move(s.voor)](tkrtest::Programma& p) {
            if (HuidigeDatabaseNaam != "DEMO") {
                Registry::Instance().RegSave("DatabaseNaam", "DEMO");
                p.Herstart();
            }
            if (eigen)
                eigen(p);
        };
    return starts;
}

} // namespace

TEST(KeyFuzz, BookkeepingWithInvoicesRelationsAndBookings)
{
    tkrtest::fuzz::Draai({ .programma = "TKR2010",
        .thuisScherm = "frmBoekhouding",
        .maak = kleineAdministratie,
        .thuisTekens = "BMPK1234567890RFGSAWITXCZH",
        .meer = diepeStarts,
        .minsteMenuStarts = 50,
        .zaden = { 1 } });
}

// The invariant on the texts of stored relations looks for a text in the administration it
// was seen in: JANSEN, a copy of the administration with debtor 1 but without its text, does
// not lose DEMO's text, and DEMO open again still misses it when it goes.
TEST(KeyFuzz, ARelationsTextIsLookedForInItsOwnAdministration)
{
    auto p = kleineAdministratie();
    const auto& alle = tkrtest::fuzz::Invarianten();
    const auto inv = std::find_if(alle.begin(), alle.end(), [](const auto& i) {
        return std::string(i.naam) == "a stored relation keeps its information text";
    });
    ASSERT_NE(inv, alle.end());
    tkrtest::fuzz::Geheugen geheugen;
    const tkrtest::fuzz::Toestand t { *p, {}, geheugen };
    const fs::path tekst = fs::path(HuidigeDatabaseDir) / Staat().HuidigeAdministratieMap / "D1.txt";
    EXPECT_EQ(inv->controle(t), "");

    const auto kies = [&](const char* naam) {
        ASSERT_TRUE(p->KiesMenu("mnuInstellingenKiesAdministratie"));
        p->Wacht(50);
        p->Typ(naam);
        p->Toets(Qt::Key_Return);
        p->Wacht(400);
        ASSERT_EQ(Staat().HuidigeAdministratieMap, naam);
    };
    ASSERT_NO_FATAL_FAILURE(kies("JANSEN"));
    EXPECT_EQ(inv->controle(t), "");

    ASSERT_NO_FATAL_FAILURE(kies("DEMO"));
    EXPECT_EQ(inv->controle(t), "");
    fs::remove(tekst);
    EXPECT_EQ(inv->controle(t), "the relation is stored and its text is gone: D1.txt");
}
