/*
 * Holds the menus of both products, the pop-up groups and the relation entry points as one
 * constant table, and offers it whole or by name. A row gives its name, the name of its parent,
 * its caption, kind, product, design state and Voorloop, then a command code, a screen, an action
 * and a help page, and last the optional Ook settings and flags. The tree exists only through the
 * parent names, and a parent stands above its children in the table. The short constants below
 * keep each row on one line.
 */
#include "shell/menu/MenuTabel.h"

#include <algorithm>
#include <array>

namespace tkr::menu {
namespace {

// A group is not only a heading with items under it. "mnuDagBoeken" has no children and names a
// command code and a screen of its own, just as "mnuAgenda" and "mnuTeleBanking" name a screen,
// while "mnuMutaties" names none and only carries items. Groups also nest: "mnuStatistiek" has
// "mnuAfdrukken" as its parent. Code that walks the table therefore cannot take a group to be at
// the top level, nor to be without a target.
constexpr Soort G = Soort::Groep;
// Each row of this kind names a parent group, so an item added without one would be the first of
// its sort. An item may have no target at all, as "mnuAfdrukkenPeriodiekenBalans", where all four
// target columns are null.
constexpr Soort I = Soort::Item;
// Used by one row, "streepje" under "mnuRapportages", with "-" as its caption. It sets the machine
// overview apart from the ones above it and has no target.
constexpr Soort ST = Soort::Streep;
// Entry points have an empty parent and an empty caption, so they cannot be placed in the tree and
// are reached by name or by their order. The 17 rows stand together at the end of the table; a row
// put between them shifts the ones after it. The last two repeat the codes "menuknop514" and
// "menuknop524" of earlier rows, but add the action kActiePrintAllePosten and set
// allePostenVanuitPreview to -1.
constexpr Soort P = Soort::Ingang;
// The bookkeeping rows. All entry points of kind P belong to this product too, so a filter on the
// product alone also returns rows without a caption.
constexpr Product TKR = Product::Boekhouding;
// The service-planning rows. Command codes are not unique across the products: "menuknop81" goes
// with frmKlantenNew here and with frmOmzetCijfersNew under TKR, and 82 to 84 are shared in the
// same way. A code therefore says what is meant only together with its row or product.
constexpr Product ZEPT = Product::ServicePlanning;
// The groups here are all hidden by design. Some items carry an action text, such as
// "ServHisWijzigen", and others, such as those of "mnuAgendaMenu", have no target in the table, so
// only their name identifies them. The line rows of the mail menus are groups without a parent,
// not items under "mnuMailMenu1".
constexpr Product POP = Product::Popup;
// Rows that belong to neither product: the group "mnuConversieDOSTabellen" with its items, and
// "mnuOverzichten". The conversion rows are marked visible all the same, so the product has to be
// tested besides the design state.
constexpr Product NIET = Product::Geen;
// Says something about the row alone, not about its parents. The items under
// "mnuAfdrukkenPeriodieken" are marked visible while that group itself is hidden, so whether an
// item can be seen depends on the whole chain above it.
constexpr Ontwerp ZB = Ontwerp::Zichtbaar;
// A hidden row can still be complete: "mnuOmzetperklantperfactuur" has its code "menuknop82" and
// its screen, so showing it needs no other change in the table. Others, such as
// "mnuPeriodiekenKostenPlaats", name no target.
constexpr Ontwerp VB = Ontwerp::Verborgen;
// Three rows are shown but disabled: "mnuSMSTest", "mnuAfdrukkenEenRekening" and
// "mnuAfdrukkenOverzichtperKwartaalMaand". The first two do have a target, which comes into reach
// once the row is enabled.
constexpr Ontwerp UIT = Ontwerp::Uitgeschakeld;
// Hidden and disabled are two states here, so making such a row usable takes both showing and
// enabling it. The mail menu rows, "mnuOverzichten" and "mnuInstellingenBoekingenScherm" start
// this way.
constexpr Ontwerp VU = Ontwerp::VerborgenUitgeschakeld;
// Not tied to opening a screen: "mnuSnelaandeSlagmetTKR" has it with only a help page, while
// "mnuHelpSchermTKR" shows the same page with GEEN. The value is therefore chosen for each row and
// cannot be derived from the target columns.
constexpr Voorloop CR = Voorloop::ControleEnReset;
// Each row with this value names a screen, but not each has a command code: "mnuComputerNaamZEPT"
// has none. The two database rows differ in this column: "Backup DataBase" has CR and "Restore
// DataBase" has R, although both name frmBackupenRestoreNew.
constexpr Voorloop R = Voorloop::Reset;
// Stands on rows without a target, but also on some that do open something: frmSplashZEPT,
// frmToonWeek, frmAuditFile and frmTestDirectories are named with it. It must not be read as a
// sign that the row does nothing.
constexpr Voorloop GEEN = Voorloop::Geen;
// Used by one row, "mnuInstellingenKiesAdministratie", which is the only one that names
// frmAdministratieKiezenNew.
constexpr Voorloop KIES = Voorloop::KiesAdministratie;
// Fills the target columns that a row does not use: command code, screen, action and help page, in
// that order. "mnuHelpSchermZEPT" has X for the first two, then kActieHelp and its page. A reader
// must test these four for null before using them as text. The name, parent and caption are never
// null; there an absent parent or caption is the empty text. The columns go by position, so one X
// too many or too few moves a value into another column.
constexpr const char* X = nullptr;

// Sets one field of Ook and leaves the others at their defaults. The seven overview rows all name
// frmOverZichtenNew without a command code, so this text is the only thing in their target that
// tells the overviews apart. The arguments are literals, which last as long as the program; the
// text of a temporary string would not.
constexpr Ook overzicht(const char* soort)
{
    return Ook { .overzichtSoort = soort };
}
// Used by four rows, with the codes "menuknop31", "menuknop32", "menuknop33" and "menuknop72". It
// goes with the row and not with the screen: frmGrootboekenNew has it under 31 and 32, but not
// under 71, 105 or 123.
constexpr Ook vorige()
{
    return Ook { .vorigeMenuknop = true };
}

// clang-format off
    const MenuIngang kTabel[] = {
        // Service-planning product.
        {"mnuProgramma", "", "Programma", G, ZEPT, ZB, GEEN, X, X, X, X},
        {"mnuAfsluiten", "mnuProgramma", "Afsluiten", I, ZEPT, ZB, GEEN, X, X, kActieAfsluiten, X},
        {"mnuBoekhouding", "", "Boekhouding", G, ZEPT, ZB, GEEN, X, X, X, X},
        {"mnuMailBoek", "", "MailBoek", G, ZEPT, ZB, CR, "mailadres", "frmMailBoekNew", X, X},
        {"mnuRapportages", "", "Overzichten", G, ZEPT, ZB, GEEN, X, X, X, X},
        {"mnuRappPlanning", "mnuRapportages", "Planning", I, ZEPT, ZB, CR, X, "frmOverZichtenNew", X, X, overzicht("Planning")},
        {"mnuRappRelatienummer", "mnuRapportages", "Relatienummer", I, ZEPT, ZB, CR, X, "frmOverZichtenNew", X, X, overzicht("RelatieNummer")},
        {"mnuRappBranche", "mnuRapportages", "Branche", I, ZEPT, ZB, CR, X, "frmOverZichtenNew", X, X, overzicht("Branche")},
        {"mnuRappPostCode", "mnuRapportages", "PostCode", I, ZEPT, ZB, CR, X, "frmOverZichtenNew", X, X, overzicht("PostCode")},
        {"mnuRappVerkoper", "mnuRapportages", "Verkoper", I, ZEPT, ZB, CR, X, "frmOverZichtenNew", X, X, overzicht("Verkoper")},
        {"mnuRappEmail", "mnuRapportages", "Email", I, ZEPT, ZB, CR, X, "frmOverZichtenNew", X, X, overzicht("Email")},
        {"streepje", "mnuRapportages", "-", ST, ZEPT, ZB, GEEN, X, X, X, X},
        {"mnuRappMachines", "mnuRapportages", "Machines", I, ZEPT, ZB, CR, X, "frmOverZichtenNew", X, X, overzicht("Machines")},
        {"mnuStamgegevens", "", "Stamgegevens", G, ZEPT, ZB, CR, "stamgegevens", "frmStamGegevensNew", X, X},
        {"mnuRoutelijsten", "", "Routelijsten", G, ZEPT, ZB, CR, X, "frmRoutelijstNew", X, X},
        {"mnuAgenda", "", "Agenda", G, ZEPT, ZB, CR, X, "frmAgendaNew", X, X},
        {"mnuPlanning", "", "Planningen", G, ZEPT, ZB, CR, "menuknop7", "frmPlanWeekOverzichtNew", X, X},
        {"mnuRelaties1", "", "Relaties", G, ZEPT, ZB, GEEN, X, X, X, X},
        {"mnuRelatiescherm", "mnuRelaties1", "Relatiescherm", I, ZEPT, ZB, CR, "menuknop81", "frmKlantenNew", X, X},
        {"mnuRelatieInvoeren", "mnuRelaties1", "Invoeren", I, ZEPT, ZB, CR, "menuknop82", "frmKlantIVW", X, X, {}, EerstOntladen},
        {"mnuRelatieWijzigen", "mnuRelaties1", "Wijzigen", I, ZEPT, ZB, CR, "menuknop83", "frmKlantIVW", X, X, {}, EerstOntladen | AlsKlantGekozen | FoutenGenegeerd},
        {"mnuRelatieVerwijderen", "mnuRelaties1", "Verwijderen", I, ZEPT, ZB, CR, "menuknop84", "frmKlantIVW", X, X, {}, EerstOntladen | AlsKlantGekozen | FoutenGenegeerd},
        {"mnuTelefoonBoek", "", "TelefoonBoek", G, ZEPT, ZB, CR, "telefoonboek", "frmTelefoonboekNew", X, X},
        {"mnuInstellingenZEPT", "", "Instellingen", G, ZEPT, ZB, GEEN, X, X, X, X},
        {"mnuAfdrukkenKlantenkaart", "mnuInstellingenZEPT", "Afdrukken Klantenkaart", I, ZEPT, ZB, GEEN, X, X, kActieKlantenkaart, X},
        {"mnuSelecterenNAWGegevens", "mnuInstellingenZEPT", "Selecteren NAW-Gegevens", I, ZEPT, ZB, GEEN, X, X, kActieNAWKlembord, X},
        {"mnuComputerNaamZEPT", "mnuInstellingenZEPT", "ComputerNaam", I, ZEPT, ZB, R, X, "frmComputerNaam", X, X},
        {"mnuZEPTInstellingenScherm", "mnuInstellingenZEPT", "Instellingen", I, ZEPT, VB, GEEN, X, X, X, X},
        {"mnuInstellingenControlePlanweek", "mnuInstellingenZEPT", "Controle planweek", I, ZEPT, ZB, R, X, "frmControlePlanweekNew", X, X},
        {"mnuInstellingenControleMachinenaam", "mnuInstellingenZEPT", "Controle MachineNaam", I, ZEPT, ZB, R, X, "frmControleMachineNaamNew", X, X},
        {"mnuInstellingenControleMachineNummers", "mnuInstellingenZEPT", "Controle MachineNummers 1", I, ZEPT, ZB, R, X, "frmControleMachineNrs1New", X, X},
        {"mnuInstellingenControleMachineNummers2", "mnuInstellingenZEPT", "Controle MachineNummers 2", I, ZEPT, ZB, R, X, "frmControleMachineNrs2New", X, X},
        {"mnuHelpmenuZEPT", "", "Help", G, ZEPT, ZB, GEEN, X, X, X, X},
        {"mnuHelpSchermZEPT", "mnuHelpmenuZEPT", "RAZADevo", I, ZEPT, ZB, GEEN, X, X, kActieHelp, "ZEPTSnelaandeslag.htm"},
        {"mnuSnelaandeSlagmetZEPT", "mnuHelpmenuZEPT", "Snel aan de slag met ZEPT", I, ZEPT, ZB, CR, X, X, kActieHelp, "ZEPTSnelaandeslag.htm"},
        {"mnuSnelToetsenZEPT", "mnuHelpmenuZEPT", "SnelToetsen", I, ZEPT, ZB, GEEN, X, X, kActieHelp, "ZEPTSneltoetsen.htm"},
        {"mnuCheckUpdateZEPT", "mnuHelpmenuZEPT", "Check Update", I, ZEPT, ZB, CR, X, "frmDownLoad", X, X},
        {"mnuSplashZEPT", "mnuHelpmenuZEPT", "Splashscherm", I, ZEPT, ZB, GEEN, X, "frmSplashZEPT", X, X, {}, EerstOntladen},
        {"mnuSMSTest", "mnuHelpmenuZEPT", "SMS", I, ZEPT, UIT, GEEN, X, X, kActieSMSTest, X},

        // Pop-up groups of the service screens, never on the menu bar.
        {"mnuAgendaMenu", "", "AgendaMenu", G, POP, VB, GEEN, X, X, X, X},
        {"mnuAgendaMenuServiceRapport", "mnuAgendaMenu", "ServiceRapport", I, POP, ZB, GEEN, X, X, X, X},
        {"mnuAgendaMenuServiceInvoer", "mnuAgendaMenu", "ServiceInvoer", I, POP, ZB, GEEN, X, X, X, X},
        {"mnuAgendaMenuVerwijderRegel", "mnuAgendaMenu", "Verwijder Regel", I, POP, ZB, GEEN, X, X, X, X},
        {"mnuListViewMenu", "", "ListViewMenu", G, POP, VB, GEEN, X, X, X, X},
        {"mnuServHServicerapport", "mnuListViewMenu", "ServiceRapport", I, POP, ZB, GEEN, X, X, "ServHServicerapport", X},
        {"mnuServHisWijzigen", "mnuListViewMenu", "Wijzigen", I, POP, ZB, GEEN, X, X, "ServHisWijzigen", X},
        {"mnuServHisVerwijderen", "mnuListViewMenu", "VerWijderen", I, POP, ZB, GEEN, X, X, "ServHisVerwijderen", X},
        {"mnuMailMenu1", "", "MailMenu1", G, POP, VU, GEEN, X, X, X, X},
        {"mnuMailmenu2", "", "Mailmenu2", G, POP, VU, GEEN, X, X, X, X},
        {"mnuMailmenu3", "", "Mailmenu3", G, POP, VU, GEEN, X, X, X, X},
        {"mnuMailmenu1SelecteerRegel", "", "Selecteer Regel", G, POP, VU, GEEN, X, X, "Mailmenu1SelecteerRegel", X},
        {"mnuMailmenu1VerwijderRegel", "", "Verwijder Regel", G, POP, VU, GEEN, X, X, "Mailmenu1VerwijderRegel", X},
        {"mnuMailmenu2SelecteerRegel", "", "Selecteer Regel", G, POP, VU, GEEN, X, X, "Mailmenu2SelecteerRegel", X},
        {"mnuMailmenu2VerwijderRegel", "", "Verwijder Regel", G, POP, VU, GEEN, X, X, "Mailmenu2VerwijderRegel", X},
        {"mnuMailmenu3SelecteerRegel", "", "Selecteer Regel", G, POP, VU, GEEN, X, X, "Mailmenu3SelecteerRegel", X},
        {"mnuTabelBeheer", "", "TabelBeheer", G, POP, VB, GEEN, X, X, X, X},
        {"mnuTabelBeheerInvoeren", "mnuTabelBeheer", "Invoeren", I, POP, ZB, GEEN, X, X, X, X},
        {"mnuTabelBeheerWijzigen", "mnuTabelBeheer", "Wijzigen", I, POP, ZB, GEEN, X, X, X, X},
        {"mnuTabelBeheerVerwijderen", "mnuTabelBeheer", "VerWijderen", I, POP, ZB, GEEN, X, X, X, X},
        {"mnuPlanningenMenu", "", "PlanningenMenu", G, POP, VB, GEEN, X, X, X, X},
        {"mnuPlanningenMenuPlanWeken", "mnuPlanningenMenu", "PlanWeken", I, POP, ZB, GEEN, X, "frmToonWeek", X, X, {}, EerstOntladen},
        {"mnuPlanningenMenuPostCode", "mnuPlanningenMenu", "PostCode", I, POP, VB, GEEN, X, X, X, X},
        {"mnuPlanningenMenuPlaats", "mnuPlanningenMenu", "Plaats", I, POP, VB, GEEN, X, X, X, X},
        {"mnuConversieDOSTabellen", "", "ConversieDOSTabellen", G, NIET, ZB, GEEN, X, X, X, X},
        {"mnuConversieStap1", "mnuConversieDOSTabellen", "ConversieStap1", I, NIET, ZB, GEEN, X, X, X, X},
        {"mnuConversieZEPTVeldNamen", "mnuConversieDOSTabellen", "ConversieZEPTVeldNamen", I, NIET, ZB, GEEN, X, X, X, X},
        {"mnuUitbreidingKlanten", "mnuConversieDOSTabellen", "Uitbreiding Klanten-tabel", I, NIET, ZB, GEEN, X, X, X, X},
        {"mnuUitbreidingMachine", "mnuConversieDOSTabellen", "Uitbreiding Machine-Tabel", I, NIET, ZB, GEEN, X, X, X, X},
        {"mnuUitbreidingServHis", "mnuConversieDOSTabellen", "Uitbreiding ServHis-Tabel", I, NIET, ZB, GEEN, X, X, X, X},
        {"mnuVerwijderenRecordsMachine", "mnuConversieDOSTabellen", "Verwijderen Records Machine", I, NIET, ZB, GEEN, X, X, X, X},
        {"mnuVullenPlanWeek", "mnuConversieDOSTabellen", "Vullen PlanWeek in Machine en ServHis", I, NIET, ZB, GEEN, X, X, X, X},
        {"mnuLaatstBezoek", "mnuConversieDOSTabellen", "Laatst Bezoek Machine en ServHis", I, NIET, ZB, GEEN, X, X, X, X},
        {"mnuUpdatenField30en31", "mnuConversieDOSTabellen", "Updaten Field30 en Field31", I, NIET, ZB, GEEN, X, X, X, X},
        {"mnuCreerenField32", "mnuConversieDOSTabellen", "Creeren en Updaten Field32", I, NIET, ZB, GEEN, X, X, X, X},
        {"mnuConverterenListviewDatum", "mnuConversieDOSTabellen", "Converteren van ListviewDatum", I, NIET, ZB, GEEN, X, X, X, X},
        {"mnuCreerenField33", "mnuConversieDOSTabellen", "Creeren en Updaten Field33", I, NIET, ZB, GEEN, X, X, X, X},

        // Bookkeeping product.
        {"mnuDagBoeken", "", "Boekingen", G, TKR, ZB, CR, "menuknop1", "frmDagBoekenNew", X, X},
        {"mnuOverzichten", "", "Overzichten", G, NIET, VU, CR, "menuknop2", "frmDagBoekenNew", X, X},
        {"mnuMutaties", "", "Mutaties", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuMutatiesMutatieOverzicht", "mnuMutaties", "&MutatieOverzicht op RegelNummer", I, TKR, ZB, CR, "menuknop31", "frmGrootboekenNew", X, X, vorige()},
        {"mnuMutatieMutatieOverzichtopDatumVolgorde", "mnuMutaties", "&MutatieOverzicht op DatumVolgorde", I, TKR, ZB, CR, "menuknop32", "frmGrootboekenNew", X, X, vorige()},
        {"mnuMutatieZoekennaarMutatieRegels", "mnuMutaties", "&Zoeken naar MutatieRegels", I, TKR, ZB, CR, "menuknop33", "frmMutatieOverZichtNew", X, X, vorige()},
        {"mnuPeriodeCijfers", "", "Periodieken", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuPeriodiekenPeriodeCijfersTijdvak", "mnuPeriodeCijfers", "&PeriodeCijfers Tijdvak", I, TKR, ZB, CR, "menuknop41", "frmPeriodeCijfers", X, X},
        {"mnuPeriodiekenKostenPlaats", "mnuPeriodeCijfers", "K&ostenPlaats", I, TKR, VB, GEEN, X, X, X, X},
        {"mnuPeriodiekenExploitatierekening", "mnuPeriodeCijfers", "&ExploitatieRekening", I, TKR, ZB, CR, "menuknop42", "frmPeriodeExplrekeningNew", X, X},
        {"mnuPeriodiekenExploitatierekeningKort", "mnuPeriodeCijfers", "Exploitatierekening &Kort", I, TKR, ZB, CR, "menuknop43", "frmPeriodeExplrekeningNew", X, X},
        {"mnuPeriodiekenBalans", "mnuPeriodeCijfers", "&Balans", I, TKR, ZB, CR, "menuknop44", "frmPeriodeBalansNew", X, X},
        {"mnuPeriodiekenBalansKort", "mnuPeriodeCijfers", "Ba&lans Kort", I, TKR, ZB, CR, "menuknop45", "frmPeriodeBalansNew", X, X},
        {"mnuPeriodiekenVermogensVerloop", "mnuPeriodeCijfers", "&VermogensVerloop", I, TKR, ZB, CR, "menuknop46", "frmPeriodeVermogenNew", X, X},
        {"mnuPeriodiekenVermogensVerloopKort", "mnuPeriodeCijfers", "Ver&mogensVerloop Kort", I, TKR, ZB, CR, "menuknop47", "frmPeriodeVermogenNew", X, X},
        {"mnuPeriodiekenPeriodes", "mnuPeriodeCijfers", "Instellen en Beheren Periodes", I, TKR, VB, CR, X, "frmMutatieBestandBeheer", X, X},
        {"mnuRelaties2", "", "Relaties", G, TKR, ZB, CR, X, "frmRelatiesMenu", X, X},
        {"mnuFacturen", "", "Facturen", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuAfdrukkenBekijkenFacturen", "mnuFacturen", "&Facturen Afdrukken/Bekijken", I, TKR, ZB, CR, "menuknop61", "frmFactuurBekijkenNew", X, X},
        {"mnuAanmanenDebiteuren", "mnuFacturen", "&Aanmanen Debiteuren", I, TKR, ZB, CR, "menuknop62", "frmAanmanenRelatiesNew", X, X},
        {"mnuFacturenArtikelen", "mnuFacturen", "&Artikelen", I, TKR, ZB, CR, "menuknop63", "frmArtikelenNew", X, X},
        {"mnuFacturenArtikelGroepen", "mnuFacturen", "&ArtikelGroepen", I, TKR, ZB, CR, "menuknop64", "frmArtikelGroepenNew", X, X},
        {"mnuFacturenControleopboekingsverschillenindefacturen", "mnuFacturen", "&Controle op boekingsverschillen in de facturen", I, TKR, VB, GEEN, X, X, X, X},
        {"mnuFacturenControleFacturen", "mnuFacturen", "&Controle Facturen", I, TKR, ZB, CR, "menuknop65", "frmDagBoekenNew", X, X},
        {"mnuGrootboek", "", "Grootboeken", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuGrootBoekRekeningenGrootboekrekeningen", "mnuGrootboek", "&Grootboekrekeningen", I, TKR, ZB, CR, "menuknop71", "frmGrootboekenNew", X, X},
        {"mnuGrootboekgroepen", "mnuGrootboek", "&GrootboekGroepen", I, TKR, ZB, CR, "menuknop72", "frmGrootboekGroepenNew", X, X, vorige()},
        {"mnuGrootBoekRekeningenOmschrijvingvandeGroepen", "mnuGrootboek", "&GroepsOmschrijving van de rekeningen", I, TKR, ZB, CR, "menuknop73", "frmGrootboekenOmschrijvingNew", X, X},
        {"mnuGrootBoekRekeningenGrootboekrekeningenmetSubadministratie", "mnuGrootboek", "&Grootboekrekeningen met subadministratie", I, TKR, ZB, CR, "menuknop74", "frmGrootboekenmetSubadminNew", X, X},
        {"mnuGrootboekRekeningenKostenPlaats", "mnuGrootboek", "&KostenPlaats", I, TKR, ZB, CR, "menuknop75", "frmKostenPlaatsNew", X, X},
        {"mnuTeleBanking", "", "TeleBanking", G, TKR, ZB, CR, "menuknop91", "frmDagBoekenNew", X, X},
        {"mnuAfdrukken", "", "Afdrukken", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuAfdrukkenDagBoeken", "mnuAfdrukken", "&Dagboeken", I, TKR, ZB, CR, "menuknop101", "frmDagBoekenNew", X, X},
        {"mnuAfdrukkenMutatiesRekeningen", "mnuAfdrukken", "&Mutaties Rekeningen", I, TKR, ZB, CR, "menuknop105", "frmGrootboekenNew", X, X},
        {"mnuAfdrukkenSaldivandeRekeningen", "mnuAfdrukken", "&Saldi van de Rekeningen", I, TKR, ZB, CR, "menuknop103", "frmSaldivandeRekeningenNew", X, X},
        {"mnuAfdrukkenRekeningenSchema", "mnuAfdrukken", "&RekeningenSchema", I, TKR, ZB, CR, "menuknop104", "frmRekeningenSchemaNew", X, X},
        {"mnuStatistiek", "mnuAfdrukken", "OmzetCijfers", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuTotaleOmzetperKlant", "mnuStatistiek", "&Omzet via Verkoopboek per klant", I, TKR, ZB, CR, "menuknop80", "frmOmzetCijfersNew", X, X},
        {"mnuGefactureerdeOmzetperklant", "mnuStatistiek", "&Gefactureerde Omzet per klant", I, TKR, ZB, CR, "menuknop81", "frmOmzetCijfersNew", X, X},
        {"mnuOmzetperklantperfactuur", "mnuStatistiek", "&Gefactureerde Omzet per klant per factuur", I, TKR, VB, CR, "menuknop82", "frmOmzetCijfersNew", X, X},
        {"mnuOmzetperklantperartikel", "mnuStatistiek", "&Gefactureerde Omzet per klant per artikel", I, TKR, VB, CR, "menuknop83", "frmOmzetCijfersNew", X, X},
        {"mnuOmzetperArtikel", "mnuStatistiek", "&Gefactureerde Omzet per artikel", I, TKR, ZB, CR, "menuknop84", "frmOmzetCijfersNew", X, X},
        {"mnuOmzetperArtikelperKlant", "mnuStatistiek", "&Gefactureerde Omzet per artikel per klant", I, TKR, VB, CR, "menuknop85", "frmOmzetCijfersNew", X, X},
        {"mnuOmzetperArtikelperFactuur", "mnuStatistiek", "&Gefactureerde Omzet per artikel per factuur", I, TKR, VB, CR, "menuknop86", "frmOmzetCijfersNew", X, X},
        {"mnuOmzetperArtikelperKlantperFactuur", "mnuStatistiek", "&Gefactureerde Omzet per artikel per klant per factuur", I, TKR, VB, CR, "menuknop87", "frmOmzetCijfersNew", X, X},
        {"mnuOmzetperFactuur", "mnuStatistiek", "&Gefactureerde Omzet per  factuur", I, TKR, ZB, CR, "menuknop88", "frmOmzetCijfersNew", X, X},
        {"mnuAfdrukkenAuditfile", "mnuAfdrukken", "Auditfile", I, TKR, ZB, GEEN, X, "frmAuditFile", X, X},
        {"mnuAfdrukkenEenRekening", "mnuAfdrukken", "Een Rekening", I, TKR, UIT, CR, "menuknop105", "frmGrootboekenNew", X, X, {}, BannerRekeningKiezen},
        {"mnuAfdrukkenOverzichtperKwartaalMaand", "mnuAfdrukken", "Overzicht per Kwartaal/Maand", I, TKR, UIT, GEEN, X, X, X, X},
        {"mnuAfdrukkenArtikelen", "mnuAfdrukken", "Artikelen", I, TKR, VB, GEEN, X, X, X, X},
        {"mnuAfdrukkenPeriodieken", "mnuAfdrukken", "Periodieken", G, TKR, VB, GEEN, X, X, X, X},
        {"mnuAfdrukkenPeriodiekenExploitatierekening", "mnuAfdrukkenPeriodieken", "Expolitatierekening", I, TKR, ZB, GEEN, X, X, X, X},
        {"mnuAfdrukkenPeriodiekenExploitatierekeningKort", "mnuAfdrukkenPeriodieken", "Exploitatierekening Kort", I, TKR, ZB, GEEN, X, X, X, X},
        {"mnuAfdrukkenPeriodiekenBalans", "mnuAfdrukkenPeriodieken", "Balans", I, TKR, ZB, GEEN, X, X, X, X},
        {"mnuAfdrukkenPeriodiekenBalansKort", "mnuAfdrukkenPeriodieken", "Balans Kort", I, TKR, ZB, GEEN, X, X, X, X},
        {"mnuAfdrukkenPeriodiekenVermogensVerloop", "mnuAfdrukkenPeriodieken", "VermogensVerloop", I, TKR, ZB, GEEN, X, X, X, X},
        {"mnuAfdrukkenPeriodiekenVermogensVerloopKort", "mnuAfdrukkenPeriodieken", "VermogensVerloop Kort", I, TKR, ZB, GEEN, X, X, X, X},
        {"mnuAfdrukkenNAWGegevens", "mnuAfdrukken", "NAW-Gegevens", G, TKR, VB, GEEN, X, X, X, X},
        {"mnuAfdrukkenNAWGegevensDebiteuren", "mnuAfdrukkenNAWGegevens", "Debiteuren", I, TKR, ZB, GEEN, X, X, X, X},
        {"mnuAfdrukkenNAWGegevensCrediteuren", "mnuAfdrukkenNAWGegevens", "Crediteuren", I, TKR, ZB, GEEN, X, X, X, X},
        {"mnuAfdrukkenNAWGegevensOverigeRelaties", "mnuAfdrukkenNAWGegevens", "Overige Relaties", I, TKR, ZB, GEEN, X, X, X, X},
        {"mnuBTW", "", "BTW", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuBTWRekeningen", "mnuBTW", "BT&W-Rekeningen", I, TKR, ZB, CR, "menuknop111", "frmBTWNew", X, X},
        {"mnuInstellingBTWomzetperGrootboekrekening", "mnuBTW", "&Instelling BTW per Grootboekrekening", I, TKR, VB, CR, "menuknop112", "frmBTWIndelingNew", X, X},
        {"mnuBTWOverZichtBTWOmzet1", "mnuBTW", "&Overzicht BTW-omzet (obv grootboekrekeningen)", I, TKR, ZB, CR, "menuknop113", "frmBTWOmzet1New", X, X},
        {"mnuBTWOverZichtBTWOmzet2", "mnuBTW", "&Overzicht BTW-omzet (obv gefactureerde omzet)", I, TKR, ZB, CR, "menuknop114", "frmBTWOmzet2New", X, X},
        {"mnuICLeveringenperafnemer", "mnuBTW", "&IC-Leveringen per Afnemer", I, TKR, ZB, CR, "menuknop115", "frmICLeveringenNew", X, X},
        {"mnuICLeveringenperafnemerperfactuur", "mnuBTW", "&IC-Leveringen per afnemer per factuur", I, TKR, ZB, CR, "menuknop116", "frmICLeveringenNew", X, X},
        {"mnuInstellingenTKR", "", "Instellingen", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuVoorkeurenbijdezeAdministratie", "mnuInstellingenTKR", "&Voorkeuren bij deze administratie", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuKenmerkenAdministratie", "mnuVoorkeurenbijdezeAdministratie", "Kenmerken Administratie", I, TKR, ZB, CR, "menuknop1211", "frmAdministratieKenmerken", X, X, {}, BerichtenEerst},
        {"mnuVoorkeurenDCS", "mnuVoorkeurenbijdezeAdministratie", "Voorkeuren Relaties, Facturen en Boekingen", I, TKR, ZB, CR, "menuknop1212", "frmDebCreSubAdmNew", X, X},
        {"mnuInstellingenBoekingenScherm", "mnuInstellingenTKR", "Instellingen BoekingenScherm", I, TKR, VU, GEEN, X, X, X, X},
        {"mnuInstellingenGrootboekRekeningen", "mnuInstellingenTKR", "&Instelling GrootboekRekeningen", I, TKR, ZB, CR, "menuknop123", "frmGrootboekenNew", X, X, {.rapportSoort = "CijfersVorigJaar"}},
        {"mnuInstellingenVoorkeurenLogo", "mnuInstellingenTKR", "Instelling bedrijfslogo", I, TKR, ZB, R, X, "frmBedrijfslogo", X, X},
        {"mnuInstellingMutatieBestand", "mnuInstellingenTKR", "&MutatieBestand", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuInstellingenLeegmakenMutatieBestand", "mnuInstellingMutatieBestand", "Leegmaken MutatieBestand", I, TKR, ZB, CR, "menuknop1222", "frmMutatieBestandBeheer", X, X, {}, FocusHoofdvenster},
        {"mnuInstellingenSanerenMutatieBestand", "mnuInstellingMutatieBestand", "Saneren MutatieBestand (muv. facturen)", I, TKR, ZB, CR, "menuknop1221", "frmMutatieBestandBeheer", X, X, {}, FocusHoofdvenster},
        {"mnuInstellingenPeriodiekenMutatiebestand", "mnuInstellingMutatieBestand", "Periodes Mutatiebestand aan- of uitzetten", I, TKR, ZB, CR, "menuknop1223", "frmMutatieBestandBeheer", X, X, {}, FocusHoofdvenster},
        {"mnuInstellingenPeriodesMutatiebestandOpenen", "mnuInstellingMutatieBestand", "Periode Mutatiebestand Openen", I, TKR, ZB, CR, "menuknop1224", "frmMutatieBestandBeheer", X, X, {}, FocusHoofdvenster},
        {"mnuInstellingBackupenRestore", "mnuInstellingenTKR", "&BackUp en Restore Database", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuInstellingenMutatieBestandBackUpenRestoreBackup", "mnuInstellingBackupenRestore", "Backup DataBase", I, TKR, ZB, CR, "menuknop1241", "frmBackupenRestoreNew", X, X},
        {"mnuInstellingenMutatieBestandBackUpenRestoreRestore", "mnuInstellingBackupenRestore", "Restore DataBase", I, TKR, ZB, R, "menuknop1242", "frmBackupenRestoreNew", X, X},
        {"mnuInstellingenKiesAdministratie", "mnuInstellingenTKR", "&Kies Administratie", I, TKR, ZB, KIES, "menuknop125", "frmAdministratieKiezenNew", X, X},
        {"mnuInstellingenWachtwoord", "mnuInstellingenTKR", "&Wachtwoord", I, TKR, ZB, CR, "menuknop127", "frmWachtwoord", X, X},
        {"mnuDatabaseAanpassen", "mnuInstellingenTKR", "Aanpassen", I, TKR, VB, GEEN, X, X, kActieDatabaseAanpassen, X},
        {"mnuInstellingenConvertDBFtoMDB", "mnuInstellingenTKR", "Converteer DBF naar MDB", I, TKR, VB, R, "menuknop128", "frmVanDBFnaarMDB", X, X, {}, EerstOntladen},
        {"mnuInstellingenResolve", "mnuInstellingenTKR", "Resolve Hostname from IP", I, TKR, VB, R, X, "frmNamefromIP", X, X},
        {"mnuInstellingenWoordenBoek", "mnuInstellingenTKR", "&WoordenBoek", I, TKR, VB, R, X, "frmWoordenBoek", X, X},
        {"mnuInstellingenTestDirectories", "mnuInstellingenTKR", "TestDirectories", I, TKR, VB, GEEN, X, "frmTestDirectories", X, X},
        {"mnuHelpmenuTKR", "", "Help", G, TKR, ZB, GEEN, X, X, X, X},
        {"mnuHelpSchermTKR", "mnuHelpmenuTKR", "VUDAzoz", I, TKR, ZB, GEEN, X, X, kActieHelp, "TKRSnelaandeSlag.htm"},
        {"mnuSnelaandeSlagmetTKR", "mnuHelpmenuTKR", "Snel aan de slag met TKR", I, TKR, ZB, CR, X, X, kActieHelp, "TKRSnelaandeSlag.htm"},
        {"mnuCheckUpdateTKR", "mnuHelpmenuTKR", "Check Update", I, TKR, ZB, CR, X, "frmDownLoad", X, X},
        {"mnuSnelToetsenTKR", "mnuHelpmenuTKR", "Sneltoetsen", I, TKR, ZB, CR, X, X, kActieHelp, "TKRSneltoetsen.htm"},
        {"mnuSplashTKR", "mnuHelpmenuTKR", "Splashscherm", I, TKR, ZB, CR, X, "frmSplashTKR", X, X},

        // Relation entry points: the side menu's buttons 3 to 17 in this order, then home keys 1 and 2.
        {"mnuDebiteurenRelatieVasteGegevens", "", "", P, TKR, ZB, CR, "menuknop511", "frmDebiteurenNew", X, X},
        {"mnuDebiteurenRelatieGrootBoekKaart", "", "", P, TKR, ZB, CR, "menuknop512", "frmDebiteurenNew", X, X},
        {"mnuDebiteurenRelatiePosten", "", "", P, TKR, ZB, CR, "menuknop513", "frmDebiteurenNew", X, X},
        {"mnuDebiteurenAlleRelatiesPosten", "", "", P, TKR, ZB, CR, "menuknop514", "frmAlleRelatiesPostenNew", X, X, {.allePostenVanuitPreview = 0}},
        {"mnuDebiteurenPosten", "", "", P, TKR, ZB, CR, "menuknop515", "frmPostenNew", X, X},
        {"mnuCrediteurenRelatieVasteGegevens", "", "", P, TKR, ZB, CR, "menuknop521", "frmCrediteurenNew", X, X},
        {"mnuCrediteurenRelatieGrootBoekKaart", "", "", P, TKR, ZB, CR, "menuknop522", "frmCrediteurenNew", X, X},
        {"mnuCrediteurenRelatiePosten", "", "", P, TKR, ZB, CR, "menuknop523", "frmCrediteurenNew", X, X},
        {"mnuCrediteurenAlleRelatiesPosten", "", "", P, TKR, ZB, CR, "menuknop524", "frmAlleRelatiesPostenNew", X, X},
        {"mnuCrediteurenPosten", "", "", P, TKR, ZB, CR, "menuknop525", "frmPostenNew", X, X},
        {"mnuSubAdministratiesRelatieVasteGegevens", "", "", P, TKR, ZB, CR, "menuknop531", "frmSubAdministratiesNew", X, X, {}, FoutenGenegeerd},
        {"mnuSubAdministratiesRelatieGrootBoekKaart", "", "", P, TKR, ZB, CR, "menuknop532", "frmSubAdministratiesNew", X, X},
        {"mnuSubAdministratiesRelatiePosten", "", "", P, TKR, ZB, CR, "menuknop533", "frmSubAdministratiesNew", X, X},
        {"mnuSubAdministratiesAlleRelatiesPosten", "", "", P, TKR, ZB, CR, "menuknop534", "frmAlleRelatiesPostenNew", X, X},
        {"mnuSubAdministratiesPosten", "", "", P, TKR, ZB, CR, "menuknop535", "frmPostenNew", X, X},
        {"mnuDebiteurenAlleRelatiesPostenVanuitPreview", "", "", P, TKR, ZB, CR, "menuknop514", "frmAlleRelatiesPostenNew", kActiePrintAllePosten, X, {.allePostenVanuitPreview = -1}},
        {"mnuCrediteurenAlleRelatiesPostenVanuitPreview", "", "", P, TKR, ZB, CR, "menuknop524", "frmAlleRelatiesPostenNew", kActiePrintAllePosten, X, {.allePostenVanuitPreview = -1}},
    };
// clang-format on

} // namespace

// Gives a view of the table itself, not a copy. The array lives as long as the program, so the
// span and pointers to its rows can be kept. The rows come in table order and unfiltered: both
// products, the pop-up groups, the rows of neither product and the entry points without a caption
// are all among them, so the caller selects by product, kind and state.
std::span<const MenuIngang> MenuIngangen()
{
    return kTabel;
}

// Looks a row up by its name, not by its command code, because codes repeat: "menuknop105" stands
// on both "mnuAfdrukkenMutatiesRekeningen" and "mnuAfdrukkenEenRekening". The result points into
// the table and stays valid; it is nullptr for an unknown name, which the caller must test.
// Product and design state are not looked at, so a hidden or disabled row is found as well.
const MenuIngang* ZoekIngang(std::string_view naam)
{
    // No row has an empty name, so the search would end in nullptr too; the test only saves the
    // walk through the table.
    if (naam.empty())
        return nullptr;
    // Compares the whole name with regard to case, and the names are not uniform in that:
    // "mnuMailMenu1" is found, "mnuMailmenu1" is not, while the second group is written
    // "mnuMailmenu2". Were a name to occur twice, the upper row would win.
    auto it = std::find_if(
        std::begin(kTabel), std::end(kTabel), [&](const MenuIngang& i) { return naam == i.naam; });
    // The end position refers to no row, so it is turned into nullptr before anything is read
    // through it.
    return it == std::end(kTabel) ? nullptr : &*it;
}

} // namespace tkr::menu
