#pragma once
// The drill-down of the item screens, without widgets: which level shows which rows,
// what Enter on a row and Esc do, the open/all switch, the captions, the banners and
// the print. The screens show what it leaves in its state.
#include "bookkeeping/items/OpenPosten.h"

#include <functional>
#include <optional>
#include <string>

namespace tkr::posten {

// The four item screens.
enum class Scherm {
    Grootboekkaart, // the ledger card of one relation: lines, articles
    RelatiePosten, // the items of one relation: items, lines, articles
    AlleRelaties, // all relations of a kind: relations, items, lines, articles
    PerFactuur, // the items of a kind per invoice: items, lines, articles
};

// What a level shows.
enum class Inhoud { Regels, Posten, Relaties, Boekingen, Artikelen };

// What the screen does after a key.
enum class Gevolg { Niets, Gevuld, Sluiten };

class PostenLijst {
public:
    // `banner` shows a green notice (empty: remove it).
    PostenLijst(Scherm scherm, Soort soort, std::function<void(const std::string&)> banner);

    Scherm scherm() const { return scherm_; }
    Soort soort() const { return soort_; }
    int Niveau() const { return niveau_; }
    Inhoud inhoud() const;
    const Rijen& rijen() const { return rijen_; }
    bool allePosten() const { return alle_; }
    // F5 and the open/all button work on this level.
    bool WisselbaarNiveau() const;
    std::string Titel() const { return titel_; }
    // The header of the amount column on the level of an invoice's lines: its total.
    std::optional<std::string> FactuurTotaalKop() const { return factuurTotaal_; }
    // The explanation shown over an empty list when no control account is marked.
    const std::string& Uitleg() const { return uitleg_; }
    // The row the cursor goes to after a fill (1 for the first).
    int CursorRij() const { return cursor_; }
    // The relation whose data stand beside the list, and the grid of them.
    std::optional<Relatie> relatie() const { return relatie_; }
    Rijen RelatieRaster() const;

    // The first fill; `relatie` is the relation the screen is opened for (card and
    // items of one relation) and `alle` the view.
    void Laad(int64_t relatie);
    Gevolg Enter(int rij);
    Gevolg Esc();
    // F5: the other view, refilled.
    void Wissel();
    // The cursor moved onto `rij` (the relation of the row is looked up).
    void OpRij(int rij);
    // The print of the first level as report text; empty when the level has none.
    std::string Afdruk();

private:
    void vul();
    void zetTitel();
    bool controleRekening();
    Gevolg naarArtikelen(const Rij& r);
    std::string cel(int rij, size_t kolom) const;
    std::optional<int64_t> getal(int rij, size_t kolom) const;

    Scherm scherm_;
    Soort soort_;
    std::function<void(const std::string&)> banner_;
    int niveau_ = 1;
    bool alle_ = false;
    Rijen rijen_;
    std::string titel_, uitleg_;
    std::optional<std::string> factuurTotaal_;
    int64_t relatieNummer_ = 0;
    int64_t factuur_ = 0;
    int64_t gekozenRelatie_ = 0, gekozenFactuur_ = 0;
    int gekozenRij_ = 1;
    int cursor_ = 1;
    bool geenPosten_ = true;
    std::optional<Relatie> relatie_;
};

// The kind word in the texts ("debiteur", "crediteur", "subadministratie").
std::string SoortWoord(Soort soort);

} // namespace tkr::posten
