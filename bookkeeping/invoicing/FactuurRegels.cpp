/*
 * Drives the grid in which an invoice's lines are entered, changed and deleted. Laad fills the
 * rows from the stored records; after that GridKrijgtFocus prepares the cell that is entered and
 * Toets handles the keys, with Enter leading from cell to cell through naarKolom until boekRegel
 * books the row. The article picker and the account list interrupt that path and come back through
 * ArtikelGekozen and RekeningGekozen. The row's cells hold the input until it is booked, while
 * vrijeTekst_ and bestaandeRegel_ decide which path a row takes, so they must be brought up to
 * date before a step relies on them.
 */
#include "bookkeeping/invoicing/FactuurRegels.h"

#include "bookkeeping/ledger/Boekingsperiode.h"
#include "common/routines/Module1ext.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "grid/GridStatus.h"
#include "platform/ui/VirtualKeys.h"

#include <algorithm>
#include <utility>

namespace tkr::facturen {

namespace {

char decimaal()
{
    return DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
}

// On the line number cell, whether this gives a value is the test for a booked row: an unbooked
// row has no number there.
std::optional<int64_t> geheel(const std::string& s)
{
    return data::LeesGeheel(data::Trim(s));
}

// An article number as the cell shows it: the grid's number format may have written
// "1,00" for 1.
std::optional<int64_t> artikelNummer(const std::string& s)
{
    // Two decimals give "1,00" as 100, hence article 1, while "1,50" gives 150 and is refused.
    // "-1" gives -100 and so keeps its meaning as the mark of a free-text line.
    const auto n = LeesVast(s, 2);
    if (!n || *n % 100 != 0)
        return std::nullopt;
    return *n / 100;
}

// A number cell with its fixed decimals shown with the user's decimal mark.
std::string celGetal(int64_t waarde, int decimalen)
{
    return VastTekst(waarde, decimalen, decimaal());
}

std::string bedrag(Money m)
{
    return m.toDisplay(decimaal());
}

const char* const kTeGroot = "Het bedrag is te groot. Pas het aantal artikelen of de prijs aan.";

} // namespace

// The first command is matched by its beginning, the other two exactly. A command that matches
// none of them gets the input role, and with it the right to change lines.
RegelRol RegelRolVan(const std::string& m)
{
    if (m.rfind(menuknop::ReeksMutaties, 0) == 0)
        return RegelRol::Overzicht;
    if (m == menuknop::FacturenBekijken)
        return RegelRol::Bekijken;
    if (m == menuknop::ControleFacturen)
        return RegelRol::Controle;
    return RegelRol::Invoer;
}

// Rows count from 1, so the account at index 0 gives row 1. An unknown account gives the last row,
// and an empty list gives 1.
int RekeningRij(const std::vector<opslag::Rekening>& rekeningen, int64_t reken)
{
    for (size_t i = 0; i < rekeningen.size(); ++i)
        if (rekeningen[i].reken == reken)
            return static_cast<int>(i) + 1;
    return std::max(1, static_cast<int>(rekeningen.size()));
}

FactuurRegelEditor::FactuurRegelEditor(RasterPoort& raster, RegelOmgeving& omgeving)
    : raster_(raster)
    , o_(omgeving)
{
}

std::string FactuurRegelEditor::cel(int kolom) const
{
    return raster_.CelOfVak(raster_.Rij(), kolom);
}

void FactuurRegelEditor::zetCel(int kolom, const std::string& tekst)
{
    raster_.ZetCelEnVak(raster_.Rij(), kolom, tekst);
}

// The two roles in which lines may be changed; Bekijken and Controle load the grid without the
// empty row for a new line.
bool FactuurRegelEditor::isInvoer() const
{
    return rol_ == RegelRol::Invoer || rol_ == RegelRol::Overzicht;
}

// ---------------------------------------------------------------- loading

void FactuurRegelEditor::Laad(FactuurContext factuur, const std::string& opdracht)
{
    f_ = std::move(factuur);
    rol_ = RegelRolVan(opdracht);
    verwijderVerzocht_.reset();
    raster_.Bewerkstaat().HuidigeKolom = 0;
    // These grid flags are numbers, with -1 for on and 0 for off, here and in the rest of the
    // class.
    raster_.Bewerkstaat().WijzigenToegestaan = isInvoer() ? -1 : 0;
    raster_.Bewerkstaat().KolomWisselen = static_cast<int16_t>(raster_.Bewerkstaat().WijzigenToegestaan);
    gekozenBtwCode_ = -1;
    // Row 0 holds no line, so two rows are the smallest grid. An invoice that does not exist yet
    // keeps them, because vulRijen then returns at once.
    raster_.ZetRijen(2);
    vulRijen();
    if (isInvoer())
        voegLegeRijToe();
    // The cursor must be on its row before toonTotalen runs, since that reads the line number from
    // the current row and the one above it. The totals are calculated first for the same reason.
    raster_.ZetRij(raster_.Rijen() - 1);
    bestaandeRegel_ = false;
    opslag::BerekenTotalen(f_);
    toonTotalen();
    raster_.Bewerkstaat().CelBewerken = -1;
    // Without input there is no use for an empty closing row, but at least two rows stay.
    if (raster_.Rijen() > 2 && !isInvoer()
        && data::Trim(raster_.CelOfVak(raster_.Rijen() - 1, rRegel)).empty()
        && data::Trim(raster_.CelOfVak(raster_.Rijen() - 1, rArtNr)).empty())
        raster_.VerwijderRij(raster_.Rijen() - 1);
}

// One row per article or free-text line, and always one empty row after them.
void FactuurRegelEditor::vulRijen()
{
    const auto n = geheel(f_.FactuurNummer);
    if (!n || !f_.FactuurBestaat)
        return;
    int rij = 1;
    for (const auto& r : opslag::LeesRegels(*n)) {
        raster_.ZetRijen(rij + 2);
        const RecordVelden v = LeesRecord(r.omschrijving);
        raster_.ZetCelEnVak(rij, rRegel, std::to_string(r.regel));
        raster_.ZetCelEnVak(rij, rArtNr, std::to_string(r.artikel));
        // The stored amount has the opposite sign of the one on screen.
        raster_.ZetCelEnVak(rij, rBedrag, bedrag(-r.bedrag));
        raster_.ZetCelEnVak(rij, rBtw, std::to_string(v.btwCode));
        raster_.ZetCelEnVak(rij, rId, std::to_string(rij));
        // A free-text line takes its description from the record itself and leaves quantity, price
        // and discount blank. For an article line those same positions hold the numbers, so its
        // description comes from the article name.
        if (r.artikel == -1) {
            raster_.ZetCelEnVak(rij, rArtikelen, v.tekst);
        } else {
            raster_.ZetCelEnVak(rij, rArtikelen, r.artikelNaam.value_or(""));
            raster_.ZetCelEnVak(rij, rAantal, celGetal(v.aantal, 3));
            raster_.ZetCelEnVak(rij, rPrijs, celGetal(v.prijs, 3));
            raster_.ZetCelEnVak(rij, rKorting, celGetal(v.korting, 2));
        }
        ++rij;
    }
    // After two lines rij is 3: the grid gets four rows and loses the last, which leaves row 0 and
    // the two lines. Without lines it stays at two rows, and row 1 is the empty one. In the input
    // roles voegLegeRijToe then adds the row for a new line.
    raster_.ZetRijen(rij + 1);
    if (rij > 1)
        raster_.VerwijderRij(raster_.Rijen() - 1);
}

// Adds a row only when the last one has a line number or an article, so repeated calls never stack
// up empty rows.
void FactuurRegelEditor::voegLegeRijToe()
{
    const int rijen = raster_.Rijen();
    if (rijen < 2 || !data::Trim(raster_.CelOfVak(rijen - 1, rRegel)).empty()
        || !data::Trim(raster_.CelOfVak(rijen - 1, rArtNr)).empty())
        raster_.ZetRijen(rijen + 1);
}

void FactuurRegelEditor::toonTotalen()
{
    // A number in the current row wins. Otherwise the input role shows the number a new line would
    // get at the end (41 booked lines show 42), and the other roles show the number of the row
    // above.
    std::string regel;
    if (rol_ == RegelRol::Invoer)
        regel = std::to_string(opslag::AantalBoekingsregels() + 1);
    else if (raster_.Rij() > 1)
        regel = data::Trim(raster_.CelOfVak(raster_.Rij() - 1, rRegel));
    if (const auto n = geheel(cel(rRegel)))
        regel = std::to_string(*n);
    totalen_ = { "Regel: " + regel, "Debiteur: " + std::to_string(f_.FactuurRelatie),
        "Factuur: " + f_.FactuurNummer, "Excl.: " + bedrag(f_.TotaalExclusief),
        "Incl.: " + bedrag(f_.FactuurTotaal) };
    o_.ZetTotalen(totalen_);
}

// ---------------------------------------------------------------- focus

void FactuurRegelEditor::GridKrijgtFocus()
{
    auto& g = raster_.Bewerkstaat();
    const int c = raster_.Kolom();
    const std::string a = data::Trim(cel(rArtNr));
    // vrijeTekst_ is derived anew from the article number here, so it follows the row the cursor
    // has come to. The columns further on rely on it.
    if (c == rRegel) {
        vrijeTekst_ = artikelNummer(a) == -1;
        if (!vrijeTekst_)
            zijSprong_ = 1;
        raster_.Bewerkstaat().EnterNaarScherm = -1;
        if (vrijeTekst_)
            raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    }
    if (c == rArtikelen) {
        raster_.Bewerkstaat().CelBewerken = artikelNummer(a) == -1 ? -1 : 0;
        if (vrijeTekst_)
            raster_.Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
    }
    if (c == rArtNr && vrijeTekst_)
        raster_.Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
    // The article number is never typed: it comes from the article picker.
    g.CelWijzigbaar = c == rArtNr ? 0 : -1;
    if (c == rAantal) {
        if (data::Trim(cel(rAantal)).empty())
            zetCel(rAantal, celGetal(0, 2));
        g.CelWaardeGoed = 0;
    }
    // An empty price starts from the article's own price, or from 0 when the article cannot be
    // read or found. A price already in the cell is left alone.
    if (c == rPrijs && data::Trim(cel(rPrijs)).empty()) {
        const auto nummer = artikelNummer(a);
        const auto artikel = nummer ? opslag::LeesArtikel(*nummer) : std::nullopt;
        zetCel(rPrijs, celGetal(artikel ? artikel->prijs : 0, 3));
    }
    if (c == rKorting) {
        if (data::Trim(cel(rKorting)).empty())
            zetCel(rKorting, celGetal(0, 2));
        g.CelWaardeGoed = 0;
    }
    if (c == rBedrag) {
        // Enter in a free text sends the cursor to the amount, but the account has to be chosen
        // first. This puts the cursor back in the description and opens the account list, on the
        // account of a booked line or on 0. The flag is cleared first, so the next arrival at the
        // amount passes through. The early return leaves the totals and RegelKopie as they were.
        if (rekeningGevraagd_ && vrijeTekst_) {
            rekeningGevraagd_ = false;
            raster_.ZetKolom(rArtikelen);
            raster_.Bewerkstaat().HuidigeKolom = rArtikelen;
            const int64_t huidig
                = geheel(cel(rRegel)) ? opslag::RekeningVanRegel(*geheel(cel(rRegel))).value_or(0) : 0;
            o_.ToonRekeningen(opslag::OmzetRekeningen(), huidig);
            return;
        }
        // The amount of an article line is calculated and cannot be typed; that of a free-text
        // line is entered by hand.
        if (!vrijeTekst_) {
            g.CelWijzigbaar = 0;
            o_.VerbergRekeningen();
        }
        if (artikelNummer(a) == -1)
            g.CelWijzigbaar = -1;
    }
    if (c == rBtw) {
        if (data::Trim(cel(rBtw)).empty())
            zetCel(rBtw, "0");
        if (artikelNummer(a) == -1) {
            vrijeTekst_ = true;
            raster_.Bewerkstaat().KeuzeKolom = rBtw;
            g.WijzigenToegestaan = -1;
        }
        // huidigBedrag_ is the amount last calculated or typed, not the one read from the cell.
        if (BedragTeGroot(huidigBedrag_)) {
            o_.Mededeling(kTeGroot);
            return;
        }
    }
    if (c <= rArtNr)
        g.CelMetOpmaak = 0;
    raster_.Bewerkstaat().ZoekenAan = 0;
    if (c > rArtNr) {
        raster_.Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
        raster_.Bewerkstaat().CelBewerken = -1;
    }
    // This overrides the mode set just above for article lines. The rId cell is filled when a row
    // is loaded or offered for booking, so an empty one means a new line.
    if (c > rRegel && !vrijeTekst_)
        raster_.Bewerkstaat().Modus
            = data::Trim(cel(rId)).empty() ? lijsten::Bewerking::Invoeren : lijsten::Bewerking::Wijzigen;
    toonTotalen();
    // The copy is taken last, so it includes the zeros and the price filled in above. Escape,
    // Delete and the key handler compare with it or restore from it.
    g.RegelKopie.assign(rAantalKolommen, std::string());
    for (int k = 0; k < rAantalKolommen; ++k)
        g.RegelKopie[static_cast<size_t>(k)] = cel(k);
}

// ---------------------------------------------------------------- keys

void FactuurRegelEditor::Toets(int toets)
{
    auto& g = raster_.Bewerkstaat();
    const int c = raster_.Kolom();
    // Any other key withdraws a delete asked for on the first press.
    if (toets != vk::Delete)
        verwijderVerzocht_.reset();
    // The copy is empty until a cell has had the focus, so a missing column reads as empty text.
    auto kopie = [&](int k) {
        return static_cast<size_t>(k) < g.RegelKopie.size() ? g.RegelKopie[static_cast<size_t>(k)]
                                                            : std::string();
    };
    if (c == rBtw || c == rArtNr || c == rRegel) {
        if (c == rRegel)
            bestaandeRegel_ = geheel(kopie(rRegel)).has_value();
        vrijeTekst_ = artikelNummer(cel(rArtNr)) == -1;
    }
    // A row that is not an opened booked line has no earlier values, so Escape must not bring back
    // those of another line.
    if (!bestaandeRegel_)
        oudeRegelWaarden_.fill({});

    switch (toets) {
    case vk::Enter: {
        // Enter on the line number records the whole row twice: RegelKopie is replaced at the next
        // cell, while oudeRegelWaarden_ keeps the row as it was when it was opened.
        if (c == rRegel) {
            g.RegelKopie.assign(rAantalKolommen, std::string());
            for (int k = 0; k < rAantalKolommen; ++k) {
                g.RegelKopie[static_cast<size_t>(k)] = cel(k);
                oudeRegelWaarden_[static_cast<size_t>(k)] = cel(k);
            }
        }
        const bool geboekt = geheel(cel(rRegel)).has_value();
        if (c == rRegel && geboekt && rol_ != RegelRol::Bekijken) {
            // A booked line opened for change.
            bestaandeRegel_ = true;
            raster_.Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
            zijSprong_ = 1;
            naarKolom(rArtikelen);
        } else if (c == rRegel && !geboekt && rol_ != RegelRol::Bekijken) {
            bestaandeRegel_ = false;
            raster_.Bewerkstaat().Modus = lijsten::Bewerking::Invoeren;
            // A free-text line starts in its text, an article line with its article.
            if (vrijeTekst_)
                naarKolom(rArtikelen);
            else
                toonKiezer();
        } else if (c == rArtikelen && artikelNummer(cel(rArtNr)) == -1) {
            // The amount is not reached yet: with this flag set, GridKrijgtFocus turns the move
            // into a request for the account.
            rekeningGevraagd_ = true;
            zijSprong_ = rBedrag - rArtikelen;
            // A missing, unreadable or zero article number counts as no article, so the picker
            // opens instead of going on to the quantity.
            naarKolom(rBedrag);
        } else if (c == rArtikelen && artikelNummer(cel(rArtNr)).value_or(0) == 0) {
            vrijeTekst_ = false;
            toonKiezer();
        } else if (c == rArtikelen) {
            raster_.Bewerkstaat().InvoerStap = 3; // a line is half entered: the menus wait
            zijSprong_ = rAantal - rArtikelen;
            naarKolom(rAantal);
        } else if (c == rArtNr) {
            naarKolom(rAantal);
        } else if (c == rAantal) {
            // The cell is rewritten in its fixed form: with a comma as decimal mark "2,5" becomes
            // "2,500", and unreadable input becomes "0,000".
            zetCel(rAantal, celGetal(LeesVast(cel(rAantal), 3).value_or(0), 3));
            // A price of zero is treated like an empty one and taken from the article again. A
            // zero typed in the price cell afterwards does stay.
            if (data::Trim(cel(rPrijs)).empty() || LeesVast(cel(rPrijs), 3).value_or(0) == 0)
                if (const auto n = artikelNummer(cel(rArtNr)))
                    if (const auto artikel = opslag::LeesArtikel(*n))
                        zetCel(rPrijs, celGetal(artikel->prijs, 3));
            naarKolom(rPrijs);
        } else if (c == rPrijs) {
            zetCel(rPrijs, celGetal(LeesVast(cel(rPrijs), 3).value_or(0), 3));
            naarKolom(rKorting);
        } else if (c == rKorting) {
            bedragBerekenen();
        } else if (c == rBedrag) {
            // An amount that cannot be read keeps the cursor where it is.
            if (const auto m = Money::parse(data::Trim(cel(rBedrag)))) {
                huidigBedrag_ = *m;
                zetCel(rBedrag, bedrag(*m));
                naarKolom(rBtw);
            }
        }
        // c is the column at the moment the key was pressed. An Enter that has just moved to the
        // VAT code therefore does not book; that takes a second Enter.
        if (c == rBtw)
            boekRegel();
        break;
    }
    case vk::Escape:
        if (c > rRegel)
            esc();
        break;
    case vk::Down:
        // Down in the description: another article for the line.
        if (c == rArtikelen && rol_ != RegelRol::Bekijken) {
            // The values come from RegelKopie, the row as it was when the cell was entered, so
            // text typed in the description since then is not taken as the old value.
            oudeRegelWaarden_ = {};
            for (int k = 0; k < rAantalKolommen; ++k)
                oudeRegelWaarden_[static_cast<size_t>(k)] = kopie(k);
            toonKiezer();
            break;
        }
        // In other cases Down is handled as a movement key, which does something only in the line
        // number column.
        [[fallthrough]];
    case vk::PageUp:
    case vk::PageDown:
    case vk::End:
    case vk::Home:
    case vk::Up:
        if (c == rRegel)
            navigatie();
        break;
    case vk::Delete:
        if (c == rRegel)
            verwijderToets();
        break;
    case vk::F5:
        // F5 makes a free-text line of a row without a number, or of any row whose description has
        // the cursor.
        if ((c == rRegel && data::Trim(cel(rRegel)).empty()) || c == rArtikelen)
            if (isInvoer())
                f5();
        break;
    default:
        break;
    }
}

void FactuurRegelEditor::toonKiezer()
{
    if (rol_ != RegelRol::Bekijken)
        o_.ToonArtikelKiezer();
}

// Choosing an article starts the row over, so the quantity and discount of an earlier article do
// not remain. The VAT cell shows 0 for now: the article's code waits in gekozenBtwCode_ until
// bedragBerekenen puts it in the cell.
void FactuurRegelEditor::ArtikelGekozen(const GekozenRegelArtikel& a)
{
    zetCel(rArtikelen, a.omschrijving);
    zetCel(rArtNr, std::to_string(a.nummer));
    zetCel(rAantal, celGetal(0, 2));
    zetCel(rPrijs, a.prijs);
    zetCel(rKorting, celGetal(0, 2));
    zetCel(rBedrag, celGetal(0, 2));
    zetCel(rBtw, "0");
    gekozenBtwCode_ = a.btwCode;
    vrijeTekst_ = false;
    raster_.Bewerkstaat().HuidigeKolom = rAantal;
    raster_.BetreedCel();
    raster_.VernieuwRij();
}

// Enter in the discount: the line amount from quantity, price and discount.
void FactuurRegelEditor::bedragBerekenen()
{
    auto& g = raster_.Bewerkstaat();
    if (!LeesVast(cel(rKorting), 2))
        zetCel(rKorting, celGetal(0, 2));
    const int64_t korting = LeesVast(cel(rKorting), 2).value_or(0);
    // 10000 is 100.00%. A higher discount would turn the amount negative, so the cursor stays in
    // the discount.
    if (korting > 10000) {
        raster_.ZetKolom(rKorting);
        raster_.Bewerkstaat().HuidigeKolom = rKorting;
        g.CelWaardeGoed = 0;
        raster_.Bewerkstaat().KolomWisselen = 0;
        return;
    }
    if (data::Trim(cel(rAantal)).empty())
        zetCel(rAantal, celGetal(0, 2));
    if (data::Trim(cel(rPrijs)).empty())
        zetCel(rPrijs, celGetal(0, 3));
    zetCel(rKorting, celGetal(korting, 2));
    // The VAT code plays no part in the net amount and is left at 0. A quantity of 2,000 at 12,500
    // with 10,00 discount gives 2250 cents, shown as 22,50.
    const RegelGetallen r { LeesVast(cel(rAantal), 3).value_or(0), LeesVast(cel(rPrijs), 3).value_or(0),
        korting, 0 };
    huidigBedrag_ = NettoBedrag(r);
    // The amount is still shown so the user can see what was refused, and the cursor goes back
    // towards the quantity.
    if (BedragTeGroot(huidigBedrag_)) {
        raster_.ZetKolom(rAantal);
        raster_.Bewerkstaat().HuidigeKolom = rPrijs - 2;
        zijSprong_ = 1;
        g.CelWaardeGoed = 0;
        raster_.Bewerkstaat().KolomWisselen = 0;
        zetCel(rBedrag, bedrag(huidigBedrag_));
        raster_.BetreedCel();
        o_.Mededeling(kTeGroot);
        return;
    }
    if (!vrijeTekst_)
        zetCel(rBedrag, bedrag(huidigBedrag_));
    // -1 means no article was picked since the last booking, so a booked line that is being
    // changed keeps the VAT code it shows.
    if (gekozenBtwCode_ != -1)
        zetCel(rBtw, std::to_string(gekozenBtwCode_));
    g.CelWaardeGoed = -1;
    zijSprong_ = rBtw - rKorting;
    naarKolom(rBtw);
}

void FactuurRegelEditor::naarKolom(int kolom)
{
    const int c = raster_.Kolom();
    // Writing the cell's own text back makes the grid and its edit box agree before the column
    // changes.
    if (c != kolom)
        raster_.ZetCelEnVak(raster_.Rij(), c, cel(c));
    raster_.Bewerkstaat().HuidigeKolom = kolom;
    raster_.BetreedCel();
    raster_.VernieuwRij();
    raster_.Bewerkstaat().KolomWisselen = 0;
    raster_.Bewerkstaat().CelBewerken = -1;
    // The focus step is run here by hand, so the new cell gets its default value and RegelKopie is
    // renewed. It may itself move the cursor once more, as it does for the account list.
    GridKrijgtFocus();
}

// The row as a line to book; nothing (with why) when a cell holds no value.
std::optional<opslag::RegelInvoer> FactuurRegelEditor::regelUitRij(std::string& fout)
{
    opslag::RegelInvoer r;
    const auto code = geheel(cel(rBtw));
    // The record has one position for the code, hence 0 to 9. The refusal leaves fout empty, so
    // boekRegel keeps the cursor in place without a message.
    if (!code || *code < 0 || *code > 9)
        return std::nullopt;
    r.getallen.btwCode = static_cast<int>(*code);
    if (vrijeTekst_) {
        r.artikel = -1;
        r.tekst = cel(rArtikelen);
        r.bedrag = Money::parse(data::Trim(cel(rBedrag))).value_or(Money());
        // The account just chosen goes first, then the one a booked line already has. Only when
        // both are missing is the line refused with a message.
        r.rekening = gekozenRekening_;
        if (r.rekening == 0)
            if (const auto n = geheel(cel(rRegel)))
                r.rekening = opslag::RekeningVanRegel(*n).value_or(0);
        if (r.rekening == 0) {
            fout = "Kies eerst een omzetrekening voor deze regel.";
            return std::nullopt;
        }
        return r;
    }
    const auto artikel = artikelNummer(cel(rArtNr));
    if (!artikel)
        return std::nullopt;
    // No amount is passed for an article line; the booking returns the net amount, which boekRegel
    // then shows.
    r.artikel = *artikel;
    r.getallen.aantal = LeesVast(cel(rAantal), 3).value_or(0);
    r.getallen.prijs = LeesVast(cel(rPrijs), 3).value_or(0);
    r.getallen.korting = LeesVast(cel(rKorting), 2).value_or(0);
    return r;
}

void FactuurRegelEditor::weigerBtw(const std::string& melding, bool nieuw)
{
    o_.Mededeling(melding);
    // A new line that was refused must not keep a number, or it would be taken for a booked one at
    // the next key.
    if (nieuw)
        zetCel(rRegel, "");
    zetCel(rBtw, "0");
    raster_.ZetKolom(rBtw);
    raster_.Bewerkstaat().HuidigeKolom = rBtw;
    raster_.Bewerkstaat().CelWaardeGoed = 0;
    raster_.Bewerkstaat().KolomWisselen = 0;
}

// Enter in the VAT code: the line is booked, new or changed, with the invoice's totals,
// VAT lines and ledger totals in the same step.
void FactuurRegelEditor::boekRegel()
{
    int goed = 0;
    // The invoice's debtor line is looked up in the invoice journal.
    if (boekhouding::IsBoekingEchtDicht(raster_.Bewerkstaat(), std::to_string(f_.DebiteurRegel),
            f_.FactuurNummer, f_.FactuurDatum, goed, "F")) {
        raster_.Bewerkstaat().KolomWisselen = 0;
        return;
    }
    std::string fout;
    const auto regel = regelUitRij(fout);
    if (!regel) {
        raster_.Bewerkstaat().CelWaardeGoed = 0;
        raster_.Bewerkstaat().KolomWisselen = 0;
        if (!fout.empty())
            o_.Mededeling(fout);
        return;
    }
    const auto geboekt = geheel(cel(rRegel));
    opslag::Boeking b;
    // Both are needed: a row with a number that was not opened with Enter is not treated as a
    // change.
    if (bestaandeRegel_ && geboekt) {
        b = opslag::WijzigRegel(f_, *geboekt, *regel);
    } else {
        zetCel(rId, std::to_string(raster_.Rij()));
        if (data::Trim(cel(rBedrag)).empty())
            zetCel(rBedrag, "0");
        // A line between others takes the number of the line below it.
        std::optional<int64_t> opRegel;
        // The first numbered row below decides, and rows without a number are passed over. If the
        // next one reads 17, the new line takes 17 and the lines from there on move up. With none
        // below, opRegel stays empty.
        for (int r = raster_.Rij() + 1; r < raster_.Rijen() && !opRegel; ++r)
            opRegel = geheel(raster_.CelOfVak(r, rRegel));
        b = opslag::BoekNieuweRegel(f_, *regel, opRegel);
    }
    if (!b.geboekt) {
        if (!b.melding.empty())
            weigerBtw(b.melding, !(bestaandeRegel_ && geboekt));
        else {
            raster_.Bewerkstaat().CelWaardeGoed = 0;
            raster_.Bewerkstaat().KolomWisselen = 0;
        }
        return;
    }
    o_.VerwijderMededeling();
    zetCel(rRegel, std::to_string(b.regel));
    // The net amount as booked replaces what the cell showed.
    zetCel(rBedrag, bedrag(b.netto));
    // Only the rows below are renumbered, because the booked row has just been given its final
    // number.
    verschuifRijen(raster_.Rij() + 1, b.verschoven);
    voegLegeRijToe();
    toonTotalen();
    o_.ZetRegelTelling(opslag::AantalBoekingsregels());
    // The chosen account and VAT code belong to this line alone; left in place they would end up
    // in the next one.
    gekozenRekening_ = 0;
    gekozenBtwCode_ = -1;
    bestaandeRegel_ = false;
    vrijeTekst_ = false;
    raster_.Bewerkstaat().InvoerStap = 0;
    zijSprong_ = 1;
    raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    raster_.ZetCelEnVak(raster_.Rij(), rBtw, cel(rBtw));
    // The booked row is left as the grid editor leaves a row: without the cursor's colours.
    raster_.VerlaatCel();
    raster_.ZetKolom(rRegel);
    // voegLegeRijToe has already run, so after the last line there is an empty row to go to. The
    // limit keeps the cursor inside the grid.
    raster_.ZetRij(std::min(raster_.Rij() + 1, raster_.Rijen() - 1));
    naarKolom(rRegel);
}

// The booked rows from `vanafRij` on follow the line numbers of the file where the step
// moved them.
void FactuurRegelEditor::verschuifRijen(
    int vanafRij, const std::vector<std::pair<int64_t, int64_t>>& verschoven)
{
    if (verschoven.empty())
        return;
    for (int r = vanafRij; r < raster_.Rijen(); ++r) {
        auto n = geheel(raster_.CelOfVak(r, rRegel));
        if (!n)
            continue;
        // The steps are applied in turn to the running number, so their order counts: with {10, 1}
        // and {20, 1}, number 19 becomes 20 and then 21. Changing the order would leave it at 20.
        for (const auto& [vanaf, stap] : verschoven)
            if (*n >= vanaf)
                *n += stap;
        raster_.ZetCelEnVak(r, rRegel, std::to_string(*n));
    }
}

// Delete in column 0: a booked line of amount 0 goes at the second press on the same
// line; a line with an amount must be made 0 first; an unbooked row only leaves the grid.
void FactuurRegelEditor::verwijderToets()
{
    const auto& kopie = raster_.Bewerkstaat().RegelKopie;
    // RegelKopie holds the row as it was on entry. Without a line number in it there is no booked
    // line to delete, and an earlier request lapses.
    if (kopie.empty() || data::Trim(kopie[0]).empty()) {
        verwijderVerzocht_.reset();
        return;
    }
    const std::string b = data::Trim(cel(rBedrag));
    const auto regel = geheel(cel(rRegel));
    if (b.empty()) {
        raster_.VerwijderRij(raster_.Rij());
        raster_.BetreedCel();
        raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    } else if (Money::parse(b).value_or(Money::fromCents(1)).isZero() && regel) {
        // The request remembers the line number. A press on another line asks again instead of
        // deleting that one.
        if (verwijderVerzocht_ != regel) {
            verwijderVerzocht_ = regel;
            o_.Mededeling("Druk nogmaals om dit artikel definitief te verwijderen.");
            return;
        }
        verwijderVerzocht_.reset();
        // A database found damaged, before or by this delete, is repaired instead.
        if (module1ext::HerstelAlsBeschadigd())
            return;
        const bool verwijderd = opslag::VerwijderRegel(f_, *regel);
        if (!verwijderd && module1ext::HerstelAlsBeschadigd())
            return;
        if (verwijderd) {
            const int rij = raster_.Rij();
            raster_.VerwijderRij(rij);
            verschuifRijen(rij, { { *regel + 1, -1 } });
            voegLegeRijToe();
            // The cursor's row is drawn anew: it holds the line that moved up.
            raster_.BetreedCel();
            o_.VerwijderMededeling();
            toonTotalen();
        }
    } else {
        verwijderVerzocht_.reset();
        if (isInvoer())
            o_.Mededeling("Wanneer u een artikel wilt verwijderen, dan moet u eerst het bedrag 0 maken.");
        o_.GeefRasterFocus();
    }
    o_.ZetRegelTelling(opslag::AantalBoekingsregels());
}

void FactuurRegelEditor::f5()
{
    // The row is free text already: its words stay, and only the question whether it is booked is
    // settled again.
    if (vrijeTekst_ && artikelNummer(cel(rArtNr)) == -1) {
        bestaandeRegel_ = geheel(cel(rRegel)).has_value();
        return;
    }
    // Only the cells change here. A booked line remains as it is in the file until Enter in the
    // VAT code.
    vrijeTekst_ = true;
    zetCel(rArtikelen, "Vrije Tekst");
    zetCel(rArtNr, "-1");
    bestaandeRegel_ = geheel(cel(rRegel)).has_value();
    raster_.VernieuwRij();
    if (raster_.Kolom() == rRegel) {
        raster_.Bewerkstaat().Modus
            = bestaandeRegel_ ? lijsten::Bewerking::Wijzigen : lijsten::Bewerking::Invoeren;
        naarKolom(rArtikelen);
    }
}

void FactuurRegelEditor::esc()
{
    auto& kopie = raster_.Bewerkstaat().RegelKopie;
    // Escape can come before the copy is complete; resizing makes the indexing below valid.
    kopie.resize(rAantalKolommen);
    const int c = raster_.Kolom();
    if (artikelNummer(cel(rArtNr)) == -1)
        vrijeTekst_ = true;
    if (vrijeTekst_) {
        if (raster_.Bewerkstaat().HuidigeKolom == rBedrag) {
            for (int k : { rBedrag, rKorting, rPrijs, rAantal })
                zetCel(k, oudeRegelWaarden_[static_cast<size_t>(k)]);
            zijSprong_ = rBedrag - rArtikelen;
            // With the request set again, the account list reappears the next time the amount is
            // entered.
            rekeningGevraagd_ = true;
        } else if (raster_.Bewerkstaat().HuidigeKolom == rArtikelen) {
            for (int k : { rArtNr, rArtikelen })
                zetCel(k, oudeRegelWaarden_[static_cast<size_t>(k)]);
            zijSprong_ = 1;
        }
        return;
    }
    zijSprong_ = (c == rAantal || c == rBtw) ? 2 : 1;
    raster_.Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
    raster_.Bewerkstaat().CelBewerken = -1;
    // From the description the whole row goes back to the copy, since picking another article has
    // overwritten the cells after it. The description itself is restored below from the values
    // kept when the line was opened.
    if (c == rArtikelen)
        for (int k = rArtNr; k <= rBtw; ++k)
            zetCel(k, kopie[static_cast<size_t>(k)]);
    kopie[static_cast<size_t>(c)] = oudeRegelWaarden_[static_cast<size_t>(c)];
    zetCel(c, oudeRegelWaarden_[static_cast<size_t>(c)]);
}

void FactuurRegelEditor::navigatie()
{
    const int r = raster_.Rij();
    // Leaving an empty row between others removes it. With 6 rows this applies at rows 2 and 3:
    // the check looks at the row above, and the rows at the bottom are spared.
    if (r < raster_.Rijen() - 2 && r > 1 && data::Trim(raster_.CelOfVak(r - 1, rRegel)).empty()
        && data::Trim(raster_.CelOfVak(r - 1, rArtNr)).empty())
        raster_.VerwijderRij(r - 1);
    // The row is asked for again because the removal above may have moved the cursor.
    if (raster_.Rij() == raster_.Rijen() - 1 && !data::Trim(cel(rRegel)).empty())
        voegLegeRijToe();
    toonTotalen();
    if (vrijeTekst_)
        o_.VerbergRekeningen();
}

// ---------------------------------------------------------------- drop-down, accounts, close

std::vector<std::string> FactuurRegelEditor::BtwKeuzes()
{
    // The rates are those of the invoice date, so an older invoice offers the codes of its own
    // time.
    const auto tarieven = opslag::Tarieven(f_.FactuurDatum);
    std::optional<int64_t> artikel;
    // For a free-text line the article stays empty; an article number that cannot be read is
    // passed as 0.
    if (!vrijeTekst_ && artikelNummer(cel(rArtNr)) != -1)
        artikel = artikelNummer(cel(rArtNr)).value_or(0);
    std::vector<std::string> uit;
    for (int code : opslag::BtwKeuzes(artikel, tarieven))
        uit.push_back(std::to_string(code));
    return uit;
}

// True is returned only for the two keys that are answered with the message.
bool FactuurRegelEditor::Combo1Toets(int toets)
{
    if (toets == vk::F1 || toets == vk::Insert) {
        o_.Mededeling("U kunt hier alleen de BTW-code selecteren, niet een nieuwe invoeren.");
        return true;
    }
    return false;
}

void FactuurRegelEditor::RekeningGekozen(int64_t reken)
{
    // A choice is ignored when lines may not be changed or when the cursor has already gone past
    // the description.
    if (!isInvoer() || raster_.Kolom() > rArtikelen)
        return;
    gekozenRekening_ = reken;
    if (!Money::parse(data::Trim(cel(rBedrag))))
        zetCel(rBedrag, celGetal(0, 2));
    o_.VerbergRekeningen();
    raster_.Bewerkstaat().CelBewerken = -1;
    raster_.Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
    // The request for an account was cleared when the list opened, so entering the amount now does
    // not open it again.
    raster_.ZetKolom(rBedrag);
    raster_.Bewerkstaat().HuidigeKolom = rBedrag;
    raster_.BetreedCel();
    o_.GeefRasterFocus();
}

void FactuurRegelEditor::Afsluiten()
{
    o_.VerwijderMededeling();
    // The totals are written for Invoer and Controle. Overzicht also allows changes, but does not
    // write them on closing.
    if (rol_ == RegelRol::Invoer || rol_ == RegelRol::Controle)
        opslag::SchrijfTotalen(f_);
    vrijeTekst_ = false;
}

} // namespace tkr::facturen
