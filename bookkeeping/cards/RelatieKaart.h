#pragma once
// A relation card without its window: the 45 fields of one debtor, creditor or other
// relation, their loading in each edit mode, the keys and checks of the fields, the
// relation number check, the information text and the mode button that inserts,
// changes or deletes. The screen passes its keys here and shows the texts, the
// enabled fields and the focus this leaves.
#include "bookkeeping/relations/RelatieLijst.h"
#include "shell/screens/Kaart.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tkr::kaarten {

using relaties::RelatieSoort;

inline constexpr int kAantalVelden = 45;
// Focus targets beside the fields 0 to 44.
inline constexpr int kSluitKnop = lijsten::KnopDoel(0); // Command1(0) "&Afsluiten"
inline constexpr int kModusKnop = lijsten::KnopDoel(1); // Command1(1), the mode button

// One row of the field table: caption on the debtor card, maximum length, mask of a
// field typed through the masked overlay (empty: a plain box).
struct VeldGegevens {
    const char* opschrift;
    int lengte;
};
const VeldGegevens& Veld(int index);
// The mask of an overlay field of the kind's card; empty for other fields.
std::string VeldMasker(RelatieSoort soort, int index, char decimaalTeken);

// A discount as the percentage mask shows it: two places before and after the
// separator ("5" gives " 5,00"); empty for a text that is no number.
std::string KortingTekst(const std::string& tekst, char decimaalTeken);

class KaartOmgeving {
public:
    virtual ~KaartOmgeving() = default;
    virtual void Mededeling(const std::string& tekst, bool rood = false) = 0;
    virtual void VerwijderMededeling() = 0;
    virtual void Focus(int doel) = 0;
    // The card closes; false when it stays (a refused close, the card then in front as it
    // was). The list of its kind is shown again (loaded when needed), with the focus on its
    // grid when asked.
    [[nodiscard]] bool Sluit() { return sluit(); }
    virtual void ToonLijst(RelatieSoort soort, bool focusOpGrid) = 0;
    // The relation's information-text file for a number text; nothing for a number
    // that is no valid relation number.
    virtual std::optional<std::filesystem::path> InfoTekstPad(RelatieSoort soort, const std::string& nummer)
        = 0;
    // `doorKlik`: opened by a click, not by a key of the card.
    virtual void ToonInfoTekstScherm(bool doorKlik) = 0;
    // Closes the information-text screen, asking first when it holds typed text that is not
    // stored; false when the user answered Nee and the screen stays.
    virtual bool SluitInfoTekstScherm() = 0;
    // The same, only when the screen shows one of `bestanden` as the card opened it; true
    // when it shows none of them.
    virtual bool SluitInfoTekstSchermVan(const std::vector<std::filesystem::path>& bestanden) = 0;
    virtual void Help(const std::string& onderwerp) = 0;
    // The card loads anew, empty, for the next new relation (as the list's button
    // Invoeren would open it), with the focus on its first field.
    virtual void NieuweKaart() = 0;

protected:
    // The close behind Sluit(), which holds its answer.
    virtual bool sluit() = 0;
};

class RelatieKaart : public lijsten::KaartVelden {
public:
    // `opdracht`: the command of the list the card was opened from, which Escape on the
    // first fields shows again.
    RelatieKaart(RelatieSoort soort, KaartOmgeving& omgeving, std::string opdracht = {});
    // The command the card was opened with, which the screens it opens work for.
    const std::string& Opdracht() const { return opdracht_; }

    // The load in the mode the list asked for (entering, changing or deleting the relation
    // of the asked number). The card keeps that mode as its own.
    void Laad(const relaties::KaartVraag& vraag);
    // The field that gets the first focus.
    int eersteVeld() const { return modus_ == lijsten::Bewerking::Invoeren ? 0 : 1; }

    // The events of the fields. Toets: a key down (vk:: code); Teken: a typed character,
    // false when it is refused; Losgelaten: a key up; VerliestFocus: true when the focus
    // is put back on the field.
    void KrijgtFocus(int veld);
    void Toets(int veld, int toets);
    bool Teken(int veld, int teken, int caret);
    void Losgelaten(int veld);
    bool VerliestFocus(int veld);
    // False when the number check refused, and nothing else happened.
    bool Klik(int veld);
    // The buttons: 0 Afsluiten, 1 the mode button.
    void Knop(int index, int toets);

    // The VAT accounts of the VAT codes, one per code, in the order the table gives them.
    static std::vector<std::string> BTWRekeningen();
    // The masked overlay's text after a key: into its field and the field's column of
    // the current-relation record.
    void OverlayTekst(int veld, const std::string& tekst);

    // True when the number in field 0 is refused (insert mode only), with its banner.
    bool ControleerRelatieNummer();
    // `doorKlik`: a click on the field opens it, not a key.
    void ToonInfoTekst(bool doorKlik = false);
    // The card goes without storing a new relation: the information texts it made go with
    // it (no relation has their numbers), after the question when the open text holds
    // typing. False when the user keeps that text: the card stays as it is.
    bool LaatInfoTekstenGaan();

    const std::string& tekst(int veld) const override { return tekst_[static_cast<size_t>(veld)]; }
    void zetTekst(int veld, const std::string& tekst) override { tekst_[static_cast<size_t>(veld)] = tekst; }
    bool aan(int veld) const override { return aan_[static_cast<size_t>(veld)]; }
    bool modusKnopAan() const override { return modusKnopAan_; }
    bool gesloten() const override { return gesloten_; }
    std::string modusKnopTekst() const { return lijsten::ModusKnopTekst(modus_); }
    lijsten::Bewerking modus() const { return modus_; }
    // What the mode button does: the card's mode, and once a new relation is stored,
    // the next new relation (its caption still reads "&Invoeren").
    lijsten::Bewerking knopModus() const { return ingevoerd_ ? lijsten::Bewerking::Invoeren : modus_; }
    RelatieSoort soort() const { return soort_; }
    // The relation the card shows and stores, and its number.
    const RelatieRecord& relatie() const { return relatie_; }
    int64_t nummer() const { return nummer_; }
    bool isOverlayVeld(int veld) const;
    bool isVlag(int veld) const;
    bool zonderKleineLetters(int veld) const;

private:
    void laadBestaande(int64_t nummer);
    void laadNieuwe();
    void bewaarIngevoerd();
    void kopieerNaarRecord();
    void opslaan();
    // The file name of the text that could not follow the stored number, or (`vervallen`)
    // the names of texts holding typing that had to make way for it.
    std::string verhuisInfoTeksten(std::vector<std::string>& vervallen);
    // Whether the text file holds more than the first line the card writes into a new one.
    bool heeftTypwerk(const std::filesystem::path& pad) const;
    // The card closes; false when it stays open (a refused close), and what asked goes no
    // further.
    bool sluit();
    void naar(int veld);

    RelatieSoort soort_;
    KaartOmgeving& omgeving_;
    std::string opdracht_;
    lijsten::Bewerking modus_ = lijsten::Bewerking::Geen;
    std::array<std::string, kAantalVelden> tekst_ {};
    // What Esc gives a field back: the texts of the relation this card loaded last.
    std::array<std::string, kAantalVelden> bewaard_ {};
    RelatieRecord relatie_;
    int64_t nummer_ = 0;
    std::array<bool, kAantalVelden> aan_ {};
    bool modusKnopAan_ = true;
    bool ontbreekt_ = false;
    bool gesloten_ = false;
    // A new relation was stored: the mode button now opens the card for the next one.
    bool ingevoerd_ = false;
    // The numbers whose information text this card made or opened for the new relation it
    // enters, the last one last; the relation is stored under one number only. Those it
    // made the file for go with the card when it closes without a store.
    std::vector<int64_t> infoNummers_;
    std::vector<int64_t> gemaakt_;
};

} // namespace tkr::kaarten
