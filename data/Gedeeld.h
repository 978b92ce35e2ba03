#pragma once
// The shared state of the bookkeeping data access: the records through which the
// screens and the record classes hand each other a row, and the few program-wide
// values the record classes read. They live for the whole run of the program.
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/core/Money.h"
#include "platform/settings/Registry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tkr {

// ---- Values the record classes use that the application shell does not hold yet ----

// The journal chosen in the journal list: code, kind, own account, bank account, spare.
inline std::array<std::string, 5> HuidigDagboek;
// The kind of document the current screen prints ("Factuur", "Pakbon", ...).
inline std::string AfdrukSoort;

// The banner of the main window, for the few messages the record classes own
// (colours Groen, Rood, Zwart, Wit of the main window).
void ToonMededeling(const std::string& tekst, long achtergrond, long voorgrond);

namespace data {
// The message box, which the main window connects at start (the record classes
// themselves show no windows).
inline std::function<void(const std::string& tekst)> MeldingsVenster;
} // namespace data
void ToonMeldingsVenster(const std::string& tekst);

// ---- The settings row ----

struct AdministratieKenmerkenRecord {
    std::string VERSIENUM;
    std::string BOEKJAAR;
    std::string BoekjaarVan; // "dd-mm-yyyy"
    std::string BoekjaarTot;
    std::string BEDRIJF;
    std::string ADRES;
    std::string POSTCODE;
    std::string WOONPLAATS;
    std::string POSTBUS;
    std::string PB_ADRES;
    std::string PB_POSTCO;
    std::string PB_PLAATS;
    std::string TELEFOON;
    std::string TELEFAX;
    std::string BANKREK;
    std::string POSTBANK;
    bool BTW = false; // true: rates from the VAT table, false: by date
    std::string BTW_NUMMER;
    std::string NUM_KVK;
    std::string NummersopFactuur;
    std::string DEB_G_REKR;
    std::string DEB_G_PERC;
    std::string VanDatum; // period of the periodic figures, "dd-mm-yyyy"
    std::string TotDatum;
    std::string Kostplaats = "J";
};
inline AdministratieKenmerkenRecord AdministratieKenmerken;

// ---- Header, body and footer lines of invoices and reminders ----

struct TekstRegel {
    std::string RegelTekst;
    std::string LinksofRechts;
};
inline std::array<TekstRegel, 76> TekstRegels; // entry 0 unused
inline std::string KopTekst;
inline std::string HoofdTekst;
inline std::string VoetTekst;

// ---- The current relation records ----

// One layout serves debtors, creditors and other relations; the creditor and the
// other-relation classes leave the debtor settings alone.
struct RelatieRecord {
    std::string NAAM, INIT, SLEUTEL_1, ADRES, PC, PLAATS, PA, PA_PC, PA_PLAATS;
    std::string KONT_PERS1, TELEFOON, TELEFAX, AUTO_TEL;
    std::string KONT_PERS2, PA_TELEFOON, PA_TELEFAX, PA_AUTOTEL;
    std::string ANTWOORDNR, ANTWOORDPC, ANTWOORDPL;
    std::string E_MAIL, INTERNET, KAMERVKOOP, OPMERKING;
    int64_t BET_TERMIJ = 0;
    std::string C_AANMANEN, DEB_N_AFDR, DEB_PAK_PA, DEB_BTW, DEB_INCLUS;
    std::string DEB_REKEN, DEB_KORTIN;
    std::string BTW_REKEN, BTW_IDENTI, BTW_LANDCO;
    std::string BANK_NAAM, BANK_PLAAT, BANK, GIRO;
    std::string IBAN_1, IBAN_1_BIC, IBAN_2, IBAN_2_BIC;
    std::string DEB_MEMO;
    std::string DEB_G_REKR;
    double DEB_G_PERC = 0;
    std::string DAT_EERSTE, DAT_WIJZIG; // "dd-mm-yyyy" or empty
};
inline RelatieRecord HuidigeDebiteur;
inline RelatieRecord HuidigeCrediteur;
inline RelatieRecord HuidigeSubAdministratie;
// The debtor number typed in the invoice header, which the debtor picker seeks.
inline int64_t FactuurDebiteurNummer = 0;

// ---- The booking line in hand ----

struct BoekingsregelRecord {
    std::string REGEL; // line number N
    std::string REKEN; // ledger account
    std::string FAKTUUR; // invoice or document number; empty counts as "0"
    int64_t KOSTPLAATS = 0;
    std::string DATUM; // "dd-mm-yyyy"
    Money BEDRAG;
    int64_t BTW_CODE = 0;
    int64_t BTW_REK = 0;
    Money BTW_BEDRAG;
    std::string OMSCHRIJV;
    std::string SUBADMIN; // "", "D", "C" or "S"
    int64_t PERIODE = 0;
    int64_t ART_NUMMER = 0;
    int64_t RELAT = 0; // the relation (0 none)
};
inline BoekingsregelRecord Boekingsregel;
inline int64_t RegelTegenRekening = 0;

// Journal context and search terms: code, kind, own account ("0" for none),
// relation-kind filter or bank account, invoice search.
inline std::array<std::string, 5> Zoekterm;

// ---- The invoice in hand ----

inline std::string FactuurNummer;
inline int64_t FactuurRelatie = 0;
inline int64_t FactuurAfleveradres = 0;
inline std::array<int64_t, 2> FactuurRelaties {};
inline int64_t FactuurRegelRekening = 0;
inline Money RegelBedrag;
inline bool FactuurBestaat = false;
inline std::string FactuurOmschrijving;
// The invoice date ("dd-mm-yyyy") of the invoice header screen, and of the mutation
// overview when an invoice is changed from there.
inline std::string FactuurDatumKoptekst;
inline std::string FactuurDatumMutatieOverzicht;

// ---- Articles ----

inline int64_t HuidigArtikelNummer = 0;
inline std::string ArtikelNaam;
inline std::string ArtikelNaamKort;
inline std::string ArtikelNaamLang;
inline std::string ArtikelEenheid;
inline int64_t ArtikelGroep = 0;

// ---- Cost centres ----

inline int64_t KostenPlaatsNum = 0;
inline std::string KostenPlaatsTekst;
inline int64_t KostenPlaatsCode = 0;

// ---- Logo on/off per output kind: 0-6 stored in the settings row, 7 only in memory ----

inline std::array<int, 8> LogoAan {};

// ---- Ledger accounts ----

inline int AlleenOmzetRekeningen = 0; // -1: the full list holds only revenue accounts
inline std::string RekeningNaam;

// ---- VAT ----

inline std::array<std::string, 21> BTWRekeningPerCode;
inline std::array<std::string, 21> BTWPercentagePerCode;
inline int64_t HuidigBTWRekening = 0;
inline int64_t HuidigBTWPercentage = 0; // basis points: hundredths of a percent (18.5% = 1850)

// ---- Default relation settings ----

struct RelatieStandaardenRecord {
    std::string DEBBTWrek, CREBTWrek, SUBBTWrek;
    std::string DEB_DAGEN, CRE_DAGEN, SUB_DAGEN;
    std::string DEB_AANMAA, CRE_AANMAA, SUB_AANMAA;
    std::string DEB_N_AFDR, DEB_PAK_PA, DEB_BTW, DEB_INCLUS;
    std::string DEB_KORTIN;
};
inline RelatieStandaardenRecord RelatieStandaarden;

} // namespace tkr
