// A relation list without its window: control account check, start row, the delete
// check and the name-and-address print.
#include "bookkeeping/relations/RelatieLijst.h"
#include "platform/ui/VirtualKeys.h"
#include "tests/records/DataFixture.h"

using namespace tkr;
using relaties::RelatieLijst;
using relaties::RelatieSoort;

namespace {

class ProefOmgeving : public relaties::LijstOmgeving {
public:
    std::vector<std::string> banners;
    bool rood = false;
    int kaarten = 0;
    int gesloten = 0;
    std::vector<std::string> afdrukken;
    bool afdrukLukt = true;
    int geopend = 0;
    void Mededeling(const std::string& tekst, bool r) override
    {
        banners.push_back(tekst);
        rood = r;
    }
    void VerwijderMededeling() override { }
    void ToonKaart(RelatieSoort) override { ++kaarten; }
    void ToonScherm(const std::string&, bool) override { }
    void ToonOverzicht(int64_t, const std::string&, int64_t) override { }
    void VerbergScherm(const std::string&) override { }
    void Verberg() override { }
    bool sluit() override
    {
        ++gesloten;
        return true;
    }
    bool SchrijfAfdruk(const std::string& tekst) override
    {
        afdrukken.push_back(tekst);
        return afdrukLukt;
    }
    void OpenAfdruk() override { ++geopend; }
    void Help(const std::string&) override { }
};

class RelatieLijstTest : public tkrtest::DataFixture {
protected:
    ProefOmgeving omgeving;
    void SetUp() override
    {
        DataFixture::SetUp();
        c().execute("UPDATE TABELR SET SUBADMIN=NULL");
    }
    void debiteur(int64_t nr, const std::string& naam, const std::string& sleutel = "",
        const std::string& adres = "", const std::string& pc = "", const std::string& plaats = "")
    {
        c().execute("INSERT INTO TABELD (NUM, NAAM, SLEUTEL_1, ADRES, PC, PLAATS) VALUES (?,?,?,?,?,?)",
            { nr, naam, sleutel, adres, pc, plaats });
    }
};

TEST_F(RelatieLijstTest, WithoutAControlAccountTheListWarnsAndExplainsOnlyWhileItIsEmpty)
{
    RelatieLijst leeg(RelatieSoort::Debiteur, omgeving);
    leeg.Laad("menuknop512");
    ASSERT_EQ(omgeving.banners.size(), 1u);
    EXPECT_EQ(
        omgeving.banners[0], "Er is geen grootboekrekening gedefinieerd als debiteur in het rekeningschema.");
    EXPECT_EQ(leeg.uitleg().substr(0, 53), "Er zijn geen boekingsregels gevonden voor deze keuze.");
    EXPECT_EQ(std::count(leeg.uitleg().begin(), leeg.uitleg().end(), '\n'), 3);
    EXPECT_EQ(leeg.titel(), "Debiteuren Grootboekkaart");

    debiteur(1, "Alfa BV");
    RelatieLijst gevuld(RelatieSoort::Debiteur, omgeving);
    gevuld.Laad("menuknop512");
    EXPECT_EQ(omgeving.banners.size(), 2u);
    EXPECT_TRUE(gevuld.uitleg().empty());

    // The fixed-data list does not look for the control account.
    RelatieLijst vast(RelatieSoort::Debiteur, omgeving);
    vast.Laad("menuknop511");
    EXPECT_EQ(omgeving.banners.size(), 2u);
    EXPECT_EQ(vast.titel(), "Debiteuren Vaste Gegevens");
}

TEST_F(RelatieLijstTest, TheSideMenusListsStartOnTheRelationUsedLast)
{
    debiteur(3, "Drie");
    debiteur(17, "Zeventien");
    c().execute("INSERT INTO TABELI (NUM, NAAM) VALUES (1, 'Een'), (2, 'Twee')");
    struct Geval {
        RelatieSoort soort;
        const char* code;
        const char* laatste; // SQL value of the last number
        int64_t verwacht;
    };
    const Geval gevallen[] = {
        { RelatieSoort::Debiteur, "menuknop511", "17", 17 },
        { RelatieSoort::Debiteur, "menuknop511", "18", 3 },
        { RelatieSoort::Debiteur, "menuknop511", "NULL", 3 },
        { RelatieSoort::Crediteur, "menuknop521", "NULL", 1 },
        { RelatieSoort::Crediteur, "menuknop521", "2", 2 },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.code) + " " + g.laatste);
        c().execute(std::string("UPDATE TABELA SET LAST_DEBNR=") + g.laatste + ", LAST_CRENR=" + g.laatste);
        RelatieLijst lijst(g.soort, omgeving);
        lijst.Laad(g.code);
        EXPECT_EQ(lijst.huidigNummer(), g.verwacht);
    }
}

TEST_F(RelatieLijstTest, AMutationOverviewListReopensOnTheLastRelationRememberedWhole)
{
    // 16777217 is the first whole number a single-precision value cannot hold: it would
    // come back as its neighbour 16777216.
    for (int64_t nr : { int64_t { 16777216 }, int64_t { 16777217 }, int64_t { 16777218 } })
        debiteur(nr, "Debiteur " + std::to_string(nr));
    c().execute("UPDATE TABELA SET LAST_DEBNR=16777217");
    RelatieLijst lijst(RelatieSoort::Debiteur, omgeving);
    lijst.Laad("menuknop31");
    EXPECT_EQ(lijst.huidigNummer(), 16777217);
    EXPECT_EQ(lijst.onthoudenNummer(), 16777217);
}

// The invoice choice as the debtor picker's caller.
class ProefFactuur : public relaties::RelatieKeuzeDoel {
public:
    std::string debiteur;
    std::string dagboekSoort; // the journal the invoice or line is booked in
    bool bestaat = false;
    int64_t relatie = 0; // the booking line's relation
    int64_t gevraagd = 0; // the debtor the invoice choice asked the list for
    std::string Rekening() const override { return {}; }
    int64_t Relatie() const override { return relatie; }
    int64_t FactuurDebiteur() const override { return gevraagd; }
    void ZetRekening(const std::string&, const std::string&) override { }
    void ZetRelatie(int64_t, const RelatieRecord&) override { }
    void GaVerderNaAntwoord() override { }
    void GaTerugNaarRelatie() override { }
    void HerstelRegel() override { }
    std::string DebiteurTekst(int) const override { return debiteur; }
    bool FactuurBestaat() const override { return bestaat; }
    std::string DagboekSoort() const override { return dagboekSoort; }
};

TEST_F(RelatieLijstTest, APickerStartsOnTheRelationOfItsCaller)
{
    for (int64_t nr : { 3, 8, 17 })
        debiteur(nr, "Debiteur " + std::to_string(nr));
    const auto gedeeld = std::make_shared<ProefFactuur>();
    ProefFactuur& factuur = *gedeeld;
    struct Geval {
        const char* dagboek;
        int64_t relatie; // the booking line's relation
        bool bestaat; // the invoice is there already, with its debtor
        const char* getypt; // the debtor typed in the invoice choice
        int64_t verwacht;
    };
    const Geval gevallen[] = {
        { "V", 8, false, "", 8 },
        { "V", 9, false, "", 17 },
        { "F", 0, false, "17", 17 },
        { "F", 0, true, "3", 8 },
        { "F", 0, false, "", 3 },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.dagboek) + " " + g.getypt);
        factuur.dagboekSoort = g.dagboek;
        factuur.relatie = g.relatie;
        factuur.bestaat = g.bestaat;
        factuur.gevraagd = g.bestaat ? 8 : 0;
        factuur.debiteur = g.getypt;
        RelatieLijst lijst(RelatieSoort::Debiteur, omgeving);
        lijst.AntwoordAan(gedeeld);
        lijst.Laad("menuknop1");
        EXPECT_EQ(lijst.huidigNummer(), g.verwacht);
    }
}

TEST_F(RelatieLijstTest, DeleteLooksForBookingLinesWhenItIsPressed)
{
    debiteur(4, "Vier");
    RelatieLijst lijst(RelatieSoort::Debiteur, omgeving);
    lijst.Laad("menuknop511");
    // A line booked after the list was opened still stops the delete.
    regel(1, "V", "V", 1300, "2024-03-01", 1000, "D", 4);
    lijst.Knop(2);
    EXPECT_EQ(omgeving.kaarten, 0);
    EXPECT_EQ(omgeving.banners.back(),
        "Deze debiteur kan niet verwijderd worden, omdat er nog boekingen van deze klant bestaan.");
    c().execute("DELETE FROM TABELB");
    lijst.Knop(2);
    EXPECT_EQ(omgeving.kaarten, 1);
    EXPECT_EQ(lijst.kaartVraag().modus, lijsten::Bewerking::Verwijderen);
    EXPECT_EQ(lijst.kaartVraag().nummer, 4);
}

// The list holds the numbers and reads the text of the rows a block at a time, keeping
// a few blocks: every row shows its own relation, also after older blocks were dropped,
// after a search and after a change stored by the card.
TEST_F(RelatieLijstTest, ALongListShowsEachRowsOwnRelationWhileReadingItABlockAtATime)
{
    {
        db::Transaction tx(c());
        for (int64_t nr = 1; nr <= 1500; ++nr)
            debiteur(nr * 2, "Naam " + std::to_string(nr), "Z" + std::to_string(nr));
        tx.commit();
    }
    RelatieLijst lijst(RelatieSoort::Debiteur, omgeving);
    lijst.Laad("menuknop511");
    auto& rijen = lijst.rijen();
    ASSERT_EQ(rijen.size(), 1500u);
    // Forward over every block, then back to the first ones, which were dropped meanwhile.
    for (size_t rij : { 0, 127, 128, 1023, 1024, 1499, 1, 129, 700 }) {
        const auto nr = static_cast<int64_t>(rij) + 1;
        EXPECT_EQ(rijen[rij].cel[0], std::to_string(nr * 2)) << rij;
        EXPECT_EQ(rijen[rij].cel[1], "Z" + std::to_string(nr)) << rij;
        EXPECT_EQ(rijen[rij].cel[2], "Naam " + std::to_string(nr)) << rij;
        EXPECT_EQ(rijen[rij].cel[9], rijen[rij].cel[0]) << rij;
    }
    // "Naam 14" is in 14, 140..149 and 1400..1499, far apart in the table.
    lijst.Zoek("naam 14");
    ASSERT_EQ(rijen.size(), 111u);
    EXPECT_EQ(rijen[0].cel[2], "Naam 14");
    EXPECT_EQ(rijen[1].cel[2], "Naam 140");
    EXPECT_EQ(rijen[110].cel[2], "Naam 1499");
    EXPECT_EQ(lijst.NAWTekst("05-03-2024 10:11:12").find("Naam 15"), std::string::npos);
    lijst.kiesRij(1);
    EXPECT_EQ(lijst.huidigNummer(), 280);
    // The card stored a change of the current relation, and a new one.
    c().execute("UPDATE TABELD SET NAAM='Nieuwe naam' WHERE NUM=280");
    lijst.NeemRelatieOver(280, false);
    EXPECT_EQ(rijen[1].cel[2], "Nieuwe naam");
    debiteur(5000, "Naam 14 erbij");
    lijst.NeemRelatieOver(5000, true);
    ASSERT_EQ(rijen.size(), 112u);
    EXPECT_EQ(rijen[111].cel[2], "Naam 14 erbij");
    // A relation removed meanwhile leaves an empty row rather than another's text.
    c().execute("DELETE FROM TABELD WHERE NUM=28");
    lijst.NeemRelatieOver(5000, false);
    EXPECT_EQ(rijen[0].cel[2], "");
    EXPECT_EQ(rijen[2].cel[2], "Naam 141");
}

TEST_F(RelatieLijstTest, TheNameAndAddressPrintPlacesEachFieldAtItsColumn)
{
    Staat().AdministratieKenmerken.BEDRIJF = "Proef BV";
    debiteur(1, "Alfa BV", "ALFA", "Kade 1", "1234 AB", "Urk");
    debiteur(
        2, "Een naam van precies dertig t", "B", "Weg 2", "12345678901", "Plaats met een lange naam, echt");
    RelatieLijst lijst(RelatieSoort::Debiteur, omgeving);
    lijst.Laad("menuknop511");
    const std::string tekst = lijst.NAWTekst("05-03-2024 10:11:12");
    std::vector<std::string> regels;
    for (size_t begin = 0;;) {
        const size_t eind = tekst.find("\r\n", begin);
        regels.push_back(tekst.substr(begin, eind - begin));
        if (eind == std::string::npos)
            break;
        begin = eind + 2;
    }
    auto op = [](std::initializer_list<std::pair<size_t, std::string>> velden) {
        std::string r;
        for (const auto& [kolom, veld] : velden) {
            r.resize(kolom - 1, ' ');
            r += veld;
        }
        return r;
    };
    ASSERT_EQ(regels.size(), 15u);
    EXPECT_EQ(regels[4], op({ { 10, "Debiteuren" } }));
    EXPECT_EQ(regels[7], op({ { 10, "Bedrijfsnaam: Proef BV\t\t\t" } }));
    EXPECT_EQ(regels[8], op({ { 10, "Tijdstip afdrukken: 05-03-2024" }, { 43, "10:11:12" } }));
    EXPECT_EQ(regels[11],
        op({ { 10, "Nr" }, { 18, "Afkort." }, { 45, "Naam" }, { 75, "Adres" }, { 105, "PC" },
            { 115, "Plaats" } }));
    EXPECT_EQ(regels[12],
        op({ { 10, "1" }, { 18, "ALFA" }, { 45, "Alfa BV" }, { 75, "Kade 1" }, { 105, "1234 AB" },
            { 115, "Urk" } }));
    // The name is cut to 27 characters; a postcode past column 115 pushes the place to the next line.
    EXPECT_EQ(regels[13],
        op({ { 10, "2" }, { 18, "B" }, { 45, "Een naam van precies dertig" }, { 75, "Weg 2" },
            { 105, "12345678901" } }));
    EXPECT_EQ(regels[14], op({ { 115, "Plaats met een lange naam" } }));

    // The print hands its text over and then opens it; a print that could not be made
    // shows no success and opens nothing.
    EXPECT_TRUE(lijst.DrukNAWGegevensAf());
    ASSERT_EQ(omgeving.afdrukken.size(), 1u);
    EXPECT_NE(omgeving.afdrukken[0].find("Alfa BV"), std::string::npos);
    EXPECT_EQ(omgeving.geopend, 1);
    EXPECT_EQ(omgeving.banners.back(), "Het printen is nu klaar. U kunt nu weer verder werken met TKR2010.");
    omgeving.banners.clear();
    omgeving.afdrukLukt = false;
    EXPECT_FALSE(lijst.DrukNAWGegevensAf());
    EXPECT_TRUE(omgeving.banners.empty());
    EXPECT_EQ(omgeving.geopend, 1);
}

} // namespace
