#pragma once
// What the service entry does, without its widgets: one visit to the current machine
// entered, a recorded visit changed or deleted. The entry has twelve fields (the date,
// the mechanic's short code, the five marks SB, ST, LV, AS, GAR, then FIL, DSF, ZOUT,
// the remarks and the invoice number); the date is typed in a date box laid over the
// date field, the mechanic chosen in a list laid over the mechanic field. The store
// button confirms in two presses. The screen passes its keys, clicks and focus changes
// here and shows the texts, the open fields, the date box, the mechanic list and the
// focus this leaves.
#include "common/state/Bewerking.h"
#include "service/history/ServiceOpslag.h"
#include "service/home/ThuisTerug.h"
#include "shell/screens/Kaart.h"

#include <array>
#include <cstdint>
#include <memory>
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
// Focus targets beside the fields 0 .. 11: the store button Command1(0), "Afsluiten"
// Command1(1), the date box and the mechanic list.
inline constexpr int kOpslaan = lijsten::KnopDoel(0);
inline constexpr int kAfsluiten = lijsten::KnopDoel(1);
inline constexpr int kDatumvak = lijsten::KnopDoel(2);
inline constexpr int kMonteurlijst = lijsten::KnopDoel(3);

// The longest text each field takes.
inline constexpr int kServiceVeldLengte[kServiceVelden] = { 10, 3, 2, 2, 2, 3, 3, 3, 3, 4, 90, 8 };
// The date box while nothing is typed in it.
inline constexpr const char* kLeegDatumvak = "__-__-____";

// What the entry asks of the program beside the banner, the focus and closing.
class ServiceBezoekOmgeving : public lijsten::KaartMelder {
public:
    // A Yes/No question; true for Yes.
    virtual bool VraagJaNee(const std::string& vraag) = 0;
    // The entry's help page.
    virtual void Help() = 0;
    // The entry screen takes input, or not.
    virtual void ZetAan(bool aan) = 0;
};

class ServiceBezoek : public lijsten::KaartVelden, public ServiceInvoerOmgeving {
public:
    // `thuis`: the home screen under the entry, told when it may take input again.
    explicit ServiceBezoek(ServiceBezoekOmgeving& o, NaarThuis thuis = {});
    ~ServiceBezoek() override;

    // Fills the entry for the mode its opener asked: the remembered date and mechanic for
    // a new visit, the session's visit in hand for a change or a delete. The session's
    // machine becomes the one on the home screen's machine line. From then on the store
    // reaches this entry.
    void Laad(lijsten::Bewerking modus);
    // The entry goes: the store reaches it no more, the banner is cleared.
    void Ontlaad();
    lijsten::Bewerking Modus() const override { return modus_; }
    // The place that takes the focus first.
    int EersteFocus() const { return eerste_; }
    // "Service " and the mode.
    std::string Titel() const;

    // ---- The fields: the focus coming in, a key down (true when the entry takes it), a
    // key released, a click.
    void VeldFocus(int veld);
    bool VeldToets(int veld, int toets);
    void VeldLosgelaten(int veld, int toets);
    void VeldKlik(int veld);
    // Enter in a mark field: an empty mark takes its code, a set one is emptied.
    void Wissel(int veld);
    // Enter released in a field: on to the next one.
    void VeldEnter(int veld);

    // ---- The date box
    const std::string& Datumvak() const { return datumvak_; }
    void ZetDatumvak(const std::string& tekst) { datumvak_ = tekst; }
    bool DatumvakZichtbaar() const { return datumvakZichtbaar_; }
    void DatumvakFocus();
    bool DatumvakToets(int toets);
    // A key released in the date box: a complete date goes to the date field and opens
    // the mechanic list.
    void DatumvakGewijzigd();
    void DatumvakEnter();

    // ---- The mechanic list: its text, its names (sorted), whether it shows and is open.
    const std::string& Monteurtekst() const { return monteur_; }
    void ZetMonteurtekst(const std::string& tekst) { monteur_ = tekst; }
    const std::vector<std::string>& Monteurnamen() const { return namen_; }
    bool MonteurlijstZichtbaar() const { return lijstZichtbaar_; }
    bool MonteurlijstAan() const { return lijstAan_; }
    void MonteurFocus();
    bool MonteurToets(int toets);
    // Enter or a choice in the drop-down; Esc; leaving the list (checked once a key was
    // pressed in it).
    void MonteurEnter();
    void MonteurEsc();
    void MonteurVerlaten();

    // ---- The buttons: 0 stores (two presses), 1 "Afsluiten"; a click is Enter.
    void Knop(int knop, int toets);
    void Opslaan();
    // "Afsluiten": the remembered date and mechanic are forgotten.
    void Afsluiten();

    // lijsten::KaartVelden
    const std::string& tekst(int veld) const override { return tekst_.at(static_cast<size_t>(veld)); }
    void zetTekst(int veld, const std::string& tekst) override { tekst_.at(static_cast<size_t>(veld)) = tekst; }
    bool aan(int veld) const override { return aan_.at(static_cast<size_t>(veld)); }
    bool modusKnopAan() const override { return true; }
    bool gesloten() const override { return gesloten_; }

    // ServiceInvoerOmgeving: what the store asks of the loaded entry.
    bool VraagJaNee(const std::string& vraag) override { return o_.VraagJaNee(vraag); }
    void SluitInvoer() override;
    void ZetSchermenAan() override;
    void ZetInvoerAan(bool aan) override { o_.ZetAan(aan); }

private:
    void VulDatumEnMonteurVoor();
    bool ControleerInvoer();
    bool ControleerMonteur(const std::string& kort);
    void ZoekMonteur(const std::string& tekst);
    void Bevestig();
    void Wijzig();
    void Verwijder();
    void NeemVeldenOver();

    ServiceBezoekOmgeving& o_;
    NaarThuis thuis_;
    // This entry while it is loaded, as it hands itself to the store and the plan-week entry.
    std::shared_ptr<ServiceInvoerOmgeving*> invoer_ = std::make_shared<ServiceInvoerOmgeving*>(nullptr);
    lijsten::Bewerking modus_ = lijsten::Bewerking::Geen;
    std::array<std::string, kServiceVelden> tekst_ {};
    std::array<bool, kServiceVelden> aan_ {};
    std::string datumvak_ = kLeegDatumvak;
    bool datumvakZichtbaar_ = false;
    std::string monteur_;
    std::vector<std::string> namen_;
    bool lijstZichtbaar_ = true;
    bool lijstAan_ = true;
    int64_t id_ = 0;
    int eerste_ = kMonteurlijst;
    bool geladen_ = false;
    bool gesloten_ = false;
    bool enter_ = false; // Enter went down in a field: its release moves on
    int laatsteMonteurToets_ = 0; // 0: no key since the list got the focus
};

// The last visits after a history row went, day first and empty when no row is left:
// the machine's latest date as its last visit (returned), and the customer's over all
// his machines as the customer's last visit and into laatsteBezoek.
std::string HerberekenLaatsteBezoekMachine(const std::string& klant, int16_t machine);
void HerberekenLaatsteBezoekKlant(const std::string& klant, std::string& laatsteBezoek);

} // namespace tkr::service
