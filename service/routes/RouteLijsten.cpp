/*
 * Shows one route list at a time in a grid and lets the user reorder, shorten, print, save or
 * delete it. A single record set runs through all lists, newest first, and VulRoute stops at the
 * first record of the next list, so Vorige simply reads on while Volgende has to open the set
 * again and skip forward. `positie_` counts the lists from 1, and `getoond_` keeps the key of the
 * list on screen after the record set has moved past it. A changed order lives only in the grid
 * until Hernummer stores it, which happens before another list is shown or the screen closes.
 */
#include "service/routes/RouteLijsten.h"

#include "common/routines/Tekst.h"
#include "common/state/SharedState.h"
#include "platform/locale/Locale.h"
#include "platform/ui/VirtualKeys.h"
#include "service/records/Sessie.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <sstream>

namespace tkr::service {

namespace {

namespace k = routekolom;

// The separators are only for the eye: the code knows customer rows by their Rij cell, not by this
// text.
const std::string kScheidingBijLaden(12, '-');
const std::string kScheidingNaVerplaatsen(16, '-');

// A total as plain number text in the user's locale: no fixed decimals.
std::string GetalTekst(double waarde)
{
    // Below 1e15 a whole double fits a long long exactly, so 12.0 is written as "12"; 12.5 takes
    // the path below and gets the user's decimal sign.
    if (std::abs(waarde) < 1e15 && waarde == std::floor(waarde))
        return std::to_string(static_cast<long long>(waarde));
    std::ostringstream s;
    s.precision(7);
    s << waarde;
    return tekst::Replace(s.str(), ".", locale::DecimaalTeken);
}

std::string Waarde(const db::Recordset& rs, const char* kolom)
{
    return data::Tekst(rs[kolom]);
}

} // namespace

RouteLijsten::RouteLijsten(RasterPoort& raster, RouteLijstOmgeving& o)
    : r_(raster)
    , o_(o)
{
}

// A record set that is not open counts as ended, so callers can test this before they read a
// field.
bool RouteLijsten::OpHetEind() const
{
    return !records_.IsOpen() || records_->eof();
}

// Starts on the first list. The heading is read before the rows, because VulRoute compares each
// record with the key LeesRouteKop took.
void RouteLijsten::Laad()
{
    positie_ = 1;
    bevestigVerwijderen_ = false;
    try {
        bedrijfsNaam_ = LeesEigenBedrijf().Naam;
    } catch (const std::exception&) {
        // Without its table the caption and the print go without the firm's name.
    }
    totalen_.fill(0);
    routeSleutel_.clear();
    records_ = routes_.GetRouteLijst("", "");
    regelTeller_ = 0;
    if (!OpHetEind())
        LeesRouteKop();
    VulRoute();
    SchrijfTotaalRijen(true);
    ZetTitel();
    ControleerAantalRoutes();
    // The first list is the newest, so there is nothing to go forward to.
    o_.ZetKnop(routeknop::Volgende, false);
}

void RouteLijsten::LeesRouteKop()
{
    totalen_.fill(0);
    // At the end only the totals are cleared; the key, date and mechanic keep their values.
    if (OpHetEind())
        return;
    routeSleutel_ = Waarde(*records_, "Sleutelveld");
    // Kept apart from routeSleutel_, which VulRoute moves on to the next list's key. Storing,
    // deleting and saving must use getoond_, or they would touch the wrong list.
    getoond_ = routeSleutel_;
    datum_ = tekst::Left(routeSleutel_, 10);
    // The key is a date of ten characters, a blank and the mechanic's code; a key without a blank
    // is taken whole as the code.
    const size_t blanco = routeSleutel_.find(' ');
    std::string code = blanco == std::string::npos ? routeSleutel_ : routeSleutel_.substr(blanco + 1);
    try {
        // The key carries the mechanic's short code.
        monteur_ = monteurs_.Zoek(code, MonteurSleutel::Kort).value_or(MonteurRecord {});
    } catch (const std::exception&) {
        // The list is shown with the mechanic found before.
    }
}

// Adds the records of one list to the grid and sums their number columns. It leaves the record set
// on the first record of the next list, which Vorige relies on.
void RouteLijsten::VulRoute()
{
    while (!OpHetEind()) {
        db::Recordset& rs = *records_;
        if (Waarde(rs, "Sleutelveld") != routeSleutel_) {
            // A record without a key does not replace the key remembered so far.
            if (!rs["Sleutelveld"].isNull())
                routeSleutel_ = Waarde(rs, "Sleutelveld");
            return;
        }
        ++regelTeller_;
        // The grid grows before each write, so one empty row stays at the bottom: from a heading
        // and one empty row, three records give five rows with row 4 empty.
        r_.ZetRijen(r_.Rijen() + 1);
        // The field names stand in the order of the routekolom constants, as the loop uses one
        // index for both.
        static const char* const kVelden[k::Aantal] = { "Klant", "Straat", "Woonplaats", "Monteur", "SB",
            "ST", "LV", "FI", "DSF", "ZOUT", "Opmerkingen", "ID", "Sleutelveld", "Rij" };
        for (int c = 0; c < k::Aantal; ++c)
            r_.ZetCel(regelTeller_, c, Waarde(rs, kVelden[c]));
        // A cell that does not read as a number adds nothing to the total.
        for (int c = k::EersteTotaal; c <= k::LaatsteTotaal; ++c)
            if (const auto getal = data::LeesGetal(r_.Cel(regelTeller_, c)))
                totalen_[static_cast<size_t>(c)] += *getal;
        rs.moveNext();
    }
}

void RouteLijsten::SchrijfTotalen(int rij)
{
    for (int c = k::EersteTotaal; c <= k::LaatsteTotaal; ++c) {
        r_.ZetKolom(c);
        r_.ZetCel(rij, c, GetalTekst(totalen_[static_cast<size_t>(c)]));
    }
}

void RouteLijsten::SchrijfTotaalRijen(bool bijLaden)
{
    // No more than two rows at loading means that no customer was read, so there is nothing to
    // print, save, delete or page through.
    if (bijLaden && r_.Rijen() <= 2) {
        for (int knop : { routeknop::Print, routeknop::Scan, routeknop::Verwijderen, routeknop::Vorige })
            o_.ZetKnop(knop, false);
        return;
    }
    // The empty row the fill left becomes the separator, the total row follows it.
    r_.ZetRijen(regelTeller_ + 3);
    r_.ZetCel(regelTeller_ + 1, k::Naam, kScheidingBijLaden);
    r_.ZetCel(regelTeller_ + 2, k::Naam, "Totaal");
    SchrijfTotalen(regelTeller_ + 2);
}

void RouteLijsten::ZetTitel()
{
    o_.ZetTitel("RouteLijst " + bedrijfsNaam_ + "     Route:   " + monteur_.Naam + "   " + datum_);
}

// With a single list neither direction leads anywhere. This only switches buttons off, never on.
void RouteLijsten::ControleerAantalRoutes()
{
    try {
        if (AantalRouteLijsten() == 1) {
            o_.ZetKnop(routeknop::Vorige, false);
            o_.ZetKnop(routeknop::Volgende, false);
        }
    } catch (const std::exception&) {
        // Without a count the buttons stay as they are.
    }
}

// The separator and total rows get no Rij value, so a whole number in that column marks a
// customer. The range test comes first, so a row outside the grid is never read.
bool RouteLijsten::IsKlantRij(int rij) const
{
    return rij >= 1 && rij < r_.Rijen() && data::LeesGeheel(r_.Cel(rij, k::Rij)).has_value();
}

// Gives the stored row numbers in the order of the grid, which is how a new order reaches the
// database; `zonder` leaves out one row that is about to go.
std::vector<int64_t> RouteLijsten::KlantRijen(int zonder) const
{
    std::vector<int64_t> rijen;
    for (int r = 1; r < r_.Rijen(); ++r)
        if (r != zonder && IsKlantRij(r))
            rijen.push_back(*data::LeesGeheel(r_.Cel(r, k::Rij)));
    return rijen;
}

// Stores the order on screen. False means that storing failed, and callers then stay where they
// are so the order is not lost; an empty list has nothing to store and gives true.
bool RouteLijsten::Hernummer()
{
    const std::vector<int64_t> rijen = KlantRijen();
    if (getoond_.empty() || rijen.empty())
        return true;
    try {
        HernummerRouteLijst(getoond_, rijen);
    } catch (const std::exception&) {
        o_.Rood("De volgorde van de routelijst kon niet worden opgeslagen.");
        return false;
    }
    // The visible numbers change only after the order was stored, counting customers alone: 1, 2,
    // 3.
    int plaats = 0;
    for (int r = 1; r < r_.Rijen(); ++r)
        if (IsKlantRij(r))
            r_.ZetCel(r, k::ID, std::to_string(++plaats));
    return true;
}

// Nothing is newer than the first list; below it (after a Right arrow past the newest)
// the button stays as it was.
void RouteLijsten::ZetVolgendeKnop()
{
    if (positie_ == 1)
        o_.ZetKnop(routeknop::Volgende, false);
    else if (positie_ > 1)
        o_.ZetKnop(routeknop::Volgende, true);
}

// After the oldest list the browsing starts again at the first one. With no lists at all the
// record set is still at its end afterwards.
void RouteLijsten::LeesOpnieuwAlsOpHetEind()
{
    if (!OpHetEind())
        return;
    datum_.clear();
    routeSleutel_.clear();
    records_ = routes_.GetRouteLijst("", "");
}

// The list on which the record set stands, with its totals, at its first row.
void RouteLijsten::Toon()
{
    // Comes first, as it sets the key, the date and the zeroed totals that VulRoute works with.
    LeesRouteKop();
    regelTeller_ = 0;
    VulRoute();
}

void RouteLijsten::Knop(int index)
{
    // Any other button withdraws a delete that was waiting for its second press.
    if (index != routeknop::Verwijderen)
        bevestigVerwijderen_ = false;
    switch (index) {
    case routeknop::Print:
        return Print();
    case routeknop::Scan:
        return Scan();
    case routeknop::Verwijderen:
        return Verwijderen();
    case routeknop::Afsluiten:
        return Afsluiten();
    case routeknop::Vorige:
        return Vorige();
    case routeknop::Volgende:
        return Volgende();
    default:
        return;
    }
}

// Goes through Knop, so an arrow key also withdraws a waiting delete.
void RouteLijsten::PijlToets(int toets)
{
    if (toets == vk::Left)
        Knop(routeknop::Vorige);
    else if (toets == vk::Right)
        Knop(routeknop::Volgende);
}

void RouteLijsten::ToetsLos(int toets)
{
    // The range covers the paging keys, End, Home and the arrows. Left and Right are taken out
    // because they change the list, so together with ordinary keys they set the state to Wijzigen.
    const bool verplaatsing
        = toets >= vk::PageUp && toets <= vk::Down && toets != vk::Left && toets != vk::Right;
    r_.Bewerkstaat().Modus
        = toets == vk::Escape || verplaatsing ? lijsten::Bewerking::Geen : lijsten::Bewerking::Wijzigen;
}

void RouteLijsten::Print()
{
    o_.WisBanner();
    bool gedrukt = false;
    try {
        gedrukt = o_.Print(bedrijfsNaam_, monteur_.Naam, datum_);
    } catch (const std::exception&) {
        // A print that fails stops where it failed; the screen stays as it was.
    }
    // One message serves both a print that returned false and one that threw.
    if (!gedrukt)
        o_.Rood("De routelijst kon niet worden afgedrukt.");
}

std::string RouteLijsten::ScanNaam(const std::string& sleutel)
{
    std::string naam = tekst::Left(sleutel, 10) + "_" + tekst::Mid(sleutel, 12, 2) + "_";
    // Slashes would be read as folders in a path and a null would end the name, so they are
    // dropped: "1/2" becomes "12".
    std::erase_if(naam, [](char c) { return c == '/' || c == '\\' || c == '\0'; });
    return naam;
}

void RouteLijsten::Scan()
{
    o_.WisBanner();
    if (getoond_.empty())
        return;
    const std::filesystem::path map = o_.MailMap();
    const std::string naam = ScanNaam(getoond_);
    // With an error code the call does not throw; a folder that could not be made shows up when
    // the picture is saved below.
    std::error_code fout;
    std::filesystem::create_directories(map, fout);
    const std::filesystem::path bitmap = map / (naam + ".bmp");
    if (!o_.BewaarBeeld(bitmap.string())) {
        o_.Rood("Het bestand " + naam + ".bmp kon niet worden aangemaakt.");
        return;
    }
    o_.MaakPdf(bitmap.string());
    // The bitmap is only a step towards the PDF, so MaakPdf must have finished with it when it
    // returns.
    std::filesystem::remove(bitmap, fout);
}

// Deletes on the second press only. The first press moves the focus to the close button, so
// pressing the same key again does not land on delete.
void RouteLijsten::Verwijderen()
{
    if (!bevestigVerwijderen_) {
        bevestigVerwijderen_ = true;
        o_.KnopFocus(routeknop::Afsluiten);
        o_.Groen("Druk nogmaals op de knop verwijderen om de routelijst definitief te verwijderen.");
        ControleerAantalRoutes();
        return;
    }
    bevestigVerwijderen_ = false;
    if (!getoond_.empty()) {
        try {
            VerwijderRouteLijst(getoond_);
        } catch (const std::exception&) {
            o_.Rood("De routelijst kon niet worden verwijderd.");
            return;
        }
    }
    // The next older list takes the deleted one's place. Vorige adds one again, so from 2 the
    // count goes to 1 and back to 2.
    --positie_;
    o_.WisBanner();
    // Each step asks for the button's state anew, because the move before it may have switched it.
    if (o_.KnopAan(routeknop::Vorige))
        Vorige();
    if (o_.KnopAan(routeknop::Volgende))
        Volgende();
    if (o_.KnopAan(routeknop::Vorige))
        Vorige();
    ControleerAantalRoutes();
}

void RouteLijsten::Afsluiten()
{
    o_.WisBanner();
    // If the order could not be stored, the screen stays open with the message.
    if (Hernummer())
        o_.SluitScherm();
}

// The record set already stands on the next older list, so nothing has to be skipped.
void RouteLijsten::Vorige()
{
    if (!Hernummer())
        return;
    ++positie_;
    // Going down to one row throws away the old list; the second row is the empty one that the
    // fill and the total rows count on.
    r_.ZetRijen(1);
    r_.ZetRijen(2);
    o_.WisBanner();
    ZetVolgendeKnop();
    LeesOpnieuwAlsOpHetEind();
    Toon();
    // Asked after the list was read: records left over mean that there is an older list.
    o_.ZetKnop(routeknop::Vorige, !OpHetEind());
    SchrijfTotaalRijen(false);
    r_.ZetRij(1);
    r_.Focus();
    ZetTitel();
}

// The record set is only read forwards here, so a newer list is reached by opening it again and
// passing over the lists before it.
void RouteLijsten::Volgende()
{
    if (!Hernummer())
        return;
    r_.ZetRijen(1);
    r_.ZetRijen(2);
    o_.WisBanner();
    --positie_;
    records_ = routes_.GetRouteLijst("", "");
    // From list 3 positie_ becomes 2, so one list is skipped; the inner loop passes over all
    // records that share its key.
    for (int overslaan = positie_ - 1; overslaan > 0 && !OpHetEind(); --overslaan) {
        const std::string sleutel = Waarde(*records_, "Sleutelveld");
        while (!OpHetEind() && Waarde(*records_, "Sleutelveld") == sleutel)
            records_->moveNext();
    }
    LeesOpnieuwAlsOpHetEind();
    LeesRouteKop();
    regelTeller_ = 0;
    ZetVolgendeKnop();
    o_.ZetKnop(routeknop::Vorige, !OpHetEind());
    VulRoute();
    SchrijfTotaalRijen(false);
    r_.ZetRij(1);
    r_.Focus();
    ZetTitel();
}

// Fewer than three rows means there are no customers. Button 1 sends a customer to the end and
// button 2 takes one out, except on the heading, where it only selects the first row.
void RouteLijsten::MuisOp(int knop, int rij)
{
    if (r_.Rijen() < 3)
        return;
    if (knop == 1 && IsKlantRij(rij))
        NaarEinde(rij);
    else if (knop == 2 && rij == 0)
        r_.ZetRij(1);
    else if (knop == 2 && IsKlantRij(rij))
        NeemUitLijst(rij);
}

// Moves a customer to the bottom in the grid alone; Hernummer stores the new order later.
void RouteLijsten::NaarEinde(int rij)
{
    r_.ZetRij(rij);
    const int laatste = r_.Rijen() - 1;
    // The totals are taken from the grid before their row disappears.
    if (r_.Cel(laatste, k::Naam) == "Totaal")
        for (int c = k::EersteTotaal; c <= k::LaatsteTotaal; ++c)
            totalen_[static_cast<size_t>(c)] = data::LeesGetal(r_.Cel(laatste, c)).value_or(0);
    // The separator and the total row go (whatever of them the grid still holds).
    while (r_.Rijen() > 1 && !IsKlantRij(r_.Rijen() - 1))
        r_.ZetRijen(r_.Rijen() - 1);
    // The copy is added before the original goes, so no data is lost. With four customers and rij
    // 2, the copy lands in row 5, row 2 is removed, and klanten is again 4.
    const int nieuw = r_.Rijen();
    r_.ZetRijen(nieuw + 1);
    for (int c = 0; c < k::Aantal; ++c)
        r_.ZetCel(nieuw, c, r_.Cel(rij, c));
    r_.VerwijderRij(rij);
    const int klanten = r_.Rijen() - 1;
    r_.ZetRijen(klanten + 3);
    r_.ZetCel(klanten + 1, k::Naam, kScheidingNaVerplaatsen);
    r_.ZetCel(klanten + 2, k::Naam, "Totaal");
    for (int c = k::EersteTotaal; c <= k::LaatsteTotaal; ++c)
        r_.ZetCel(klanten + 2, c, GetalTekst(totalen_[static_cast<size_t>(c)]));
    // The selection keeps its place, where the next customer has now moved up.
    r_.ZetRij(std::min(rij, klanten));
}

void RouteLijsten::NeemUitLijst(int rij)
{
    r_.ZetRij(rij);
    if (!o_.VraagJaNee("Weet u zeker dat u " + r_.Cel(rij, r_.Kolom()) + " uit de lijst wilt verwijderen ?"))
        return;
    try {
        // The database goes first, with the remaining customers in their order; if it fails, the
        // grid and the totals are still as they were.
        NeemUitRouteLijst(routes_, *data::LeesGeheel(r_.Cel(rij, k::Rij)), getoond_, KlantRijen(rij));
    } catch (const std::exception&) {
        o_.Rood("De klant kon niet uit de routelijst worden verwijderd.");
        return;
    }
    for (int c = k::EersteTotaal; c <= k::LaatsteTotaal; ++c) {
        // An empty cell becomes "0" so that it reads as a number and takes nothing off the total.
        if (r_.Cel(rij, c).empty())
            r_.ZetCel(rij, c, "0");
        if (const auto getal = data::LeesGetal(r_.Cel(rij, c)))
            totalen_[static_cast<size_t>(c)] -= *getal;
    }
    r_.VerwijderRij(rij);
    // The last row is the total row, and its index is taken after the removal.
    const int laatste = r_.Rijen() - 1;
    for (int c = k::EersteTotaal; c <= k::LaatsteTotaal; ++c)
        r_.ZetCel(laatste, c, GetalTekst(totalen_[static_cast<size_t>(c)]));
    int plaats = 0;
    for (int r = 1; r < r_.Rijen(); ++r)
        if (IsKlantRij(r))
            r_.ZetCel(r, k::ID, std::to_string(++plaats));
    r_.ZetRij(std::max(1, rij - 1));
    // Three rows are the heading, the separator and the total.
    if (r_.Rijen() <= 3) {
        // No customer is left: the grid keeps its header and one empty row.
        r_.ZetRijen(1);
        r_.ZetRijen(2);
    }
}

// Removes the request to press again, which would otherwise stay in the banner after the screen
// has closed.
void RouteLijsten::Sluit()
{
    if (bevestigVerwijderen_)
        o_.WisBanner();
    bevestigVerwijderen_ = false;
}

} // namespace tkr::service
