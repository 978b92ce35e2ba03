#pragma once
// What the service entry does, without its widgets: one visit to the current machine
// entered, a recorded visit changed or deleted. The entry has twelve fields (the date,
// the mechanic's short code, the five marks SB, ST, LV, AS, GAR, then FIL, DSF, ZOUT,
// the remarks and the invoice number); the date is typed in a date box laid over the
// date field, the mechanic chosen in a list laid over the mechanic field. The store
// button confirms in two presses.
#include "common/state/Bewerking.h"
#include "service/history/ServiceOpslag.h"

#include <string>
#include <vector>

namespace tkr::service {

inline constexpr int kServiceVelden = 12;
inline constexpr int kVeldDatum = 0;
inline constexpr int kVeldMonteur = 1;
inline constexpr int kVeldServicebeurt = 2;
inline constexpr int kVeldGarantie = 6;
inline constexpr int kVeldOpmerkingen = 10;
inline constexpr int kVeldNota = 11;
// The places beside the fields 0 .. 11.
inline constexpr int kDatumvak = 100;
inline constexpr int kMonteurlijst = 101;
inline constexpr int kOpslaan = 102;
inline constexpr int kAfsluiten = 103;

// The longest text each field takes.
inline constexpr int kServiceVeldLengte[kServiceVelden] = { 10, 3, 2, 2, 2, 3, 3, 3, 3, 4, 90, 8 };

// What the entry asks of its screen beyond what the store asks.
class ServiceBezoekOmgeving : public ServiceInvoerOmgeving {
public:
    virtual std::string Veld(int veld) const = 0;
    virtual void ZetVeld(int veld, const std::string& tekst) = 0;
    // A field, the date box or the mechanic list enabled or disabled, shown or hidden.
    virtual void ZetAan(int plek, bool aan) = 0;
    virtual void Toon(int plek, bool zichtbaar) = 0;
    virtual bool Zichtbaar(int plek) const = 0;
    virtual bool Aan(int plek) const = 0;
    // The date box's text as shown ("__-__-____" while empty).
    virtual std::string Datumvak() const = 0;
    virtual void ZetDatumvak(const std::string& tekst) = 0;
    // The mechanic list: its text and its names.
    virtual std::string Monteurtekst() const = 0;
    virtual void ZetMonteurtekst(const std::string& tekst) = 0;
    virtual void ZetMonteurnamen(const std::vector<std::string>& namen) = 0;
    virtual void ZetFocus(int plek) = 0;
    // The caption and the store button's caption.
    virtual void ZetOpschriften(const std::string& titel, const std::string& knop) = 0;
    // A message box with OK.
    virtual void Melding(const std::string& tekst) = 0;
    // The home screen's history list: line `index` rewritten or removed.
    virtual void WijzigHistorieRegel(int index, const HistorieRegel& regel) = 0;
    virtual void VerwijderHistorieRegel(int index) = 0;
};

class ServiceBezoek {
public:
    explicit ServiceBezoek(ServiceBezoekOmgeving& o);

    lijsten::Bewerking Modus() const { return modus_; }
    // Fills the entry for the mode of BewerkModus: the remembered date and mechanic for a
    // new visit, the selected history line for a change or a delete. The place that takes
    // the focus first.
    int Laad();
    void Ontlaad();

    // Enter in the date box.
    void DatumvakEnter();
    // The date box's text changed: a complete date goes to the date field and enables the
    // mechanic list.
    void DatumvakGewijzigd();
    // Enter released in the date field.
    void DatumveldEnter();
    // The mechanic list: Enter, Esc, and leaving it (after a key was pressed in it).
    void MonteurEnter();
    void MonteurEsc();
    void MonteurVerlaten();
    // A click on a field 2 .. 11.
    void VeldKlik(int veld);
    // Enter in a mark field: an empty mark takes its code, a set one is emptied.
    void Wissel(int veld);
    // Enter released in a field: on to the next one.
    void VeldEnter(int veld);
    // The store button: the first press checks and asks for the second, the second stores.
    void Opslaan();
    // "Afsluiten": the remembered date and mechanic are forgotten.
    void Afsluiten();

    // The confirmation the first press shows.
    std::string Bevestigingstekst() const;

private:
    void VulDatumEnMonteurVoor();
    bool ControleerInvoer();
    bool ControleerMonteur(const std::string& kort);
    void ZoekMonteur(std::string tekst);
    void Bevestig();
    void Wijzig();
    void Verwijder();
    void NeemVeldenOver();
    int HistorieIndex() const;
    HistorieRegel Regel() const;

    ServiceBezoekOmgeving& o_;
    lijsten::Bewerking modus_ = lijsten::Bewerking::Geen;
    int64_t id_ = 0;
};

// The last visits after a history row went, day first and empty when no row is left:
// the machine's latest date as its last visit (returned), and the customer's over all
// his machines as the customer's last visit and into laatsteBezoek.
std::string HerberekenLaatsteBezoekMachine(const std::string& klant, int16_t machine);
void HerberekenLaatsteBezoekKlant(const std::string& klant, std::string& laatsteBezoek);

} // namespace tkr::service
