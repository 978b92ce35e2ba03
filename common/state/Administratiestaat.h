#pragma once
// The state of the open administration: its folder, booking year and period, the
// mirror of its settings row (VAT table, default relation settings, logos), its control
// accounts and layout version. What a screen edits (its edit mode, its grid's flags and
// current column, the journal, relation, invoice or item list in hand, the journal's
// balance) is the screen's own, and the command a screen opens with is the menu's (it
// hands it to the screen being made). One object for the whole run, reached through
// Staat(); HerstelStaat() puts it back as at start. Flags are -1 (true) and 0 (false).
#include "platform/core/Money.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tkr {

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

struct RelatieStandaardenRecord {
    std::string DEBBTWrek, CREBTWrek, SUBBTWrek;
    std::string DEB_DAGEN, CRE_DAGEN, SUB_DAGEN;
    std::string DEB_AANMAA, CRE_AANMAA, SUB_AANMAA;
    std::string DEB_N_AFDR, DEB_PAK_PA, DEB_BTW, DEB_INCLUS;
    std::string DEB_KORTIN;
    std::string DEB_MEMO, CRE_MEMO, SUB_MEMO; // a new relation's memo flag per kind
};

struct Administratiestaat {
    // ---- The application shell ----

    // The open administration (mirrors of the settings store: HuidigeDatabaseNaam,
    // HuidigeDatabaseDir and the others come from platform/settings/Registry.h).
    std::string HuidigeAdministratieMap; // the administration's folder under HuidigeDatabaseDir
    int16_t DatabaseMapGeldig = -1; // 0 after the administrations folder was found missing

    float SchermFactor = 1; // size factor of the screens

    // Booking year and home screen.
    std::string BoekjaarVan; // first day of the booking year, "dd-mm-yyyy"
    std::string BoekjaarTot; // last day of the booking year, "dd-mm-yyyy"
    int16_t BoekjaarOngeldig = 0;
    std::string ProgrammaVersie; // major "." minor

    // ---- The settings row ----

    AdministratieKenmerkenRecord AdministratieKenmerken;

    // ---- Logo on/off per output kind: 0-6 stored in the settings row, 7 only in memory ----

    std::array<int, 8> LogoAan {};

    // ---- Default relation settings ----

    RelatieStandaardenRecord RelatieStandaarden;

    // ---- The bookkeeping home screen ----

    int16_t AdministratieInGebruik = 0; // -1 when another program holds the administration
    std::string AdminVersieNum; // the layout version stored in TABELA

    // (0) the creditors' and (1) the debtors' control account: the counter-accounts of the
    // purchase and the sales journal.
    std::array<int64_t, 2> CenDSubAdminRekening {};
};

// The one state of the program.
Administratiestaat& Staat();
// Back to the values at start (a fresh program, or a fresh test).
void HerstelStaat();

} // namespace tkr
