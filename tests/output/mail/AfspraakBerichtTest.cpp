// The confirmation of a planned visit as the mail form composes it for service planning,
// and what the form fills in for that product.
#include "output/mail/MailBoekKeuze.h"
#include "output/mail/MailFormulier.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace tkr::mail;

namespace {

AfspraakGegevens afspraak()
{
    AfspraakGegevens a;
    a.contactPersoon = "  Jan de Vries ";
    a.klantNaam = "Bakkerij Smit";
    a.monteurNaam = " Piet Boer ";
    a.monteurTelefoon = "06-12345678 ";
    a.bezoekDatum = " 05-03-2024";
    a.redenBezoek = "Servicebeurt ";
    a.serviceBeurten = "1";
    a.voorFilters = "2";
    a.naFilters = "1";
    a.ontsmettingsMiddel = "1";
    a.kgZout = " 10 ";
    a.vrijProduct = " Filterpatroon";
    a.vrijHoeveelheid = "2 ";
    a.vrijEenheid = " stuks";
    a.opmerkingen = " achterom, hond";
    a.bedrijfsNaam = "Velmora Service BV";
    a.bedrijfsStraat = "Industrieweg 12";
    a.bedrijfsPostcode = "6710 AB";
    a.bedrijfsPlaats = "Ede";
    a.bedrijfsTelefoon = "0318-123456";
    a.bedrijfsEmail2 = "planning@velmora.nl";
    a.extraLocatie = "Vestiging Zwolle";
    a.extraAdres = "Havenweg 3";
    a.extraTelefoon = "038-654321";
    a.website = " www.velmora.nl ";
    return a;
}

// The text cut at CR LF; a lone CR or LF would stay inside a line.
std::vector<std::string> regels(const std::string& tekst)
{
    std::vector<std::string> r;
    std::size_t begin = 0;
    for (std::size_t p; (p = tekst.find("\r\n", begin)) != std::string::npos; begin = p + 2)
        r.push_back(tekst.substr(begin, p - begin));
    r.push_back(tekst.substr(begin));
    return r;
}

} // namespace

TEST(AfspraakBericht, EveryLineInItsPlace)
{
    const std::vector<std::string> verwacht = {
        "Geachte heer / mevrouw Jan de Vries,",
        "",
        "",
        "Betreft: Afspraak bevestiging",
        "",
        "",
        "Hierbij bevestigen wij u de afspraak inzake het servicebezoek van een van onze Velmora  "
        "medewerkers:",
        "Service Monteur:  Piet Boer   06-12345678 ",
        "",
        "de volgende werkzaamheden/leveringen staan d.d. 05-03-2024 gepland:",
        "",
        "Reden bezoek : Servicebeurt",
        "",
        "1 servicebeurt waterontharder(s)",
        "2 voorfilter(s)",
        "1 nafilter(s)",
        "1 desinfectie middel Purvanol 1 ltr.",
        "10 kg Velmora  regeneratiezout tabletten",
        "",
        "Filterpatroon 2 stuks",
        "",
        "opmerkingen :  achterom, hond",
        "",
        "Hopende u hiermee van dienst te zijn geweest, verblijven wij met vriendelijke groet,",
        "",
        "afdeling planning / logistiek",
        "Velmora Service BV ",
        "Industrieweg 12",
        "6710 AB Ede",
        "0318-123456",
        "e-mail: planning@velmora.nl",
        "",
        "",
        "Vestiging Zwolle",
        "Havenweg 3",
        "038-654321",
        "(Dit bericht is automatisch gegenereerd)",
        "",
        "Voor het laatste Velmora  nieuws bezoek onze homepage www.velmora.nl of wilt u het nieuwste",
        std::string("Velmora  Serviceprogramma gratis ontvangen, surf dan naar ") + kServiceProgrammaAdres,
    };
    const std::string tekst = AfspraakBericht(afspraak());
    EXPECT_EQ(regels(tekst), verwacht);
    EXPECT_NE(tekst.back(), '\n');
}

// The cases where a value changes the shape of the text: the lines that differ from the
// full confirmation, found by their place or their start.
TEST(AfspraakBericht, EmptyOrOddValuesChangeOnlyTheirLines)
{
    struct Geval {
        const char* naam;
        void (*zet)(AfspraakGegevens&);
        std::vector<std::string> aanwezig; // lines that must be there
        std::vector<std::string> afwezig; // lines that must not
    };
    const std::vector<Geval> gevallen = {
        { "contact of spaces", [](AfspraakGegevens& a) { a.contactPersoon = "   "; },
            { "Geachte heer / mevrouw Bakkerij Smit," }, {} },
        { "name without a space", [](AfspraakGegevens& a) { a.bedrijfsNaam = "Velmora"; },
            { "10 kg  regeneratiezout tabletten",
                "Voor het laatste  nieuws bezoek onze homepage www.velmora.nl "
                "of wilt u het nieuwste",
                std::string(" Serviceprogramma gratis ontvangen, surf dan naar ") + kServiceProgrammaAdres,
                "Hierbij bevestigen wij u de afspraak inzake het servicebezoek van een van onze Velmora "
                "medewerkers:" },
            {} },
        { "quantity 0", [](AfspraakGegevens& a) { a.vrijHoeveelheid = "0"; }, {},
            { "Filterpatroon 0 stuks", "Filterpatroon 2 stuks" } },
        { "quantity empty", [](AfspraakGegevens& a) { a.vrijHoeveelheid = ""; }, { "Filterpatroon  stuks" },
            {} },
        { "empty number", [](AfspraakGegevens& a) { a.voorFilters = ""; }, { " voorfilter(s)" }, {} },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        AfspraakGegevens a = afspraak();
        g.zet(a);
        const auto r = regels(AfspraakBericht(a));
        for (const auto& regel : g.aanwezig)
            EXPECT_NE(std::find(r.begin(), r.end(), regel), r.end()) << regel;
        for (const auto& regel : g.afwezig)
            EXPECT_EQ(std::find(r.begin(), r.end(), regel), r.end()) << regel;
    }

    // Quantity 0 takes the product line and its empty line away: two lines fewer.
    AfspraakGegevens zonder = afspraak();
    zonder.vrijHoeveelheid = "0";
    EXPECT_EQ(regels(AfspraakBericht(zonder)).size(), regels(AfspraakBericht(afspraak())).size() - 2);
}

// The three extra lines of the firm, one by one: only the location brings its empty line.
TEST(AfspraakBericht, ExtraLinesEachOnTheirOwn)
{
    struct Geval {
        const char *locatie, *adres, *telefoon;
        std::vector<std::string> staart; // from "e-mail:" to the generated-text line
    };
    const std::vector<Geval> gevallen = {
        { "", "", "", { "e-mail: planning@velmora.nl", "", "(Dit bericht is automatisch gegenereerd)" } },
        { " ", "Havenweg 3", "",
            { "e-mail: planning@velmora.nl", "", "Havenweg 3", "(Dit bericht is automatisch gegenereerd)" } },
        { "", "", "038-654321",
            { "e-mail: planning@velmora.nl", "", "038-654321", "(Dit bericht is automatisch gegenereerd)" } },
        { "Zwolle", "", "",
            { "e-mail: planning@velmora.nl", "", "", "Zwolle", "(Dit bericht is automatisch gegenereerd)" } },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.locatie) + "|" + g.adres + "|" + g.telefoon);
        AfspraakGegevens a = afspraak();
        a.extraLocatie = g.locatie;
        a.extraAdres = g.adres;
        a.extraTelefoon = g.telefoon;
        const auto r = regels(AfspraakBericht(a));
        const auto begin = std::find(r.begin(), r.end(), "e-mail: planning@velmora.nl");
        const auto eind = std::find(r.begin(), r.end(), "(Dit bericht is automatisch gegenereerd)");
        ASSERT_TRUE(begin != r.end() && eind != r.end());
        EXPECT_EQ(std::vector<std::string>(begin, eind + 1), g.staart);
    }
}

// In service planning the form addresses the customer on the home screen, or the mail
// book's choice; the firm always gets a copy.
TEST(ServiceMailVoorinvulling, CustomerOrMailBookChoiceWithTheFirmInCopy)
{
    MailContext c;
    c.product = tkr::Product::Service;
    c.klantNaam = "Bakkerij Smit";
    c.klantContactPersoon = "Jan de Vries";
    c.klantEmail = "info@smit.nl";
    c.bedrijfsNaam = "Velmora Service BV";
    c.bedrijfsEmail2 = " planning@velmora.nl ";
    c.opdracht = MailOpdrachtVan("menuknop61"); // a command code of bookkeeping means nothing here
    c.afdrukSoort = "Factuur";
    c.afdrukRtf = "/x/Afdruk.rtf";

    MailVoorinvulling v = VulMailVoorin(c);
    EXPECT_EQ(v.toName, "Jan de Vries");
    EXPECT_EQ(v.to, "info@smit.nl");
    EXPECT_EQ(v.cc, "planning@velmora.nl");
    EXPECT_EQ(v.subject, "Servicebericht van Velmora Service BV ");
    EXPECT_EQ(v.msg, "");
    EXPECT_EQ(v.attach, "");

    c.klantContactPersoon = "  ";
    EXPECT_EQ(VulMailVoorin(c).toName, "Bakkerij Smit");
    c.afspraak = afspraak();
    EXPECT_EQ(VulMailVoorin(c).msg, AfspraakBericht(afspraak()));

    // From the mail book the home screen's customer is not the addressee: the book's
    // choice is.
    c.opdracht = MailOpdrachtVan("MailAdres");
    v = VulMailVoorin(c);
    EXPECT_EQ(v.toName, "");
    EXPECT_EQ(v.to, "");
    EXPECT_EQ(v.cc, "planning@velmora.nl");
    NeemMailBoekKeuzeOver(c, { "Kantoor Zwolle", "zwolle@velmora.nl", { "/p/mail-map/a_.pdf" } }, v);
    EXPECT_EQ(v.to, "zwolle@velmora.nl");
    EXPECT_EQ(v.subject, "Servicebericht van Velmora Service BV ");
}
