#pragma once
// The customer card without its window: the 27 rows of one customer, their loading in
// each edit mode, the keys of the rows and of the masked editor, the customer-number
// check, the invoicing-code list and the mode button that stores a new or changed
// customer or deletes one with its machines, history and notes file. The screen passes
// its events here and shows the texts, the enabled rows and the focus this leaves.
#include "service/records/ServiceRecords.h"
#include "shell/screens/Kaart.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tkr::service {

inline constexpr int kKaartRijen = 27;
inline constexpr int kMachineAantalRij = 25;
// Focus targets beside the rows 0 to 26.
inline constexpr int kKaartModusKnop = lijsten::KnopDoel(0); // Command1(0)
inline constexpr int kKaartSluitKnop = lijsten::KnopDoel(1); // Command1(1) "Afsluiten"
inline constexpr int kKaartFactuurLijst = lijsten::KnopDoel(2); // Combo1 over row 9

// The rows of the card: caption, longest value, the mask of a row typed through the
// masked editor (empty: a plain box).
std::span<const lijsten::KaartRij> KlantKaartRijen();

// What the card asks of the program beside the banner, the focus and closing.
class KlantKaartOmgeving : public lijsten::KaartMelder {
public:
    virtual void Help(const std::string& onderwerp) = 0;
    // Tells that the customer was deleted (the home screen empties itself on the notice).
    virtual void MaakThuisSchermLeeg() = 0;
    // The customer's notes file; empty when the number makes no plain file name.
    virtual std::filesystem::path NotitieBestand(const std::string& klantNummer) const = 0;
};

class KlantKaart : public lijsten::KaartStaat<kKaartRijen> {
public:
    explicit KlantKaart(KlantKaartOmgeving& omgeving);

    // The load under the command the card was opened with (menuknop::KlantInvoeren,
    // KlantWijzigen, KlantVerwijderen): a new customer, or the session's customer to change or delete.
    void Laad(std::string_view opdracht);
    // The row or button that gets the first focus.
    int eersteFocus() const;

    // Events of the rows. KrijgtFocus: true when the masked editor takes the row over.
    bool KrijgtFocus(int rij);
    void VerliestFocus(int rij);
    void Toets(int rij, int toets);
    void Losgelaten(int rij);
    // Events of the masked editor over HuidigeRij: a key down with the editor's value and
    // caret, and a key released. True when the key was the card's.
    bool EditorToets(int toets, const std::string& waarde, int caret);
    void EditorLosgelaten(int toets, const std::string& waarde, int caret);
    // The invoicing-code list: the descriptions it offers for row 9's text (all of them
    // when `alle`); Enter with its text; false when Enter is refused, as after a list
    // whose text matched no code.
    std::vector<std::string> FactuurKeuzes(bool alle);
    bool FactuurGekozen(const std::string& tekst);
    // The buttons: 0 the mode button, 1 "Afsluiten"; a press is Enter or a click.
    void Knop(int index);

    // The number check: true when the number exists (the other rows lock, with a banner).
    bool BestaatKlantNummer(const std::string& nummer);

    int HuidigeRij() const { return huidigeRij_; }
    static bool isEditorRij(int rij);

private:
    void laadKlant(std::string_view opdracht);
    void naar(int doel);
    void sluit();
    void help();
    // The customer as the card's rows hold it.
    KlantRecord kaartKlant() const;
    void bewaar();
    void verwijder();
    void verwijderDubbeleKlant(const std::string& nummer);

    KlantKaartOmgeving& o_;
    bool ontbreekt_ = false;
    // The invoicing-code list's last lookup found its text (or listed them all).
    bool factuurGevonden_ = true;
    int huidigeRij_ = 0;
};

} // namespace tkr::service
