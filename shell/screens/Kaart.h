#pragma once
// What a card (an edit screen of one record) is made of without its window: the field
// table, the words and keys of its mode button, and what the window reads of the card's
// logic class.
#include "common/state/Bewerking.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tkr::lijsten {

// How a field is typed: in its own box, in the masked overlay that lies over the box
// while it is typed, or in the drop-down list that lies over it.
enum class VeldSoort { Vak, Masker, Keuze };

// One row of a card's field table: the caption, the control, the mask of an overlay
// field, the longest input (0: no limit), where box and caption stand (twips) and the
// field's place in the tab order.
struct KaartVeld {
    std::string opschrift;
    VeldSoort soort = VeldSoort::Vak;
    std::string masker;
    int lengte = 0;
    int links = 0, boven = 0, breedte = 0, hoogte = 285;
    int opschriftLinks = 0, opschriftBreedte = 0;
    int tab = 0;
};

// A card whose fields stand one under the other: the box of row i at `links`, top
// `boven` + `stap` i, its caption at `opschriftLinks`; the rows in tab order from `eersteTab`.
struct KaartKolom {
    int links = 0, boven = 0, stap = 240, breedte = 0, hoogte = 225;
    int opschriftLinks = 0, opschriftBreedte = 0;
    int eersteTab = 0;
};
// Row `rij` of such a card, a box of its own unless the card says otherwise.
KaartVeld KolomVeld(const KaartKolom& kolom, int rij, std::string opschrift, int lengte);

// A row of such a card as a table gives it: the caption, the longest input and the mask
// of a row typed in the overlay (empty: in its own box).
struct KaartRij {
    const char* opschrift;
    int lengte;
    const char* masker;
};
// The field table of a card of such rows: the row `keuze` is typed in the drop-down list,
// a row with a mask in the overlay, the others in their boxes.
std::vector<KaartVeld> VeldenOnderElkaar(std::span<const KaartRij> rijen, const KaartKolom& kolom, int keuze);

// The focus targets of a card: its fields by index, its buttons from kKnopDoel on
// (kKnopDoel + 1 is the button Command1(1)); a card names targets of its own above those.
inline constexpr int kKnopDoel = 100;
constexpr int KnopDoel(int knop)
{
    return kKnopDoel + knop;
}

// What the window shows of a card's logic: the texts, which fields are open, whether
// the mode button may be pressed, and whether the card has closed itself.
class KaartVelden {
public:
    virtual ~KaartVelden() = default;
    virtual const std::string& tekst(int veld) const = 0;
    virtual void zetTekst(int veld, const std::string& tekst) = 0;
    virtual bool aan(int veld) const = 0;
    virtual bool modusKnopAan() const = 0;
    virtual bool gesloten() const = 0;
};

// What a card's logic asks of the program whatever the card: the banner (green with
// black text, or red with white text for a failure), the request to press again that
// the banner holds, a message box with OK, the focus on a field or button, closing.
class KaartMelder {
public:
    virtual ~KaartMelder() = default;
    virtual void Mededeling(const std::string& tekst, bool rood = false) = 0;
    virtual void VerwijderMededeling() = 0;
    virtual void Melding(const std::string& tekst) = 0;
    virtual std::string BannerTekst() const = 0;
    virtual void Focus(int doel) = 0;
    // The card closes; true only when it is gone, false when it stays (a refused close, or
    // a close that waits until the key that asked is done).
    [[nodiscard]] bool Sluit() { return sluitScherm(); }

protected:
    // The close behind Sluit(), which holds its answer.
    virtual bool sluitScherm() = 0;
};

// The mode button's caption in a mode, with its accelerator ("&Wijzigen"); a card
// without one of the three modes stores ("&Opslaan").
std::string ModusKnopTekst(Bewerking b);
// The second press a card in a mode asks for before it stores or deletes.
std::string BevestigVraag(Bewerking b);
// The key that moves the focus to the mode button of a card in that mode: its letter,
// and Insert or Delete for entering and deleting.
bool IsModusToets(Bewerking b, int toets);
// The card's change is stored: its mode ends.
void BeeindigBewerking(Bewerking& b);

// The logic of a card of N fields keeps its texts, its open fields, its mode, whether the
// mode button may be pressed and whether it has closed itself here.
template <size_t N> class KaartStaat : public KaartVelden {
public:
    const std::string& tekst(int veld) const override { return tekst_.at(static_cast<size_t>(veld)); }
    void zetTekst(int veld, const std::string& tekst) override { tekst_.at(static_cast<size_t>(veld)) = tekst; }
    bool aan(int veld) const override { return aan_.at(static_cast<size_t>(veld)); }
    bool modusKnopAan() const override { return modusKnopAan_; }
    bool gesloten() const override { return gesloten_; }

    Bewerking modus() const { return modus_; }
    // The mode as a word ("Wijzigen"), and the request that a second press confirms.
    std::string modusWoord() const { return std::string(Tekst(modus_)); }
    std::string BevestigTekst() const { return BevestigVraag(modus_); }

protected:
    explicit KaartStaat(Bewerking modus = Bewerking::Geen)
        : modus_(modus)
    {
        aan_.fill(true);
    }
    // True the first time only: the card closes once.
    bool SluitEenmaal()
    {
        if (gesloten_)
            return false;
        gesloten_ = true;
        return true;
    }

    std::array<std::string, N> tekst_ {};
    std::array<bool, N> aan_ {};
    Bewerking modus_;
    bool modusKnopAan_ = true;
    bool gesloten_ = false;
};

} // namespace tkr::lijsten
