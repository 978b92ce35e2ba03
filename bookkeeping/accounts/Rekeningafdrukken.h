#pragma once
// The prints of the ledger accounts screen, without a screen: the mutations of the
// listed accounts ("MUTATIE-OVERZICHT", as fixed-column text and as spreadsheet rows)
// and the list of the accounts as the grid shows them ("GrootBoeken").
#include "bookkeeping/accounts/Grootboek.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tkr::grootboek {

// A report line of 400 characters in which texts are put at 1-based columns. A text
// never overwrites an earlier one: when the earlier text reaches the column, the new
// text starts one blank after it. Characters are counted, not bytes; beyond 400 is cut.
class KolomRegel {
public:
    static constexpr size_t kLengte = 400;
    KolomRegel& zet(const std::string& tekst, int kolom);
    // The line, blank-filled to 400 characters.
    std::string tekst() const;

private:
    std::vector<std::string> tekens_; // one UTF-8 character each
};

// One booking line as the mutation overview reads it.
struct MutatieRegel {
    int64_t regel = 0;
    std::string s; // the journal code, as stored
    std::string datum; // "dd-mm-yyyy"
    int64_t relat = 0;
    int64_t faktuur = 0;
    Money bedrag, btwBedrag;
    int64_t reken = 0, tegenReken = 0, btwRek = 0;
    std::string omschrijving;
};
// The lines of a selection of TABELB (every column).
std::vector<MutatieRegel> LeesMutatieRegels(db::Recordset& rs);

// An account row of the list: its number as the grid shows it, and its name.
struct LijstRekening {
    std::string reken;
    std::string naam;
};

struct MutatieKop {
    Bedrijf bedrijf;
    std::string datum, tijd; // "dd-mm-yyyy" and as the system shows the time
    std::string databaseNaam;
    int64_t mutaties = 0; // every line of the booking file
    int64_t rekeningen = 0; // every ledger account
};

// Told after every account of the walk: the touching lines counted so far.
using Voortgang = std::function<void(int64_t aantal)>;

// A quick estimate of the touching lines of a walk over the lines, made before it: every
// line once, again when it has a counter-account and again when it has a VAT account;
// at least 1.
int64_t VoortgangsMaximum(const std::vector<MutatieRegel>& regels);

// The "MUTATIE-OVERZICHT" of the accounts over the lines: per account the lines that
// touch it (as account, counter-account or VAT account) with the amount they mean for
// it, the account's debit, credit and balance, and at the end the number of touching
// lines and the overall totals. Lines of 400 characters, each ended by CR LF.
std::string MutatieOverzichtTekst(const std::vector<LijstRekening>& rekeningen,
    const std::vector<MutatieRegel>& regels, const MutatieKop& kop, char decimaal,
    const Voortgang& voortgang = {});
// The same listing as spreadsheet rows (the header row first).
std::vector<std::vector<std::string>> MutatieOverzichtRijen(const std::vector<LijstRekening>& rekeningen,
    const std::vector<MutatieRegel>& regels, char decimaal, const Voortgang& voortgang = {});

// The account list "GrootBoeken": a heading with company and time, then one line per
// row of cells (number, name, kind, group, total, previous year, relation kind).
std::string GrootboekenTekst(
    const std::vector<std::vector<std::string>>& rijen, const Bedrijf& bedrijf, const std::string& datum,
    const std::string& tijd);

} // namespace tkr::grootboek
