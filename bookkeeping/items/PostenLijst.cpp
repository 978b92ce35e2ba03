/*
 * Drives a grid that opens level by level, from a top list down to the article lines of one
 * invoice. The screen and the current level together decide what the grid holds, and each change
 * of level or filter reads the rows again from the database, so the row text is the only copy a
 * choice is made from. Laad comes first, since it sets the level and the relation the rest builds
 * on; Enter then goes deeper, Esc goes back, and OpRij lets the relation data follow the cursor on
 * two of the top lists. Messages go out through the banner callback, while the title, cursor and
 * total are left in fields.
 */
#include "bookkeeping/items/PostenLijst.h"

#include "data/RecordFrame.h"
#include "platform/db/Database.h"

namespace tkr::posten {

namespace {

db::Connection& con()
{
    return db::DatabaseConnectie();
}

std::string nummer(int64_t n)
{
    return std::to_string(n);
}

const char* kGeenArtikelen = "Er zijn nog geen artikelen aanwezig in deze factuur.";

// The first row (1 for the first) whose number in column 0 is not below `n`; the last
// row when there is none.
int rijVan(const Rijen& rijen, int64_t n)
{
    // Each row needs at least one cell, and a row whose first cell does not read as a number is
    // passed over. With 3, 7 and 9 in column 0, n = 5 gives row 2, so an item that has dropped out
    // of the list leaves the cursor on the next one.
    for (size_t i = 0; i < rijen.size(); ++i)
        if (const auto g = data::LeesGeheel(rijen[i][0]); g && *g >= n)
            return static_cast<int>(i) + 1;
    // An empty list still gives 1, because rows count from 1.
    return rijen.empty() ? 1 : static_cast<int>(rijen.size());
}

} // namespace

std::string SoortWoord(Soort soort)
{
    switch (soort) {
    case Soort::Debiteur:
        return "debiteur";
    case Soort::Crediteur:
        return "crediteur";
    case Soort::Sub:
        break;
    }
    return "subadministratie";
}

PostenLijst::PostenLijst(Scherm scherm, Soort soort, std::function<void(const std::string&)> banner)
    : scherm_(scherm)
    , soort_(soort)
    , banner_(std::move(banner))
{
}

// The level indexes the table of the screen, level 1 at index 0. The tables have 2, 3 and 4
// entries and each ends with the article lines, where Enter does nothing, while Esc stops at level
// 1; that keeps the index within its table. A new level must keep to both limits.
Inhoud PostenLijst::inhoud() const
{
    static const Inhoud kaart[] = { Inhoud::Regels, Inhoud::Artikelen };
    static const Inhoud posten[] = { Inhoud::Posten, Inhoud::Boekingen, Inhoud::Artikelen };
    static const Inhoud alle[] = { Inhoud::Relaties, Inhoud::Posten, Inhoud::Boekingen, Inhoud::Artikelen };
    const auto i = static_cast<size_t>(niveau_ - 1);
    switch (scherm_) {
    case Scherm::Grootboekkaart:
        return kaart[i];
    case Scherm::AlleRelaties:
        return alle[i];
    default:
        return posten[i];
    }
}

// Only these three contents are read with the open-or-all filter; the bookings and article lines
// of an invoice do not depend on it.
bool PostenLijst::WisselbaarNiveau() const
{
    const Inhoud i = inhoud();
    return i == Inhoud::Regels || i == Inhoud::Posten || i == Inhoud::Relaties;
}

// Rows count from 1 and columns from 0. A position outside the grid gives an empty text, so
// callers may pass a cursor row unchecked.
std::string PostenLijst::cel(int rij, size_t kolom) const
{
    if (rij < 1 || static_cast<size_t>(rij) > rijen_.size())
        return {};
    const Rij& r = rijen_[static_cast<size_t>(rij - 1)];
    return kolom < r.size() ? r[kolom] : std::string();
}

std::optional<int64_t> PostenLijst::getal(int rij, size_t kolom) const
{
    return data::LeesGeheel(cel(rij, kolom));
}

void PostenLijst::Laad(int64_t relatie)
{
    niveau_ = 1;
    alle_ = false;
    relatieNummer_ = relatie;
    // 0 means no invoice chosen and leaves the cursor on row 1. The 1 makes vul search, so the
    // cursor lands on the first row with an invoice number of at least 1.
    gekozenFactuur_ = scherm_ == Scherm::PerFactuur ? 1 : 0;
    // This screen ignores the relation passed in and resumes at the one stored by Enter, or at 0
    // when none was stored.
    if (scherm_ == Scherm::AlleRelaties)
        relatieNummer_ = LaatsteRelatie(con(), soort_).value_or(0);
    if (scherm_ == Scherm::Grootboekkaart || scherm_ == Scherm::RelatiePosten)
        relatie_ = LeesRelatie(con(), soort_, relatie);
    vul();
    zetTitel();
}

// Returns false when the kind has no ledger account marked for it. The banner, the longer
// explanation and an empty grid are then already in place, so the caller must stop without filling
// rows.
bool PostenLijst::controleRekening()
{
    if (ControleRekening(con(), soort_)) {
        uitleg_.clear();
        return true;
    }
    const bool perFactuur = scherm_ == Scherm::PerFactuur;
    const std::string woord = perFactuur && soort_ == Soort::Sub ? "Subadministratie" : SoortWoord(soort_);
    banner_("Er is geen grootboekrekening gedefinieerd als " + woord + " in het rekeningschema.");
    // The list of all relations explains the debtors' mark for every kind.
    const Soort uitleg = perFactuur ? soort_ : Soort::Debiteur;
    const std::string letter(1, Letter(uitleg));
    uitleg_ = "Er zijn geen boekingsregels gevonden voor deze keuze.\r\nU heeft geen grootboekrekening "
              "aangemerkt als "
        + (perFactuur ? SoortWoord(uitleg) + "en" : SoortWoord(soort_)) + "- rekening.\r\nPlaats een '"
        + letter
        + "' in de kolom Rel van de grootboekrekening die u daarvoor wilt aanmerken in het scherm "
          "'grootboekrekeningen' om dit alsnog te doen.\r\nWanneer u meerdere grootboekrekeningen aangemerkt "
          "hebt "
          "als "
        + SoortWoord(uitleg) + "en" + (perFactuur ? "" : "- ")
        + "rekening, dan vraagt het programma naar de te "
          "gebruiken rekening.";
    rijen_.clear();
    return false;
}

void PostenLijst::vul()
{
    // Only the bookings level has an invoice total; clearing it first keeps a total from lingering
    // on other levels. The cursor is likewise set before the cases, as two of them can return
    // early.
    factuurTotaal_.reset();
    cursor_ = 1;
    switch (inhoud()) {
    case Inhoud::Regels:
        rijen_ = GrootboekKaart(con(), soort_, relatieNummer_, alle_);
        break;
    case Inhoud::Posten:
        if (scherm_ == Scherm::RelatiePosten) {
            rijen_ = RelatiePosten(con(), soort_, relatieNummer_, alle_);
            banner_(rijen_.empty()
                    ? "Er zijn geen openstaande posten voor deze klant. Druk op F5 voor alle posten."
                    : "");
        } else if (scherm_ == Scherm::AlleRelaties) {
            // The flag reports a relation without lines, which differs from a list left without
            // items because all of them are settled; only the first gives the message.
            bool geenRegels = false;
            rijen_ = PostenVanRelatie(con(), soort_, relatieNummer_, alle_, &geenRegels);
            banner_(geenRegels ? "Er zijn geen openstaande posten voor deze klant." : "");
        } else {
            if (!controleRekening())
                return;
            rijen_ = PostenPerFactuur(con(), soort_, alle_);
            // Two of the rows are the separator and the totals, so a third means at least one
            // item. From then on the message stays away, even if a later fill finds none.
            if (rijen_.size() > 2)
                geenPosten_ = false;
            banner_(geenPosten_ ? "Er zijn geen openstaande posten voor deze klant." : "");
        }
        // Coming back from a deeper level, this puts the cursor on the invoice that was opened, or
        // on the first row with a higher number if it is no longer listed.
        if (gekozenFactuur_ != 0)
            cursor_ = rijVan(rijen_, gekozenFactuur_);
        break;
    case Inhoud::Relaties:
        if (!controleRekening())
            return;
        rijen_ = AlleRelaties(con(), soort_, alle_);
        cursor_ = rijVan(rijen_, relatieNummer_);
        break;
    case Inhoud::Boekingen:
        rijen_ = FactuurBoekingen(con(), soort_, factuur_,
            scherm_ == Scherm::PerFactuur ? std::nullopt : std::optional<int64_t>(relatieNummer_),
            scherm_ == Scherm::RelatiePosten);
        // The sum is asked for by invoice number alone, so it does not follow the relation filter
        // of the rows above.
        factuurTotaal_ = Bedrag(FactuurSom(con(), factuur_));
        break;
    case Inhoud::Artikelen:
        rijen_ = ArtikelRijen(con(), factuur_);
        break;
    }
}

void PostenLijst::zetTitel()
{
    // Both tables are indexed by the value of Soort and must keep the order of its enumerators.
    static const char* const kSoortKop[] = { "Debiteur ", "Crediteur ", "Subadministratie " };
    static const char* const kMeervoud[] = { "Debiteuren", "Crediteuren", "Subadministraties" };
    const auto k = static_cast<size_t>(soort_);
    const std::string sleutel = relatie_ ? relatie_->sleutel : std::string();
    switch (scherm_) {
    case Scherm::Grootboekkaart:
        titel_ = soort_ == Soort::Sub ? "Relatie GrootBoekKaart Subadministratie  " + sleutel
                                      : std::string("Relatie Grootboekkaart ")
                + (soort_ == Soort::Debiteur ? "debiteuren" : "crediteuren") + "  " + nummer(relatieNummer_);
        break;
    case Scherm::RelatiePosten:
        titel_
            = std::string("Relatie Posten ") + kSoortKop[k] + sleutel + " (" + nummer(relatieNummer_) + ")";
        break;
    case Scherm::AlleRelaties:
        titel_ = niveau_ == 1 ? std::string("Alle Relaties Posten ") + kMeervoud[k]
                              : "Alle Relaties Posten " + (relatie_ ? relatie_->naam : std::string()) + " ("
                + nummer(relatieNummer_) + ")";
        break;
    case Scherm::PerFactuur:
        // Once a relation is known, the title set by OpRij stays.
        if (niveau_ == 1 && !relatie_)
            titel_ = std::string("Posten ") + kMeervoud[k] + " ";
        break;
    }
}

// Serves both the ledger card and the bookings of an invoice, whose rows share their first four
// cells: journal, line, relation, invoice. The row is a reference into rijen_, which vul replaces,
// so everything needed from it is read before that call.
Gevolg PostenLijst::naarArtikelen(const Rij& r)
{
    if (r.size() < 4 || !IsFactuurDagboek(con(), r[0]))
        return Gevolg::Niets;
    const auto factuur = data::LeesGeheel(r[3]);
    if (!factuur || !HeeftArtikelRegels(con(), *factuur)) {
        banner_(kGeenArtikelen);
        return Gevolg::Niets;
    }
    banner_("");
    const auto regel = data::LeesGeheel(r[1]);
    if (!regel || !IsFactuurRegel(con(), *regel))
        return Gevolg::Niets;
    factuur_ = *factuur;
    ++niveau_;
    vul();
    return Gevolg::Gevuld;
}

Gevolg PostenLijst::Enter(int rij)
{
    if (rij < 1 || static_cast<size_t>(rij) > rijen_.size())
        return Gevolg::Niets;
    const Rij& r = rijen_[static_cast<size_t>(rij - 1)];
    switch (inhoud()) {
    case Inhoud::Regels:
    case Inhoud::Boekingen:
        // Kept for Esc, which returns the cursor to this row.
        gekozenRij_ = rij;
        return naarArtikelen(r);
    case Inhoud::Posten: {
        const auto n = getal(rij, 0);
        // Rows without an invoice number, and items with number 0, do not open; 0 also stands for
        // no choice in gekozenFactuur_.
        if (!n || *n == 0)
            return Gevolg::Niets;
        gekozenFactuur_ = *n;
        factuur_ = *n;
        // Only this screen lists several relations' invoices together and has the relation in
        // column 6; on the other screens that column holds something else.
        if (scherm_ == Scherm::PerFactuur)
            if (const auto relatie = getal(rij, 6))
                relatieNummer_ = *relatie;
        ++niveau_;
        vul();
        zetTitel();
        return Gevolg::Gevuld;
    }
    case Inhoud::Relaties: {
        const auto n = getal(rij, 0);
        if (!n || *n == 0)
            return Gevolg::Niets;
        // A number without a relation opens nothing (and certainly not another relation).
        const auto relatie = LeesRelatie(con(), soort_, *n);
        if (!relatie) {
            banner_("Er zijn geen gegevens gevonden voor deze crediteur of debiteur.");
            return Gevolg::Niets;
        }
        // Stored only after the relation was found, so the next Laad does not resume at a number
        // without a relation.
        BewaarLaatsteRelatie(con(), soort_, *n);
        relatie_ = relatie;
        relatieNummer_ = *n;
        gekozenRelatie_ = *n;
        // Without this the cursor would be placed by an invoice chosen under an earlier relation.
        gekozenFactuur_ = 0;
        niveau_ = 2;
        vul();
        zetTitel();
        return Gevolg::Gevuld;
    }
    case Inhoud::Artikelen:
        break;
    }
    return Gevolg::Niets;
}

Gevolg PostenLijst::Esc()
{
    banner_("");
    if (niveau_ == 1)
        return Gevolg::Sluiten;
    // Must be read before the level drops, since inhoud() depends on it. The cursor is restored
    // after vul, which sets it back to 1.
    const bool uitArtikelen = inhoud() == Inhoud::Artikelen;
    --niveau_;
    vul();
    if (uitArtikelen && inhoud() == Inhoud::Boekingen)
        cursor_ = gekozenRij_;
    // The card has just been read again and may be shorter: row 40 chosen with 35 rows left gives
    // 35.
    if (uitArtikelen && inhoud() == Inhoud::Regels)
        cursor_ = std::min<int>(gekozenRij_, static_cast<int>(rijen_.size()));
    zetTitel();
    return Gevolg::Gevuld;
}

void PostenLijst::Wissel()
{
    if (!WisselbaarNiveau())
        return;
    // The choice holds on the other levels too, until Laad sets it back to open items only.
    alle_ = !alle_;
    vul();
}

// Keeps the relation, and per invoice also the invoice and title, in step with the cursor on the
// two top lists that span relations. A row without the needed numbers, such as a separator, leaves
// the previous relation in place.
void PostenLijst::OpRij(int rij)
{
    if (niveau_ != 1 || (scherm_ != Scherm::AlleRelaties && scherm_ != Scherm::PerFactuur))
        return;
    const auto n = getal(rij, scherm_ == Scherm::AlleRelaties ? 0 : 6);
    // The invoice number is tested here because it is dereferenced further down.
    if (!n || (scherm_ == Scherm::PerFactuur && !getal(rij, 0)))
        return;
    relatie_ = LeesRelatie(con(), soort_, *n);
    relatieNummer_ = *n;
    if (scherm_ == Scherm::PerFactuur) {
        static const char* const kPosten[]
            = { "Posten debiteuren ", "Posten crediteuren ", "Posten subadminiatraties " };
        titel_ = kPosten[static_cast<size_t>(soort_)] + nummer(*n);
        factuur_ = *getal(rij, 0);
    }
}

Rijen PostenLijst::RelatieRaster() const
{
    if (!relatie_)
        return RelatieGegevens(Relatie {}, {});
    // factuur_ keeps its value after Esc, so the level is tested as well; otherwise the
    // description of an invoice opened earlier would show beside a list.
    const bool factuurGekozen
        = scherm_ == Scherm::PerFactuur || inhoud() == Inhoud::Boekingen || inhoud() == Inhoud::Artikelen;
    return RelatieGegevens(*relatie_,
        factuurGekozen && factuur_ ? OmschrijvingVanFactuur(con(), factuur_) : "",
        scherm_ == Scherm::AlleRelaties && soort_ == Soort::Debiteur ? 3 : 2);
}

std::string PostenLijst::Afdruk()
{
    // The texts are built from the rows of the top list, and deeper levels have other columns.
    if (niveau_ != 1)
        return {};
    switch (scherm_) {
    case Scherm::Grootboekkaart:
        return GrootboekKaartTekst(con(), soort_, relatieNummer_, rijen_);
    case Scherm::RelatiePosten:
        return RelatiePostenTekst(con(), soort_, relatieNummer_, rijen_);
    case Scherm::AlleRelaties: {
        std::vector<int64_t> relaties;
        // Takes the relations as now listed, so the filter carries over into print; rows without a
        // number in column 0 are dropped.
        for (const Rij& r : rijen_)
            if (const auto n = data::LeesGeheel(r[0]))
                relaties.push_back(*n);
        return AlleRelatiesPostenTekst(con(), soort_, relaties);
    }
    case Scherm::PerFactuur:
        break;
    }
    return {};
}

} // namespace tkr::posten
