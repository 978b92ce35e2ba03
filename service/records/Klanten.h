#pragma once
// The customers of service planning (table Klanten) and their plan weeks. Customer
// numbers are text ("10.000") and compared as text; values are bound, never written
// into the statements.
#include "data/RecordFrame.h"
#include "service/records/Planning.h"
#include "service/records/Sessie.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tkr::service {

// The text values of a customer record in column order (index 0 is the number).
std::array<std::string*, 31> KlantTeksten(KlantRecord& k);

// A customer as the overview lists read it, the texts as the table holds them: the
// record's number, name, address, postcode, place, first telephone and e-mail address,
// its two counts as stored, its row ID, and the seller of the machine read with it.
struct KlantLijstRij {
    KlantRecord klant;
    std::string aantalMachines;
    std::string bezoekenPerJaar;
    std::string id;
    std::string verkoper;
};
using KlantLijstLezer = std::function<void(const KlantLijstRij&)>;
// By customer number, a row for each machine of the customer whose kind is not
// `zonderSoort` (the name, address, telephone and counts filled).
void LeesKlantenMetMachines(const std::string& zonderSoort, const KlantLijstLezer& rij);
// By customer number, a row for each machine with its seller (the name, address,
// telephone and ID filled).
void LeesMachineVerkopers(const KlantLijstLezer& rij);
// Every customer by number with its e-mail address (the name, address, telephone, e-mail
// and ID filled).
void LeesKlantAdressen(const KlantLijstLezer& rij);

// The number of a customer shown for one report and never stored.
inline constexpr const char* kVrijKlantNummer = "99.999";

// The columns of a customer list: the customer overview's, the overview lists' rows,
// or no list at all.
enum class KlantKolommen { Geen, Overzicht, Overzichten };

class Klanten {
public:
    RecordRef CurrentRecord;
    // The postcode and place filters of the last planning selection.
    std::string selectiePostCode;
    std::string selectiePlaats;

    // An empty number: the list `lijst` asks for, by column cpKlantIndex + 1; no list
    // gives an unopened recordset. "0": the session's HoogsteKlantNummer becomes the highest
    // number ("10.000" on an empty table); nothing is returned and CurrentRecord stays.
    // A number: that customer, copied into the session's Klant unless a new one is being
    // entered (`invoer`: the caller enters a customer or a new visit). A number that has no
    // row empties the session's Klant and returns rows without a row (`HeeftRij()` false).
    RecordRef GetKlanten(const std::string& intKlantId, int16_t cpKlantIndex, bool invoer = false,
        KlantKolommen lijst = KlantKolommen::Geen);
    // The planning selection of kind 0 (done), 1 (planned), 2 (waiting, with the postcode
    // and place filters) or 3 (the first week done, with the filters), ordered by the plan
    // weeks; customers without plan weeks are never in it. The filters are kept in
    // selectiePostCode and selectiePlaats. The planning period is read with it;
    // PlanPeriode() gives it, nothing when it could not be read.
    RecordRef GetKLantenvoorPlanWeek(int soort, const std::string& intKlantId, int16_t sortering,
        const std::string& postcode, const std::string& plaats);
    bool PlanPeriodeGelezen() const { return planPeriode_.has_value(); }
    const std::optional<Planningsperiode>& PlanPeriode() const { return planPeriode_; }
    void DeleteKlanten(const std::string& cpklantnummer);
    // A placeholder row "Vrije Nummer" that keeps the number of a deleted customer.
    void InsertLegeKlant(const std::string& cpklantnummer);
    // A new row from the number and the name .. Field26 of `klant`, with no machines. The
    // card hands the customer it stores, which becomes current once it is stored.
    void InSertKlanten(const std::string& cpklantnummer, const KlantRecord& klant);
    // Rewrites Field1 .. Field26 of that customer from `klant`; the two addresses keep 24
    // characters.
    void ChangeKlanten(const std::string& cpklantnummer, const KlantRecord& klant);
    // The date of the visit being stored (the session's Bezoek.Datum) as the last visit.
    void PutLaatsteBezoekInKlanten(const std::string& intKlantNr);
    // Field27 = the session's PlanWeken.week1 + " " + the session's PlanWeken.week2, trimmed each.
    void UpdatePlanWeekinKlanten(const std::string& intKlantId);
    // The states of the two plan weeks after they were confirmed; `invoer`: for a new visit.
    void UpdateField30enField31inKlanten(const std::string& intKlantId, bool invoer);
    // The states after a service entry ("SB", "S.B." or empty) or a printed report ("pland").
    void UpdateSBinKlanten(
        const std::string& intKlantId, const std::string& strValue, const std::string& strKlantPlanWeekDeel);
    // Field34: the customer has a notes file.
    void ZetNotitieBestand(const std::string& intKlantId);

private:
    std::optional<Planningsperiode> planPeriode_;
};

} // namespace tkr::service
