// The agenda entry's dialogue without its window: the limit date refused or taken, the
// staff member chosen, and the message stored with two presses for the session's customer.
#include "service/agenda/AgendaInvoerKaart.h"
#include "platform/ui/VirtualKeys.h"
#include "service/records/Sessie.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"

#include <string>
#include <vector>

using namespace tkr;
using namespace tkr::service;

namespace {

// The banner, the focus, closing and the overview as the entry asked for them.
class NepInvoerOmgeving : public AgendaInvoerOmgeving {
public:
    std::string banner;
    bool rood = false;
    int focus = -1;
    std::vector<std::string> log;

    void Mededeling(const std::string& tekst, bool r) override
    {
        banner = tekst;
        rood = r;
    }
    void VerwijderMededeling() override { banner.clear(); }
    void Melding(const std::string& tekst) override { log.push_back("melding " + tekst); }
    std::string BannerTekst() const override { return banner; }
    void Focus(int doel) override { focus = doel; }
    // The card's close is refused while `weigertSluiten` holds.
    bool weigertSluiten = false;
    bool sluitScherm() override
    {
        log.push_back("sluit");
        return !weigertSluiten;
    }
    void Help() override { log.push_back("help"); }
    void ToonOverzicht() override { log.push_back("overzicht"); }
};

class AgendaInvoerKaartTest : public tkrtest::ServiceDatabase {
protected:
    void SetUp() override
    {
        ServiceDatabase::SetUp();
        klant("10.001", "Bakker");
        klant("10.002", "Smit");
        c().execute("INSERT INTO KantoorMW (ID, KMNaam, KMKort) VALUES (1, 'piet Smit', 'ps'), (2, 'Jan Smit', "
                    "'jans')");
        tkrtest::WijzigKlant([&](auto& r) { r.Nummer() = "10.001"; });
    }

    // The entry loaded, a limit date accepted and a staff member chosen.
    void totInVoeren(AgendaInvoerKaart& k)
    {
        k.Laad();
        ASSERT_EQ(k.MaskerToets(vk::Enter, "14-12-2027"), MaskerUitkomst::Genomen);
        k.LijstKrijgtFocus("14-12-2027");
        k.KiesMedewerker("Jan Smit");
        ASSERT_TRUE(k.modusKnopAan());
    }
    static std::string agenda()
    {
        return tekst("SELECT coalesce(group_concat(Bedrijfsnr || '|' || BedrijfsNaam || '|' || MedeWerker || '|' "
                     "|| DatumLimiet || '|' || Bericht, ';'), '') FROM Agenda");
    }

    NepInvoerOmgeving o;
};

TEST_F(AgendaInvoerKaartTest, TheEntryShowsTheSessionsCustomerAndTheStaffByName)
{
    AgendaInvoerKaart k(o);
    k.Laad();
    EXPECT_EQ(k.tekst(0), data::VandaagTekst());
    EXPECT_EQ(k.tekst(3), "10.001");
    EXPECT_EQ(k.tekst(4), "Bakker");
    EXPECT_EQ(k.tekst(6), "Ede");
    EXPECT_EQ(k.Medewerkers(), (std::vector<std::string> { "Jan Smit", "piet Smit" }));
    EXPECT_EQ(o.focus, kAgendaLimietMasker);
    EXPECT_FALSE(k.lijstAan());
    EXPECT_FALSE(k.modusKnopAan());
    // Only the limit date and the message can be typed.
    for (int veld = 0; veld < kAgendaVelden; ++veld)
        EXPECT_EQ(k.aan(veld), veld == kAgendaLimietVeld || veld == kAgendaBerichtVeld) << veld;
}

TEST_F(AgendaInvoerKaartTest, AWrongLimitDateIsClearedOrRefusedAndNeverReachesTheStaffList)
{
    const struct {
        int toets;
        const char* tekst;
        MaskerUitkomst uitkomst;
        bool aanvaard;
    } gevallen[] = {
        { vk::Enter, "31-13-2010", MaskerUitkomst::Gewist, false },
        { vk::Enter, "29-02-2023", MaskerUitkomst::Genomen, false },
        { vk::Enter, "14-1_-____", MaskerUitkomst::Genomen, false },
        { vk::Space, "14-12-2027", MaskerUitkomst::Gewist, false },
        { 'A', "14-12-2027", MaskerUitkomst::Niet, false },
        { vk::Enter, "14-12-2027", MaskerUitkomst::Genomen, true },
    };
    for (const auto& g : gevallen) {
        AgendaInvoerKaart k(o);
        k.Laad();
        o.focus = -1;
        EXPECT_EQ(k.MaskerToets(g.toets, g.tekst), g.uitkomst) << g.tekst;
        EXPECT_EQ(k.limietAanvaard(), g.aanvaard) << g.tekst;
        EXPECT_EQ(k.lijstAan(), g.aanvaard) << g.tekst;
        EXPECT_EQ(o.focus, g.aanvaard ? kAgendaMedewerkerLijst : -1) << g.tekst;
        EXPECT_EQ(k.tekst(kAgendaLimietVeld), g.aanvaard ? g.tekst : "") << g.tekst;
    }

    // A date typed whole opens the list on the key's release, before Enter.
    AgendaInvoerKaart k(o);
    k.Laad();
    k.MaskerLosgelaten("14-12-202_");
    EXPECT_FALSE(k.lijstAan());
    k.MaskerLosgelaten("14-12-2027");
    EXPECT_TRUE(k.lijstAan());

    // Reaching the list with a wrong date: the banner tells the format and the focus goes back.
    AgendaInvoerKaart fout(o);
    fout.Laad();
    fout.LijstKrijgtFocus("31-02-2027");
    EXPECT_EQ(o.banner, kAgendaLimietFout);
    EXPECT_FALSE(o.rood);
    EXPECT_EQ(o.focus, kAgendaLimietMasker);
    EXPECT_FALSE(fout.limietAanvaard());

    // Space released on an accepted date has it typed again.
    AgendaInvoerKaart opnieuw(o);
    totInVoeren(opnieuw);
    opnieuw.VeldLosgelaten(kAgendaLimietVeld, vk::Space);
    EXPECT_FALSE(opnieuw.limietAanvaard());
    EXPECT_EQ(opnieuw.tekst(kAgendaLimietVeld), "");
    EXPECT_EQ(o.focus, kAgendaLimietMasker);
    // Giving the list the focus again takes the choice's button away.
    opnieuw.LijstKrijgtFocus("14-12-2027");
    EXPECT_FALSE(opnieuw.modusKnopAan());
    EXPECT_FALSE(opnieuw.medewerkerGekozen());
}

TEST_F(AgendaInvoerKaartTest, ANameThatIsNoStaffMemberChoosesNobody)
{
    AgendaInvoerKaart k(o);
    k.Laad();
    k.MaskerToets(vk::Enter, "14-12-2027");
    k.LijstKrijgtFocus("14-12-2027");
    for (const char* naam : { "Kies hier een medewerker", "", "Jan" }) {
        o.focus = -1;
        EXPECT_TRUE(k.LijstToets(vk::Enter, naam));
        EXPECT_FALSE(k.medewerkerGekozen()) << naam;
        EXPECT_FALSE(k.modusKnopAan()) << naam;
        EXPECT_EQ(o.focus, -1) << naam;
    }
    EXPECT_TRUE(k.LijstToets(vk::Enter, "Jan Smit"));
    EXPECT_EQ(k.tekst(kAgendaMedewerkerVeld), "jans");
    EXPECT_EQ(o.focus, kAgendaInvoerKnop);
}

TEST_F(AgendaInvoerKaartTest, TheMessageIsStoredOnTheSecondPressForTheSessionsCustomer)
{
    AgendaInvoerKaart k(o);
    totInVoeren(k);

    // No message: refused in red, the focus to the message, the first press not counted.
    k.zetTekst(kAgendaBerichtVeld, " \n ");
    EXPECT_TRUE(k.TekenNaarBericht());
    k.Knop(0, vk::Enter);
    EXPECT_EQ(o.banner, kAgendaBerichtLeeg);
    EXPECT_TRUE(o.rood);
    EXPECT_EQ(o.focus, kAgendaBerichtVeld);
    EXPECT_FALSE(k.WachtOpBevestiging());

    k.zetTekst(kAgendaBerichtVeld, "Bel 'm terug");
    EXPECT_FALSE(k.TekenNaarBericht());
    k.Knop(0, vk::Space);
    EXPECT_EQ(o.banner, kAgendaBevestig);
    EXPECT_TRUE(k.WachtOpBevestiging());
    EXPECT_EQ(agenda(), "") << "the first press stores nothing";
    EXPECT_TRUE(o.log.empty());

    // The customer at the confirming press is the one the message is about.
    tkrtest::WijzigKlant([&](auto& r) {
        r.Nummer() = "10.002";
        r.Naam() = "Smit";
    });
    k.Knop(0, vk::Enter);
    EXPECT_EQ(agenda(), "10.002|Smit|JA|14-12-2027|bel 'm terug");
    EXPECT_FALSE(k.WachtOpBevestiging());
    EXPECT_TRUE(k.gesloten());
    EXPECT_EQ(o.log, (std::vector<std::string> { "sluit", "overzicht" }));
}

// A card whose close is refused stands as it was: no overview comes over it, and its
// Afsluiten closes it later.
TEST_F(AgendaInvoerKaartTest, AStoredMessageWhoseCardStaysShowsNoOverviewAndTheCardClosesLater)
{
    AgendaInvoerKaart k(o);
    totInVoeren(k);
    k.zetTekst(kAgendaBerichtVeld, "terugbellen");
    o.weigertSluiten = true;
    k.Knop(0, vk::Enter);
    k.Knop(0, vk::Enter);
    EXPECT_NE(agenda(), "");
    EXPECT_FALSE(k.gesloten());
    EXPECT_EQ(o.log, std::vector<std::string> { "sluit" });

    o.weigertSluiten = false;
    k.Knop(1, vk::Enter);
    EXPECT_TRUE(k.gesloten());
    EXPECT_EQ(o.log, (std::vector<std::string> { "sluit", "sluit" }));
}

TEST_F(AgendaInvoerKaartTest, AFirstPressIsForgottenWhenTheEntryClosesAndEscLeadsToClosing)
{
    {
        AgendaInvoerKaart k(o);
        totInVoeren(k);
        k.zetTekst(kAgendaBerichtVeld, "terugbellen");
        k.Knop(0, vk::Enter);
        ASSERT_TRUE(k.WachtOpBevestiging());
        // Esc on "InVoeren" goes to "Afsluiten", Esc there closes.
        k.Knop(0, vk::Escape);
        EXPECT_EQ(o.focus, kAgendaSluitKnop);
        EXPECT_FALSE(k.gesloten());
        k.Knop(1, vk::Escape);
        EXPECT_TRUE(k.gesloten());
        k.Ontlaad();
        EXPECT_FALSE(k.WachtOpBevestiging());
    }
    AgendaInvoerKaart k(o);
    totInVoeren(k);
    EXPECT_FALSE(k.WachtOpBevestiging());
    k.zetTekst(kAgendaBerichtVeld, "terugbellen");
    k.Knop(0, vk::Enter);
    EXPECT_EQ(agenda(), "") << "a new entry asks for two presses again";
    k.Knop(0, vk::Enter);
    EXPECT_NE(agenda(), "");
}

} // namespace
