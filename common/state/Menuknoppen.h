#pragma once
// The command codes that the menu entries hand to the screens they open, named for their role.
// Code compares these names, never the "menuknopNN" text; the menu table itself writes
// the codes out beside its entries.
#include <string_view>

namespace tkr::menuknop {

// Bookkeeping.
inline constexpr std::string_view Boeken = "menuknop1"; // the booking screen and its pickers
inline constexpr std::string_view Overzichten = "menuknop2"; // journals for the Overzichten menu
inline constexpr std::string_view DagboekNieuw = "menuknop18"; // a new journal
inline constexpr std::string_view DagboekWijzigen = "menuknop19"; // a journal changed
inline constexpr std::string_view MutatiesOpRegel = "menuknop31";
inline constexpr std::string_view MutatiesOpDatum = "menuknop32";
inline constexpr std::string_view MutatiesZoeken = "menuknop33";
inline constexpr std::string_view PeriodeCijfers = "menuknop41";
inline constexpr std::string_view Exploitatie = "menuknop42";
inline constexpr std::string_view ExploitatieKort = "menuknop43";
inline constexpr std::string_view Balans = "menuknop44";
inline constexpr std::string_view BalansKort = "menuknop45";
inline constexpr std::string_view Vermogen = "menuknop46";
inline constexpr std::string_view VermogenKort = "menuknop47";
// The relation screens: ledger card and items of one relation, the items of all
// relations, and the items per invoice.
inline constexpr std::string_view DebiteurGrootboekkaart = "menuknop512";
inline constexpr std::string_view DebiteurPosten = "menuknop513";
inline constexpr std::string_view DebiteurenAllePosten = "menuknop514";
inline constexpr std::string_view DebiteurenPosten = "menuknop515";
inline constexpr std::string_view CrediteurGrootboekkaart = "menuknop522";
inline constexpr std::string_view CrediteurPosten = "menuknop523";
inline constexpr std::string_view CrediteurenAllePosten = "menuknop524";
inline constexpr std::string_view CrediteurenPosten = "menuknop525";
inline constexpr std::string_view SubAdministratieGrootboekkaart = "menuknop532";
inline constexpr std::string_view SubAdministratiePosten = "menuknop533";
inline constexpr std::string_view SubAdministratiesAllePosten = "menuknop534";
inline constexpr std::string_view SubAdministratiesPosten = "menuknop535";
inline constexpr std::string_view FacturenBekijken = "menuknop61"; // invoices viewed and printed
inline constexpr std::string_view Aanmanen = "menuknop62";
inline constexpr std::string_view Artikelen = "menuknop63";
inline constexpr std::string_view ArtikelGroepen = "menuknop64";
inline constexpr std::string_view ControleFacturen = "menuknop65";
inline constexpr std::string_view Grootboeken = "menuknop71";
inline constexpr std::string_view GrootboekGroepen = "menuknop72";
inline constexpr std::string_view GroepsOmschrijving = "menuknop73";
inline constexpr std::string_view GrootboekenMetSubadministratie = "menuknop74";
inline constexpr std::string_view KostenPlaatsen = "menuknop75";
inline constexpr std::string_view OmzetVerkoopboek
    = "menuknop80"; // turnover per customer from the sales journal
inline constexpr std::string_view OmzetPerKlant = "menuknop81"; // invoiced turnover, and so on
inline constexpr std::string_view OmzetPerKlantFactuur = "menuknop82";
inline constexpr std::string_view OmzetPerKlantArtikel = "menuknop83";
inline constexpr std::string_view OmzetPerArtikel = "menuknop84";
inline constexpr std::string_view OmzetPerArtikelKlant = "menuknop85";
inline constexpr std::string_view OmzetPerArtikelFactuur = "menuknop86";
inline constexpr std::string_view OmzetPerArtikelKlantFactuur = "menuknop87";
inline constexpr std::string_view OmzetPerFactuur = "menuknop88";
inline constexpr std::string_view Telebanking = "menuknop91";
inline constexpr std::string_view DagboekenAfdrukken = "menuknop101";
inline constexpr std::string_view SaldiAfdrukken = "menuknop103";
inline constexpr std::string_view RekeningenSchema = "menuknop104";
inline constexpr std::string_view MutatiesAfdrukken = "menuknop105";
// The periodic reports under print codes of their own, which no menu entry sets; the
// reports accept them beside their menu codes.
inline constexpr std::string_view ExploitatieAfdrukken = "menuknop1071";
inline constexpr std::string_view ExploitatieKortAfdrukken = "menuknop1072";
inline constexpr std::string_view BalansAfdrukken = "menuknop1073";
inline constexpr std::string_view BalansKortAfdrukken = "menuknop1074";
inline constexpr std::string_view VermogenAfdrukken = "menuknop1075";
inline constexpr std::string_view VermogenKortAfdrukken = "menuknop1076";
inline constexpr std::string_view BtwRekeningen = "menuknop111";
inline constexpr std::string_view BtwIndeling = "menuknop112";
inline constexpr std::string_view BtwOmzetGrootboek = "menuknop113"; // VAT turnover from the ledger
inline constexpr std::string_view BtwOmzetFactuur = "menuknop114"; // VAT turnover from the invoices
inline constexpr std::string_view IcLeveringenPerAfnemer = "menuknop115";
inline constexpr std::string_view IcLeveringenPerFactuur = "menuknop116";
inline constexpr std::string_view VoorkeurenRelaties = "menuknop1212";
// The booking-file maintenance, one section of its screen each.
inline constexpr std::string_view MutatieBestandSaneren = "menuknop1221";
inline constexpr std::string_view MutatieBestandLeegmaken = "menuknop1222";
inline constexpr std::string_view MutatieBestandPeriodes = "menuknop1223";
inline constexpr std::string_view MutatieBestandPeriodeOpenen = "menuknop1224";
inline constexpr std::string_view InstellingGrootboeken = "menuknop123";
inline constexpr std::string_view Wachtwoord = "menuknop127";
inline constexpr std::string_view BackupDatabase = "menuknop1241";
inline constexpr std::string_view RestoreDatabase = "menuknop1242";

// Service planning.
inline constexpr std::string_view Planning = "menuknop7";
inline constexpr std::string_view KlantenScherm = "menuknop81";
inline constexpr std::string_view KlantInvoeren = "menuknop82";
inline constexpr std::string_view KlantWijzigen = "menuknop83";
inline constexpr std::string_view KlantVerwijderen = "menuknop84";

// The mail book of the service program.
inline constexpr std::string_view MailBoek = "mailadres";

// The booking screen's search of the lines of its journal (not a menu entry's code).
inline constexpr std::string_view ZoekenNaar = "ZoekenNaar";

// The service overviews set this code of their own while they show (it is not a menu
// entry's code).
inline constexpr std::string_view ServiceOverzichten = "frmOverzichtenNew";

// The beginnings that a family of codes shares, compared against the code's first
// characters.
inline constexpr std::string_view ReeksBoeken = "menuknop1"; // booking and the 10x..12x codes
inline constexpr std::string_view ReeksMutaties = "menuknop3"; // the mutation overviews
inline constexpr std::string_view ReeksPeriodiek = "menuknop4"; // the periodic reports
inline constexpr std::string_view ReeksRelaties = "menuknop5"; // relation data, cards and items
inline constexpr std::string_view ReeksDebiteuren = "menuknop51";
inline constexpr std::string_view ReeksCrediteuren = "menuknop52";
inline constexpr std::string_view ReeksSubAdministraties = "menuknop53";
inline constexpr std::string_view ReeksFacturen = "menuknop6"; // invoices, reminders, articles
inline constexpr std::string_view ReeksGrootboek = "menuknop7"; // the ledger entries (and the planning)
inline constexpr std::string_view ReeksAfdrukken = "menuknop10"; // the prints
inline constexpr std::string_view ReeksBtw = "menuknop11"; // the VAT screens
inline constexpr std::string_view ReeksInstellingen = "menuknop12"; // the settings
inline constexpr std::string_view ReeksBackup = "menuknop124"; // backup and restore

} // namespace tkr::menuknop
