// The seven overview lists read from one service database that holds each case the lists
// tell apart, and their outputs over a grid given cell by cell.
#include "service/overviews/ServiceOverzichten.h"

#include "common/state/AdministratieGewijzigd.h"
#include "common/state/SharedState.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

using namespace tkr;
using namespace tkr::service;

namespace {

// Checks the overview lists twice over: LeesOverzicht against a database filled row by row, and
// the output functions against grids made in memory. The fixture's helpers insert customers and
// machines, and regels turns a result into plain strings that are compared with literal
// expectations. The pick tests go through the session instead, so they first put values in it that
// a pick has to clear. The text, spreadsheet and address tests need no database; they take an
// OverzichtRaster, which is a row count plus functions that give a cell's text and tell whether a
// row is marked.
class Overzichten : public tkrtest::ServiceDatabase {
protected:
    // A customer: number, name, plan weeks and their two states, e-mail, branch, machines
    // and visits as stored (nullptr: null).
    static void klant(const char* nummer, const char* naam, const char* weken, const char* staat1,
        const char* staat2, const char* email, const char* machines, const char* bezoeken)
    {
        // Keeps null apart from an empty string: the first state of Delta is stored as "", the
        // second state of Beta as null.
        auto v = [](const char* s) { return s ? db::Value(s) : db::Value(); };
        // The nine values bind by position to the question marks, skipping the fixed literals:
        // e-mail lands in Field15, plan weeks in Field27, the two states in Field30 and Field31,
        // machines and visits in Field32 and Field33. Moving a column means moving its value too.
        c().execute(
            "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field8, Field15, Field25, Field27, "
            "Field30, Field31, Field32, Field33) VALUES (?, ?, ?, '1234 AB', 'Ede', '0318-1', ?, 'Bakker', "
            "?, ?, ?, ?, ?)",
            { nummer, naam, std::string("Kerkweg ") + naam, v(email), v(weken), v(staat1), v(staat2),
                v(machines), v(bezoeken) });
    }
    // The arguments come customer first, but the insert binds the kind first: Field1 holds the
    // kind and Field2 the customer number.
    static void machine(const char* klant, const char* soort, const char* verkoper)
    {
        c().execute(
            "INSERT INTO Machine (Field1, Field2, Field7) VALUES (?, ?, ?)", { soort, klant, verkoper });
    }
    // The insert in klant sets no ID, so expectations read the stored one back instead of assuming
    // a number.
    static std::string id(const char* nummer)
    {
        return tekst("SELECT ID FROM Klanten WHERE Field1 = ?", { nummer });
    }

    // The rows as "cell|cell|...".
    static std::vector<std::string> regels(const OverzichtRijen& r)
    {
        // The separator goes before every cell but the first, so an empty cell stays visible:
        // Delta's missing visits give "|00||2".
        std::vector<std::string> uit;
        for (int64_t i = 0; i < r.aantal(); ++i) {
            std::string regel;
            for (int k = 0; k < r.kolommen; ++k)
                regel += (k ? "|" : "") + r.cel(i, k);
            uit.push_back(regel);
        }
        return uit;
    }
};

TEST_F(Overzichten, EachKindListsItsRowsInCustomerOrder)
{
    // Inserted out of order: every list is ordered by customer number.
    klant("10.005", "Epsilon", nullptr, nullptr, nullptr, " e@x.nl", "12", "4");
    // Both weeks have a listed state here, so this one customer gives two Planning rows.
    klant("10.001", "Alfa", "12-24 20-24", "wacht", "klaar", "a@x.nl", "2", "1");
    // Fails several conditions at once: a capitalised state and a null one keep it out of
    // Planning, an e-mail of blanks out of Email, and a sole machine of kind 001.0000 out of
    // PostCode.
    klant("10.002", "Beta", "12-24 20-24", "Wacht", nullptr, "   ", nullptr, nullptr);
    // Has states but no plan weeks and owns no machine, so it appears in RelatieNummer and Branche
    // only. Its counts of 1 and 1 would show up in the PostCode totals if it were wrongly
    // included.
    klant("10.003", "Gamma", nullptr, "klaar", "klaar", nullptr, "1", "1");
    // Only the second state counts and there is no second week, which gives the "-" row. The null
    // counts also show how PostCode treats them: machines become "00", visits stay empty.
    klant("10.004", "Delta", "12-24", "", "pland", "geen-apenstaart", nullptr, nullptr);
    machine("10.001", "002.0000", "Piet");
    machine("10.001", "003.0000", "Kees");
    machine("10.002", "001.0000", "Jan");
    machine("10.004", "003.0000", "Piet");
    machine("10.005", "004.0000", "Anna");
    // Articles go in with 002.0000 first while the Machines list expects 003.0000 first, so
    // neither insertion order nor article number order would pass. Kinds 001.0000 and 004.0000
    // have machines but no article, and are not in that list.
    c().execute("INSERT INTO Articles VALUES ('002.0000', 'Ontharder', 'Aqua', 'B-2'), "
                "('003.0000', 'Filter', 'Brita', 'A-9')");

    // The part of the address that klant writes the same for each customer; it must match the
    // literals in that insert.
    const std::string adres = "|1234 AB|Ede|0318-1";
    const struct {
        const char* soort;
        std::vector<std::string> rijen;
    } gevallen[] = {
        { "RelatieNummer",
            { "10.001|Alfa|Kerkweg Alfa" + adres + "|1", "10.002|Beta|Kerkweg Beta" + adres + "|2",
                "10.003|Gamma|Kerkweg Gamma" + adres + "|3", "10.004|Delta|Kerkweg Delta" + adres + "|4",
                "10.005|Epsilon|Kerkweg Epsilon" + adres + "|5" } },
        // Both weeks of a customer in a state; "Wacht" is no state; no plan weeks, no row;
        // a lone week 2 shows as "-".
        { "Planning",
            { "10.001|12-24|Alfa|Kerkweg Alfa" + adres + "|1",
                "10.001|20-24|Alfa|Kerkweg Alfa" + adres + "|2",
                "10.004|-|Delta|Kerkweg Delta" + adres + "|3" } },
        { "Branche",
            { "10.001|Alfa|Kerkweg Alfa" + adres + "|Bakker|1",
                "10.002|Beta|Kerkweg Beta" + adres + "|Bakker|2",
                "10.003|Gamma|Kerkweg Gamma" + adres + "|Bakker|3",
                "10.004|Delta|Kerkweg Delta" + adres + "|Bakker|4",
                "10.005|Epsilon|Kerkweg Epsilon" + adres + "|Bakker|5" } },
        // Once per customer with a machine of another kind than 001.0000, the stored counts
        // in two digits; the customer of the highest number too.
        { "PostCode",
            { "10.001|Alfa|Kerkweg Alfa" + adres + "|02|01|1",
                "10.004|Delta|Kerkweg Delta" + adres + "|00||2",
                "10.005|Epsilon|Kerkweg Epsilon" + adres + "|12|04|3" } },
        // One row per machine, whatever its kind, with the customer's own ID.
        { "Verkoper",
            { "10.001|Alfa|Kerkweg Alfa" + adres + "|Piet|" + id("10.001"),
                "10.001|Alfa|Kerkweg Alfa" + adres + "|Kees|" + id("10.001"),
                "10.002|Beta|Kerkweg Beta" + adres + "|Jan|" + id("10.002"),
                "10.004|Delta|Kerkweg Delta" + adres + "|Piet|" + id("10.004"),
                "10.005|Epsilon|Kerkweg Epsilon" + adres + "|Anna|" + id("10.005") } },
        // Blanks, null and no at sign are not listed; the address as stored.
        { "Email",
            { "10.001|Alfa|Kerkweg Alfa" + adres + "|a@x.nl|" + id("10.001"),
                "10.005|Epsilon|Kerkweg Epsilon" + adres + "| e@x.nl|" + id("10.005") } },
        { "Machines", { "003.0000|Filter|Brita|A-9|1", "002.0000|Ontharder|Aqua|B-2|2" } },
    };
    for (const auto& g : gevallen) {
        // The kind is looked up by its name, so each case also checks that OverzichtKindVan knows
        // that spelling.
        const OverzichtRijen r = LeesOverzicht(OverzichtKindVan(g.soort));
        std::vector<std::string> rijen = regels(r);
        if (std::string(g.soort) == "Verkoper") {
            // The machines of one customer come in no set order.
            std::multiset<std::string> a(rijen.begin(), rijen.end()), b(g.rijen.begin(), g.rijen.end());
            EXPECT_EQ(a, b) << g.soort;
            // The multisets ignore order altogether, so the first and last rows are checked
            // separately to show that customers still come in number order.
            EXPECT_EQ(rijen.front().substr(0, 6), "10.001");
            EXPECT_EQ(rijen.back().substr(0, 6), "10.005");
        } else {
            EXPECT_EQ(rijen, g.rijen) << g.soort;
        }
        // Only the PostCode list carries totals.
        EXPECT_EQ(r.totalen, std::string(g.soort) == "PostCode") << g.soort;
    }
    const OverzichtRijen postcode = LeesOverzicht(OverzichtKind::PostCode);
    // The sum over the listed customers only: 2 for Alfa, 0 for Delta and 12 for Epsilon make 14.
    // Counting Gamma as well would give 15.
    EXPECT_EQ(postcode.machines, 14);
    // Likewise 1 + 0 + 4, with Delta's null counting as zero.
    EXPECT_EQ(postcode.bezoeken, 5);
}

TEST_F(Overzichten, AnEmptyDatabaseListsNothing)
{
    for (const char* soort :
        { "RelatieNummer", "Planning", "Branche", "PostCode", "Verkoper", "Email", "Machines" }) {
        const OverzichtRijen r = LeesOverzicht(OverzichtKindVan(soort));
        EXPECT_EQ(r.aantal(), 0) << soort;
        // Holds for PostCode too: without rows it has no totals, unlike in the filled database.
        EXPECT_FALSE(r.totalen) << soort;
    }
    EXPECT_EQ(OverzichtKindVan("Relatienummer"), OverzichtKind::Onbekend) << "the menu caption is no kind";
    EXPECT_EQ(OverzichtTitel("RelatieNummer"), "Relatie-Overzicht obv. RelatieNummer");
    EXPECT_EQ(OverzichtTitel("Machines"), "Overzicht machinepark");
}

TEST_F(Overzichten, APickedCustomerBecomesCurrentWithoutMachine)
{
    klant("10.001", "Alfa", nullptr, nullptr, nullptr, nullptr, "1", "1");
    // Starts from a machine number other than 0, and from a chosen week below, so that the later
    // checks prove a reset and not just an untouched default.
    HuidigeSessie().ZetMachineNummer(3);
    tkrtest::WijzigPlanWeken([&](auto& r) { r.gekozen = "12-24"; });
    EXPECT_TRUE(KiesKlantUitOverzicht(OverzichtKind::Email, "10.001"));
    EXPECT_EQ(HuidigeSessie().Klant().Naam(), "Alfa");
    EXPECT_EQ(HuidigeSessie().MachineNummer(), 0);
    EXPECT_EQ(HuidigeSessie().BewaardMachineNummer(), 0);
    EXPECT_EQ(HuidigeSessie().Herkomst().overzichten, -1);
    EXPECT_EQ(HuidigeSessie().PlanWeken().gekozen, "");

    // The machine park and an empty row pick no customer.
    HuidigeSessie().ZetKlant({});
    EXPECT_FALSE(KiesKlantUitOverzicht(OverzichtKind::Machines, "10.001"));
    EXPECT_FALSE(KiesKlantUitOverzicht(OverzichtKind::RelatieNummer, ""));
    // The customer was emptied before the two refused picks, so an empty name shows that neither
    // of them set one.
    EXPECT_EQ(HuidigeSessie().Klant().Naam(), "");
}

TEST_F(Overzichten, APickedCustomerIsToldOnceAndNoPickIsNotTold)
{
    klant("10.001", "Alfa", nullptr, nullptr, nullptr, nullptr, "1", "1");
    std::vector<std::string> gehoord; // the customer number current when the notice came
    // The listener reads the session at the moment of the notice, so the expected number also
    // proves that the customer is already current when listeners are told. The vector is declared
    // first because it must outlive the listener that writes to it.
    WijzigingLuisteraar luisteraar([&](const AdministratieWijziging& w) {
        if (w.Betreft(Wijziging::Klant))
            gehoord.push_back(HuidigeSessie().Klant().Nummer());
    });
    KiesKlantUitOverzicht(OverzichtKind::Machines, "10.001");
    KiesKlantUitOverzicht(OverzichtKind::RelatieNummer, "");
    EXPECT_TRUE(gehoord.empty());
    KiesKlantUitOverzicht(OverzichtKind::Email, "10.001");
    // Comparing the whole vector catches a second notice as well as a missing one.
    EXPECT_EQ(gehoord, std::vector<std::string> { "10.001" });
}

// A grid of `rijen` rows (title row included) whose cells are given per column.
OverzichtRaster raster(int rijen, std::vector<std::string> cellen, std::set<int> gemarkeerd = {})
{
    // Row 0 answers with "Kop" and the column number, each later row with the same given cells.
    // The lists are captured by copy, so the grid stays valid after the arguments are gone. A
    // column beyond the given cells throws, so a test must supply as many as the output asks for.
    return { rijen,
        [cellen](
            int r, int k) { return r == 0 ? "Kop" + std::to_string(k) : cellen.at(static_cast<size_t>(k)); },
        [gemarkeerd](int r) { return gemarkeerd.count(r) > 0; } };
}

TEST(OverzichtUitvoer, TheWordTextFillsShortListsAndFitsEachCellToItsColumn)
{
    const std::string streep = std::string(170, '-') + "\r\n";
    // The row count includes the title row, and fill lines bring it up to 16: 16 - 2 = 14, 16 - 15
    // = 1, and none from 16 on the tested cases.
    const struct {
        int rijen;
        size_t vulregels;
    } gevallen[] = { { 2, 14 }, { 15, 1 }, { 16, 0 } };
    for (const auto& g : gevallen) {
        const std::string t
            = OverzichtTekst(OverzichtKind::Machines, raster(g.rijen, { "1", "2", "3", "4" }), "Zept BV");
        const std::string staart = std::string(g.vulregels, '\n') + streep + streep;
        // Stops the test before the unsigned subtraction below could wrap on a text that is too
        // short.
        ASSERT_GE(t.size(), staart.size());
        EXPECT_EQ(t.substr(t.size() - staart.size()), staart) << g.rijen;
        // Without fill lines the closing rule follows the last data row on its line.
        EXPECT_NE(t[t.size() - staart.size() - 1], '\n') << g.rijen;
    }
    const std::string kop = OverzichtTekst(OverzichtKind::Machines, raster(2, { "", "", "", "" }), "Zept BV");
    // The 19 is the length of the title line: 17 characters of "Overzicht Zept BV" plus the line
    // end. Two fill characters, two rules and that line make up the whole head.
    EXPECT_EQ(kop.substr(0, 2 + streep.size() * 2 + 19), "\n\n" + streep + "Overzicht Zept BV\r\n" + streep);

    // The columns are right-aligned at their widths: a name keeps its first 20 characters
    // (its first 10 in the seller list), the street is printed whole.
    const std::string naam = "Bakkerij de Gouden Aar BV";
    // At 21 characters the street is one longer than the name's limit of 20, so cutting it the
    // same way would lose its last digit and fail the test.
    const std::string straat = "Lange Nieuwstraat 117";
    const std::vector<std::string> cellen { "10.001", naam, straat, "1234 AB", "Ede", "0318-1", "Piet" };
    // The name has 25 characters and is cut to "Bakkerij de Gouden A". Padding and text together
    // give 7 + 6 = 13 positions for the number, 12 + 20 = 32 for the name and 10 + 21 = 31 for the
    // street.
    const std::string relatie = OverzichtTekst(OverzichtKind::RelatieNummer, raster(2, cellen), "");
    EXPECT_NE(relatie.find("\r\n       10.001" + std::string(12, ' ') + naam.substr(0, 20)
                  + std::string(10, ' ') + straat),
        std::string::npos)
        << relatie;
    // Here the name, cut to "Bakkerij d", fills its column completely and follows the number
    // without a space.
    const std::string verkoper = OverzichtTekst(OverzichtKind::Verkoper, raster(2, cellen), "");
    EXPECT_NE(verkoper.find("       10.001" + naam.substr(0, 10) + std::string(10, ' ') + straat),
        std::string::npos)
        << verkoper;
}

TEST(OverzichtUitvoer, TheSpreadsheetRowsTakeTheKindsColumnsUnderDashLines)
{
    // Five cells are given but four come out: the fifth, which holds the row number in the
    // Machines list, is left out.
    const auto rijen = OverzichtCsvRijen(OverzichtKind::Machines, raster(3, { "a", "b", "c", "d", "5" }));
    // A dash line is a row of one single cell, shorter than the 170 dashes of the text output.
    const std::vector<std::string> streep { std::string(127, '-') };
    EXPECT_EQ(rijen,
        (std::vector<std::vector<std::string>> { streep, { "Kop0", "Kop1", "Kop2", "Kop3" }, streep,
            { "a", "b", "c", "d" }, { "a", "b", "c", "d" } }));
    // Nine cells go in and eight come out, so here too the closing row number is dropped. The last
    // row is the data row, as no dash line follows it.
    EXPECT_EQ(
        OverzichtCsvRijen(OverzichtKind::PostCode, raster(2, std::vector<std::string>(9, "x"))).back().size(),
        8u);
}

TEST(OverzichtUitvoer, TheAddressesOfMarkedCustomersAreJoinedOnce)
{
    // Rows 1 .. 4 hold these numbers; each number's address.
    const std::vector<std::string> nummers { "", "10.001", "10.002", "10.003", "10.004" };
    // Builds a title row plus four customer rows. Index 0 of the numbers stands for the title row
    // and stays empty; leaving out the numbers gives the standard list.
    auto maak = [&](std::set<int> gemarkeerd, std::vector<std::string> nrs = {}) {
        if (nrs.empty())
            nrs = nummers;
        // The column is ignored, so the grid returns the customer number whichever column is asked
        // for.
        return OverzichtRaster { 5, [nrs](int r, int) { return nrs.at(static_cast<size_t>(r)); },
            [gemarkeerd](int r) { return gemarkeerd.count(r) > 0; } };
    };
    // 20.001 shares its address with 10.001 to provoke duplicates. 20.002 is a known customer
    // without an address, while "abc" and 30.000 are absent.
    const std::map<std::string, std::optional<std::string>> adressen { { "10.001", "a@x.nl" },
        { "10.002", "b@x.nl" }, { "10.003", "c@x.nl" }, { "10.004", "d@x.nl" }, { "20.001", "a@x.nl" },
        { "20.002", std::nullopt } };
    // An unknown customer and one without an address both come back as no value.
    auto adres = [&](const std::string& n) {
        auto it = adressen.find(n);
        return it == adressen.end() ? std::nullopt : it->second;
    };
    const struct {
        const char* wat;
        OverzichtRaster raster;
        std::string verwacht;
    } gevallen[] = {
        { "rows 1 and 3: ends with ;", maak({ 1, 3 }), "a@x.nl;c@x.nl;" },
        { "the last row too: no ; after it", maak({ 1, 3, 4 }), "a@x.nl;c@x.nl;d@x.nl" },
        { "adjacent among the marked: once", maak({ 1, 3 }, { "", "10.001", "10.002", "20.001", "10.004" }),
            "a@x.nl;" },
        { "not adjacent among the marked: twice",
            maak({ 1, 2, 3 }, { "", "10.001", "10.002", "20.001", "10.004" }), "a@x.nl;b@x.nl;a@x.nl;" },
        { "no number, no customer, no address: nothing",
            maak({ 1, 2, 3, 4 }, { "", "", "abc", "30.000", "20.002" }), "" },
        { "nothing marked", maak({}), "" },
    };
    for (const auto& g : gevallen) {
        std::vector<int> bezocht;
        EXPECT_EQ(VerzamelAdressen(g.raster, adres, [&](int r) { bezocht.push_back(r); }), g.verwacht)
            << g.wat;
        // The callback runs for each customer row in order, marked or not and with or without an
        // address, but not for the title row.
        EXPECT_EQ(bezocht, (std::vector<int> { 1, 2, 3, 4 })) << g.wat;
    }
}

} // namespace
