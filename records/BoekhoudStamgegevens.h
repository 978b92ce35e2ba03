#pragma once
// The record classes of the master data: articles and article groups, journals,
// cost centres, the logo flags of the settings row, and the ledger accounts with
// their groups.
#include "data/RecordFrame.h"

#include <string>

namespace tkr {

// The article last read by number: the values an article card shows.
struct ArtikelWaarden {
    int64_t nummer = 0;
    std::string naam, naamLang, naamKort, eenheid;
    int64_t groep = 0;
};

class Artikelen {
public:
    RecordRef CurrentRecord;
    ArtikelWaarden Artikel;
    // "": all articles; "0": the highest article number; else that article, copied into
    // `Artikel`. A text that is no number runs nothing.
    RecordRef GetArtikelen(const std::string& artikelNummer);
    RecordRef ZoekArtikelRegels(const std::string& zoekTekst);
};

class ArtikelGroepen {
public:
    RecordRef CurrentRecord;
    // 0: all groups; any other number runs nothing.
    RecordRef GetArtikelGroepen(int64_t groepNummer);
};

class DagBoeken {
public:
    RecordRef CurrentRecord;
    // "": all journals by kind and code; else that journal. On a failure: message box,
    // and nothing is returned.
    RecordRef GetDagBoeken(const std::string& code);
};

class KostenPlaats {
public:
    RecordRef CurrentRecord;
    int64_t Code = 0;
    std::string Tekst;
    // 0: all cost centres, the first copied into `Code` and `Tekst`.
    RecordRef GetKostenPlaats(int64_t nummer);
    RecordRef DeleteKostenPlaats(int64_t code);
};

class BedrijfsLogo {
public:
    // Reads entries 0 to 6 of `LogoAan`; no settings row means no logo.
    db::Recordset getlogo();
    void ReplaceLogo();

private:
    db::Recordset laatste_;
};

class GrootBoeken {
public:
    RecordRef CurrentRecord;
    // The report copy TABELK by account kind, for the periodic reports (empty text only).
    RecordRef GetBalansPostenLinks(const std::string& intKlantId);
    RecordRef GetBalansPostenRechts(const std::string& intKlantId);
    RecordRef GetExplRekeningLinks(const std::string& intKlantId);
    RecordRef GetExplRekeningRechts(const std::string& intKlantId);
    RecordRef GetVermogensVerloopLinks(int64_t groep);
    RecordRef GetVermogensVerloopRechts(const std::string& groep);
    RecordRef GetGrootBoekenOmschrijving();
    RecordRef ZoekGrootboekRegels(const std::string& zoekwoord);
    // Empty text: every account, or only the revenue accounts; else the account of that number.
    RecordRef Getgrootboeken(const std::string& intRekenNr, bool alleenOmzet = false);
    RecordRef GetGrootBoekenmetSubAdministratie();
    // The name of the account; none when it has no account or no name.
    std::optional<std::string> RelatieRekenNaamReken(double rekennummer);
    void Deletegrootboeken(int64_t rekennummer);
};

class GrootBoekGroepen {
public:
    RecordRef CurrentRecord;
    // A kind holding a blank is cut after its first blank, in the caller's variable too.
    RecordRef GetGrootBoekGroepen(std::string& strGroepsSoort, const std::string& strGroepsnr);
};

} // namespace tkr
