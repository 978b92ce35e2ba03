/*
 * Answers which help page belongs to a screen, from one constant table whose rows pair a screen
 * name and a key with a book and a page. Zoek does the lookup: it prefers the row of the exact key
 * and falls back on the screen's row with the empty key. Pagina reduces that row to the text of
 * its page. A caller that needs the book, or must tell a book's first page from no page at all,
 * has to work from the row itself, because Pagina gives empty text for both. Everything is
 * constexpr, so lookups can also be evaluated while compiling.
 */
#pragma once
// The help topic of every screen: which page of which help book F1 opens, for the screen
// as a whole and, where a screen's topic depends on it, for a key: the command code the
// screen was opened with ("menuknop44"), its mode ("Invoeren"), the field or grid column
// that has the focus ("Combo1", "3"). The screens look their topic up here, and the main
// window does so for a screen that showed no page of its own on F1; a test holds the
// table against the pages of the books, so that every screen has a page that exists.
#include <string_view>

namespace tkr::helponderwerp {

// The rows of the table take this name through detail::B, so a renamed book file needs no change
// in the rows themselves.
inline constexpr const char* Boekhouding = "VUDAZOZ.chm";
// EerstePagina compares its argument with this text, so the name has to be passed in the same
// spelling, extension included. The rows reach it through detail::Z.
inline constexpr const char* Service = "RAZADEVO.chm";

// One row of the table. The rows are filled by position, so the order of the members is the order
// of the four values in every row; all four have the same type, and two swapped values would still
// compile. The struct holds only pointers and owns no text, so it has to be given strings that
// outlive it, as the literals in the table do.
struct Onderwerp {
    // Must equal the name the screen is registered under, capitals included:
    // "frmGrootboekenmetSubadminNew" is found, the same name with "Met" is not. It may not be
    // nullptr, since Zoek compares it as text.
    const char* scherm;
    // Use "" and not nullptr, because Zoek reads the first character to recognise the screen's own
    // row. One key can serve several screens, as "Combo1" does for frmGrootboekenNew and
    // frmBTWIndelingNew, since a row is matched on screen and key together.
    const char* sleutel; // "" for the screen as a whole
    // The book; nullptr for the book of the running product.
    const char* boek;
    // "Page.htm" or "Page.htm#anchor"; "" for the book's first page (the home screens,
    // and the screens whose help is the start of their product's book); nullptr for a
    // screen without a help topic.
    const char* pagina;
};

// The book's first page: the product's "Snel aan de slag".
constexpr const char* EerstePagina(std::string_view boek)
{
    // Every name other than that of Service gets the page of the bookkeeping book, an unknown or
    // empty name included. The `boek` of a row may be nullptr, and a string_view may not be made
    // from that, so a caller has to put the running product's book in its place before calling
    // this.
    return boek == Service ? "ZEPTSnelaandeslag.htm" : "TKRSnelaandeSlag.htm";
}

namespace detail {
// Abbreviations that keep each row on one line, set in a namespace of their own so that names this
// short do not mix with the lookups.
constexpr const char* B = Boekhouding;
constexpr const char* Z = Service;
// Belongs in the third column. It has the same value as Geen, and only the column tells them
// apart: here the row does have a book, but which one depends on the product, and the caller has
// to fill it in. The row of frmLogIn is an example.
constexpr const char* Product = nullptr;
// Empty text and not nullptr, because the screen does have a topic: the first page of its book.
// For frmSplashZEPT, with the service book, EerstePagina gives that page as ZEPTSnelaandeslag.htm.
constexpr const char* Start = "";
// Belongs in the fourth column. A row with this value is still found by Zoek, so on a keyed row it
// means "no page for this key" and keeps the screen's general page from being shown instead.
constexpr const char* Geen = nullptr;
} // namespace detail

// Rules for a new row: a screen has at most one row for each key and one with the empty key. That
// last one answers for every key not listed, so a screen without it has no topic for an unknown
// key. The names are literals here and not the constants of the other headers in this directory,
// so a screen that is renamed there must be renamed here too, or its help is no longer found. Keys
// and page names are matched as plain text, with their spaces and capitals, as in "menuknop53
// knop" or "kostenplaats.htm".
inline constexpr Onderwerp kOnderwerpen[] = {
    // The shell, the administrations and the tools.
    { "frmBoekhouding", "", detail::B, detail::Start },
    // The service home screen's F1 opens its Help menu.
    { "frmServicePlanning", "", detail::Z, detail::Geen },
    { "frmSplashTKR", "", detail::B, detail::Start },
    { "frmSplashZEPT", "", detail::Z, detail::Start },
    { "frmLogIn", "", detail::Product, detail::Start },
    { "frmWachtwoord", "Wijzigen", detail::B, "Wachtwoord.htm" },
    { "frmWachtwoord", "", detail::B, detail::Geen },
    { "frmAdministratieKiezenNew", "", detail::B, "AdministratieKiezen.htm" },
    { "frmAdministratieKenmerken", "", detail::B, "TKRKenmerkenvandezeAdministratie.htm" },
    { "frmComputerNaam", "", detail::Z, "ZEPTComputernaam.htm" },
    { "frmTestDirectories", "", detail::Product, detail::Start },
    { "frmVanDBFnaarMDB", "", detail::B, detail::Start },
    { "frmInfoTekstScherm", "menuknop51", detail::B, "DebiteurenGegevens.htm#Hierdebet" },
    { "frmInfoTekstScherm", "menuknop52", detail::B, "CrediteurenGegevens.htm#Hiercredit" },
    { "frmInfoTekstScherm", "menuknop53", detail::B, "SubAdministratiesGegevens.htm#Hiersubadm" },
    { "frmInfoTekstScherm", "menuknop53 knop", detail::B, "SubAdministratiesGegevens.htm#HiersubAdm" },
    { "frmInfoTekstScherm", "", detail::B, detail::Geen },
    { "frmMutatieBestandBeheer", "", detail::B, "Mutatiebestand_leegmaken.htm" },
    { "frmBackupenRestoreNew", "Backup", detail::B, "BackupDatabase.htm" },
    { "frmBackupenRestoreNew", "Restore", detail::B, "RestoreDatabase.htm" },
    { "frmBackupenRestoreNew", "", detail::B, "BackupDatabase.htm" },
    { "frmDownLoad", "", detail::Product, detail::Geen },
    { "frmWoordenBoek", "", detail::Product, detail::Geen },
    { "frmPreview", "", detail::B, "Printvoorbeeld.htm" },
    { "frmSendMail", "", detail::Product, detail::Start },
    { "frmBulkMail", "", detail::Product, detail::Start },
    { "frmNamefromIP", "", detail::Product, detail::Start },

    // Ledger accounts, cost centres and journals.
    { "frmGrootboekenNew", "menuknop1", detail::B, "Grootboeken.htm" },
    { "frmGrootboekenNew", "menuknop31", detail::B, "MutatieOverzichtopRegelNr.htm" },
    { "frmGrootboekenNew", "menuknop32", detail::B, "MutatieOverzichtopDatum.htm" },
    { "frmGrootboekenNew", "menuknop71", detail::B, "Grootboeken.htm" },
    { "frmGrootboekenNew", "menuknop123", detail::B, "Grootboekrekeningeninstellingen.htm" },
    { "frmGrootboekenNew", "Combo1", detail::B, "Grootboeken.htm" },
    { "frmGrootboekenNew", "", detail::B, "Grootboeken.htm" },
    { "frmGrootboekGroepenNew", "", detail::B, "GrootboekGroepen.htm" },
    { "frmGrootboekenOmschrijvingNew", "menuknop73", detail::B, "GrootboekOmschrijving.htm" },
    { "frmGrootboekenOmschrijvingNew", "", detail::B, detail::Geen },
    { "frmGrootboekenmetSubadminNew", "", detail::B, "GrootboekmetSubadministratie.htm" },
    { "frmKostenPlaatsNew", "Onderhoud", detail::B, "kostenplaats.htm" },
    { "frmKostenPlaatsNew", "Kiezer", detail::B, "kostenplaats.htm" },
    { "frmKostenPlaatsNew", "", detail::B, detail::Geen },
    { "frmRekeningenSchemaNew", "", detail::B, detail::Start },
    { "frmDagBoekenNew", "menuknop1", detail::B, "DagboekOverzicht.htm" },
    { "frmDagBoekenNew", "menuknop2", detail::B, "OverzichtenIndex.htm" },
    { "frmDagBoekenNew", "menuknop65", detail::B, "ControleFacturen.htm" },
    { "frmDagBoekenNew", "menuknop91", detail::B, "TelebankingIndex.htm" },
    { "frmDagBoekenNew", "menuknop101", detail::B, "AfdrukkenDagboeken.htm" },
    { "frmDagBoekenNew", "", detail::B, "DagboekOverzicht.htm" },
    { "frmControleRekeningenNew", "", detail::B, "ControleerRekeningen.htm" },
    // The journal card: its three lists (the bank format's list has no topic).
    { "frmDagBoek", "Combo1_0", detail::B, "Tegenrekening.htm" },
    { "frmDagBoek", "Combo1_1", detail::B, "DagboekSoorten.htm" },
    { "frmDagBoek", "Combo1_2", detail::B, "Documentnummer.htm" },
    { "frmDagBoek", "Combo1_3", detail::B, detail::Geen },
    { "frmDagBoek", "", detail::B, "Tegenrekening.htm" },

    // Booking: the columns of the booking grid, the open items list.
    { "frmBalans1New", "0", detail::B, "BoekingenKolomRegelnr.htm" },
    { "frmBalans1New", "1", detail::B, "BoekingenKolomReken.htm" },
    { "frmBalans1New", "2", detail::B, "BoekingenKolomNaamRekening.htm" },
    { "frmBalans1New", "3", detail::B, "BoekingenKolomRelat.htm" },
    { "frmBalans1New", "4", detail::B, "BoekingenKolomDokNr.htm" },
    { "frmBalans1New", "5", detail::B, "BoekingenKolomKostPlaats.htm" },
    { "frmBalans1New", "6", detail::B, "BoekingenKolomDatum.htm" },
    { "frmBalans1New", "7", detail::B, "BoekingenKolomBedrag.htm" },
    { "frmBalans1New", "8", detail::B, "BoekingenKolomBTW.htm" },
    { "frmBalans1New", "9", detail::B, "BoekingenKolomBTWBedrag.htm" },
    { "frmBalans1New", "10", detail::B, "BoekingenKolomOmschrijving.htm" },
    { "frmBalans1New", "Posten", detail::B, "BoekingenToonPosten.htm" },
    { "frmBalans1New", "", detail::B, "BoekingenKolomRegelnr.htm" },

    // Relations: the lists by role, the cards, the side menu and the item screens, each
    // by the relation kind.
    { "frmDebiteurenNew", "", detail::B, "DebiteurenGegevens.htm" },
    { "frmDebiteurenNew", "Grootboekkaart", detail::B, "GrootboekkaartDebiteuren.htm" },
    { "frmDebiteurenNew", "RelatiePosten", detail::B, "RelatiePostenDebiteuren.htm" },
    { "frmCrediteurenNew", "", detail::B, "CrediteurenGegevens.htm" },
    { "frmCrediteurenNew", "Grootboekkaart", detail::B, "GrootboekkaartCrediteuren.htm" },
    { "frmCrediteurenNew", "RelatiePosten", detail::B, "RelatiePostenCrediteuren.htm" },
    { "frmSubAdministratiesNew", "", detail::B, "SubAdministratiesGegevens.htm" },
    { "frmSubAdministratiesNew", "Grootboekkaart", detail::B, "GrootboekkaartSubadministraties.htm" },
    { "frmSubAdministratiesNew", "RelatiePosten", detail::B, "RelatiePostenSubadministraties.htm" },
    { "frmDebiteur", "", detail::B, "DebiteurenGegevens.htm" },
    { "frmCrediteur", "", detail::B, "CrediteurenGegevens.htm" },
    { "frmSubAdministratie", "", detail::B, "SubAdministratiesGegevens.htm" },
    { "frmDebCreSubAdmNew", "", detail::B, "VoorkeurenDCS.htm" },
    { "frmRelatiesMenu", "", detail::B, "RelatiesIndex.htm" },
    { "frmRelatieGrootboekKaartNew", "D", detail::B, "GrootboekkaartDebiteuren.htm" },
    { "frmRelatieGrootboekKaartNew", "C", detail::B, "GrootboekkaartCrediteuren.htm" },
    { "frmRelatieGrootboekKaartNew", "S", detail::B, "GrootboekkaartSubadministraties.htm" },
    { "frmRelatieGrootboekKaartNew", "", detail::B, "GrootboekkaartDebiteuren.htm" },
    { "frmRelatiePostenNew", "D", detail::B, "RelatiePostenDebiteuren.htm" },
    { "frmRelatiePostenNew", "C", detail::B, "RelatiePostenCrediteuren.htm" },
    { "frmRelatiePostenNew", "S", detail::B, "RelatiePostenSubadministraties.htm" },
    { "frmRelatiePostenNew", "", detail::B, "RelatiePostenDebiteuren.htm" },
    { "frmAlleRelatiesPostenNew", "D", detail::B, "AlleRelatiesPostenDebiteuren.htm" },
    { "frmAlleRelatiesPostenNew", "C", detail::B, "AlleRelatiesPostenCrediteuren.htm" },
    { "frmAlleRelatiesPostenNew", "S", detail::B, "AlleRelatiesPostenSubadministraties.htm" },
    { "frmAlleRelatiesPostenNew", "", detail::B, "AlleRelatiesPostenDebiteuren.htm" },
    { "frmPostenNew", "D", detail::B, "PostenDebiteuren.htm" },
    { "frmPostenNew", "C", detail::B, "PostenCrediteuren.htm" },
    { "frmPostenNew", "S", detail::B, "PostenSubadministraties.htm" },
    { "frmPostenNew", "", detail::B, "PostenDebiteuren.htm" },
    { "frmAanmanenRelatiesNew", "", detail::B, "Aanmanenrelaties.htm" },

    // Articles and VAT.
    { "frmArtikelenNew", "", detail::B, "Artikelen.htm" },
    { "frmArtikelGroepenNew", "", detail::B, "Artikelgroepen.htm" },
    { "frmArtikelGroepenNew", "Rekening", detail::B, "ArtikelgroepenGrootboekrekeningen.htm" },
    { "frmOmzetCijfersNew", "", detail::B, "StatistiekIndex.htm" },
    { "frmBTWNew", "", detail::B, "BTW-Rekeningen.htm" },
    { "frmBTWIndelingNew", "", detail::B, "BTW-Instelling per grootboekrekening.htm" },
    { "frmBTWIndelingNew", "Combo1", detail::B, "BTWIndeling.htm" },
    { "frmBTWOmzet1New", "", detail::B, "BTW-omzet_obv_Grootboekrekening-indeling.htm" },
    { "frmBTWOmzet2New", "", detail::B, "BTW-omzet_obv_Gefactureerde_omzet.htm" },
    { "frmICLeveringenNew", "menuknop115", detail::B, "IC-Leveringen per Afnemer.htm" },
    { "frmICLeveringenNew", "menuknop116", detail::B, "IC-Leveringen per Factuur per Afnemer.htm" },
    { "frmICLeveringenNew", "", detail::B, "IC-Leveringen per Afnemer.htm" },
    { "frmAuditFile", "", detail::B, detail::Geen },

    // Invoicing: the header, the lines (the line editor by the cursor's column), printing,
    // viewing, the fixed lines by their kind, the logo and the address.
    { "frmFactuurKiezen", "", detail::B, "FactuurAanmaken.htm" },
    { "frmFactuurenArtikelenNew", "", detail::B, "ArtikelenopFactuur.htm" },
    { "frmFactuurenArtikelenNew", "0", detail::B, "BoekingenFactuurKolomRegelNr.htm" },
    { "frmFactuurenArtikelenNew", "1", detail::B, "BoekingenFactuurKolomOmschrijving.htm" },
    { "frmFactuurenArtikelenNew", "2", detail::B, "BoekingenFactuurKolomArtikelNr.htm" },
    { "frmFactuurenArtikelenNew", "3", detail::B, "BoekingenFactuurKolomAantal.htm" },
    { "frmFactuurenArtikelenNew", "4", detail::B, "BoekingenFactuurKolomPrijs.htm" },
    { "frmFactuurenArtikelenNew", "5", detail::B, "BoekingenFactuurKolomKorting.htm" },
    { "frmFactuurenArtikelenNew", "6", detail::B, "BoekingenFactuurKolomBedrag.htm" },
    { "frmFactuurenArtikelenNew", "7", detail::B, "BoekingenFactuurKolomBTW.htm" },
    { "frmFactuurAfdrukken", "", detail::B, "FactuurActueleAfdrukken.htm" },
    { "frmFactuurBekijkenNew", "", detail::B, "FactuurBekijken.htm" },
    { "frmKHVRegelsNew", "Kopregels Factuur", detail::B, "KopRegelsFactuur.htm" },
    { "frmKHVRegelsNew", "Voetregels Factuur", detail::B, "VoetregelsFactuur.htm" },
    { "frmKHVRegelsNew", "Kopregels Aanmanen", detail::B, "KopregelsAanmanenRelaties.htm" },
    { "frmKHVRegelsNew", "Hoofdregels Aanmanen", detail::B, "HoofdregelsAanmanenRelaties.htm" },
    { "frmKHVRegelsNew", "Voetregels Aanmanen", detail::B, "VoetregelsAanmanenRelaties.htm" },
    { "frmKHVRegelsNew", "", detail::B, "KopRegelsFactuur.htm" },
    { "frmBedrijfslogo", "", detail::B, "InstellingenBedrijfslogo.htm" },
    { "frmPositieAdres", "", detail::B, "PositieAdres.htm" },

    // Overviews and reports.
    { "frmMutatieOverZichtNew", "", detail::B, "MutatiesZoeken.htm" },
    { "frmBalans2New", "", detail::B, "OverzichtenIndex.htm" },
    { "frmTeleBanking", "", detail::B, "TelebankingIndex.htm" },
    { "frmPeriodeCijfers", "", detail::B, "PeriodeCijfers.htm" },
    { "frmPeriodeExplrekeningNew", "menuknop42", detail::B, "Exploitatierekening.htm" },
    { "frmPeriodeExplrekeningNew", "menuknop43", detail::B, "Exploitatierekening_Verkort.htm" },
    { "frmPeriodeExplrekeningNew", "", detail::B, "Exploitatierekening.htm" },
    { "frmPeriodeBalansNew", "menuknop44", detail::B, "Balans.htm" },
    { "frmPeriodeBalansNew", "menuknop45", detail::B, "Balans_Verkort.htm" },
    { "frmPeriodeBalansNew", "", detail::B, detail::Geen },
    { "frmPeriodeVermogenNew", "menuknop46", detail::B, "Vermogensverloop.htm" },
    { "frmPeriodeVermogenNew", "menuknop47", detail::B, "Vermogensverloop_Verkort.htm" },
    { "frmPeriodeVermogenNew", "", detail::B, "Vermogensverloop.htm" },
    { "frmSaldivandeRekeningenNew", "", detail::B, "AfdrukkenSaldivandeRekeningen.htm" },

    // Service planning.
    { "frmKlantenNew", "", detail::Z, "ZEPTRelatiesIndex.htm" },
    { "frmKlantIVW", "Invoeren", detail::Z, "ZEPTRelatiesInvoeren.htm" },
    { "frmKlantIVW", "Wijzigen", detail::Z, "ZEPTRelatiesWijzigen.htm" },
    { "frmKlantIVW", "Verwijderen", detail::Z, "ZEPTRelatiesVerwijderen.htm" },
    { "frmKlantIVW", "", detail::Z, "ZEPTRelatiesWijzigen.htm" },
    { "frmMachineIVW", "Invoeren", detail::Z, "ZEPTMachineInvoeren.htm" },
    { "frmMachineIVW", "Wijzigen", detail::Z, "ZEPTMachineWijzigen.htm" },
    { "frmMachineIVW", "Verwijderen", detail::Z, "ZEPTMachineVerwijderen.htm" },
    { "frmMachineIVW", "", detail::Z, "ZEPTMachineWijzigen.htm" },
    { "frmControlePlanweekNew", "", detail::Z, "ZEPTControlePlanweken.htm" },
    { "frmControleMachineNrs1New", "", detail::Z, "ZEPTControleMachineNrs1.htm" },
    { "frmControleMachineNrs2New", "", detail::Z, "ZEPTControleMachineNrs2.htm" },
    { "frmControleMachineNaamNew", "", detail::Z, detail::Start },
    { "frmPlanWeekOverzichtNew", "", detail::Z, "ZEPTPlanningenIndex.htm" },
    { "frmPlanWeek", "", detail::Z, detail::Start },
    { "frmToonWeek", "", detail::Z, detail::Start },
    { "frmAgendaNew", "", detail::Z, "ZEPTAgendaIndex.htm" },
    { "frmAgendaInvoer", "", detail::Z, "ZEPTAgendaPuntInvoeren.htm" },
    { "frmAgendaGegevens", "", detail::Z, detail::Start },
    { "frmServiceIVW", "", detail::Z, "ZEPTServicesInvoeren.htm" },
    { "frmServiceRapport", "", detail::Z, detail::Start },
    { "frmPreServiceRapport", "", detail::Z, detail::Start },
    { "frmRoutelijstNew", "", detail::Z, "ZEPTRoutelijst.htm" },
    { "frmStamGegevensNew", "Facturatie", detail::Z, "ZEPTStamgegevensFacturatie.htm" },
    { "frmStamGegevensNew", "Redenen voor bezoek", detail::Z, "ZEPTStamgegevensbezoekredenen.htm" },
    { "frmStamGegevensNew", "Status Garantie", detail::Z, "ZEPTStamgegevensStatussen.htm" },
    { "frmStamGegevensNew", "Telefoon-Instellingen", detail::Z, "ZEPTStamgegevenstelefooninstellingen.htm" },
    { "frmStamGegevensNew", "Kantoormedewerkers", detail::Z, "ZEPTStamgegevensKantoormedewerkers.htm" },
    { "frmStamGegevensNew", "Medewerkers", detail::Z, "ZEPTStamgegevensMedewerkers.htm" },
    { "frmStamGegevensNew", "Telefoonnummers", detail::Z, "ZEPTStamgegevensTelefoonnummers.htm" },
    { "frmStamGegevensNew", "Machines", detail::Z, "ZEPTStamgegevensMachines.htm" },
    { "frmStamGegevensNew", "Mailadressen", detail::Z, "ZEPTStamgegevensMailadressen.htm" },
    { "frmStamGegevensNew", "ServiceRapportGegevens", detail::Z, "ZEPTStamgegevensServiceeRapportgegevens.htm" },
    { "frmStamGegevensNew", "", detail::Z, "ZEPTStamgegevensFacturatie.htm" },
    { "frmTelefoonboekNew", "", detail::Z, "ZEPTTelefoonboekindex.htm" },
    { "frmOverZichtenNew", "Planning", detail::Z, "ZEPTOverzichtenPlanning.htm" },
    { "frmOverZichtenNew", "RelatieNummer", detail::Z, "ZEPTOverzichtenRelatieNummer.htm" },
    { "frmOverZichtenNew", "Branche", detail::Z, "ZEPTOverzichtenBranche.htm" },
    { "frmOverZichtenNew", "PostCode", detail::Z, "ZEPTOverzichtenPostCode.htm" },
    { "frmOverZichtenNew", "Verkoper", detail::Z, "ZEPTOverzichtenVerkoper.htm" },
    { "frmOverZichtenNew", "Email", detail::Z, "ZEPTOverzichtenEmail.htm" },
    { "frmOverZichtenNew", "Machines", detail::Z, "ZEPTOverzichtenMachines.htm" },
    { "frmOverZichtenNew", "", detail::Z, "ZEPTOverzichtenRelatieNummer.htm" },
    { "frmMailBoekNew", "", detail::Z, "ZEPTMailboekindex.htm" },
};

// The row of the screen for that key, else the screen's own row; nullptr when the table
// has neither.
constexpr const Onderwerp* Zoek(std::string_view scherm, std::string_view sleutel = {})
{
    // Remembers the screen's own row while the search for the exact key goes on. It cannot be
    // returned at once, because it may stand before the keyed rows, as for frmArtikelGroepenNew,
    // or after them, as for frmGrootboekenNew.
    const Onderwerp* eigen = nullptr;
    // Goes through the table from the top, so the rows of one screen need not stand together. The
    // pointers handed out point into the table itself and stay valid for the whole run, which is
    // why the loop variable has to be a reference and not a copy.
    for (const Onderwerp& o : kOnderwerpen) {
        // Compares the whole name and not its beginning, so frmDagBoek does not pick up the rows
        // of frmDagBoekenNew.
        if (scherm != o.scherm)
            continue;
        // An exact key ends the search, even when its row has no page: frmDagBoek with "Combo1_3"
        // returns that row and not the general one with Tegenrekening.htm. With an empty key the
        // screen's own row is the exact match and is returned here.
        if (sleutel == o.sleutel)
            return &o;
        // Reached only when the keys differ, so this is the fallback for a key the table does not
        // list: frmBalans1New with "11" ends up at BoekingenKolomRegelnr.htm, while "7" has
        // already returned its own row with BoekingenKolomBedrag.htm.
        if (*o.sleutel == '\0')
            eigen = &o;
    }
    // Still nullptr when the screen is not in the table, or has keyed rows only and none of them
    // fits. The caller has to test for it before reading a member.
    return eigen;
}

// The page of the screen for that key, as `Zoek` finds it: "" for none.
constexpr const char* Pagina(std::string_view scherm, std::string_view sleutel = {})
{
    // Uses the same fallback, so the page can be that of the screen as a whole although a key was
    // given. The row's book is dropped here; a caller that has to open the page needs Zoek for it.
    const Onderwerp* o = Zoek(scherm, sleutel);
    // Three cases end in the same empty text: no row, a row without a topic, and a row that means
    // the book's first page. So frmAuditFile and frmBoekhouding both give "", although the second
    // does have help. The result is never nullptr and can be compared or joined to other text
    // without a test.
    return o && o->pagina ? o->pagina : "";
}

} // namespace tkr::helponderwerp
