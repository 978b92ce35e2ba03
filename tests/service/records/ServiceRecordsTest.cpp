// The record classes of service planning on a new service database.
#include "data/Gedeeld.h"
#include "service/records/Agenda.h"
#include "service/records/Klanten.h"
#include "service/records/Machine.h"
#include "service/records/Planning.h"
#include "service/records/ServHis.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/ServiceVelden.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"

using namespace tkr;
using namespace tkr::service;

using Klantgegevens = tkrtest::ServiceDatabase;

TEST_F(Klantgegevens, LookupCopiesTheCustomerAndNotFoundLeavesNothingBehind)
{
    Klanten k;
    // The key "0" asks for the highest number instead of a customer. The answer lands in the
    // session and CurrentRecord stays without a record; with no customers at all the answer is
    // 10.000.
    k.GetKlanten("0", 0);
    EXPECT_EQ(HuidigeSessie().HoogsteKlantNummer(), "10.000") << "an empty table";
    EXPECT_TRUE(k.CurrentRecord.IsNiets());
    // The higher number is added first, so an answer taken from the last row added would be 10.004
    // and not the expected 10.123.
    klant("10.123", "Bakker", "12-19 38-19", 2, "bellen voor 9 uur");
    klant("10.004", "Aalders");
    k.GetKlanten("0", 0);
    EXPECT_EQ(HuidigeSessie().HoogsteKlantNummer(), "10.123");

    // Blanks around the number are dropped before the search, and the row found is copied into the
    // session customer, from which the next checks read.
    k.GetKlanten("  10.123 ", 0);
    EXPECT_EQ(HuidigeSessie().Klant().Nummer(), "10.123");
    EXPECT_EQ(HuidigeSessie().Klant().Naam(), "Bakker");
    EXPECT_EQ(HuidigeSessie().Klant().PlanWeken(), "12-19 38-19");
    EXPECT_EQ(HuidigeSessie().Klant().AantalMachines(), 2);
    EXPECT_EQ(HuidigeSessie().Klant().Opmerkingen(), "bellen voor 9 uur");

    // The customer card asking whether a number exists changes no shared value.
    EXPECT_TRUE(k.GetKlanten("10.004", 0, /*invoer=*/true)->eof() == false);
    EXPECT_EQ(HuidigeSessie().Klant().Naam(), "Bakker");

    // Unlike the question with invoer, an ordinary lookup that finds nothing empties the session
    // customer. Otherwise Bakker's name and his 2 machines would seem to belong to 10.999.
    EXPECT_FALSE(k.GetKlanten("10.999", 0).HeeftRij());
    EXPECT_EQ(HuidigeSessie().Klant().Naam(), "") << "no earlier customer's values stay";
    EXPECT_EQ(HuidigeSessie().Klant().AantalMachines(), 0);

    // The one who asks names the list it wants.
    RecordRef lijst = k.GetKlanten("", 0, false, KlantKolommen::Overzicht);
    // The overview runs by customer number: 10.004 comes first although it was added after 10.123.
    ASSERT_EQ(lijst->recordCount(), 2u);
    EXPECT_EQ(lijst->at(0, 0).toText(), "10.004");
    EXPECT_TRUE(lijst->hasField("Planweek"));
    EXPECT_FALSE(k.GetKlanten("", 0).IsOpen()) << "no list unless one is asked for";
}

TEST_F(Klantgegevens, NewAndChangedCustomersKeepQuotesAndTheAddressCut)
{
    Klanten k;
    service::KlantRecord klant;
    // The leading quote would break a statement that pasted the name unescaped into its SQL text.
    klant.Naam() = "'t Hoekje";
    klant.Adres() = std::string(30, 'a');
    klant.FactuurAdres() = "Postbus 12";
    k.InSertKlanten("10.001", klant);
    // The same record is written again through the change, so the columns checked below show the
    // state after both calls: a quote that was doubled or an address that was not cut in either
    // step would appear here.
    k.ChangeKlanten("10.001", klant);
    EXPECT_EQ(tekst("SELECT Field2 FROM Klanten"), "'t Hoekje");
    EXPECT_EQ(tekst("SELECT Field3 FROM Klanten"), std::string(24, 'a'));
    EXPECT_EQ(tekst("SELECT Field17 FROM Klanten"), "Postbus 12");
    // In SQLite a NULL on either side of || makes the whole result NULL, so "00" also proves that
    // both columns were filled. Field27, on the other hand, has to remain NULL.
    EXPECT_EQ(tekst("SELECT Field32 || Field33 FROM Klanten"), "00");
    EXPECT_TRUE(c().scalar("SELECT Field27 FROM Klanten").isNull());

    // The number is given with blanks, yet the row must go. The name "Vrije Nummer" together with
    // a count of 1 shows that the old customer made way and that his number could be used again.
    k.DeleteKlanten(" 10.001 ");
    k.InsertLegeKlant("10.001");
    EXPECT_EQ(tekst("SELECT Field2 FROM Klanten WHERE Field1 = '10.001'"), "Vrije Nummer");
    EXPECT_EQ(tekst("SELECT count(*) FROM Klanten"), "1");
}

TEST_F(Klantgegevens, PlanningSelectionTakesItsFiltersLiterallyAndSkipsCustomersWithoutWeeks)
{
    klant("10.001", "Een", "10-25 40-25");
    klant("10.002", "Twee", "05-25");
    klant("10.003", "Drie", "");
    // All three customers get the same Field30, so this column cannot be what keeps the third one
    // out; the empty plan weeks do that.
    c().execute("UPDATE Klanten SET Field30 = 'wacht'");
    // The underscore in the stored value lets a typed "12_" match as plain text. The typed "12%"
    // must find nothing, whereas as a LIKE wildcard it would have found this row.
    c().execute("UPDATE Klanten SET Field4 = '12_4 AB' WHERE Field1 = '10.001'");
    Klanten k;
    RecordRef rs = k.GetKLantenvoorPlanWeek(2, "", 0, "", "");
    ASSERT_EQ(rs->recordCount(), 2u) << "the customer without plan weeks is in no selection";
    EXPECT_EQ(rs->at(0, 1).toText(), "10.002") << "ordered by the plan weeks, week first";
    EXPECT_FALSE(k.PlanPeriodeGelezen()) << "no planning period chosen yet";

    EXPECT_EQ(k.GetKLantenvoorPlanWeek(2, "", 0, "  12_", "")->recordCount(), 1u);
    EXPECT_EQ(k.GetKLantenvoorPlanWeek(2, "", 0, "12%", "")->recordCount(), 0u)
        << "no wildcard in typed text";
    // The object keeps the last filter it was given, with the percent sign as typed and without an
    // escape added for the search.
    EXPECT_EQ(k.selectiePostCode, "12%");
    EXPECT_EQ(k.GetKLantenvoorPlanWeek(0, "", 0, "zzz", "")->recordCount(), 0u) << "kind 0: nothing done";
    EXPECT_EQ(k.GetKLantenvoorPlanWeek(2, "", 0, "", " Ede")->recordCount(), 0u)
        << "the place keeps its blank";
}

using Machinegegevens = tkrtest::ServiceDatabase;

TEST_F(Machinegegevens, ReadWriteAndCloseTheGapAfterADelete)
{
    Machine m;
    // A customer without machines gives no record set at all, unlike an empty service history,
    // which gives an open one without rows.
    EXPECT_TRUE(m.GetMachine("10.001", 0).IsNiets());
    // The insert gets the customer, the machine number and the kind as arguments; serial number
    // and plan weeks come from the session machine, so they must be set there first.
    tkrtest::WijzigMachine([&](auto& r) {
        r.SerieNummer() = "1234567890123456";
        r.PlanWeek() = " 12-25 ";
    });
    // The kind has nine characters and is stored with eight, "001.0000". The change below must use
    // that shortened form to find the row.
    m.InSertMachine("10.001", 1, "001.00001");
    EXPECT_EQ(tekst("SELECT Field4 FROM Machine"), "1234567890") << "10 characters on insert";
    EXPECT_EQ(tekst("SELECT Field1 FROM Machine"), "001.0000");
    EXPECT_EQ(tekst("SELECT Field19 FROM Machine"), "12-25");
    // The change writes the serial number afresh from the session, where all 16 characters are
    // still present. Its limit of 20 lets them through, so the part cut off by the insert comes
    // back.
    m.ChangeMachine("001.0000", "10.001", 1);
    EXPECT_EQ(tekst("SELECT Field4 FROM Machine"), "1234567890123456") << "20 on change";
    // A different serial number is set first, so a change that ignored the kind would be visible
    // in Field4.
    tkrtest::WijzigMachine([&](auto& r) { r.SerieNummer() = "ander"; });
    m.ChangeMachine("002.0000", "10.001", 1);
    EXPECT_EQ(tekst("SELECT Field4 FROM Machine"), "1234567890123456") << "another kind: no row";

    for (int n = 2; n <= 4; ++n)
        machine("10.001", n);
    // The renumbering call below receives only the customer number. The count of machines before
    // the delete, 4, and the deleted number, 2, are put in the session beforehand.
    tkrtest::WijzigKlant([&](auto& r) { r.AantalMachines() = 4; });
    HuidigeSessie().ZetMachineNummer(2);
    m.DeleteMachine("10.001", "", "2");
    // Deleting leaves 1, 3 and 4. The renumbering moves 3 to 2 and 4 to 3, and each serial number
    // stays with its own row: SN3 is now machine 2 and SN4 machine 3.
    m.VerAnderMachineNrinMachine("10.001");
    EXPECT_EQ(tekst("SELECT group_concat(Field3 || Field4) FROM (SELECT * FROM Machine ORDER BY Field3)"),
        "11234567890123456,2SN3,3SN4");
    m.DeleteMachine(" 10.001", "", " ");
    EXPECT_EQ(tekst("SELECT count(*) FROM Machine"), "0") << "a blank machine number deletes them all";
}

TEST_F(Machinegegevens, ReadingAMachineOrItsKindChangesNoSessionMachine)
{
    machine("10.001", 1, "002.0000");
    machine("10.001", 2, "001.0000");
    Articles().InSertArticles("001.0000", "Ontharder", "Aqua", "AQ-200");
    Articles().InSertArticles("002.0000", "Filter", "Aqua", "AQ-300");
    // The serial number "IN DE HAND" is in no stored row, so a read that copied its row into the
    // session would be noticed.
    tkrtest::WijzigMachine([&](auto& r) {
        r.Soort() = "002.0000";
        r.SerieNummer() = "IN DE HAND";
    });
    // This has to be a copy. A reference to the session machine would compare the session with
    // itself and never show a difference.
    const MachineRecord inHand = HuidigeSessie().Machine();
    auto zelfdeAlsInHand = [&] {
        // Comparing the columns 1 to 19 one by one also catches a change in a field that the test
        // did not set itself.
        for (int kolom = 1; kolom <= 19; ++kolom)
            if (HuidigeSessie().Machine().Tekst(kolom) != inHand.Tekst(kolom))
                return false;
        return true;
    };

    // Lees hands its row back as a value of its own, and an absent machine number gives an empty
    // optional, as with number 3 below.
    const std::optional<MachineRecord> gelezen = Machine::Lees("10.001", 2);
    ASSERT_TRUE(gelezen.has_value());
    EXPECT_EQ(gelezen->SerieNummer(), "SN2");
    EXPECT_EQ(gelezen->Soort(), "001.0000");
    EXPECT_FALSE(Machine::Lees("10.001", 3).has_value());
    Machine().GetMachine("10.001", 0);
    Machine().GetMachine("10.001", 1);
    EXPECT_TRUE(zelfdeAlsInHand()) << "reading and listing machines leave the machine in hand";

    // The four lookups take different paths: found by number, found by type, an unknown number,
    // and an empty key, which lists the kinds.
    const struct {
        const char* sleutel;
        bool opType;
    } opzoekingen[] = { { "001.0000", false }, { "AQ-200", true }, { "009.0000", false }, { "", false } };
    for (const auto& o : opzoekingen) {
        std::string sleutel = o.sleutel;
        Articles().GetArticles(sleutel, o.opType);
        EXPECT_TRUE(zelfdeAlsInHand()) << "looking up kind '" << o.sleutel << "' keeps the machine's kind";
    }
}

// The old pair on machine 1 makes the change run over all four machines, where each old week gets
// its own successor. With only 10-24 on machine 1 the pairs differ, so nothing is written and the
// banner appears. With the new pair already there nothing is written either, but machine and
// customer agree and the banner stays away.
TEST_F(Machinegegevens, NewPlanWeeksFollowTheMachineOnScreen)
{
    // The customer's weeks 10-24 36-24 became 12-24 38-24; machines 2 .. 4 carry both
    // old weeks, the first alone and the second alone.
    struct Geval {
        const char* opScherm; // the plan weeks of machine 1, the machine on screen
        const char* verwacht; // machines 1 .. 4 afterwards
        bool banner;
    } gevallen[] = {
        { "10-24 36-24", "12-24 38-24|12-24 38-24|12-24|38-24", false },
        { "10-24", "10-24|10-24 36-24|10-24|36-24", true },
        { "12-24 38-24", "12-24 38-24|10-24 36-24|10-24|36-24", false },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.opScherm);
        // The cases use the same customer and machine numbers, so the rows of the previous round
        // have to go first.
        c().execute("DELETE FROM Machine");
        c().execute("DELETE FROM Klanten");
        klant("10.001", "Een", "12-24 38-24", 4);
        // Machine 1 takes the value of the case and the others the fixed old weeks; n counts from
        // 1 and the array from 0.
        const char* weken[] = { g.opScherm, "10-24 36-24", "10-24", "36-24" };
        for (int n = 1; n <= 4; ++n)
            machine("10.001", n, "001.0000", "01-06-2010", "J", weken[n - 1]);
        tkrtest::WijzigPlanWeken([&](auto& r) {
            r.invoer1 = "10-24";
            r.invoer2 = "36-24";
            r.week1 = "12-24";
            r.week2 = "38-24";
        });
        // The panel keeps its text between rounds. Without this the banner of the second case
        // would still be there in the third, which expects none.
        HeadlessHoofdvenster().panels[2].clear();
        // Only machine 1 is named, but its plan weeks decide what happens to the customer's other
        // machines as well.
        Machine().PutServicePlanningInMachine("10.001", 1);
        EXPECT_EQ(tekst("SELECT group_concat(Field19, '|') FROM (SELECT * FROM Machine ORDER BY Field3)"),
            g.verwacht);
        EXPECT_EQ(HeadlessHoofdvenster().panels[2]
                == "De Machine-planweek wijkt af van de Klant-planweek. Pas dit aan.",
            g.banner);
    }
}

using Historie = tkrtest::ServiceDatabase;

TEST_F(Historie, AVisitIsStoredYearFirstWithItsRemarksAsTyped)
{
    // Kind and visit details are taken from the session; the insert itself is told only the
    // customer and the machine number.
    tkrtest::WijzigMachine([&](auto& r) { r.Soort() = "001.0000"; });
    tkrtest::WijzigBezoek([&](auto& r) {
        r.Datum() = "05-03-2024";
        r.Monteur() = "JBX";
        r.Servicebeurt() = "SB";
        r.Opmerkingen() = "filter van 't pand vervangen";
    });
    ServHis h;
    EXPECT_FALSE(h.InSertServHis("10.001", 1).IsNiets());
    // With the year in front, sorting the stored text is sorting by date, on which the
    // newest-first order below depends.
    EXPECT_EQ(tekst("SELECT Field4 FROM ServHis"), "2024-03-05");
    EXPECT_EQ(tekst("SELECT Field5 FROM ServHis"), "JB") << "the mechanic's code keeps two characters";
    EXPECT_EQ(tekst("SELECT Field14 FROM ServHis"), "filter van 't pand vervangen");

    historie("10.001", 2, "2024-06-01");
    historie("10.001", 3, "2023-01-01");
    // Machine number -1 stands for all machines of the customer. The visit of machine 2 on
    // 2024-06-01 therefore comes before that of machine 1 on 2024-03-05.
    RecordRef alle = h.GetServHis("10.001", -1);
    ASSERT_EQ(alle->recordCount(), 3u);
    EXPECT_EQ(alle->at(0, 4).toText(), "2024-06-01") << "newest first over all machines";
    RecordRef leeg = h.GetServHis("10.001", 7);
    EXPECT_TRUE(leeg->eof());
    EXPECT_TRUE(leeg.IsOpen()) << "an empty history is no failure";

    // As with the machines, the old count and the deleted number are in the session before the
    // renumbering. The visit of machine 2 disappears and that of machine 3 moves to 2, so by date
    // the rows read 2:2023-01-01 and 1:2024-03-05.
    tkrtest::WijzigKlant([&](auto& r) { r.AantalMachines() = 3; });
    HuidigeSessie().ZetMachineNummer(2);
    h.DeleteAlleServHis("10.001", "", "2");
    h.VerAnderServHisNrinServHis("10.001");
    EXPECT_EQ(
        tekst("SELECT group_concat(Field3 || ':' || Field4) FROM (SELECT * FROM ServHis ORDER BY Field4)"),
        "2:2023-01-01,1:2024-03-05");
}

using Stamgegevens = tkrtest::ServiceDatabase;

TEST_F(Stamgegevens, LookupsCopyTheRowTheyFindAndEmptyTheValuesWhenNotFound)
{
    std::vector<std::string> meldingen;
    // Messages pass through this replaceable hook. Gathering them in a vector lets the test check
    // their text and also how many there were.
    data::MeldingsVenster = [&](const std::string& t) { meldingen.push_back(t); };
    Monteur monteurs;
    monteurs.InSertmonteur(120, "Jan Bos", "JB", "06-1234");
    std::string sleutel = " Jan Bos ";
    // Zoek trims the caller's own string, which is why the key must be a variable and is compared
    // afterwards.
    const auto jan = monteurs.Zoek(sleutel, MonteurSleutel::Naam);
    EXPECT_EQ(sleutel, "Jan Bos");
    ASSERT_TRUE(jan);
    EXPECT_EQ(jan->Kort, "JB");
    EXPECT_EQ(jan->Telefoon, "06-1234");
    EXPECT_EQ(tekst("SELECT ID FROM Monteur"), "120") << "the whole ID is stored";
    sleutel = "JB";
    EXPECT_FALSE(monteurs.Zoek(sleutel, MonteurSleutel::Naam)) << "looked up by name";
    // The comparison covers the whole vector, so it also shows that the earlier, successful search
    // gave no message.
    EXPECT_EQ(meldingen, std::vector<std::string> { "Monteur: het Monteurnummer (JB) komt niet voor" });
    const auto opKort = monteurs.Zoek(sleutel, MonteurSleutel::Kort);
    ASSERT_TRUE(opKort);
    EXPECT_EQ(opKort->Naam, "Jan Bos") << "route lists look up by short code";

    Articles soorten;
    soorten.InSertArticles("001.0000", "Ontharder", "Aqua", "AQ-200");
    sleutel = "001.0000";
    // The found row goes into the session article, not into a result of its own as with Monteur.
    // An unknown number therefore has to empty it, or the make "Aqua" would remain from the lookup
    // before.
    soorten.GetArticles(sleutel);
    EXPECT_EQ(HuidigeSessie().Artikel().ArticleType, "AQ-200");
    EXPECT_EQ(HuidigeSessie().Artikel().ArticleNummer, "001.0000");
    sleutel = "AQ-200";
    soorten.GetArticles(sleutel, /*opType=*/true);
    EXPECT_EQ(HuidigeSessie().Artikel().ArticleOmschrijving, "Ontharder") << "a type while editing";
    sleutel = "009.0000";
    EXPECT_FALSE(soorten.GetArticles(sleutel).HeeftRij());
    EXPECT_EQ(HuidigeSessie().Artikel().ArticleMerk, "");

    Status statussen;
    statussen.InSertStatus(1, "100% garantie");
    statussen.InSertStatus(2, "Buiten garantie");
    // A status is found by the beginning of its text. As a wildcard, "1_0" would have matched
    // "100% garantie" as well; taken literally it matches nothing.
    sleutel = "100%";
    EXPECT_EQ(statussen.Zoek(sleutel), "100% garantie");
    sleutel = "1_0";
    EXPECT_FALSE(statussen.GetStatus(sleutel).HeeftRij()) << "typed wildcards are searched literally";

    Reden redenen;
    // The new database already contains reason 1, so the insert is refused with a message and
    // gives no record.
    EXPECT_TRUE(redenen.InSertReden(1, "Storing").IsNiets()) << "reason 1 is there already";
    EXPECT_EQ(meldingen.back(), "Dit indexnummer komt al voor; pas het aan");
    // Reason 1 does not take the new text: the search below still finds "Servicebeurt/Levering
    // producten" under ID 1.
    redenen.ReplaceReden(1, "iets anders");
    sleutel = "Servicebeurt";
    EXPECT_FALSE(redenen.Zoek(sleutel)) << "a reason is matched whole";
    sleutel = "Servicebeurt/Levering producten";
    const auto reden = redenen.Zoek(sleutel);
    ASSERT_TRUE(reden);
    EXPECT_EQ(reden->ID, 1);
    data::MeldingsVenster = nullptr;
}

TEST_F(Stamgegevens, ReportChoicesAreRestoredByTheirKey)
{
    // Rows stored out of key order still land in their own values.
    c().execute("DELETE FROM Rapport");
    // Reading the rows by position would put the third value in the first field; only matching on
    // Field1 brings each choice back to its own place.
    for (const char* k : { "3", "1", "5", "2", "4" })
        c().execute("INSERT INTO Rapport (Field1) VALUES (?)", { k });
    const RapportKeuzes keuzes { " 05-03-2024 ", "Jan Bos", "Garantie", "Storing", "Contant" };
    Rapport r;
    // Each call stores one of the five choices. The index runs from 0 to 4 while the keys run from
    // 1 to 5, so index 0 writes the date under key 1.
    for (int i = 0; i < 5; ++i)
        r.ReplaceRapport(i, keuzes);
    // The counter is passed in as 1 and comes back as 6, one past the fifth row.
    int teller = 1;
    const RapportKeuzes vorige = r.GetRapport(teller);
    EXPECT_EQ(teller, 6);
    EXPECT_EQ(vorige.datum, "05-03-2024");
    EXPECT_EQ(vorige.monteur, "Jan Bos");
    EXPECT_EQ(vorige.status, "Garantie");
    EXPECT_EQ(vorige.reden, "Storing");
    EXPECT_EQ(vorige.facturatie, "Contant");
}

TEST_F(Stamgegevens, RouteListAndAgendaRows)
{
    tkrtest::WijzigKlant([&](auto& r) {
        r.Naam() = "De Vries' Bakkerij en Banketbakkerij";
        r.Adres() = " Dorpsstraat 1 ";
        r.Plaats() = "Ede";
    });
    RouteRegel regel;
    regel.monteurKort = "JB";
    regel.datum = "05-03-2024";
    RouteLijst routes;
    routes.InSertRouteLijst(regel);
    // The same line may be added twice. The count at the moment of adding gives the IDs 0 and 1,
    // and both rows share one list key.
    routes.InSertRouteLijst(regel);
    EXPECT_EQ(tekst("SELECT group_concat(ID) FROM RouteLijst"), "0,1");
    EXPECT_EQ(tekst("SELECT Sleutelveld FROM RouteLijst"), "2024-03-05 JB");
    EXPECT_EQ(tekst("SELECT Klant FROM RouteLijst"), "De Vries' Bakkerij en Ba");
    // The 1 is a rowid and not an ID, so it names the first row added. The shared key does not
    // take the second row along.
    routes.DeleteRouteLijst(1, "2024-03-05 JB");
    EXPECT_EQ(tekst("SELECT count(*) FROM RouteLijst"), "1");

    Agenda agenda;
    HuidigeSessie().ZetKlantNummer("10.001");
    const NieuwAgendaBericht bericht { {}, {}, {}, "10.001", {}, {}, std::string(250, 'x') };
    // Messages are numbered from 1, unlike the route rows, which start at 0. Of the 250 characters
    // only 200 are stored.
    agenda.InSertAgenda(bericht);
    agenda.InSertAgenda(bericht);
    EXPECT_EQ(tekst("SELECT length(Bericht) FROM Agenda WHERE ID = 1"), "200");
    // Which message is meant comes from the session, so its ID must be set before every call. With
    // 6 the message is removed; with 7 it stays, its AgendaKleur reads 1 and the session's ID
    // returns to 0.
    HuidigeSessie().ZetAgendaID(2);
    agenda.VerwijderBerichtuitAgenda(6);
    EXPECT_EQ(tekst("SELECT group_concat(ID) FROM Agenda"), "1");
    HuidigeSessie().ZetAgendaID(1);
    agenda.VerwijderBerichtuitAgenda(7);
    EXPECT_EQ(tekst("SELECT AgendaKleur FROM Agenda"), "1");
    EXPECT_EQ(HuidigeSessie().AgendaID(), 0);
}

TEST_F(Stamgegevens, ListsFollowTheScreenThatAsks)
{
    Articles soorten;
    // Numbers and types run in opposite directions, so the two orders can be told apart: the
    // editor sorts by number, the other screens by type. SQLite puts NULL before the empty text,
    // hence 000.0000 before 003.0000.
    soorten.InSertArticles("002.0000", "Filter", "Aqua", "B-1");
    soorten.InSertArticles("001.0000", "Ontharder", "Aqua", "C-1");
    c().execute("INSERT INTO Articles (ArticleNummer, ArticleType) VALUES ('003.0000', '')");
    c().execute("INSERT INTO Articles (ArticleNummer) VALUES ('000.0000')");
    TelefoonBoek boek;
    // Here too ID and name disagree: by ID Zwart comes first, by name Aalders.
    boek.InSertTelefoonboek(2, "Aalders", "010-1", "");
    boek.InSertTelefoonboek(1, "Zwart", "010-2", "");

    struct Geval {
        const char* naam;
        Lijster wie;
        const char* soorten; // the kinds an empty key lists
        const char* namen; // the phone book by ID 0; "-" for no list
    } gevallen[] = {
        { "master data", Lijster::Stamgegevens, "001.0000,002.0000", "Zwart,Aalders" },
        { "phone book", Lijster::EigenBoek, "000.0000,003.0000,002.0000,001.0000", "Aalders,Zwart" },
        { "another screen", Lijster::Anders, "000.0000,003.0000,002.0000,001.0000", "-" },
    };
    // The one who asks names itself.
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        std::string sleutel;
        std::string nummers;
        RecordRef soortLijst = soorten.GetArticles(sleutel, false, g.wie);
        EXPECT_TRUE(soortLijst.IsOpen());
        for (RecordRef rs = soortLijst; !rs->eof(); rs->moveNext())
            nummers += (nummers.empty() ? "" : ",") + Veld(*rs, "ArticleNummer");
        EXPECT_EQ(nummers, g.soorten) << "the editor leaves out kinds without a type";
        EXPECT_EQ(HuidigeSessie().Artikel().ArticleType, "");

        RecordRef namen = boek.GetTelefoonboek(0, g.wie);
        // Another screen gets a closed record set, which has no rows to walk through, so the round
        // must end before the loop below.
        if (std::string(g.namen) == "-") {
            EXPECT_FALSE(namen.IsOpen());
            continue;
        }
        std::string n;
        for (; !namen->eof(); namen->moveNext())
            n += (n.empty() ? "" : ",") + Veld(*namen, "Naam");
        EXPECT_EQ(n, g.namen);
    }
}
