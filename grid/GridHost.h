#pragma once
// What the grid editor needs of the screen that hosts its grid, and of the main window.
//
// A list screen derives from GridHost (beside QWidget) and binds its grid with
// GridEditor::FlexGridControl; the editor finds the screen by walking up from
// the grid. The editor calls the screen back through the virtual procedures below
// (those the screen does not define do nothing), and follows the screen's rules
// (SchermRegels), which the screen declares; a screen that declares none gets the
// editor's plain behaviour.
#include "grid/RasterStaat.h"
#include "platform/core/Product.h"

#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tkr {

class FlexGrid;

// The main window as the editor sees it: its banner, its status text, the product
// switch and a message box. The main window registers itself; without one the editor
// runs in the bookkeeping product and its notices go nowhere.
class GridHoofdvenster {
public:
    virtual ~GridHoofdvenster() = default;
    // Banner in the status bar (background and text colour as &HBBGGRR numbers).
    virtual void Mededeling(const std::string& tekst, long achtergrond, long voorgrond, int beep) = 0;
    virtual void VerwijderMededeling() = 0;
    // Text of the banner panel.
    virtual std::string PaneelTekst() const = 0;
    virtual Product HuidigProduct() const = 0;
    virtual std::string Caption() const = 0;
    virtual void SetFocus() = 0;
    virtual void MsgBox(const std::string& tekst) = 0;
    // One step of the service home screen's progress bar.
    virtual void VoortgangStap() { }
};

void ZetGridHoofdvenster(GridHoofdvenster* venster);
GridHoofdvenster& GridVenster();

// How far a key is handed on to the screen.
enum class Doorsturen { Nee, Door, DoorEnStop };

// Rules of one host screen, which the screen declares. Each field names what the editor
// does; a screen takes the ones it needs, and the rest keep the editor's plain behaviour.
struct SchermRegels {
    // How the edit box writes a number: where its decimal separator goes, or the masks of
    // the booking lines (a date in column 6, amounts in 7 and 9: the date's caret rules, no
    // tidy-up of column 6 on Enter, the caret at the start of an amount).
    enum class Getallen {
        Celopmaak, // as the cell's format says
        Boekingsregel, // booking lines: a date in column 6, amounts in columns 7 and 9
        Factuurregel, // invoice lines: three decimals in columns 3 to 5, an amount in column 6
        Geheel, // no decimals
        DrieDecimalen, // three decimals, as an invoice line's price
        KommaOp10, // the separator at the tenth position
        DrieDecimalenInRij9, // three decimals in row 9, none in the other rows
    };

    // Which saved copy of the row the screen keeps besides RegelKopie (0: none).
    int kopieBewaard = 0;
    // How the edit box writes a number.
    Getallen getallen = Getallen::Celopmaak;
    // The amount in column 7 gets the sign the line's journal and relation propose.
    bool bedragTekenVoorstellen = false;
    // As a key is released, the edit box hides its text in the key column and shows it
    // elsewhere.
    bool sleutelTekstVerbergenNaToets = false;
    // F3 opens the search box ("Zoek naar: ") from column 0 only.
    bool f3AlleenInSleutelKolom = false;
    // Typing on a browsed grid neither sorts nor searches.
    bool typenZoektNiet = false;
    // Lines numbered in column 0: Esc on the last row closes, Insert, Delete and Down go to the screen.
    bool regelInvoer = false;
    // The screen holds invoice lines: Insert and Delete still work where the work allows
    // them on invoice lines only (InvoegenVerwijderenUit).
    bool invoegenVerwijderenBlijven = false;
    // The cursor does not leave its row from column 1.
    bool geenRijWisselInKolom1 = false;
    // Digits typed go to the screen's key handling.
    bool cijfersNaarScherm = false;
    // Keys with Ctrl or Alt are handled as any other.
    bool ctrlAltToetsen = false;
    // Ctrl+Down in column 2 starts a change of the row.
    bool ctrlOmlaagWijzigt = false;
    // Up in a cell goes to the screen before the cursor moves.
    bool omhoogEerstNaarScherm = false;
    // Down moves to the next row while a row is edited; no drop-down opens.
    bool rijWisselTijdensBewerken = false;
    // Typing starts a change of the row (TypenStartWijziging).
    bool typenStartWijziging = false;
    // A key typed replaces the edit box's text.
    bool toetsVervangtCelTekst = false;
    // A value not in the drop-down tells the VAT codes there are and is undone.
    bool btwCodeBereikMelden = false;
    // Enter in a cell goes down its column (GeenZijSprong).
    bool geenZijSprong = false;
    // Esc in column 0 enables the fourth button, however many there are.
    bool escZetVierdeKnopAan = false;
    // An account typed in column 2 that the ledger lacks is made as a VAT account.
    bool btwRekeningMaken = false;
    // Typing in column 1 is refused with "U kunt de omschrijving niet wijzigen."
    bool kolom1Vast = false;
    // Backspace takes the last character off the edit box; on an empty one the value is wrong.
    bool backspaceInEditor = false;
    // Left is refused in the first column the cursor may stand in.
    bool linksNietUitEersteKolom = false;
    // The overlay row under the cursor is not refreshed.
    bool geenMarkeringsRegel = false;
    // The screen has a search box Text1(0) that Up on the first row may go to
    // (OmhoogNaarZoekvak).
    bool zoekvakBovenRaster = false;
    // The screen takes Enter on a row not edited (EnterOpRijNaarScherm).
    bool neemtEnterOpRij = false;
    // While the banner asks "Wilt ...", the edit box gives its focus to the third button.
    bool vraagGeeftKnop3Focus = false;
    // Backspace with no search text typed searches nothing when there are rows to search.
    bool backspaceZonderZoekTekstNegeren = false;
    // The search text keeps its first ten characters.
    bool zoekTekstTotTien = false;
    // Each key of a search goes to the screen's key-up before the search.
    bool zoekToetsNaarScherm = false;
    // Delete goes to the screen before the editor removes the row.
    bool verwijderenEerstNaarScherm = false;
    // "." and "," may be typed in column 0.
    bool puntInSleutelKolom = false;
    // The edit box stays behind the grid.
    bool editVakAchter = false;
    // A double click is Enter (DubbelklikIsEnter).
    bool dubbelklikIsEnter = false;
    // Enter in the drop-down goes to the screen's drop-down keys.
    bool enterInKeuzeLijstNaarScherm = false;
    // Ctrl does not switch the last button between "&Wijzigen" and "Af&drukken".
    bool geenCtrlWissel = false;
    // A letter typed in column 0 may sort on column 2 and search there (TypenZoektInKolom2).
    bool typenZoektInKolom2 = false;
    // Left and Right may sort on the column reached and keep the row (KolomWisselSorteert).
    bool kolomWisselSorteert = false;
    // The drop-down's width in column 0, 1 ... (0: its own width).
    std::array<int16_t, 7> keuzeLijstBreedte {};
    // A letter typed in column 0 may sort on column 1 and search there (TypenZoektInKolom1).
    bool typenZoektInKolom1 = false;
    // A header click may give the grid the focus and sort nothing (KopKlikZonderSorteren).
    bool kopKlikZonderSorteren = false;
    // The drop-down may be as wide as its column (KeuzeLijstKolomBreed).
    bool keuzeLijstKolomBreed = false;
    // The drop-down is as wide as its column, in front.
    bool comboKolomBreedte = false;
    // The page keys and Home and End go to the screen after the move.
    Doorsturen pagina = Doorsturen::Nee;
    // Up goes to the screen after the move.
    Doorsturen omhoog = Doorsturen::Nee;
    // Down goes to the screen after the move (DoorEnStop: outside the drop-down column).
    Doorsturen omlaag = Doorsturen::Nee;
    // Left and Right go to the screen after the move.
    bool linksRechtsDoor = false;
    // Backspace goes to the screen.
    bool backspaceDoor = false;
    // F9 and F10 may go to the screen (F9F10NaarScherm).
    bool f9Door = false;
    // A letter typed in a number column is refused.
    bool letterInGetalKolomWeigeren = false;
    // Enter goes to the screen and nowhere else.
    bool enterDoor = false;
    // Abandoning a row leaves the last row alone.
    bool laatsteRegelNietAfbreken = false;
    // The search writes a customer number with a full stop after two digits.
    bool klantNummerPunt = false;
    // Typing does not search the grid.
    bool geenZoeken = false;
    // What the screen fetches after the search found a row.
    enum class NaZoeken { Niets, Debiteur, DebiteurMetToets, Relatie } naZoeken = NaZoeken::Niets;
    // The grid is never sorted.
    bool geenSorteren = false;
    // A header click gives the screen the focus and sorts nothing.
    bool kopKlikGeeftFocus = false;
    // A click sets the first column the cursor may stand in: the clicked one, 1 on a header.
    bool klikZetEersteKolom = false;
    // A click on the edit box goes to the screen's grid mouse-up: always, or only with data rows.
    enum class MuisNaarScherm { Nee, Altijd, MetRegels } muisNaarScherm = MuisNaarScherm::Nee;
    // The cursor's row shows in the colour of a marked row.
    bool regelsMarkeren = false;
    // Enter may leave an empty cell.
    bool legeCelMagVerder = false;
    // Enter in the first column tells nothing about the Wijzigen button
    // (GeenWijzigKnopMelding).
    bool geenWijzigKnopMelding = false;
    // The column step comes from the screen's cpZijSprong.
    bool zijSprongVanScherm = false;

    // What the editor's keys and clicks do for the work the screen was opened for
    // (lijsten::WerkVoor gives them from the command). A pick list opened from a screen
    // does the same work as that screen (the account list over the booking screen books).
    struct Werk {
        // A key outside the key column allows the cell to be changed (its drop-down opens).
        bool wijzigenBuitenSleutel = false;
        // Up on the first row of an overview goes to its search box (OmhoogNaarZoekvak).
        bool omhoogNaarZoekvak = false;
        // Insert and Delete do nothing.
        bool invoegenVerwijderenUit = false;
        // Insert and Delete do nothing but on invoice lines (InvoegenVerwijderenUit).
        bool invoegenVerwijderenAlleenFactuurRegels = false;
        // Insert starts a new line to enter.
        bool invoegenStartInvoer = false;
        // Insert and Delete add and remove no row; the key goes on to the edit box.
        bool invoegenVerwijderenGeenRij = false;
        // Delete does nothing.
        bool verwijderenUit = false;
        // F5 switches between open and all items only while the items go by invoice.
        bool f5AlleenMetPostenPerFactuur = false;
        // F9 and F10 go to the screen when it takes F9 (F9F10NaarScherm).
        bool f9F10NaarScherm = false;
        // A letter typed in the key column sorts on the description and searches there:
        // of an article list (TypenZoektInKolom2), of an account list (TypenZoektInKolom1).
        bool typenZoektOpArtikelLijst = false;
        bool typenZoektOpRekeningLijst = false;
        // A capital typed in the key column of a list (no line entry) sorts on column 1 and
        // searches in the search column (TypenZoektOpNaam).
        bool typenZoektOpNaam = false;
        // Typing starts a change of the row, cell by cell (TypenStartWijziging).
        bool typenStartWijziging = false;
        // Typing in column 5 starts a change of the row.
        bool kolom5TypenWijzigt = false;
        // Letters typed go to the screen, which fills the cell; digits are typed only in
        // rows 1, 2 and 9.
        bool lettersNaarScherm = false;
        // Left and Right on an article list sort on the column reached and keep the row
        // (KolomWisselSorteert).
        bool kolomWisselSorteertOpArtikelLijst = false;
        // Esc while a line is entered goes to the screen first (EscNaarSchermBijBewerken).
        bool escNaarSchermBijBewerken = false;
        // Enter on a row that is not edited goes to an overview (EnterOpRijNaarScherm).
        bool enterOpRijNaarScherm = false;
        // Enter stays in a cell whose value is not in its list.
        bool enterBlijftBijFouteWaarde = false;
        // Enter in the first column tells nothing about the Wijzigen button
        // (GeenWijzigKnopMelding).
        bool geenWijzigKnopMelding = false;
        // As a key is pressed, the edit box hides its text in the key column and shows it
        // elsewhere.
        bool sleutelTekstVerbergenVoorToets = false;
        // A value not in the list of column 4 asks for a valid VAT number.
        bool btwNummerInKolom4 = false;
        // A click on a header gives the grid the focus and sorts nothing: on any list, on
        // an account list (KopKlikZonderSorteren).
        bool kopKlikSorteertNiet = false;
        bool kopKlikSorteertNietOpRekeningLijst = false;
        // A click on a row stands on it: the list neither picks it nor closes.
        bool klikKiestNiet = false;
        // A click on a row puts the edit box behind the grid and leaves the list open.
        bool klikSluitNiet = false;
        // A click on the grid keeps the column instead of going to the first.
        bool klikHoudtKolom = false;
        // A double click is Enter (DubbelklikIsEnter).
        bool dubbelklikIsEnter = false;
        // The drop-down of an account list is as wide as its column (KeuzeLijstKolomBreed).
        bool comboKolomBreedOpRekeningLijst = false;
        // Abandoning a row turns the type-ahead search back on.
        bool afbrekenZetZoekenAan = false;
        // Enter in a cell goes down its column, not to the next column (GeenZijSprong).
        bool geenZijSprong = false;
    };
    Werk werk {};

    // The rules that both the screen and its work have a say in, each decided here only;
    // the editor asks these, never the two halves.

    // Either the screen or its work asks it.
    bool DubbelklikIsEnter() const { return dubbelklikIsEnter || werk.dubbelklikIsEnter; }
    bool GeenZijSprong() const { return geenZijSprong || werk.geenZijSprong; }
    bool TypenStartWijziging() const { return typenStartWijziging || werk.typenStartWijziging; }
    bool GeenWijzigKnopMelding() const { return geenWijzigKnopMelding || werk.geenWijzigKnopMelding; }

    // The screen allows it and its work asks it.
    bool OmhoogNaarZoekvak() const { return zoekvakBovenRaster && werk.omhoogNaarZoekvak; }
    bool EnterOpRijNaarScherm() const { return neemtEnterOpRij && werk.enterOpRijNaarScherm; }
    bool F9F10NaarScherm() const { return f9Door && werk.f9F10NaarScherm; }
    bool TypenZoektInKolom2() const { return typenZoektInKolom2 && werk.typenZoektOpArtikelLijst; }
    bool TypenZoektInKolom1() const { return typenZoektInKolom1 && werk.typenZoektOpRekeningLijst; }
    bool TypenZoektOpNaam() const { return !regelInvoer && werk.typenZoektOpNaam; }
    bool EscNaarSchermBijBewerken() const { return regelInvoer && werk.escNaarSchermBijBewerken; }
    bool KolomWisselSorteert() const { return kolomWisselSorteert && werk.kolomWisselSorteertOpArtikelLijst; }
    bool KopKlikZonderSorteren() const
    {
        return kopKlikZonderSorteren && werk.kopKlikSorteertNietOpRekeningLijst;
    }
    bool KeuzeLijstKolomBreed() const { return keuzeLijstKolomBreed && werk.comboKolomBreedOpRekeningLijst; }
    // Insert and Delete do nothing: the work turns them off, or allows them on invoice
    // lines only and the screen holds none.
    bool InvoegenVerwijderenUit() const
    {
        return werk.invoegenVerwijderenUit
            || (werk.invoegenVerwijderenAlleenFactuurRegels && !invoegenVerwijderenBlijven);
    }
};

class GridHost {
public:
    virtual ~GridHost() = default;

    // The screen itself; its objectName is the form name.
    virtual QWidget* Scherm() = 0;
    std::string Naam();
    virtual SchermRegels Regels() { return {}; }
    // The screen's tag text ("F3 Is actief" opts into the F3 search box).
    virtual std::string Tag() { return {}; }
    // The button row Command1, index 0 first.
    virtual std::vector<QPushButton*> Command1() = 0;
    virtual QWidget* Text1(int /*index*/) { return nullptr; }
    virtual QLineEdit* Text3() { return nullptr; }
    virtual QLabel* Label3() { return nullptr; }
    virtual FlexGrid* MSHFlexGrid3() { return nullptr; }
    virtual int cpZijSprong() { return 1; }

    virtual void MSHFlexGrid1_KeyDown(int& /*keyCode*/, int /*shift*/) { }
    virtual void MSHFlexGrid1_GotFocus() { }
    virtual void MSHFlexGrid1_KeyPress(int& /*keyAscii*/) { }
    virtual void MSHFlexGrid1_KeyUp(int& /*keyCode*/, int /*shift*/) { }
    virtual void MSHFlexGrid1_MouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) { }
    virtual void VulCombo1(QComboBox& /*combo*/) { }
    virtual void Combo1_KeyDown(int /*keyCode*/, int /*shift*/, QComboBox& /*combo*/) { }
    virtual void HaalRelatieGegevensOp() { }
    virtual void HaalDebiteurGegevensOp(std::optional<int> /*keyCode*/) { }
    virtual void Command1_Click(int /*index*/) { }
    // Close the screen. The editor may be inside an event of the grid: delete later.
    virtual void Unload() { }

    // Lookups in the open administration that some rules need.
    // Kind of a ledger account ("O" revenue ...), none when it does not exist.
    virtual std::optional<std::string> RekeningSoort(long long /*reken*/) { return std::nullopt; }
    // The relation kind of the booking line in hand ("D", "C", "S" or empty), which
    // proposes the amount's sign.
    virtual std::string BoekRelatieSoort() { return {}; }
    // The kind of the journal the screen books on ("N", "I", "V" ...), which does too.
    virtual std::string BoekDagboekSoort() { return {}; }
    // Lowest and highest VAT code whose VAT account exists.
    virtual std::optional<std::pair<int, int>> BTWCodeBereik() { return std::nullopt; }
    // Makes the VAT account with the given name when it does not exist; true when it existed.
    virtual bool BestaatRekening(long long /*reken*/) { return true; }
    virtual void MaakBTWRekening(long long /*reken*/, const std::string& /*naam*/) { }

    // The editing state of the screen's grid, which the screen sets in its load.
    RasterStaat& Bewerkstaat() { return bewerkstaat_; }
    // Whether a line is half entered on the screen's grid: the menus wait until the
    // screen has stored or abandoned it.
    bool RegelHalfIngevoerd() const { return bewerkstaat_.InvoerStap != 0; }

private:
    RasterStaat bewerkstaat_;
};

} // namespace tkr
