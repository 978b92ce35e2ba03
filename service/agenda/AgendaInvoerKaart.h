#pragma once
// The agenda entry without its window: one new message about the current customer of
// the session. The entry date and the customer fill themselves in; the user types the
// limit date in the mask box over its field, chooses an office staff member in the list
// over the next field, types the message and stores it with two presses of "InVoeren",
// after which the agenda overview opens. The screen passes its events here and shows the
// texts, the open fields, what lies over the two fields and the focus this leaves.
#include "shell/screens/Kaart.h"

#include <array>
#include <string>
#include <vector>

namespace tkr::service {

// The fields: the entry date, the limit date, the staff member's short code, the
// customer's number, name, address and place, and the message.
inline constexpr int kAgendaVelden = 8;
inline constexpr int kAgendaLimietVeld = 1;
inline constexpr int kAgendaMedewerkerVeld = 2;
inline constexpr int kAgendaBerichtVeld = 7;
inline constexpr int kAgendaBerichtMax = 200;
// Focus targets beside the fields: the two buttons, the mask box over the limit date
// and the staff list.
inline constexpr int kAgendaInvoerKnop = lijsten::KnopDoel(0);
inline constexpr int kAgendaSluitKnop = lijsten::KnopDoel(1);
inline constexpr int kAgendaLimietMasker = lijsten::KnopDoel(2);
inline constexpr int kAgendaMedewerkerLijst = lijsten::KnopDoel(3);

inline constexpr const char* kAgendaBevestig = "Druk nogmaals op invoeren om het invoeren te bevestigen.";
inline constexpr const char* kAgendaBerichtLeeg = "Er is nog geen bericht ingevoerd. Typ eerst het bericht.";
inline constexpr const char* kAgendaLimietFout
    = "De ingevoerde limietdatum is onjuist. Het formaat moet bv zijn 14-12-2010";

// What the entry asks of the program beside the banner, the focus and closing.
class AgendaInvoerOmgeving : public lijsten::KaartMelder {
public:
    virtual void Help() = 0;
    // The agenda overview, once a message is stored.
    virtual void ToonOverzicht() = 0;
};

// What a key in the mask box of the limit date did to the box.
enum class MaskerUitkomst { Niet, Genomen, Gewist };

class AgendaInvoerKaart : public lijsten::KaartVelden {
public:
    explicit AgendaInvoerKaart(AgendaInvoerOmgeving& omgeving);

    // The entry closes, however: a pending first press of "InVoeren" is forgotten.
    void Ontlaad();

    // Today's date, the office staff by name, the session's customer.
    void Laad();
    const std::vector<std::string>& Medewerkers() const { return medewerkers_; }

    // What lies over the two fields: the mask box until the limit date is accepted, the
    // short code over the staff list once a member is chosen; the list opens on a date.
    bool limietAanvaard() const { return limietAanvaard_; }
    bool lijstAan() const { return lijstAan_; }
    bool medewerkerGekozen() const { return medewerkerGekozen_; }
    // A first press of "InVoeren" waits for the confirming second one.
    bool WachtOpBevestiging() const { return bevestig_; }

    // Keys the whole screen answers: F1 the help, Esc to "Afsluiten". True when taken.
    bool Toets(int toets);
    // The mask box: a key down and a key released, with the box's text.
    MaskerUitkomst MaskerToets(int toets, const std::string& tekst);
    void MaskerLosgelaten(const std::string& tekst);
    // A key released in a field: Space in the accepted limit date types it again.
    void VeldLosgelaten(int veld, int toets);
    // The staff list gets the focus (`masker`: the mask box's text); a key down in it
    // (true when taken; Down opens it, which the screen does); a choice by name.
    void LijstKrijgtFocus(const std::string& masker);
    bool LijstToets(int toets, const std::string& naam);
    // A click in the open list chooses while the list took the focus with no key since.
    bool KlikKiest() const { return klikKiest_; }
    // A key in the open list, also in one a click on its arrow opened: a click chooses no more.
    void ToetsInOpenLijst() { klikKiest_ = false; }
    void KiesMedewerker(const std::string& naam);
    // A key on a button; a click is Enter.
    void Knop(int knop, int toets);
    // Whether a character typed on "InVoeren" goes into the message: while it is empty.
    bool TekenNaarBericht() const;

    const std::string& tekst(int veld) const override { return tekst_.at(static_cast<size_t>(veld)); }
    void zetTekst(int veld, const std::string& tekst) override;
    bool aan(int veld) const override
    {
        return veld == kAgendaLimietVeld || veld == kAgendaBerichtVeld;
    }
    bool modusKnopAan() const override { return modusKnopAan_; }
    bool gesloten() const override { return gesloten_; }

private:
    void voerIn();
    // True only when the card is gone now.
    bool sluit();

    AgendaInvoerOmgeving& o_;
    std::array<std::string, kAgendaVelden> tekst_ {};
    std::vector<std::string> medewerkers_;
    bool limietAanvaard_ = false;
    bool lijstAan_ = false;
    bool medewerkerGekozen_ = false;
    bool klikKiest_ = false;
    bool modusKnopAan_ = false;
    bool gesloten_ = false;
    bool bevestig_ = false;
};

} // namespace tkr::service
