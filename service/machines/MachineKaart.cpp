/*
 * Keeps the texts, open rows and focus of a machine card and turns keys into changes of them,
 * reaching the screen through o_. Laad fills the rows for the mode; after that Toets serves the
 * plain rows and EditorToets the masked ones, both moving by way of naar, whose request
 * KrijgtFocus then settles. NeemType puts the chosen kind into the session, where the store later
 * finds it. The mode button asks first and on the next press has voerUit pass a copy of the rows
 * to VoerMachineKaartUit, which stores, sets the current machine where it changes and then sends
 * the notice.
 */
#include "service/machines/MachineKaart.h"

#include "common/routines/Module1ext.h"
#include "data/RecordFrame.h"
#include "platform/ui/VirtualKeys.h"
#include "service/home/Weergave.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/Sessie.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

namespace tkr::service {

namespace {

// Takes a comma or a point as the decimal sign. The whole text must be used up by the conversion:
// "12,5" passes, while "1.234,50" becomes "1.234.50", stops at the second point and is refused.
bool isGetal(const std::string& s)
{
    std::string t = data::Trim(s);
    std::replace(t.begin(), t.end(), ',', '.');
    if (t.empty())
        return false;
    try {
        size_t n = 0;
        std::stod(t, &n);
        return n == t.size();
    } catch (const std::exception&) {
        // stod throws both for text that does not begin with a number and for a value out of
        // range.
        return false;
    }
}

// Rows reached by Enter, Up and Down (-1: the key moves nothing). Rows 11 and 18 cannot
// take the focus and are stepped over.
int rijNaEnter(int rij)
{
    // Rows 7, 8, 9 and 19 are missing here on purpose: Toets checks the amount of row 7 before it
    // moves on, and the other three get their Enter in EditorToets.
    if ((rij >= 3 && rij <= 6) || (rij >= 12 && rij <= 16))
        return rij + 1;
    return rij == 10 ? 12 : rij == 17 ? 19 : -1;
}

int rijNaOmhoog(int rij)
{
    if (rij < 4)
        return -1;
    return rij == 12 ? 10 : rij == 19 ? 17 : rij - 1;
}

int rijNaOmlaag(int rij)
{
    if (rij > 17)
        return -1;
    return rij == 10 ? 12 : rij == 17 ? 19 : rij + 1;
}

bool isDatumRij(int rij)
{
    return rij == 8 || rij == 9 || rij == 19;
}

} // namespace

void VoerMachineKaartUit(lijsten::Bewerking modus, MachineRijen& rijen)
{
    // The card stores and tells; the home screen follows the notice from the file.
    Sessie& sessie = HuidigeSessie();
    // Comes before the switch, so that without a customer no mode reaches the store.
    sessie.EisKlant();
    switch (modus) {
    case lijsten::Bewerking::Invoeren:
        sessie.ZetMachine(MachineInvoeren(rijen));
        sessie.MeldMachine();
        break;
    case lijsten::Bewerking::Wijzigen:
        MachineWijzigen(rijen);
        // The store may have kept the old type when the typed one was unknown, so the row takes
        // over what the session now holds.
        rijen[2] = sessie.Artikel().ArticleType;
        sessie.MeldMachine();
        break;
    case lijsten::Bewerking::Verwijderen: {
        const int16_t over = MachineVerwijderen();
        // Deleting machine 3 of 4 makes 2 current. Deleting machine 1 of 4 stays at 1, as the
        // lower bound keeps the result off 0, which stands for no machine and is used only when
        // none is left.
        sessie.ZetMachine(
            over == 0 ? 0 : std::max<int16_t>(1, static_cast<int16_t>(sessie.MachineNummer() - 1)));
        sessie.MeldMachine();
        break;
    }
    default:
        break;
    }
}

} // namespace tkr::service

namespace tkr::service {

MachineKaart::MachineKaart(MachineKaartOmgeving& omgeving)
    : o_(omgeving)
{
}

void MachineKaart::Laad(lijsten::Bewerking modus)
{
    modus_ = modus;
    // The current machine as the file holds it: the one a change or a delete acts on.
    if (modus_ != lijsten::Bewerking::Invoeren && module1ext::LeesHuidigeMachine())
        tekst_ = module1ext::MachineRijTeksten();
    // The order matters: everything opens, the two rows that never take the focus close again, and
    // a delete then closes all rows.
    aan_.fill(true);
    aan_[11] = false;
    aan_[18] = false;
    if (modus_ == lijsten::Bewerking::Invoeren) {
        tekst_.fill({});
        // Stays shut until a type is chosen or row 17 reports to Losgelaten.
        modusKnopAan_ = false;
    } else if (modus_ == lijsten::Bewerking::Verwijderen) {
        aan_.fill(false);
    }
    for (int i : { 8, 9 })
        tekst_[static_cast<size_t>(i)] = module1ext::FormatteerDatumTijd(tekst_[static_cast<size_t>(i)]);
    tekst_[19] = module1ext::FormatteerKorteDatumTijd(tekst_[19]);
}

int MachineKaart::eersteFocus() const
{
    if (modus_ == lijsten::Bewerking::Invoeren)
        return kMachineTypeLijst;
    // A delete starts on the close button, so an Enter pressed too soon closes the card and
    // deletes nothing.
    return modus_ == lijsten::Bewerking::Wijzigen ? 3 : kMachineSluitKnop;
}

void MachineKaart::naar(int rij)
{
    if (rij == kMachineTypeRij)
        o_.Focus(kMachineTypeLijst);
    else if (!aan(rij))
        o_.Focus(kMachineSluitKnop);
    else {
        // Set before the focus call, because the screen may answer with KrijgtFocus during that
        // call. It marks the move as the card's own, which matters when the target is the row
        // already current, as after Enter in row 19.
        gevraagd_ = rij;
        o_.Focus(rij);
    }
}

RijFocus MachineKaart::KrijgtFocus(int rij)
{
    if (rij == huidigeRij_ && rij != gevraagd_)
        return RijFocus::Gelaten;
    gevraagd_ = -1;
    huidigeRij_ = rij;
    // Row 11 cannot be entered, so its warranty end is worked out on arrival in row 12, the row
    // that follows 10. It needs "J" in row 10 and uses the delivery date of row 9; without a
    // result the old text stays.
    if (rij == 12 && data::Hoofdletters(data::Trim(tekst_[10])) == "J") {
        const std::string levering = data::Trim(tekst_[9]);
        // Ten years from delivery by the calendar: 29-02 ends on 28-02.
        const GarantieUitkomst g = BepaalGarantie(levering, levering, "J", data::VandaagIso());
        if (!g.garantieTot.empty())
            tekst_[11] = g.garantieTot;
    }
    return isDatumRij(rij) ? RijFocus::Editor : RijFocus::Vak;
}

bool MachineKaart::TekenToegestaan(int rij, char32_t teken)
{
    // Looks at single characters only: "1,,2" can be typed here and is refused by isGetal on
    // Enter.
    return rij != 7 || (teken >= U'0' && teken <= U'9') || teken == U',' || teken == U'.';
}

bool MachineKaart::Toets(int rij, int toets)
{
    switch (toets) {
    case vk::F1:
        o_.Help(modusWoord());
        return true;
    case vk::Escape:
        o_.Focus(kMachineSluitKnop);
        return true;
    case vk::Enter:
        if (rij == 7) {
            // An empty amount is allowed and moves on to row 8.
            if (!data::Trim(tekst_[7]).empty() && !isGetal(tekst_[7])) {
                o_.Melding("Het ingevoerde bedrag in veld 7 is onjuist.");
                return true;
            }
            naar(8);
        } else if (const int volgende = rijNaEnter(rij); volgende >= 0) {
            naar(volgende);
        }
        // Enter counts as handled even when the row has no next one.
        return true;
    case vk::Up:
        if (rij == 3)
            o_.Focus(kMachineTypeLijstOpTekst);
        else if (const int volgende = rijNaOmhoog(rij); volgende >= 0)
            naar(volgende);
        return true;
    case vk::Down:
        if (rij == kMachineTypeRij)
            o_.Focus(kMachineTypeLijstOpTekst);
        else if (const int volgende = rijNaOmlaag(rij); volgende >= 0)
            naar(volgende);
        return true;
    default:
        return false;
    }
}

void MachineKaart::Losgelaten(int rij)
{
    if (rij == 17)
        modusKnopAan_ = true;
}

EditorUitkomst MachineKaart::EditorToets(int toets, const std::string& waarde)
{
    // Copied first, since naar can change huidigeRij_ through KrijgtFocus while this key is still
    // being handled.
    const int rij = huidigeRij_;
    switch (toets) {
    case vk::F1:
        o_.Help(modusWoord());
        return EditorUitkomst::Genomen;
    case vk::Enter:
        tekst_[static_cast<size_t>(rij)] = waarde;
        // Enter in row 19 asks for row 19 again, so the focus stays on the last row.
        naar(rij == 8 ? 9 : rij == 9 ? 10 : 19);
        return EditorUitkomst::Verlaten;
    case vk::Up:
    case vk::Down: {
        tekst_[static_cast<size_t>(rij)] = waarde;
        // Up from 19 goes to 17, past the closed row 18. Down in 19 gives -1: the text is kept but
        // the editor stays.
        const int volgende = toets == vk::Up ? (rij == 19 ? 17 : rij - 1) : (rij < 19 ? rij + 1 : -1);
        if (volgende < 0)
            return EditorUitkomst::Genomen;
        naar(volgende);
        return EditorUitkomst::Verlaten;
    }
    case vk::Escape:
        // Taken without storing the editor's text or closing the card.
        return EditorUitkomst::Genomen;
    default:
        return EditorUitkomst::Niet;
    }
}

std::optional<std::pair<std::string, int>> MachineKaart::EditorHerstel(
    int rij, int toets, const std::string& tekst, int caret)
{
    toets = vk::ZonderNumeriekBlok(toets);
    const bool cijfer = toets >= '0' && toets <= '9';
    // Only keys that can change the text ask for a reset; arrows and the like leave it alone.
    // Digits of the numeric keypad are turned into plain ones just above.
    if (!(cijfer || (toets >= 'A' && toets <= 'Z') || toets == vk::Backspace))
        return std::nullopt;
    auto getal = [&](size_t vanaf) -> int {
        // A pair that is not yet two digits gives -1, which is above no limit, so a half-typed
        // value is never reset.
        if (tekst.size() < vanaf + 2 || !std::isdigit(static_cast<unsigned char>(tekst[vanaf]))
            || !std::isdigit(static_cast<unsigned char>(tekst[vanaf + 1])))
            return -1;
        return (tekst[vanaf] - '0') * 10 + (tekst[vanaf + 1] - '0');
    };
    // Only the first week is tested here: "53-" with the caret at 3 empties the editor. The second
    // week waits for PlanWeekJuist.
    if (rij == 19)
        return caret == 3 && getal(0) > 52 ? std::optional(std::pair { std::string(), 0 }) : std::nullopt;
    if (caret == 3 && getal(0) > 31)
        return std::pair { std::string(), 0 };
    // For "15-13-" the day stays and the month goes: the text becomes "15-" with the caret at 3.
    // getal has already made sure that there are at least five characters.
    if (caret == 6 && getal(3) > 12)
        return std::pair { tekst.substr(0, 3), 3 };
    return std::nullopt;
}

std::vector<std::string> MachineKaart::Typen(std::string filter) const
{
    std::vector<std::string> typen;
    Articles artikelen;
    RecordRef rs = artikelen.GetArticles(filter, modus_ != lijsten::Bewerking::Geen);
    if (rs.IsOpen())
        for (db::Recordset& r = *rs; !r.eof(); r.moveNext())
            typen.push_back(data::Trim(r["ArticleType"].toText()));
    return typen;
}

bool MachineKaart::NeemType(const std::string& gekozen)
{
    if (gekozen == kKiesMachine) {
        o_.Mededeling("Kies hier een machine.");
        return false;
    }
    modusKnopAan_ = true;
    std::string type = data::Trim(gekozen);
    Articles artikelen;
    try {
        // The result is not used directly: the lookup leaves the kind it found in the session,
        // from which it is read below.
        artikelen.GetArticles(type, modus_ != lijsten::Bewerking::Geen);
    } catch (const std::exception&) {
        return false;
    }
    const ArtikelRecord& a = HuidigeSessie().Artikel();
    // The chosen kind is the machine's kind, which a new machine is stored with.
    HuidigeSessie().ZetMachineSoort(a.ArticleNummer);
    tekst_[0] = a.ArticleOmschrijving;
    tekst_[1] = a.ArticleMerk;
    tekst_[2] = a.ArticleType;
    for (int i : { 1, 2, 3 })
        aan_[static_cast<size_t>(i)] = true;
    naar(3);
    return true;
}

void MachineKaart::Knop(int knop, int toets, const std::string& lijstKeuze)
{
    if (toets == vk::F1) {
        o_.Help(modusWoord());
        return;
    }
    if (toets == vk::Escape || (knop == 1 && toets == vk::Enter)) {
        sluit();
        return;
    }
    if (knop != 0 || toets != vk::Enter)
        return;
    if (lijstKeuze == kKiesMachine) {
        modusKnopAan_ = false;
        o_.Focus(kMachineTypeLijstTerug);
        o_.VerwijderMededeling();
        return;
    }
    // The banner is the memory of the first press. While it does not show the question of this
    // mode, a press only puts it there; the next press finds it and carries out the work. Any
    // other message in between makes the card ask again.
    if (o_.BannerTekst() != lijsten::BevestigVraag(modus_)) {
        // Deleting asks for no plan-week check: a wrong week must not keep a machine.
        if (modus_ != lijsten::Bewerking::Verwijderen && !PlanWeekJuist(tekst_[19])) {
            o_.Melding("U heeft de planweek niet juist ingevoerd.");
            return;
        }
        o_.Mededeling(lijsten::BevestigVraag(modus_));
        o_.Focus(kMachineModusKnop);
        return;
    }
    voerUit();
}

void MachineKaart::voerUit()
{
    o_.Mededeling("De machine wordt nu ingevoerd. Even geduld aub...");
    // The store may write to the rows, so it gets a copy; after a failure the card still shows
    // what was typed.
    MachineRijen rijen = tekst_;
    try {
        if (modus_ == lijsten::Bewerking::Wijzigen)
            o_.Mededeling("De machine wordt nu gewijzigd. Even geduld aub...");
        VoerMachineKaartUit(modus_, rijen);
        if (modus_ == lijsten::Bewerking::Wijzigen)
            tekst_[2] = rijen[2];
    } catch (const GeenKlantFout& e) {
        // Each failure returns before the close below, so the card stays open with its reason in
        // the banner.
        o_.Mededeling(e.what(), true);
        return;
    } catch (const GeenMachineFout& e) {
        o_.Mededeling(e.what(), true);
        return;
    } catch (const std::exception& e) {
        o_.Mededeling(std::string("De machine is niet opgeslagen: ") + e.what(), true);
        return;
    }
    sluit();
}

void MachineKaart::sluit()
{
    // The card goes once the key is done, the last thing that key does.
    if (SluitEenmaal())
        (void)o_.Sluit();
}

} // namespace tkr::service
