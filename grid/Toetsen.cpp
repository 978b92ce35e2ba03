// The keys pressed in the edit box: one procedure per key, the notices that refuse a
// key, and the letters that jump to the screen's buttons.
#include "common/state/Bewerking.h"
#include "grid/GridEditor.h"

#include "grid/GridEditorHulp.h"
#include "grid/Opmaak.h"
#include "platform/flexgrid/Getal.h"
#include "platform/ui/VirtualKeys.h"

#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>

namespace tkr {

using namespace gridhulp;

// ---------------------------------------------------------------- edit-box keys

void GridEditor::EindStap()
{
    // Acts only with the cursor in the last column but one, such as column 3 of 5. The test on fg
    // covers callers whose move or forwarded key left no grid.
    if (fg && fg->Cols() == fg->Col() + 2)
        blnKeyCode = false;
}

// Prepares the editing state, handles Ctrl and Alt, then hands the key to one procedure per key.
// KeyCode is a reference: a procedure that sets it to 0 keeps the edit box from acting on the key
// as well, and one that leaves it lets the box have it.
void GridEditor::Tb_KeyDown(int& KeyCode, int Shift)
{
    if (!gebonden())
        return;
    auto& g = staat();
    if (fg->Col() > 0 && R().werk.wijzigenBuitenSleutel)
        g.WijzigenToegestaan = -1;
    KeyCode = vk::ZonderNumeriekBlok(KeyCode);
    // Above F5 (116) only F9, F10, comma and period keep their code. F6 (117), for instance,
    // becomes 0 and ends in case 0, which just places the edit box again.
    if (KeyCode > 116 && KeyCode != 120 && KeyCode != 121 && KeyCode != 188 && KeyCode != 190)
        KeyCode = 0;
    // A fresh press of a key: whatever its last press left for its release is gone.
    std::erase(gezochteToetsen_, KeyCode);
    if (KeyCode != 9 && tb)
        tb->setFocusPolicy(Qt::ClickFocus);
    if (R().editVakAchter && tb)
        tb->lower();
    if (staat().Modus != lijsten::Bewerking::Geen && fg->Col() == 0)
        staat().ZoekenAan = 0;
    // Page Up up to the Down arrow end a running search. Modus has to be Geen before the dispatch
    // below, because the key procedures generally move the cursor only in that mode.
    if (KeyCode >= 33 && KeyCode <= 40 && staat().ZoekenAan == -1) {
        staat().ZoekTekst.clear();
        staat().CelBewerken = 0;
        staat().Modus = lijsten::Bewerking::Geen;
        blnKeyCode = true;
    }
    // Ctrl switches the last button between change and print.
    auto k = knoppen();
    // Shift is a bit mask with 2 for Ctrl and 4 for Alt, so the equality means Ctrl alone. After a
    // switch the key goes no further; with any other caption on the last button it carries on
    // below.
    if (Shift == 2 && !R().geenCtrlWissel && !k.empty()) {
        QPushButton* b = k.back();
        if (b->text() == "&Wijzigen") {
            b->setText("Af&drukken");
            return;
        }
        if (b->text() == "Af&drukken") {
            b->setText("&Wijzigen");
            return;
        }
    }
    // ToonKeuzeLijst opens the list only during an edit, so the mode is set before ToetsOmlaag
    // runs. The key gets that far only on a screen that also has ctrlAltToetsen.
    if (R().ctrlOmlaagWijzigt && fg->Col() == 2 && Shift == 2 && KeyCode == 40)
        staat().Modus = lijsten::Bewerking::Wijzigen;
    // An Alt letter types nothing and starts no change. One that a button of the grid marks
    // is the grid's: its release moves to the button where the editor allows that. Any other
    // is left to the window, which opens the bar's menu of that letter.
    if ((Shift & 4) && !(Shift & 2) && KeyCode >= 65 && KeyCode <= 90) {
        // The letter is taken before the loop, since KeyCode may become 0 while the remaining
        // buttons are still compared.
        const QChar letter(static_cast<char16_t>(KeyCode));
        for (QPushButton* b : k) {
            const QString cap = b ? b->text() : QString();
            const qsizetype amp = cap.indexOf('&');
            if (amp >= 0 && amp + 1 < cap.size() && cap[amp + 1].toUpper() == letter && b->isVisible())
                KeyCode = 0;
        }
        return;
    }
    if ((Shift == 2 || Shift == 4) && !R().ctrlAltToetsen)
        return;
    intKeyCode = KeyCode;
    switch (KeyCode) {
    case 0:
        PlaatsEditBox(0);
        EindStap();
        break;
    case 8:
        if (R().backspaceDoor) {
            // On the backspaceInEditor route the last character is cut here. With nothing left to
            // cut the value is marked as not accepted, which ToetsEnter later checks before it
            // lets the cursor leave.
            stuurDoor(8);
        } else if (R().backspaceInEditor) {
            if (!tbText().isEmpty())
                tb->setText(tbText().left(tbText().size() - 1));
            else
                g.CelWaardeGoed = 0;
        }
        EindStap();
        break;
    case 9:
        MoveToCell(static_cast<int>(lngTabKeyBehaviour));
        EindStap();
        break;
    case 13:
        ToetsEnter();
        break;
    case 27:
        ToetsEsc();
        break;
    case 33:
    case 34:
    case 35:
    case 36:
        ToetsPagina(KeyCode);
        break;
    case 37:
        ToetsLinks();
        break;
    case 38:
        ToetsOmhoog(Shift);
        break;
    case 39:
        ToetsRechts();
        break;
    case 40:
        ToetsOmlaag(Shift);
        break;
    case 45:
        ToetsInvoegen(KeyCode);
        break;
    case 46:
        ToetsVerwijderen(KeyCode);
        break;
    case 112:
        if (host_)
            host_->MSHFlexGrid1_KeyDown(KeyCode, 0);
        EindStap();
        break;
    case 113:
        // F2 leaves the text in the cell to be edited further: with CelBewerken at 0 the next key
        // no longer starts it anew.
        staat().CelBewerken = 0;
        EindStap();
        break;
    case 114:
        EindStap();
        break;
    case 116:
        ToetsF5();
        break;
    case 120:
    case 121:
        ToetsFunctie(KeyCode);
        break;
    default:
        ToetsTypen(KeyCode);
        break;
    }
}

// Page Down first tries the drop-down, which opens only in its own column during an edit.
// Otherwise the cursor moves when nothing is being edited, and the screen gets the key after the
// move, so it sees the new row.
void GridEditor::ToetsPagina(int& KeyCode)
{
    if (KeyCode == 34 && ToonKeuzeLijst())
        return;
    if (staat().Modus == lijsten::Bewerking::Geen)
        MoveToCell(KeyCode == 33 ? PaginaOmhoog
                : KeyCode == 34  ? PaginaOmlaag
                : KeyCode == 35  ? LaatsteRij
                                 : EersteRij);
    // Tested again here, as after other moves in these procedures, because the call may end
    // without a grid to work on.
    if (!fg)
        return;
    if (R().pagina != Doorsturen::Nee) {
        stuurDoor(KeyCode);
        // DoorEnStop leaves the rest to the screen: neither the focus step nor EindStap follows.
        // With Door both still run.
        if (R().pagina == Doorsturen::DoorEnStop)
            return;
    }
    fg_GotFocus();
    EindStap();
}

void GridEditor::ToetsLinks()
{
    auto& g = staat();
    // The old notice goes first; cleared any later, this call would wipe out the refusal given
    // below.
    MDI().VerwijderMededeling();
    if (staat().KolomWisselen == 0) {
        melding("U kunt hier niet naar de vorige kolom.");
        return;
    }
    if (R().linksNietUitEersteKolom && fg->Col() == staat().EersteKolom) {
        melding("U kunt hier niet naar de vorige kolom.");
        return;
    }
    // During an edit the arrow changes no column and KeyCode stays as it was, so the key remains
    // available to the edit box.
    if (staat().Modus != lijsten::Bewerking::Geen)
        return;
    blnKeyCode = false;
    // The box gets back the text saved for this column before the cursor leaves it, or an empty
    // text when RegelKopie does not reach that far.
    zetTb(Q(g.OudeTekst(fg->Col())));
    MoveToCell(VorigeKolom);
    if (!fg)
        return;
    // Handed over before the key is forwarded, so the screen's logic already reads the new column.
    g.HuidigeKolom = fg->Col();
    if (R().linksRechtsDoor)
        stuurDoor(37);
    fg_EnterCell();
    EindStap();
}

void GridEditor::ToetsRechts()
{
    MDI().VerwijderMededeling();
    // On a bookkeeping grid a row whose first cell is empty cannot be entered to the right; the
    // key cell has to be filled first.
    if (boekhouding() && fg->TextMatrix(fg->Row(), 0).empty())
        return;
    if (staat().KolomWisselen == 0) {
        melding("U kunt hier niet naar de volgende kolom.");
        return;
    }
    if (staat().Modus != lijsten::Bewerking::Geen)
        return;
    blnKeyCode = false;
    MoveToCell(VolgendeKolom);
    if (!fg)
        return;
    staat().HuidigeKolom = fg->Col();
    if (R().linksRechtsDoor)
        stuurDoor(39);
    fg_EnterCell();
    EindStap();
}

void GridEditor::ToetsOmhoog(int Shift)
{
    MDI().VerwijderMededeling();
    // Browsing in column 0 switches the flag on, so the early forwarding below is skipped there.
    // It happens only when the flag is still off, as after a move to the left or right.
    if (fg->Col() == 0 && staat().Modus == lijsten::Bewerking::Geen)
        blnKeyCode = true;
    if (R().omhoogEerstNaarScherm && !blnKeyCode)
        stuurDoor(38);
    if (staat().Modus == lijsten::Bewerking::Geen) {
        int code = RijOmhoog;
        MoveToCell(code, Shift);
    }
    if (!fg)
        return;
    // This forwarding comes after the move, unlike the one above, so the screen finds the cursor
    // on its new row.
    if (R().omhoog != Doorsturen::Nee) {
        stuurDoor(38);
        if (R().omhoog == Doorsturen::DoorEnStop)
            return;
    }
    fg_GotFocus();
    // Tested after the move: arriving on row 1, the first row below the header, is enough to hand
    // the focus to the search field. It follows fg_GotFocus so that the field has the last word.
    if (R().OmhoogNaarZoekvak() && fg && fg->Row() == 1) {
        if (QWidget* t = host_->Text1(0))
            t->setFocus();
    }
    EindStap();
}

void GridEditor::ToetsOmlaag(int Shift)
{
    // With rijWisselTijdensBewerken the list is not tried and Down changes rows even during an
    // edit.
    if (!R().rijWisselTijdensBewerken && ToonKeuzeLijst())
        return;
    MDI().VerwijderMededeling();
    if (fg->Col() == 0 && staat().Modus == lijsten::Bewerking::Geen)
        blnKeyCode = true;
    if (staat().Modus == lijsten::Bewerking::Geen || R().rijWisselTijdensBewerken) {
        int code = RijOmlaag;
        MoveToCell(code, Shift);
    }
    if (!fg)
        return;
    // In the drop-down column a DoorEnStop screen does not get the key; the procedure then
    // finishes with the focus step as usual.
    if (R().omlaag == Doorsturen::DoorEnStop) {
        if (fg->Col() != staat().KeuzeKolom) {
            stuurDoor(40);
            return;
        }
    } else if (R().omlaag == Doorsturen::Door) {
        stuurDoor(40);
    }
    fg_GotFocus();
    EindStap();
}

void GridEditor::ToetsInvoegen(int& KeyCode)
{
    if (R().InvoegenVerwijderenUit()) {
        KeyCode = 0;
        intKeyCode = 0;
        return;
    }
    // Entry mode is set before the checks below, so it holds even when no row is inserted here.
    if (R().werk.invoegenStartInvoer) {
        staat().Modus = lijsten::Bewerking::Invoeren;
        staat().CelBewerken = -1;
    }
    if (R().werk.invoegenVerwijderenGeenRij)
        return;
    auto k = knoppen();
    // A new row needs the cursor in column 0 and no search running. The count also protects k[1]
    // on the next line.
    if (fg->Col() > 0 || staat().ZoekenAan == -1 || k.size() < 2)
        return;
    if (k[1]->text().trimmed() != "&Invoeren") {
        EindStap();
        return;
    }
    if (fg->Col() == 0)
        MoveToCell(RijInvoegen);
    if (!fg)
        return;
    // Read after the insertion, so this is the first cell of the row the cursor now stands on: the
    // screen is told only when that cell holds a number.
    if (R().regelInvoer && isGetal(fg->TextMatrix(fg->Row(), 0)))
        host_->MSHFlexGrid1_KeyDown(KeyCode, 0);
    EindStap();
}

void GridEditor::ToetsVerwijderen(int& KeyCode)
{
    auto& g = staat();
    if (R().InvoegenVerwijderenUit()) {
        KeyCode = 0;
        intKeyCode = 0;
        return;
    }
    if (R().werk.invoegenVerwijderenGeenRij)
        return;
    if (R().werk.verwijderenUit) {
        KeyCode = 0;
        return;
    }
    // Outside column 0, or during a search, KeyCode is left alone, so Delete still works on the
    // text in the edit box.
    if (fg->Col() > 0 || staat().ZoekenAan == -1 || knoppen().size() < 2)
        return;
    // A cell that may not be changed also blocks the removal of its row, and the key is used up.
    if (g.CelWijzigbaar == 0) {
        KeyCode = 0;
        return;
    }
    if (R().regelInvoer) {
        stuurDoor(46);
        // The screen deals with the line; the edit box must not take the key as well,
        // or it deletes a character of the line number the cursor stands on.
        KeyCode = 0;
        return;
    }
    MoveToCell(RijVerwijderen);
    EindStap();
}

void GridEditor::ToetsF5()
{
    auto& g = staat();
    if (R().werk.f5AlleenMetPostenPerFactuur && g.PostenPerFactuur == 0)
        return;
    // Switched before the screen is called, which can then fill the list by the new choice: 0
    // becomes -1 for all items, and the next press makes it 0 again.
    staat().AllePosten = staat().AllePosten == -1 ? 0 : -1;
    stuurDoor(116);
    if (!fg)
        return;
    // The screen may have changed the rows, so the edit box is placed anew.
    PlaatsEditBox(116);
    EindStap();
}

void GridEditor::ToetsFunctie(int& KeyCode)
{
    if (R().F9F10NaarScherm()) {
        host_->MSHFlexGrid1_KeyDown(KeyCode, 0);
        if (!fg)
            return;
        PlaatsEditBox(KeyCode);
    }
    EindStap();
}

// Decides whether a typed key is refused, starts a search, goes to the screen or starts a change.
// The order matters: a key that starts a search returns before the later steps can turn it into an
// edit.
void GridEditor::ToetsTypen(int& KeyCode)
{
    auto& g = staat();
    const bool numeriek = numeriekeToets(KeyCode);
    if (R().letterInGetalKolomWeigeren && fg->ColAlignment(fg->Col()) == 7 && !numeriek) {
        KeyCode = 0;
        return;
    }
    // Digits, the Shift key itself (16) and the space bar (32) start no search.
    const bool bladeren = fg->Col() == 0 && staat().Modus == lijsten::Bewerking::Geen && !numeriek
        && KeyCode != 16 && KeyCode != 32;
    int sorteer = -1, doel = -1;
    if (R().TypenZoektInKolom2() && bladeren) {
        sorteer = doel = 2;
    } else if (R().TypenZoektInKolom1() && bladeren) {
        sorteer = doel = 1;
    } else if (R().TypenZoektOpNaam() && staat().Modus == lijsten::Bewerking::Geen
        && fg->Col() == 0 && KeyCode >= 65 && KeyCode <= 90) {
        sorteer = 1;
        doel = -2; // the search column, once the search has set it
    }
    if (sorteer >= 0) {
        bool aflopend = true;
        // The grid is sorted before the search, so that the search runs over the new row order.
        SortCol(sorteer, aflopend);
        int k = KeyCode;
        // The search runs on the press, with a copy of the code so that KeyCode itself is what
        // gets remembered. The entry in gezochteToetsen_ is for the release still to come; the
        // next press of the same key erases it.
        Tb_KeyUp(k, 0);
        gezochteToetsen_.push_back(KeyCode);
        if (doel == -2)
            doel = g.HuidigeKolom;
        if (!fg)
            return;
        // Setting the column from code raises no cell event: enter the cell here, so that
        // the edit box holds the text of the column the cursor now stands in.
        fg->setCol(doel);
        fg_EnterCell();
        return;
    }
    if (R().cijfersNaarScherm && numeriek)
        host_->MSHFlexGrid1_KeyDown(KeyCode, 0);
    // Typing turns browsing into a change: the next key starts the text anew, the cell takes
    // typing, and ToetsEnter will put the text through the cell format.
    if (R().TypenStartWijziging()) {
        staat().Modus = lijsten::Bewerking::Wijzigen;
        staat().CelBewerken = -1;
        g.CelWijzigbaar = -1;
        g.CelMetOpmaak = -1;
    }
    if (fg && tb && (tb->x() < 0 || tb->y() < 0)) {
        fg->CellTop();
        fg->CellLeft();
    }
    EindStap();
}

// Esc steps back by one level: it leaves the screen, abandons the line, or returns to an earlier
// cell. The tests run from the narrowest case to the widest.
void GridEditor::ToetsEsc()
{
    auto& g = staat();
    auto k = knoppen();
    if ((k.size() == 4 || R().escZetVierdeKnopAan) && fg->Col() == 0 && k.size() > 3)
        k[3]->setEnabled(true);
    // On the last row (row 7 of 8) of a line-entry grid Esc acts as the first button. This must
    // precede the column 0 test below, which also holds for such a grid and would abandon the line
    // instead.
    if (R().regelInvoer && staat().Modus == lijsten::Bewerking::Geen && fg->Col() == 0
        && fg->Rows() == fg->Row() + 1) {
        host_->Command1_Click(0);
        return;
    }
    // The screen hears of Esc while the edit still stands, before BreekBewerkingAf or the move
    // back changes the state.
    if (R().EscNaarSchermBijBewerken() && staat().Modus != lijsten::Bewerking::Geen)
        stuurDoor(27);
    if (!fg)
        return;
    if (fg->Col() == 0 && (staat().Modus != lijsten::Bewerking::Geen || R().regelInvoer)) {
        BreekBewerkingAf();
        return;
    }
    if (boekhouding() && staat().Modus == lijsten::Bewerking::Geen && fg->Col() == 0) {
        stuurDoor(27);
        return;
    }
    MoveToCell(CelTerug);
    if (!fg)
        return;
    g.HuidigeKolom = fg->Col();
    g.LaatsteSorteerKolom = fg->Col();
    fg_GotFocus();
    EindStap();
}

namespace {

// Looks at the shape only: 1-2-24 and 01/02/2024 match. ToetsEnter uses it to tell the dashes of a
// date from a minus sign.
bool isDatum(const QString& t)
{
    static const QRegularExpression re(R"(^\s*\d{1,2}[-/]\d{1,2}[-/]\d{2,4}\s*$)");
    return re.match(t).hasMatch();
}

} // namespace

// Takes the cell's text through format, list check and duplicate check, passes Enter to the
// screen, and only then stores the cell and moves on. Each early return keeps the cursor where it
// is, except that a duplicate key sends it back to column 0.
void GridEditor::ToetsEnter()
{
    auto& g = staat();
    if (R().enterDoor) {
        stuurDoor(13);
        return;
    }
    // Both results are fetched before either is tested: the first call also clears or shows a
    // notice, the second forwards the key, and neither may be skipped because of the other.
    const bool wijzigKnop = MeldWijzigKnop();
    const bool doorgestuurd = StuurEnterDoor();
    if (wijzigKnop || doorgestuurd || !fg)
        return;
    if (g.CelMetOpmaak == -1 && !(R().getallen == SchermRegels::Getallen::Boekingsregel && fg->Col() == 6)) {
        QString t = tbText();
        t.remove('#');
        t.replace("..", ".");
        t.replace(",,", ",");
        // A text ending in a separator is completed first: with two decimals and a decimal comma
        // "12," becomes "012,00" and comes back as "12,00"; a lone comma becomes "0,00".
        if (t.endsWith('.') || t.endsWith(','))
            t = Q(FormatGetal(S("0" + t + QString(intDecimalen, '0')), 2));
        const int nul = t.indexOf('0');
        const int min = t.indexOf('-');
        // Zeros in front of a minus are dropped, at most as many as there are characters before
        // it: "0-50" becomes "-50". A date such as 10-2-24 is left alone.
        if (nul >= 0 && !isDatum(t) && min >= 0 && nul < min) {
            for (int weg = 0; weg < min; ++weg) {
                const int p = t.indexOf('0');
                if (p < 0)
                    break;
                t.remove(p, 1);
            }
        }
        zetTb(t);
        VerwijderVoorloopNullen();
    }
    // True when the cell being edited belongs to the drop-down column and has something to check,
    // so its value must occur in the list.
    const bool v = staat().Modus != lijsten::Bewerking::Geen && (!fg->Text().empty() || g.CelWaardeGoed == -1)
        && fg->Col() == staat().KeuzeKolom;
    if (R().btwCodeBereikMelden && v && !IsWaardeInLijst()) {
        MeldBTWCodeBereik();
        // The old text returns to the box and the cell is entered again, with the next key
        // starting it anew.
        zetTb(Q(g.OudeTekst(2)));
        staat().CelBewerken = -1;
        fg_EnterCell();
        if (tb)
            tb->setCursorPosition(0);
        return;
    }
    if (R().btwRekeningMaken) {
        // An account typed here that the ledger lacks is made as a VAT account.
        bool ok = false;
        const long long reken = Q(fg->TextMatrix(fg->Row(), 2)).trimmed().toLongLong(&ok);
        // BestaatRekening is asked only when column 2 holds a whole number. If the value is in
        // neither the ledger nor the list, Enter stops here, also when no account could be made
        // from it.
        if (!(ok && host_->BestaatRekening(reken)) && v && !IsWaardeInLijst()) {
            if (ok)
                host_->MaakBTWRekening(reken, "BTW " + fg->TextMatrix(fg->Row(), 1));
            return;
        }
    }
    if (!R().btwCodeBereikMelden && !R().btwRekeningMaken && v && !IsWaardeInLijst()) {
        melding("Deze waarde is niet mogelijk. Kies PijlNeer om te zien welke waarde u kunt kiezen.");
        return;
    }
    if (g.CelWaardeGoed == 0 && !MagVerderGaan())
        return;
    if (staat().Modus == lijsten::Bewerking::Invoeren && ControleerDubbeleSleutel()) {
        fg->setCol(0);
        return;
    }
    // During an edit the screen gets Enter before the cell is stored and may still change
    // CelWaardeGoed, which is why that value is tested again below.
    if (staat().Modus == lijsten::Bewerking::Wijzigen || staat().Modus == lijsten::Bewerking::Invoeren)
        stuurDoor(13);
    else if (staat().Modus == lijsten::Bewerking::Geen && staat().EnterNaarScherm == -1) {
        stuurDoor(13);
        return;
    }
    if (!fg)
        return;
    // An empty, refused cell holds the cursor outside column 0 only; the rule after it holds it
    // for any refused value in any column.
    if (tbText().isEmpty() && g.CelWaardeGoed == 0 && fg->Col() > 0)
        return;
    if (R().werk.enterBlijftBijFouteWaarde && g.CelWaardeGoed == 0)
        return;
    if ((fg->Col() == staat().EersteKolom && fg->Col() > 0) || staat().KolomWisselen == -1)
        MoveToCell(CelVastleggen);
    if (!fg)
        return;
    g.HuidigeKolom = fg->Col();
    fg_GotFocus();
    EindStap();
}

// True means Enter must go no further, because the notice about the change button has been given.
// That takes a four-button screen being browsed in its first column, with no search running or
// with one running and no cell being edited.
bool GridEditor::MeldWijzigKnop()
{
    const bool melden = staat().Modus == lijsten::Bewerking::Geen && knoppen().size() == 4
        && fg->Col() == staat().EersteKolom && !R().GeenWijzigKnopMelding();
    if (melden) {
        if ((staat().ZoekenAan == -1 && staat().CelBewerken == 0) || staat().ZoekenAan == 0) {
            melding("Druk op de knop Wijzigen en doorloop de regel met Enter om de gegevens te wijzigen.");
            return true;
        }
        MDI().VerwijderMededeling();
        return false;
    }
    // A pane text that begins with this sentence stays; rfind from position 0 compares the
    // beginning only.
    if (MDI().PaneelTekst().rfind("De administraties staan in", 0) != 0)
        MDI().VerwijderMededeling();
    return false;
}

bool GridEditor::StuurEnterDoor()
{
    if (!(boekhouding() && staat().Modus == lijsten::Bewerking::Geen && R().EnterOpRijNaarScherm()))
        return false;
    stuurDoor(13);
    return true;
}

// Returns true when the list has opened, and the caller then drops the key. A screen without a
// drop-down has KeuzeKolom at -1, which no column matches.
bool GridEditor::ToonKeuzeLijst()
{
    auto& g = staat();
    if (fg->Col() == staat().KeuzeKolom && fg->Col() >= 0 && staat().Modus != lijsten::Bewerking::Geen
        && g.WijzigenToegestaan == -1 && cbo) {
        // The cell's text and the list's choice are kept before the user can change either.
        celVoorLijst_ = fg->Text();
        keuzeVoorLijst_ = cbo->currentIndex();
        // Enabled and shown before it is given the focus, which a disabled widget does not accept.
        cbo->setEnabled(true);
        cbo->show();
        cbo->setFocus();
        cbo->raise();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- button shortcuts

bool GridEditor::SpringNaarKnop(int& KeyCode, int Shift)
{
    const int col = fg->Col();
    const int soort = fg->ColAlignment(col);
    // In a column with alignment 7 everything but digits is taken out of the box, so "12a" becomes
    // "12"; the text is set only when it differs.
    if (soort == 7) {
        QString t = tbText();
        QString cijfers;
        for (QChar c : t) {
            if (c.isDigit())
                cijfers += c;
        }
        if (cijfers != t)
            tb->setText(cijfers);
    }
    auto k = knoppen();
    const int aantal = static_cast<int>(k.size());
    struct Snelkoppeling {
        int toets;
        bool alleenBladeren;
        // The number of buttons the screen must have. Each index in the table lies below it, so
        // k[s.index] stays within the list.
        int aantal;
        int index;
        const char* caption;
        // True: the caption need only contain the text, case included, so "&d" finds "Af&drukken".
        // False: it must be equal, which tells the two entries for key 87 apart.
        bool bevat;
    };
    static const Snelkoppeling tabel[] = {
        { 45, true, 4, 1, "&Invoeren", false },
        { 46, true, 4, 2, "&Verwijderen", false },
        { 65, true, 4, 0, "&Afsluiten", false },
        { 87, true, 4, 3, "&Wijzigen", false },
        { 69, false, 4, 2, "&Excel", false },
        { 68, false, 3, 2, "&d", true },
        { 80, false, 3, 1, "&P", true },
        { 87, false, 4, 3, "&Word", false },
    };
    // A letter typed without Alt is text (a name, a search), never a button; Insert and
    // Delete are editing keys while a line is typed or changed.
    const bool letter = KeyCode >= 65 && KeyCode <= 90;
    const bool knopToets = letter ? (Shift & 4) != 0 : !bewerkt();
    if (knopToets && col == 0 && soort == 1) {
        for (const auto& s : tabel) {
            if (KeyCode != s.toets || (s.alleenBladeren && staat().Modus != lijsten::Bewerking::Geen)
                || aantal != s.aantal)
                continue;
            QPushButton* b = k[s.index];
            const QString cap = b->text();
            const bool past = s.bevat ? cap.contains(s.caption, Qt::CaseSensitive) : cap == s.caption;
            if (past && b->isEnabled()) {
                b->setFocus();
                KeyCode = 0;
                return true;
            }
        }
    }
    // Delete becomes V and Insert becomes I, so the loop below finds the buttons by their marked
    // letter. knopToets was settled on the original key, so these two need no Alt.
    if (col == 0 && soort == 7 && aantal == 4) {
        if (KeyCode == 46)
            KeyCode = 86;
        else if (KeyCode == 45)
            KeyCode = 73;
    }
    if (knopToets && col == 0 && soort == 7) {
        const QChar toets = QChar(static_cast<char16_t>(KeyCode)).toUpper();
        for (QPushButton* b : k) {
            const QString cap = b->text();
            const int amp = cap.indexOf('&');
            // A caption without a marked letter, or with the & at its very end, has nothing to
            // compare.
            if (amp < 0 || amp + 1 >= cap.size())
                continue;
            if (cap[amp + 1].toUpper() == toets && b->isEnabled() && b->isVisible()) {
                b->setFocus();
                KeyCode = 0;
                return true;
            }
        }
    }
    // While browsing without a search a key that reached no button is used up here; during an edit
    // or a search it keeps its code.
    if (staat().Modus == lijsten::Bewerking::Geen && staat().ZoekenAan == 0)
        KeyCode = 0;
    return false;
}

} // namespace tkr
