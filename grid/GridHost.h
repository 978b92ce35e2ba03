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

// Rules of one host screen. Each field names the behaviour, not the screen.
struct SchermRegels {
    // Which saved copy of the row the screen keeps besides RegelKopie (0: none).
    int kopieBewaard = 0;
    // Booking entry: sign rules and date mask of the amounts, caret rules, no
    // amount tidy-up in column 6, no type-ahead.
    bool boekingsScherm = false;
    // Booking entry and invoice lines: lines numbered in column 0, Esc on the last
    // row closes, Insert/Delete/Down are handed to the screen.
    bool regelInvoer = false;
    // Invoice lines: no vertical move from column 1, digits handed on, Insert and
    // Delete kept where the work allows them only here (invoegenVerwijderenAlleenFactuurRegels).
    bool factuurRegels = false;
    // VAT code per revenue account: Down moves in edit mode, typing starts a change,
    // column step 0, values checked against the VAT codes.
    bool btwIndeling = false;
    // VAT accounts per VAT code: column 1 is fixed text, an unknown account is made.
    bool btwCodes = false;
    // Relation preferences: column 1 is fixed text, Backspace handled by the editor,
    // Left barred in the start column, no overlay refresh.
    bool relatieVoorkeuren = false;
    bool mutatieOverzicht = false;
    bool administratieKeuze = false;
    // Service master data: Delete goes to the screen first; "." and "," allowed in column 0.
    bool stamGegevens = false;
    // The edit box stays behind the grid.
    bool editVakAchter = false;
    bool dubbelklikIsEnter = false;
    // Enter in the drop-down is handed to the screen (group screens).
    bool groepenScherm = false;
    bool geenCtrlWissel = false;
    bool artikelScherm = false;
    bool grootboekScherm = false;
    // A drop-down as wide as its column, in front.
    bool comboKolomBreedte = false;
    Doorsturen pagina = Doorsturen::Nee;
    Doorsturen omhoog = Doorsturen::Nee;
    Doorsturen omlaag = Doorsturen::Nee;
    bool linksRechtsDoor = false;
    bool backspaceDoor = false;
    bool f9Door = false;
    bool letterInGetalKolomWeigeren = false;
    bool enterDoor = false;
    bool laatsteRegelNietAfbreken = false;
    bool klantNummerPunt = false;
    bool geenZoeken = false;
    enum class NaZoeken { Niets, Debiteur, DebiteurMetToets, Relatie } naZoeken = NaZoeken::Niets;
    bool geenSorteren = false;
    bool kopKlikGeeftFocus = false;
    bool regelsScherm = false;
    // A click on the edit box goes to the screen's grid mouse-up: always, or only with data rows.
    enum class MuisNaarScherm { Nee, Altijd, MetRegels } muisNaarScherm = MuisNaarScherm::Nee;
    bool regelsMarkeren = false;
    bool legeCelMagVerder = false;
    bool geenWijzigKnopMelding = false;
    // The column step comes from the screen's cpZijSprong.
    bool zijSprongVanScherm = false;

    // What the editor's keys and clicks do for the work the screen was opened for
    // (lijsten::WerkVoor gives them from the command). A pick list opened from a screen
    // does the same work as that screen (the account list over the booking screen books).
    struct Werk {
        // A key outside the key column allows the cell to be changed (its drop-down opens).
        bool wijzigenBuitenSleutel = false;
        // Up on the first row of an overview (mutatieOverzicht) goes to its search box.
        bool omhoogNaarZoekvak = false;
        // Insert and Delete do nothing.
        bool invoegenVerwijderenUit = false;
        // Insert and Delete do nothing but on invoice lines (factuurRegels).
        bool invoegenVerwijderenAlleenFactuurRegels = false;
        // Insert starts a new line to enter.
        bool invoegenStartInvoer = false;
        // Insert and Delete add and remove no row; the key goes on to the edit box.
        bool invoegenVerwijderenGeenRij = false;
        // Delete does nothing.
        bool verwijderenUit = false;
        // F5 switches between open and all items only while the items go by invoice.
        bool f5AlleenMetPostenPerFactuur = false;
        // F9 and F10 go to the screen when it takes F9 (f9Door).
        bool f9F10NaarScherm = false;
        // A letter typed in the key column sorts on the description and searches there:
        // of an article list (artikelScherm), of an account list (grootboekScherm).
        bool typenZoektOpArtikelLijst = false;
        bool typenZoektOpRekeningLijst = false;
        // A capital typed in the key column of a list (no line entry) sorts on column 1 and
        // searches in the search column.
        bool typenZoektOpNaam = false;
        // Typing starts a change of the row, cell by cell.
        bool typenStartWijziging = false;
        // Typing in column 5 starts a change of the row.
        bool kolom5TypenWijzigt = false;
        // Letters typed go to the screen, which fills the cell; digits are typed only in
        // rows 1, 2 and 9.
        bool lettersNaarScherm = false;
        // Left and Right on an article list sort on the column reached and keep the row.
        bool kolomWisselSorteertOpArtikelLijst = false;
        // Esc while a line is entered goes to the screen first (regelInvoer).
        bool escNaarSchermBijBewerken = false;
        // Enter on a row that is not edited goes to the screen (mutatieOverzicht).
        bool enterOpRijNaarScherm = false;
        // Enter stays in a cell whose value is not in its list.
        bool enterBlijftBijFouteWaarde = false;
        // Enter in the first column tells nothing about the Wijzigen button.
        bool geenWijzigKnopMelding = false;
        // The edit box hides its text in the key column.
        bool sleutelTekstVerborgen = false;
        // A value not in the list of column 4 asks for a valid VAT number.
        bool btwNummerInKolom4 = false;
        // A click on a header gives the grid the focus and sorts nothing: on any list, on
        // an account list (grootboekScherm).
        bool kopKlikSorteertNiet = false;
        bool kopKlikSorteertNietOpRekeningLijst = false;
        // A click on a row stands on it: the list neither picks it nor closes.
        bool klikKiestNiet = false;
        // A click on a row puts the edit box behind the grid and leaves the list open.
        bool klikSluitNiet = false;
        // A click on the grid keeps the column instead of going to the first.
        bool klikHoudtKolom = false;
        // A double click is Enter.
        bool dubbelklikIsEnter = false;
        // The drop-down of an account list (grootboekScherm) is as wide as its column.
        bool comboKolomBreedOpRekeningLijst = false;
        // Abandoning a row turns the type-ahead search back on.
        bool afbrekenZetZoekenAan = false;
        // Enter in a cell goes down its column, not to the next column (column step 0).
        bool geenZijSprong = false;
    };
    Werk werk {};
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
