#pragma once
// The journal print "OVERZICHTSVERSLAG" and the journal's spreadsheet export: the booking
// lines of one journal over the booking period, each of class N (a line of a financial
// journal on its account), B (an opening line of the journal's counter-account) or E (an
// own line of the journal).
#include "bookkeeping/accounts/Grootboek.h"
#include "platform/core/Money.h"
#include "platform/db/Database.h"

#include <string>
#include <vector>

namespace tkr::dagboeken {

struct VerslagRegel {
    std::string regel, s, datum, relat, faktuur, reken, artNummer;
    std::string omschrijving;
    bool zonderOmschrijving = false;
    std::string dbSoort;
    Money bedrag, btwBedrag;
};

enum class Klasse { N, B, E, Geen };
Klasse KlasseVan(const VerslagRegel& r, const std::string& dagboekSoort);

// The lines of a booking-line selection (TABELB rows).
std::vector<VerslagRegel> LeesVerslagRegels(db::Recordset& rs);

// The spreadsheet text: a header, one line per line of class N (amount negated), B or E,
// a dash line and the total under "Bedrag". Fields holding the separator are quoted.
std::string DagboekCsv(const std::vector<VerslagRegel>& regels, const std::string& dagboekSoort,
    const std::string& scheiding, char decimaal);

struct VerslagKop {
    grootboek::Bedrijf bedrijf;
    std::string datum, tijd; // "dd-mm-yyyy" and as the system shows the time
    int64_t mutaties = 0; // booking lines of the period, all journals
    int64_t rekeningen = 0; // ledger accounts
};
// The counts of the head: the booking lines dated between van and tot ("dd-mm-yyyy";
// every date when not a date) and the ledger accounts.
void TelVerslagKop(db::Connection& c, VerslagKop& kop, const std::string& van, const std::string& tot);
// The fixed-width print; an amount never loses digits to its field.
std::string OverzichtsVerslag(const std::vector<VerslagRegel>& regels, const std::string& dagboekSoort,
    const VerslagKop& kop, char decimaal);

} // namespace tkr::dagboeken
