/*
 * Runs the ledger account grid for several roles: upkeep, picker for a booking line, overview and
 * settings. The role is set before the load, since the load, the focus, the keys and the buttons
 * branch on it. Control arrives as button actions and grid keys; Enter is the main path, and from
 * there a row is chosen, opened in an overview, or checked and stored through the Grootboek
 * functions. Progress lives in the grid's shared edit state, above all Modus and the column flags,
 * so a method that moves the cursor or the focus sets these first. Database errors end in a red
 * banner or a cautious default, not in an exception to the caller.
 */
#include "bookkeeping/accounts/GrootboekLijst.h"

#include "bookkeeping/accounts/Grootboek.h"
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "common/routines/Tekst.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "grid/GridStatus.h"
#include "platform/db/Database.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Overzichten.h"
#include "schermnamen/Relaties.h"
#include "shell/checks/Boekjaar.h"

#include <string_view>

namespace tkr::grootboek {

namespace {

using lijsten::Bewerking;

// Falls back to a comma while no decimal sign is set; of a longer text the first character counts.
char decimaalTeken()
{
    return DecimaalTeken.empty() ? ',' : DecimaalTeken[0];
}

std::string bedragTekst(Money m)
{
    return m.toDisplay(decimaalTeken());
}

} // namespace

GrootboekLijst::GrootboekLijst(RasterPoort& raster, GrootboekOmgeving& omgeving)
    : r_(raster)
    , o_(omgeving)
{
}

// Comes before Laad, which notes the booking line's account only when the role is already the
// picker.
void GrootboekLijst::ZetRol(const std::string& menuknop)
{
    menuknop_ = menuknop;
    rol_ = RolVan(menuknop_);
}

std::vector<lijsten::KnopActie<GrootboekRol>> GrootboekLijst::KnopTabel()
{
    using enum GrootboekRol;
    return {
        { {}, 0, {},
            [this] {
                // In the settings the first press leaves Modus as it is, because Sluit refuses
                // that close and editing goes on. At the second press sluitpogingen_ is 1, so the
                // mode is reset before the screen goes.
                if (!isInstellingen() || sluitpogingen_ > 0)
                    r_.Bewerkstaat().Modus = Bewerking::Geen;
                (void)Sluit(); // the last thing the button does
            } },
        { { Instellingen }, 1, {}, [this] { ZetStartKolom(kKolomVorigJaar); } },
        { { Instellingen }, 2, {}, [this] { ZetStartKolom(kKolomBtwRekening); } },
        { { Instellingen }, 3, {}, [this] { ZetStartKolom(kKolomPlusOfMin); } },
        { { Afdrukken }, 2, {}, [this] { o_.MutatiesAlsSpreadsheet(); } },
        { { Afdrukken }, 3, {}, [this] { o_.MutatiesAlsTekst(); } },
        { { Onderhoud, Kiezer, Dagboek, Anders }, 1, {}, [this] { Invoeren(); } },
        { { Onderhoud, Kiezer, Dagboek, Anders }, 2, {}, [this] { Verwijder(); } },
        { { Onderhoud, Kiezer }, 3, {}, [this] { Wijzig(); } },
    };
}

// Starts a new round: the close counter returns to 0, so the settings refuse their first close
// again. The opener must have called AntwoordAan before this; without a living target the
// remembered account is empty.
void GrootboekLijst::Laad()
{
    sluitpogingen_ = 0;
    gekozen_ = false;
    if (isKiezer()) {
        onderliggend_ = true;
        const auto doel = keuzeDoel();
        bewaardeRekening_ = doel ? doel->Rekening() : std::string();
    }
}

// Tells the booking line that the picker ended without a choice, unless KiesVoorBoeking set
// gekozen_. Clearing onderliggend_ makes a second call harmless: the booking line is told once per
// load.
void GrootboekLijst::Gesloten()
{
    r_.Bewerkstaat().FocusKolom = -1;
    o_.TrekVerwijderingIn();
    if (onderliggend_) {
        // The booking screen goes on with its own state.
        if (!gekozen_) {
            o_.WisBanner();
            if (const auto doel = keuzeDoel())
                doel->KeuzeGesloten(1);
        }
        onderliggend_ = false;
    }
}

// Sets the cell flags for the column the cursor stands in, so the cursor must be in place before
// the grid gets the focus. The flags are integers: -1 is on, 0 is off. KeuzeKolom holds the column
// with a drop-down, or -1 for none.
void GrootboekLijst::KrijgtFocus()
{
    const int c = r_.Kolom();
    RasterStaat& g = r_.Bewerkstaat();
    if (rol_ == GrootboekRol::Onderhoud || isKiezer()) {
        // The totals in columns 4 and 5 are shown with their formatting and take no typing here;
        // Toets reopens input after column 5 for the relation kind.
        g.CelWaardeGoed = c >= 4 ? -1 : 0;
        g.CelWijzigbaar = (c == 4 || c == 5) ? 0 : -1;
        g.CelMetOpmaak = (c == 4 || c == 5) ? -1 : 0;
        r_.Bewerkstaat().KeuzeKolom = (c == 2 || c == 3 || c == 6) ? c : -1;
    } else if (isInstellingen()) {
        r_.Bewerkstaat().Modus = Bewerking::Wijzigen;
        r_.Bewerkstaat().CelBewerken = -1;
        g.CelWijzigbaar = (c >= 3 && c <= 5) ? -1 : 0;
        g.CelMetOpmaak = -1;
        r_.Bewerkstaat().KeuzeKolom = (c == 4 || c == 5) ? c : -1;
        // The copy may still be shorter than the column: for column 5 it must hold at least six
        // entries before index 5 can be written.
        if (g.RegelKopie.size() <= static_cast<size_t>(c))
            g.RegelKopie.resize(static_cast<size_t>(c) + 1);
        g.RegelKopie[static_cast<size_t>(c)] = r_.Cel(r_.Rij(), c);
    } else if (isOverzicht()) {
        g.CelWijzigbaar = 0;
    }
    // The drop-downs open while the account may change: no booking lines on it, or a
    // line being typed or changed.
    if (const auto reken = data::LeesGeheel(data::Trim(r_.Cel(r_.Rij(), 0)))) {
        // A line being edited skips the query. If the query fails, vrij stays false and the
        // drop-downs stay shut, the cautious side for an account that may have bookings.
        bool vrij = lijsten::Bewerkt(r_.Bewerkstaat().Modus);
        if (!vrij) {
            try {
                vrij = !RekeningGeboekt(db::DatabaseConnectie(), *reken);
            } catch (const db::DbError&) {
                o_.Fout("De boekingen konden niet worden gelezen.");
            }
        }
        g.WijzigenToegestaan = vrij ? -1 : 0;
    }
    if (!alleenOmzetRekeningen_)
        r_.Bewerkstaat().HuidigeKolom = c;
    if (lijsten::Bewerkt(r_.Bewerkstaat().Modus))
        r_.Bewerkstaat().CelBewerken = -1;
}

// Catches Esc ahead of the grid editor, so that it goes through button 0 and thereby through the
// close counting in Sluit.
bool GrootboekLijst::VoorToets(int toets)
{
    // Esc on the first line of the settings closes them as "Afsluiten" does.
    if (isInstellingen() && toets == vk::Escape && r_.Rij() == 1) {
        o_.DrukKnop(0);
        return true;
    }
    return false;
}

void GrootboekLijst::Teken(int& teken)
{
    if (teken == vk::Tab || teken == vk::Escape || teken == vk::Enter)
        teken = 0;
    // While browsing, digits and capitals are keys, not text.
    if (!lijsten::Bewerkt(r_.Bewerkstaat().Modus) && ((teken >= '0' && teken <= '9') || (teken >= 'A' && teken <= 'Z')))
        teken = 0;
}

// Handles a key in a fixed order: withdraw a pending delete, filter letters, treat Esc, then let
// Enter through the role's route. A keyCode set to 0 is swallowed for the caller. The early
// returns matter: each keeps a key from also reaching the storing of a line at the end.
void GrootboekLijst::Toets(int& keyCode)
{
    // Delete is the exception because a second press has to find the pending deletion still there.
    if (keyCode != vk::Delete)
        o_.TrekVerwijderingIn();
    const int rij = r_.Rij();
    // In the number column only the letters of the buttons and the drop-downs go on.
    if (r_.Kolom() == 0 && keyCode >= 'B' && keyCode <= 'Z'
        && std::string_view("DEITVW").find(static_cast<char>(keyCode)) == std::string_view::npos)
        keyCode = 0;
    if (r_.Kolom() == 0 && (keyCode == 'W' || keyCode == 'I'))
        o_.WisBanner();
    keyCode = vk::ZonderNumeriekBlok(keyCode);
    if (keyCode == vk::Escape) {
        // The last column is filled when a line is stored, so an empty one marks a line not yet
        // stored. Esc then clears its number and keeps the screen open.
        if (data::Trim(r_.Cel(rij, r_.Kolommen() - 1)).empty() && r_.Bewerkstaat().Modus == Bewerking::Wijzigen) {
            r_.ZetCel(rij, 0, "");
            return;
        }
        if (isInstellingen())
            o_.DrukKnop(0);
        else
            o_.Ontlaad();
        return;
    }
    if (keyCode != vk::Enter || rij < 1)
        return;
    if (!isInstellingen()) {
        // A drop-down leaves its whole entry in the cell: keep the letter, the number.
        for (int c : { 2, 3 }) {
            const std::string t = data::Trim(r_.Cel(rij, c));
            // "12 Kantoor" becomes "12"; a cell without a blank is left as it is. This must
            // precede the store, which reads these cells.
            const size_t spatie = t.find(' ');
            if (spatie != std::string::npos)
                r_.ZetCel(rij, c, t.substr(0, spatie));
        }
    }
    // A stored account: its row is the one to come back to.
    const std::string reken = data::Trim(r_.Cel(rij, 0));
    // A line being entered is left out, as its number is not yet known to be free. The row noted
    // here is handed out once by NeemTerugkeerRegel.
    if (r_.Bewerkstaat().Modus != Bewerking::Invoeren && data::LeesGeheel(reken)) {
        if (isKiezer() && reken == "1999") {
            int16_t goed = -1;
            const auto doel = keuzeDoel();
            const module1ext::Rekening1999Invoer in { module1ext::Rekening1999Vanuit::Rekeningkiezer,
                doel ? doel->DagboekSoort() : std::string(), reken, { reken }, bewaardeRekening_ };
            // A nonzero answer refuses the choice: the cursor returns to the number column and the
            // picker stays open, before the row is noted or handed over.
            if (module1ext::ControleerRekening1999(
                    in, goed, r_.Bewerkstaat(), doel ? doel->Bewerkstaat() : nullptr)
                != 0) {
                r_.Bewerkstaat().HuidigeKolom = 0;
                r_.ZetKolom(0);
                r_.BetreedCel();
                return;
            }
        }
        r_.ZetCel(rij, 0, reken);
        terugkeerRegel_ = rij;
    }
    // While a line is typed or changed in the picker, Modus is not Geen, and Enter goes on to the
    // checks and the store below instead of choosing the account.
    if (isKiezer() && r_.Kolom() < 7 && r_.Bewerkstaat().Modus == Bewerking::Geen) {
        KiesVoorBoeking();
        return;
    }
    const int c = r_.Kolom();
    if (r_.Bewerkstaat().Modus == Bewerking::Wijzigen && c == 0 && !isInstellingen()) {
        // The totals are not typed: a change keeps them as they were.
        const RasterStaat& g = r_.Bewerkstaat();
        for (int k : { 4, 5 })
            if (g.RegelKopie.size() > static_cast<size_t>(k) && !g.RegelKopie[static_cast<size_t>(k)].empty())
                r_.ZetCel(rij, k, g.RegelKopie[static_cast<size_t>(k)]);
    }
    // The number is checked as soon as it is typed, before the rest of the line. "0", "100000" and
    // an existing number are refused alike: banner, empty cell, CelWaardeGoed off.
    if (r_.Bewerkstaat().Modus == Bewerking::Invoeren && c == 0) {
        const auto nummer = LeesRekenNummer(r_.Cel(rij, 0));
        if (!nummer) {
            o_.Groen("Het rekeningnummer moet een getal van 1 tot en met " + std::to_string(kHoogsteRekening)
                + " zijn.");
            r_.ZetCel(rij, 0, "");
            r_.Bewerkstaat().CelWaardeGoed = 0;
            return;
        }
        try {
            if (RekeningBestaat(db::DatabaseConnectie(), *nummer)) {
                o_.Groen("De grootboekrekening " + std::to_string(*nummer) + " bestaat al.");
                r_.ZetCel(rij, 0, "");
                r_.Bewerkstaat().CelWaardeGoed = 0;
                return;
            }
        } catch (const db::DbError&) {
            o_.Fout("De grootboekrekeningen konden niet worden gelezen.");
        }
        o_.WisBanner();
    }
    if (isOverzicht()) {
        KiesVoorOverzicht();
        return;
    }
    // Returns for each column, also those outside 3 to 5, so that a settings row never reaches
    // BewaarRegel.
    if (isInstellingen()) {
        if (c >= 3 && c <= 5)
            BewaarInstelling(c);
        return;
    }
    if (c == 4 || c == 5) {
        // Text that is no amount becomes zero, so the line can still pass the check at its end.
        if (!Money::parse(r_.Cel(rij, c)))
            r_.ZetCel(rij, c, bedragTekst(Money()));
        // The totals are not typed; the relation kind after them is.
        if (c == 5) {
            r_.Bewerkstaat().CelWijzigbaar = -1;
            r_.Bewerkstaat().CelMetOpmaak = 0;
        }
    }
    // The column before the last is the final typed one; in a grid of eight columns that is 6, the
    // relation kind. Enter there stores the whole line.
    if (c == r_.Kolommen() - 2 && r_.Bewerkstaat().Modus != Bewerking::Geen)
        BewaarRegel();
}

// Hands the account of the current row to the booking line and closes the list. A refusal, from
// the counter-account rule or from the booking line itself, leaves the list open and gekozen_
// false.
void GrootboekLijst::KiesVoorBoeking()
{
    const int rij = r_.Rij();
    const auto reken = data::LeesGeheel(data::Trim(r_.Cel(rij, 0)));
    // A row without a whole number in its last column has not been stored and cannot be chosen.
    if (!reken || !data::LeesGeheel(data::Trim(r_.Cel(rij, r_.Kolommen() - 1))))
        return;
    const auto doel = keuzeDoel();
    try {
        if (IsTegenRekeningVanDagboek(
                db::DatabaseConnectie(), doel ? doel->DagboekSoort() : std::string(), *reken)) {
            // Its counter-lines are booked by themselves: the line gets its account back
            // and the list stays for another choice.
            o_.Groen("Dit is de tegenrekening van een DagBoek en die wordt automatisch geboekt.", 1);
            if (!alleenOmzetRekeningen_ && doel)
                doel->HerstelRekening(bewaardeRekening_);
            r_.ZetKolom(0);
            r_.Bewerkstaat().HuidigeKolom = 0;
            r_.Bewerkstaat().Modus = Bewerking::Geen;
            r_.Focus();
            return;
        }
    } catch (const db::DbError&) {
        o_.Fout("De grootboekrekening kon niet worden gekozen.");
        return;
    }
    // The relation kind goes to the booking line before the account does.
    if (doel)
        doel->ZetRelatieSoort(data::Trim(r_.Cel(rij, 6)));
    if (doel && !doel->NeemRekeningOver(std::to_string(*reken), data::Trim(r_.Cel(rij, 1)))) {
        r_.Focus();
        return;
    }
    // Must be set before the close: Gesloten reads it, and would otherwise report to the booking
    // line that nothing was chosen.
    gekozen_ = true;
    (void)o_.Sluit(); // the last thing the choice does
}

void GrootboekLijst::KiesVoorOverzicht()
{
    // Enter on the name counts as Enter on the number; from the columns after it nothing opens.
    if (r_.Kolom() == 1) {
        r_.ZetKolom(0);
        r_.Bewerkstaat().HuidigeKolom = 0;
    }
    const auto reken = data::LeesGeheel(data::Trim(r_.Cel(r_.Rij(), 0)));
    if (r_.Kolom() != 0 || !reken)
        return;
    std::string s;
    try {
        s = SubadminVan(db::DatabaseConnectie(), *reken);
    } catch (const db::DbError&) {
        // Without a relation kind the choice below falls through to the mutation overview, so a
        // failed read still opens a screen.
        s.clear();
    }
    const schermnaam::Deur<schermnaam::RekeningKeuze> scherm = s == "D" ? schermnaam::DebiteurenOp
        : s == "C"                                                      ? schermnaam::CrediteurenOp
        : s == "S"                                                      ? schermnaam::SubAdministratiesOp
                                                                        : schermnaam::MutatieOverZichtOp;
    // The list stays loaded out of sight; the relation list or the overview shows it again.
    o_.ToonOverzicht(
        scherm, { .reken = *reken, .naam = data::Trim(r_.Cel(r_.Rij(), 1)), .relatie = { s, 0 } });
}

// Stores one settings cell at once, without a check of the whole line. A refused VAT account or
// sign gets its old text back; an amount that cannot be read stays in the cell and is not stored.
void GrootboekLijst::BewaarInstelling(int kolom)
{
    const int rij = r_.Rij();
    const auto reken = data::LeesGeheel(data::Trim(r_.Cel(rij, 0)));
    if (!reken)
        return;
    const std::string t = data::Trim(r_.Cel(rij, kolom));
    try {
        db::Connection& c = db::DatabaseConnectie();
        if (kolom == 3) {
            const auto bedrag = Money::parse(t);
            if (!bedrag)
                return;
            BewaarVorigJaar(c, *reken, *bedrag);
            r_.ZetCelEnVak(rij, kolom, bedragTekst(*bedrag));
        } else if (kolom == 4) {
            // An emptied cell reads as 0, which stores "no VAT account" and is shown as blank
            // again.
            const auto btw = data::LeesGeheel(t.empty() ? "0" : t);
            if (!btw || *btw < 0) {
                r_.ZetCel(rij, kolom, r_.Bewerkstaat().OudeTekst(kolom));
                return;
            }
            BewaarBTWReken(c, *reken, *btw);
            r_.ZetCelEnVak(rij, kolom, *btw != 0 ? std::to_string(*btw) : "");
        } else {
            // The first character decides: "-5" stores "-", "x" is refused, and an empty cell
            // clears the sign.
            const std::string teken = t.substr(0, 1);
            if (!teken.empty() && teken != "+" && teken != "-") {
                r_.ZetCel(rij, kolom, r_.Bewerkstaat().OudeTekst(kolom));
                return;
            }
            BewaarPlusofMin(c, *reken, teken);
            r_.ZetCel(rij, kolom, teken);
        }
        r_.Bewerkstaat().CelBewerken = -1;
    } catch (const db::DbError&) {
        o_.Fout("De instelling van de grootboekrekening kon niet worden bewaard.");
    }
}

// Checks and stores the typed line, then writes the stored form back into the row. Nothing reaches
// the database unless ControleerRegel returns an account; a refusal leaves the typed cells for
// correction.
void GrootboekLijst::BewaarRegel()
{
    const int rij = r_.Rij();
    RegelTekst regel { r_.Cel(rij, 0), r_.Cel(rij, 1), r_.Cel(rij, 2), r_.Cel(rij, 3), r_.Cel(rij, 4),
        r_.Cel(rij, 5), r_.Cel(rij, 6) };
    // The check refuses an empty total, so both amounts get a zero first.
    for (std::string* t : { &regel.totaal, &regel.vorigJaar })
        if (t->empty())
            *t = "0";
    try {
        db::Connection& c = db::DatabaseConnectie();
        const Controle controle = ControleerRegel(c, regel);
        if (!controle.rekening) {
            o_.Groen(controle.melding);
            // The refusal is recognised by the opening words of its banner text. Rewording that
            // message in ControleerRegel without this line would leave the refused relation kind
            // in the cell.
            if (controle.melding.rfind("Er kan maar een", 0) == 0)
                r_.ZetCel(rij, 6, r_.Bewerkstaat().OudeTekst(6));
            r_.Bewerkstaat().CelWaardeGoed = 0;
            return;
        }
        BewaarRekening(c, *controle.rekening);
        const Rekening& r = *controle.rekening;
        r_.ZetCel(rij, 0, std::to_string(r.reken));
        r_.ZetCel(rij, 2, r.soort);
        r_.ZetCel(rij, 4, bedragTekst(r.bedrag));
        r_.ZetCel(rij, 5, bedragTekst(r.bedragv));
        r_.ZetCel(rij, 6, r.subadmin);
        // Filling the last column marks the row as stored; KiesVoorBoeking and the Esc handling in
        // Toets depend on it.
        r_.ZetCel(rij, r_.Kolommen() - 1, std::to_string(r_.Rijen() - 1));
        if (lijsten::Bewerkt(r_.Bewerkstaat().Modus))
            o_.Groen("De grootboekrekening " + std::to_string(r.reken) + " " + r.naam
                + " is aangemaakt/aangepast.");
    } catch (const db::DbError&) {
        o_.Fout("De grootboekrekening kon niet worden bewaard.");
    }
}

// Removes a row without a number from the grid alone. For a numbered one the first press asks and
// the second deletes, with the reasons against it looked up again at each press.
void GrootboekLijst::Verwijder()
{
    r_.Bewerkstaat().Modus = Bewerking::Verwijderen;
    const int rij = r_.Rij();
    const std::string n = data::Trim(r_.Cel(rij, 0));
    if (n.empty()) {
        r_.VerwijderRij(rij);
        r_.Focus();
        return;
    }
    const auto reken = data::LeesGeheel(n);
    if (!reken)
        return;
    try {
        db::Connection& c = db::DatabaseConnectie();
        if (o_.VerwijderTweeStaps(n, WaaromNietVerwijderen(c, *reken),
                "De rekening wordt verwijderd als u nu op Enter drukt of op de knop verwijderen klikt.",
                [&] { VerwijderRekening(c, *reken); })
            == lijsten::Verwijdering::Geweigerd)
            r_.Bewerkstaat().Modus = Bewerking::Geen;
    } catch (const db::DbError&) {
        o_.Fout("De grootboekrekening kon niet worden verwijderd.");
    }
    r_.ZetKolom(0);
}

int GrootboekLijst::KolomVanSoort(std::string_view soort)
{
    return soort == "CijfersVorigJaar" ? kKolomVorigJaar
        : soort == "BTWRekeningen"     ? kKolomBtwRekening
        : soort == "PlusofMin"         ? kKolomPlusOfMin
                                       : -1;
}

// Puts the cursor in a settings column and makes it the start column. Mode and column are set
// before Focus, because KrijgtFocus works from the current column.
void GrootboekLijst::ZetStartKolom(int kolom)
{
    r_.Bewerkstaat().Modus = Bewerking::Wijzigen;
    r_.Bewerkstaat().FocusKolom = kolom;
    r_.Bewerkstaat().EersteKolom = kolom;
    r_.Bewerkstaat().CelMetOpmaak = -1;
    r_.ZetKolom(kolom);
    r_.Bewerkstaat().HuidigeKolom = kolom;
    r_.Focus();
}

// The mode comes before the focus: KrijgtFocus reads it to open the drop-downs without looking for
// bookings.
void GrootboekLijst::Invoeren()
{
    r_.Bewerkstaat().Modus = Bewerking::Invoeren;
    r_.Bewerkstaat().CelBewerken = -1;
    r_.Bewerkstaat().ZoekenAan = 0;
    r_.Focus();
    r_.NieuweRegel();
}

// Button 3 has two uses, told apart by its caption: "&Wijzigen" starts a change, any other caption
// prints the chart. Changing that caption elsewhere changes what the button does.
void GrootboekLijst::Wijzig()
{
    r_.Bewerkstaat().Modus = Bewerking::Wijzigen;
    o_.ZetKnopAan(3, false);
    if (o_.KnopTekst(3) == "&Wijzigen") {
        r_.Bewerkstaat().CelBewerken = -1;
        r_.Bewerkstaat().ZoekenAan = 0;
        r_.Focus();
    } else {
        o_.DrukSchemaAf();
    }
}

// In the settings the first call returns false whatever the check finds, even when the read fails;
// the second closes without checking again. With previous-year figures of 1000.00 and -950.00 the
// first call shows the banner about the sum, and the next one lets the screen go. Other roles go
// straight to the close.
bool GrootboekLijst::Sluit()
{
    if (isInstellingen() && ++sluitpogingen_ == 1) {
        // The settings survive their first close: the previous-year column must sum to 0.
        try {
            if (const auto melding = ControleVorigJaar(db::DatabaseConnectie(), decimaalTeken()))
                o_.Groen(*melding, 1);
            else
                o_.WisBanner();
        } catch (const db::DbError&) {
            o_.Fout("De grootboekrekeningen konden niet worden gelezen.");
        }
        // Releases the start column, so that the grid is no longer tied to the one last picked by
        // a button.
        r_.Bewerkstaat().FocusKolom = -1;
        o_.TrekVerwijderingIn();
        r_.Focus();
        return false;
    }
    if (isInstellingen())
        o_.WisBanner();
    return o_.Sluit();
}

} // namespace tkr::grootboek
