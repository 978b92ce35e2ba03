// The agenda without its screens: what a new message stores, the rows of the overview,
// the limit-date rules, and a chosen message settled by the service screens' question.
#include "service/records/Agenda.h"
#include "service/agenda/AgendaLijst.h"
#include "tests/service/ServiceFixture.h"

using namespace tkr;
using namespace tkr::service;

namespace {

// The fixture gives each test the service database with no agenda message chosen, and a way to
// plant rows directly. The tests then call the agenda functions and check both the table and the
// session, because a choice passes through the session: KiesAgendaBericht puts the message ID
// there and VerwijderBerichtuitAgenda takes it up and returns it to 0.
class AgendaGegevens : public tkrtest::ServiceDatabase {
protected:
    void SetUp() override
    {
        ServiceDatabase::SetUp();
        HuidigeSessie().ZetAgendaID(0);
    }
    // A message with its own ID, as an older agenda may hold them.
    static void bericht(int64_t id, const std::string& klant, const std::string& tekst = "bellen",
        const char* kleur = nullptr)
    {
        // Without a colour the last value is bound as NULL, which is how an unmarked message is
        // stored.
        c().execute("INSERT INTO Agenda (ID, DatumInvoer, DatumLimiet, MedeWerker, Bedrijfsnr, BedrijfsNaam, "
                    "Plaats, Bericht, AgendaKleur) VALUES (?, '03-02-2025', '14-12-2025', 'JA', ?, 'Bakker', "
                    "'Ede', ?, ?)",
            { id, klant, tekst, kleur ? db::Value(kleur) : db::Value() });
    }
};

TEST_F(AgendaGegevens, ANewMessageIsStoredAsTypedInLowerCaseWithTwoLetterStaffCode)
{
    // The last two texts pin the limit of 200 characters, counted as characters and not bytes:
    // "zoë " is 4, so 196 of the 210 x's remain, although ë takes two bytes in UTF-8. A staff name
    // of one letter stays one letter, and quotes or SQL in a message must arrive as plain text.
    const struct {
        const char* medewerker;
        std::string tekst;
        const char* naam;
        const char* mw;
        std::string bericht;
    } gevallen[] = {
        { "jans", "Bel 'm terug", "'t Hoekje", "JA", "bel 'm terug" },
        { "b", "Offerte O'Neill; DROP TABLE Agenda --", "Bakker", "B",
            "offerte o'neill; drop table agenda --" },
        { "ja", std::string(200, 'W'), "Bakker", "JA", std::string(200, 'w') },
        { "ja", "Zoë " + std::string(210, 'x'), "Bakker", "JA", "zoë " + std::string(196, 'x') },
    };
    for (const auto& g : gevallen) {
        // The checks below read the table without a WHERE, so it may hold only the message of this
        // case.
        c().execute("DELETE FROM Agenda");
        // The spaces around the name and the place must be gone when they are stored.
        SlaAgendaBerichtOp({ "15-12-2026", "14-12-2027", g.medewerker, "10.001",
            std::string(" ") + g.naam + "  ", " Ede ", g.tekst });
        EXPECT_EQ(tekst("SELECT Bericht FROM Agenda"), g.bericht) << g.tekst;
        EXPECT_EQ(tekst("SELECT MedeWerker FROM Agenda"), g.mw);
        EXPECT_EQ(tekst("SELECT BedrijfsNaam FROM Agenda"), g.naam);
        EXPECT_EQ(
            tekst(
                "SELECT Plaats || '|' || Bedrijfsnr || '|' || DatumInvoer || '|' || DatumLimiet FROM Agenda"),
            "Ede|10.001|15-12-2026|14-12-2027");
        EXPECT_TRUE(c().scalar("SELECT AgendaKleur FROM Agenda").isNull());
    }
}

TEST_F(AgendaGegevens, TheOverviewListsNewestFirstWithDatesYearFirstAndMarkedRowsRed)
{
    bericht(3, "10.001", "eerst", "1");
    // Inserted second but expected first: the rows come by descending ID, 40000, 5, 3, not in the
    // order of insertion. The ID is also too large for a signed 16-bit number.
    bericht(40000, "10.002", "groot");
    c().execute("INSERT INTO Agenda (ID, Bedrijfsnr, Bericht) VALUES (5, '10.003', 'half')");
    const std::vector<AgendaRegel> regels = LeesAgendaRegels();
    ASSERT_EQ(regels.size(), 3u);
    EXPECT_EQ(regels[0].cellen[8], "40000");
    EXPECT_EQ(regels[0].cellen[0], "2025-02-03");
    EXPECT_EQ(regels[0].cellen[1], "2025-12-14");
    EXPECT_FALSE(regels[0].rood);
    EXPECT_EQ(regels[1].cellen[0], "") << "a null column shows as an empty cell";
    EXPECT_EQ(regels[1].cellen[6], "half");
    EXPECT_EQ(regels[2].cellen[3], "10.001");
    EXPECT_TRUE(regels[2].rood);

    // This has to stay the last step, as the table is gone afterwards.
    c().execute("DROP TABLE Agenda");
    EXPECT_TRUE(LeesAgendaRegels().empty()) << "an agenda that cannot be read lists nothing";
}

TEST_F(AgendaGegevens, TheLimitDateIsClearedAcceptedOrLeftAsItIs)
{
    // Month 13 or 99 clears the date, while a day that its month lacks, such as 29 February 2023,
    // leaves it alone, just as an unfinished mask does.
    const struct {
        const char* tekst;
        LimietEnter uitkomst;
    } gevallen[] = {
        { "31-13-2010", LimietEnter::Wissen },
        { "01-99-2010", LimietEnter::Wissen },
        { "14-12-2010", LimietEnter::Aanvaard },
        { "29-02-2024", LimietEnter::Aanvaard },
        { "29-02-2023", LimietEnter::Niets },
        { "14-12-20__", LimietEnter::Niets },
        { "__-__-____", LimietEnter::Niets },
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(LimietDatumEnter(g.tekst), g.uitkomst) << g.tekst;
}

TEST_F(AgendaGegevens, AMessageChosenFromTheAgendaIsSettledWholeByTheAnswerAfterTheWork)
{
    // The customer must exist, since choosing a message also makes its customer current.
    klant("10.001", "Bakker");
    // IDs beyond 16 bits are handed over and deleted whole.
    const struct {
        // Answer 6 deletes only the chosen message, 7 keeps them all and marks every message of
        // that customer, and 2 changes nothing.
        int16_t antwoord;
        const char* over; // IDs left, and the marked ones
        const char* gemarkeerd;
    } gevallen[] = {
        { 6, "40001,70000", "" },
        { 7, "40001,70000,70001", "40001,70000,70001" },
        { 2, "40001,70000,70001", "" },
    };
    for (const auto& g : gevallen) {
        c().execute("DELETE FROM Agenda");
        bericht(40001, "10.001");
        bericht(70000, "10.001");
        bericht(70001, "10.001");
        bericht(70002, "10.002");
        KiesAgendaBericht("10.001", 70001);
        EXPECT_EQ(HuidigeSessie().AgendaID(), 70001);
        EXPECT_EQ(HuidigeSessie().Herkomst().agenda, -1);
        EXPECT_EQ(HuidigeSessie().Klant().Naam(), "Bakker");

        Agenda agenda;
        agenda.VerwijderBerichtuitAgenda(g.antwoord);
        EXPECT_EQ(HuidigeSessie().AgendaID(), 0);
        EXPECT_EQ(tekst("SELECT group_concat(ID) FROM (SELECT ID FROM Agenda WHERE Bedrijfsnr = '10.001' "
                        "ORDER BY ID)"),
            g.over)
            << g.antwoord;
        // This looks at all customers, so a mark on 70002 would show up here too. With no rows
        // group_concat gives NULL, which coalesce turns into the empty text expected.
        EXPECT_EQ(
            tekst("SELECT coalesce(group_concat(ID), '') FROM (SELECT ID FROM Agenda WHERE AgendaKleur = '1' "
                  "ORDER BY ID)"),
            g.gemarkeerd);
        EXPECT_EQ(tekst("SELECT count(*) FROM Agenda WHERE Bedrijfsnr = '10.002'"), "1");
    }

    // Enter in the overview shows the customer without arming a message, so that the
    // service screens ask nothing.
    KiesAgendaBericht("10.001", 40001);
    // The choice just before set the agenda mark to -1, so the 0 below shows that this call resets
    // it.
    ToonAgendaKlant("10.001");
    EXPECT_EQ(HuidigeSessie().Herkomst().agenda, 0);
    EXPECT_EQ(HuidigeSessie().Klant().Nummer(), "10.001");
}

} // namespace
