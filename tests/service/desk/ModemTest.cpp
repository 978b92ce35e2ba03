// The call and the text message on a serial line with a simulated modem at its other
// end (socat and python3; the tests skip without them).
#include "service/desk/ServiceActies.h"

#include "common/state/MainWindowPort.h"
#include "platform/serial/SerialPort.h"
#include "service/records/Sessie.h"
#include "tests/support/NepModem.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <thread>
#include <utility>
#include <vector>

using namespace tkr;
using namespace tkr::service;
using namespace std::chrono_literals;

namespace {

// The main window's banner, every text it was given in order.
struct Banier : HeadlessMainWindow {
    std::vector<std::pair<std::string, long>> log;
    void Mededeling(const std::string& tekst, long achter, long voor, int beep) override
    {
        log.emplace_back(tekst, achter);
        HeadlessMainWindow::Mededeling(tekst, achter, voor, beep);
    }
};

// The home screen as far as the actions see it: the customer grid's values, the chosen
// number row, the call button, the two labels, the two ports, the screens shown.
struct NepBalie : ServiceActieOmgeving {
    std::array<std::string, 27> klant; // the customer grid's rows
    std::string knop = kBelKnopBellen;
    std::array<std::string, 2> melding;
    std::array<bool, 2> zichtbaar {};
    int gekozen = 0;
    int16_t poort = 2;
    std::string voorCijfer;
    std::string apparaat;
    SerialPort p1, p2;
    std::vector<std::string> schermen;

    std::string KlantWaarde(int rij) const override { return klant[rij]; }
    std::string BelKnopTekst() const override { return knop; }
    void ZetBelKnopTekst(const std::string& t) override { knop = t; }
    void ToonMelding(int l, const std::string& t, int) override
    {
        melding[l] = t;
        zichtbaar[l] = true;
    }
    void VerbergMelding(int l) override { zichtbaar[l] = false; }
    void KlantKolomNul() override { }
    void OpmerkingEenRegel() override { }
    int MarkeerBelRegel() override
    {
        return gekozen == 7 || gekozen == 8 || gekozen == 12 || gekozen == 13 ? gekozen : 0;
    }
    int GekozenRegel() const override { return gekozen; }
    void ZetGekozenRegel(int r) override { gekozen = r; }
    ModemInstelling LeesModemInstelling() override { return { poort, voorCijfer }; }
    std::string ModemApparaat() override { return apparaat; }
    SerialPort& MSComm1() override { return p1; }
    SerialPort& MSComm2() override { return p2; }
    void ToonScherm(const std::string& naam) override { schermen.push_back("toon " + naam); }
    void ToonKaart(schermnaam::Deur<lijsten::Bewerking> kaart, lijsten::Bewerking) override
    {
        schermen.push_back("toon " + std::string(kaart.naam));
    }
    bool probeerSchermTeSluiten(const std::string& naam) override
    {
        schermen.push_back("weg " + naam);
        return true;
    }
};

class Modem : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!modem.Beschikbaar())
            GTEST_SKIP() << "socat or python3 is missing";
        InstalleerHoofdvenster(&banier);
        balie.apparaat = modem.Poort();
    }
    void TearDown() override { InstalleerHoofdvenster(nullptr); }

    // The modem received nothing, also a moment later.
    void geenByte()
    {
        std::this_thread::sleep_for(300ms);
        EXPECT_EQ(modem.Log(), "");
    }

    tkrtest::NepModem modem;
    Banier banier;
    NepBalie balie;
    ServiceActies acties { balie };
};

TEST_F(Modem, TheCallDialsTheCleanedNumberBehindThePrefixAndHangsUpWithATH)
{
    struct Geval {
        const char* naam;
        int rij; // the number's row, and the chosen row (0: none chosen, row 7 is called)
        int gekozen;
        const char* nummer;
        const char* voorCijfer;
        const char* opdracht; // what the modem gets; nullptr: nothing at all
        const char* melding; // Label3(1), or the red banner when nothing is dialled
    };
    const Geval gevallen[] = {
        { "dash and prefix", 7, 0, "010-1234567", "0", "ATDT00101234567\r",
            "Het nummer 00101234567 wordt nu gebeld." },
        { "blanks, dashes, brackets, slash", 8, 8, " 06 (12)-34/56-78 ", "", "ATDT0612345678\r",
            "Het nummer 0612345678 wordt nu gebeld." },
        { "mobile row with + and prefix", 13, 13, "+31 6 1234", "9", "ATDT9+3161234\r",
            "Het nummer 9+3161234 wordt nu gebeld." },
        { "a ; would be a second command", 7, 0, "010;ATZ", "0", nullptr, kOngeldigTelefoonNummer },
        { "a stored line break", 12, 12, "010\rATZ", "0", nullptr, kOngeldigTelefoonNummer },
        { "letters", 8, 8, "010-BAKKER", "", nullptr, kOngeldigTelefoonNummer },
        { "chosen row without a number: no prefix", 12, 12, "", "0", "ATDT\r",
            " In deze textbox is geen telefoonnummer ingevoerd." },
        { "chosen row that is no number row", 7, 9, "010-1234567", "0", "ATDT\r",
            " In deze textbox is geen telefoonnummer ingevoerd." },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        modem.WisLog();
        banier.log.clear();
        balie.klant = {};
        balie.klant[g.rij] = g.nummer;
        balie.gekozen = g.gekozen;
        balie.voorCijfer = g.voorCijfer;
        balie.knop = kBelKnopBellen;
        balie.zichtbaar = {};

        acties.VoerActieUit(0);
        if (!g.opdracht) {
            geenByte();
            ASSERT_FALSE(banier.log.empty());
            EXPECT_EQ(banier.log.back(), std::make_pair(std::string(g.melding), Rood));
            EXPECT_EQ(balie.knop, kBelKnopBellen);
            EXPECT_FALSE(balie.p1.PortOpen());
            continue;
        }
        const std::string opdracht = g.opdracht;
        EXPECT_EQ(modem.WachtOpLog(opdracht.size()), opdracht);
        EXPECT_EQ(balie.melding[1], g.melding);
        EXPECT_TRUE(balie.zichtbaar[1]);
        EXPECT_EQ(balie.knop, kBelKnopAfbreken);
        EXPECT_EQ(balie.gekozen, 0);
        // An empty number leaves the line closed; the button still reads "Afbreken".
        EXPECT_EQ(balie.p1.PortOpen(), opdracht != "ATDT\r");
        const bool open = balie.p1.PortOpen();

        // "Afbreken" hangs up: ATH only on an open line, and the button is idle again.
        acties.VoerActieUit(0);
        const std::string na = opdracht + (open ? "ATH\r" : "");
        EXPECT_EQ(modem.WachtOpLog(na.size()), na);
        EXPECT_FALSE(balie.p1.PortOpen());
        EXPECT_EQ(balie.knop, kBelKnopBellen);
        EXPECT_FALSE(balie.zichtbaar[1]);
        EXPECT_NE(std::find(banier.log.begin(), banier.log.end(),
                      std::make_pair(std::string(kVerbindingVerbroken), Groen)),
            banier.log.end());
    }
}

TEST_F(Modem, ALineThatCannotBeOpenedLeavesTheCallIdle)
{
    balie.klant[7] = "010-1234567";
    // The text message holds the line: the call cannot have it.
    balie.p2.Apparaat(modem.Poort());
    balie.p2.Open();
    acties.VoerActieUit(0);
    EXPECT_NE(balie.melding[1].find("in gebruik"), std::string::npos) << balie.melding[1];
    EXPECT_FALSE(balie.zichtbaar[1]);
    EXPECT_EQ(balie.knop, kBelKnopBellen);
    EXPECT_EQ(balie.gekozen, 7);
    geenByte();
}

TEST_F(Modem, ServiceAndAgendaEntryLeaveTheCallUpMailAndReportEndIt)
{
    balie.klant[7] = "0101234567";
    balie.klant[14] = "info@bakker.nl";
    struct Geval {
        int actie;
        bool ophangen;
        std::vector<std::string> schermen;
    };
    const Geval gevallen[] = {
        { 3, false, { "toon frmServiceIVW" } },
        { 4, false, { "toon frmAgendaInvoer" } },
        { 1, true, { "toon frmSendMail" } },
        { 2, true,
            { "weg frmServiceRapport", "weg frmPreServiceRapport", "toon frmPreServiceRapport" } },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.actie);
        modem.WisLog();
        balie.schermen.clear();
        acties.VoerActieUit(0);
        ASSERT_EQ(modem.WachtOpLog(15), "ATDT0101234567\r");
        acties.VoerActieUit(g.actie);
        EXPECT_EQ(balie.schermen, g.schermen);
        EXPECT_EQ(balie.knop, g.ophangen ? kBelKnopBellen : kBelKnopAfbreken);
        if (!g.ophangen)
            acties.VoerActieUit(0);
        EXPECT_EQ(modem.WachtOpLog(19), "ATDT0101234567\rATH\r");
    }
}

TEST_F(Modem, TheTextMessageWaitsForThePromptAndReportsTheModemsAnswer)
{
    balie.voorCijfer = "0";
    acties.modemWachttijd = 1s;
    const std::string opdrachten = "AT + CMS = 1\rAT +CMGF=1\rAT+CMGS=00612345678\r";
    struct Geval {
        const char* modus;
        std::string log;
        bool verstuurd;
    };
    const Geval gevallen[] = {
        // Characters that would end the text or talk to the modem are left out.
        { "ok", opdrachten + "Monteur komt morgen\x1a", true },
        { "fout", opdrachten + "Monteur komt morgen\x1a", false },
        // No prompt: the text is not sent.
        { "stil", opdrachten, false },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.modus);
        modem.WisLog();
        modem.ZetModus(g.modus);
        banier.log.clear();
        acties.SendSMS("0612345678", "Monteur komt\x1a\r\n morgen\x1b");
        EXPECT_EQ(modem.WachtOpLog(g.log.size()), g.log);
        EXPECT_FALSE(balie.p2.PortOpen());
        ASSERT_FALSE(banier.log.empty());
        if (g.verstuurd)
            EXPECT_EQ(banier.log.back(),
                std::make_pair(
                    std::string("Het SMS-bericht is verstuurd naar telefoonnummer 0612345678"), Groen));
        else
            EXPECT_EQ(banier.log.back(),
                std::make_pair(
                    std::string("Het SMS-bericht is niet verstuurd naar telefoonnummer 0612345678"), Rood));
    }

    // The number is checked as the dial checks it: its blanks and dashes go, and a number
    // that would carry a command (a second one after ";", a line break) or none at all
    // never reaches the modem.
    modem.ZetModus("ok");
    modem.WisLog();
    acties.SendSMS("06-1234 5678", "Tot morgen");
    EXPECT_EQ(modem.WachtOpLog(opdrachten.size()), opdrachten);
    for (const char* nummer : { "0612345678;ATH", "0612345678\rATZ", "06\n12", "" }) {
        SCOPED_TRACE(nummer);
        modem.WisLog();
        banier.log.clear();
        acties.SendSMS(nummer, "Tot morgen");
        geenByte();
        ASSERT_FALSE(banier.log.empty());
        EXPECT_EQ(banier.log.back(), std::make_pair(std::string(kOngeldigTelefoonNummer), Rood));
        EXPECT_FALSE(balie.p2.PortOpen());
    }
}

} // namespace
