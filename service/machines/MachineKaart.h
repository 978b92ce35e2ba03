#pragma once
// The machine card without its window: the twenty rows of one machine of the current
// customer, their loading in each edit mode, the keys of the rows and of the masked
// date editor, the choice of the machine type, and the mode button that stores a new or
// changed machine or deletes one after a second press. The screen passes its events
// here and shows the texts, the open rows and the focus this leaves.
#include "common/state/Bewerking.h"
#include "service/machines/MachineOpslag.h"
#include "shell/screens/Kaart.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tkr::service {

// Invoeren: a new machine, which becomes the current one, the home screen on it with the
// new count. Wijzigen: the current machine rewritten; row 2 becomes the type of the kind
// it now has. Verwijderen: the current machine deleted, the one before it current. Each
// tells the change (Wijziging::Machine), on which the home screen draws the machine from
// the file. What the store throws reaches the caller, with nothing written; with no
// customer current it throws GeenKlantFout, and a change or a delete with no machine of
// the customer current GeenMachineFout, before it writes anything.
void VoerMachineKaartUit(lijsten::Bewerking modus, MachineRijen& rijen);

inline constexpr int kMachineKaartRijen = 20;
inline constexpr int kMachineTypeRij = 2;
// Focus targets beside the rows: the two buttons and the list of machine types over
// row 2, opened on its first type, on row 2's text, or as it stands.
inline constexpr int kMachineModusKnop = lijsten::KnopDoel(0);
inline constexpr int kMachineSluitKnop = lijsten::KnopDoel(1);
inline constexpr int kMachineTypeLijst = lijsten::KnopDoel(2);
inline constexpr int kMachineTypeLijstOpTekst = lijsten::KnopDoel(3);
inline constexpr int kMachineTypeLijstTerug = lijsten::KnopDoel(4);
// The first entry of the type list, which is no type.
inline constexpr const char* kKiesMachine = "Kies hier een machine";

// What the card asks of the program beside the banner, a message box, the focus and
// closing: the help page of its mode.
class MachineKaartOmgeving : public lijsten::KaartMelder {
public:
    virtual void Help(const std::string& modus) = 0;
};

// What a key in the masked date editor did.
enum class EditorUitkomst { Niet, Genomen, Verlaten };
// What a row that gets the focus shows: nothing new (it had the focus and the card did
// not move there), its box, or the masked date editor over it.
enum class RijFocus { Gelaten, Vak, Editor };

class MachineKaart : public lijsten::KaartStaat<kMachineKaartRijen> {
public:
    explicit MachineKaart(MachineKaartOmgeving& omgeving);

    // The load in the mode the card's opener asked: the session's current machine, read
    // from the file, for a change or a delete; empty rows for a new machine.
    void Laad(lijsten::Bewerking modus);
    int eersteFocus() const;

    RijFocus KrijgtFocus(int rij);
    // A key down in a row; true when it was the card's.
    bool Toets(int rij, int toets);
    void Losgelaten(int rij);
    // Whether a typed character may go into a row (the amount takes digits and separators).
    static bool TekenToegestaan(int rij, char32_t teken);
    // The masked date editor over HuidigeRij: a key down with its text, and the reset a
    // released key asks for (a day above 31, a month above 12, a week above 52): the
    // editor's new text and caret.
    EditorUitkomst EditorToets(int toets, const std::string& waarde);
    static std::optional<std::pair<std::string, int>> EditorHerstel(
        int rij, int toets, const std::string& waarde, int caret);
    // The machine types whose type starts with `filter` (all for an empty one).
    std::vector<std::string> Typen(std::string filter) const;
    // A type chosen in the list: the kind, brand and type fill rows 0 to 2. False when the
    // choice is no type or unknown.
    bool NeemType(const std::string& type);
    // A key on a button (a click is Enter). `lijstKeuze`: the type list's text while it shows.
    void Knop(int knop, int toets, const std::string& lijstKeuze = {});

    int HuidigeRij() const { return huidigeRij_; }

private:
    void naar(int rij);
    void voerUit();
    void sluit();

    MachineKaartOmgeving& o_;
    int huidigeRij_ = 0;
    int gevraagd_ = -1;
};

} // namespace tkr::service
