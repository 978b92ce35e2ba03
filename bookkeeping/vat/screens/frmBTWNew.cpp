/*
 * Holds two editing grids: the eight VAT codes with their account and rate, and the VAT code of
 * each revenue account. In the first, Wijzig starts a change, after which Enter reaches
 * MSHFlexGrid1_KeyDown, which checks the account in column 2 and stores the line from column 3. In
 * the second, the grid is in change mode as soon as it gets the focus, and Enter stores the chosen
 * code at once. Both steer the grid editor through flags in Bewerkstaat(), so the order in which
 * these are set and read matters.
 */
#include "bookkeeping/vat/BtwIndeling.h"
#include "bookkeeping/vat/BtwOpslag.h"
#include "bookkeeping/vat/screens/BtwSchermen.h"
#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Btw.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>

namespace tkr::btw {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

// ---------------------------------------------------------------- VAT codes

constexpr lijsten::Kolom kBtwCodeKolommen[5] = { { "Nr", 300, Uitlijning::Rechts, 2 },
    { "Omschrijving", 2000, Uitlijning::Links, 30 }, { "Reken", 800, Uitlijning::Rechts, 5 },
    { "Percent.", 1000, Uitlijning::Rechts, 5 }, { "ID", 1, Uitlijning::Links, 0 } };

constexpr int kBtwCodeRaster = lijsten::TotaleBreedte(kBtwCodeKolommen) + 300;

// The index after the name is what Knop() and the button table use: 0 closes and 3 starts a
// change.
constexpr ui::Besturing kBtwCodeBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kBtwCodeRaster, 2415 },
    { Soort::Knop, "Command1", 0, 2520, 2640, 975, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 0, 2640, 2535, 255, "Automatisch &Boeken Ja      " },
    { Soort::Knop, "Command1", 2, 1440, 2520, 855, 240, "test", false },
    { Soort::Knop, "Command1", 3, 3480, 2640, 975, 255, "&Wijzigen" },
};

constexpr ui::SchermOntwerp kBtwCodeOntwerp { schermnaam::BTW, "BTW-Rekeningen", kBtwCodeRaster + 60, 2940,
    kBtwCodeBesturingen, true };

// ---------------------------------------------------------------- VAT code per revenue account

constexpr lijsten::Kolom kIndelingKolommen[6]
    = { { "Reken", 1000, Uitlijning::Links, 5 }, { "Naam Reken", 3450, Uitlijning::Links, 30 },
          { "BTW", 800, Uitlijning::Rechts, 1 }, { "Groep", 1000, Uitlijning::Rechts, 2 },
          { "Groep-naam", 2450, Uitlijning::Links, 20 }, { "ID", 1, Uitlijning::Links, 0 } };

constexpr ui::Besturing kIndelingBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 9000, 2775 },
    { Soort::Knop, "Command1", 0, 7440, 2880, 1215, 255, "&Afsluiten" },
};

constexpr ui::SchermOntwerp kIndelingOntwerp { schermnaam::BTWIndeling,
    "Instelling BTW per grootboekrekening", static_cast<int>(9000 * 1.015), 2880 + 700, kIndelingBesturingen,
    true };

} // namespace

// ---------------------------------------------------------------- VAT codes

frmBTWNew::frmBTWNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kBtwCodeOntwerp, 4, opening, parent)
{
    ZetRegels({ .getallen = SchermRegels::Getallen::Geheel,
        .escZetVierdeKnopAan = true,
        .btwRekeningMaken = true,
        .kolom1Vast = true });
    // This button only shows a setting: it has no action in the table below, and Laad does no more
    // than set its text.
    Knop(1)->setEnabled(false);
    ZetKnopTabel({
        { {}, 0, {}, [this] { (void)Sluit(); } },
        { {}, 3, {}, [this] { Wijzig(); } },
    });
}

void frmBTWNew::Laad()
{
    module1ext::InitialiseerScherm(this, { .keuzeKolom = 2, .kolomWisselen = true });
    RichtRasterIn(kBtwCodeKolommen);
    Bewerkstaat().WijzigenToegestaan = -1;
    std::vector<std::vector<std::string>> rijen;
    try {
        codes_.Laad();
        // Codes and grid rows both count from 1, so a row number is also a code. The other methods
        // pass Rij() to codes_ on that ground, and another row order would break them.
        for (int code = 1; code <= BtwCodes::kCodes; ++code)
            rijen.push_back({ std::to_string(code), BtwCodes::Omschrijving(code), codes_.Rekening(code),
                codes_.Percentage(code), std::to_string(code) });
    } catch (const std::exception&) {
        // When codes_.Laad fails, rijen is still empty; the screen opens all the same, with the
        // banner above an empty list.
        Hoofdvenster().Mededeling("De BTW-codes konden niet worden gelezen.", Rood, Wit, 0);
    }
    VulRijen(rijen);
    PasRijenIn(*MSHFlexGrid1, BtwCodes::kCodes);
    if (Bewerkstaat().HuidigeKolom > 4)
        Bewerkstaat().HuidigeKolom = 0;
    clsmshflexgrid->fg_EnterCell();
    Knop(1)->setText(
        Staat().AdministratieKenmerken.BTW ? "&BTW afhank. van datum" : "&BTW afhank. van tabel");
    GridFocus();
}

void frmBTWNew::Wijzig()
{
    // A line that MagWijzigen refuses leaves the mode, the button and the banner as they were.
    if (!codes_.MagWijzigen(Rij()))
        return;
    Bewerkstaat().CelBewerken = -1;
    // Set before GridFocus, because the focus handler reads it: while the mode is Geen it would
    // enable the button that is disabled here.
    Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
    Knop(3)->setEnabled(false);
    lijsten::WisBanner();
    GridFocus();
}

void frmBTWNew::MSHFlexGrid1_GotFocus()
{
    RasterStaat& g = Bewerkstaat();
    // In these flags -1 means yes and 0 means no. Column 1, the description, is the one column
    // that is closed whatever the row.
    g.CelWijzigbaar = Kol() == 1 ? 0 : -1;
    // CelWaardeGoed still holds the result of the last check or focus here, so this test must come
    // before the flag is set anew below. A 0 closes the account column.
    if (Kol() == 2 && g.CelWaardeGoed == 0)
        g.CelWijzigbaar = 0;
    // Only codes 5 to 8 take another account and rate: row 4 gives 0, row 5 gives -1.
    const int16_t open = Rij() > 4 ? -1 : 0;
    g.CelWaardeGoed = open;
    Bewerkstaat().KolomWisselen = open;
    if (Bewerkstaat().Modus == lijsten::Bewerking::Geen)
        Knop(3)->setEnabled(true);
}

void frmBTWNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    if (keyCode == vk::Escape) {
        (void)Sluit();
        return;
    }
    if (keyCode == vk::F1) {
        ToonSchermHelp();
        return;
    }
    // Enter checks or stores only while a change is under way. The range test keeps the title row,
    // and rows past the last code, away from codes_.
    if (keyCode == vk::Enter && Bewerkstaat().Modus != lijsten::Bewerking::Geen && Rij() >= 1 && Rij() <= BtwCodes::kCodes)
        ControleerEnBewaarBTWRegel(Kol(), Rij());
}

// A line is entered in two steps: Enter in column 2 checks the account, and Enter in column 3
// hands account and rate to Bewaar together. CelWaardeGoed carries the outcome to the focus
// handler. In the remaining columns Enter only clears the banner.
void frmBTWNew::ControleerEnBewaarBTWRegel(int kolom, int rij)
{
    RasterStaat& g = Bewerkstaat();
    try {
        if (kolom == 2) {
            const auto u = codes_.ControleerRekening(rij, Cel(rij, 2));
            // The text from the check goes back, not the typed one, so the cell and the edit box
            // show the account as the check returned it.
            ZetCelEnVak(rij, 2, u.cel);
            g.CelWaardeGoed = u.geldig ? -1 : 0;
            if (u.terug) {
                // The column is set first, as fg_EnterCell puts the edit box on the current cell.
                Bewerkstaat().HuidigeKolom = 1;
                clsmshflexgrid->fg_EnterCell();
            }
        } else if (kolom == 3) {
            std::string percentage = Cel(rij, 3);
            if (codes_.Bewaar(rij, Cel(rij, 2), percentage)) {
                g.CelWaardeGoed = -1;
                // A stored line frees "&Wijzigen", which Wijzig had disabled; after a refusal it
                // stays disabled here.
                Knop(3)->setEnabled(true);
            } else {
                g.CelWaardeGoed = 0;
            }
            // Written back after success and refusal alike, so the cell and the edit box hold the
            // same text.
            ZetCelEnVak(rij, 3, percentage);
            clsmshflexgrid->fg_EnterCell();
        } else {
            lijsten::WisBanner();
        }
    } catch (const std::exception&) {
        // An exception counts as a refused value; otherwise the flag could keep a yes from an
        // earlier check.
        g.CelWaardeGoed = 0;
        Hoofdvenster().Mededeling("De BTW-Rekening kon niet worden aangepast.", Rood, Wit, 0);
    }
}

void frmBTWNew::VulCombo1(QComboBox& combo)
{
    Bewerkstaat().KeuzeKolom = Kol();
    // Only the account column has a list; in another column the items stay as they were.
    if (Kol() != 2)
        return;
    combo.clear();
    combo.addItem("0");
    try {
        for (int64_t r : BtwGrootboekRekeningen())
            combo.addItem(QString::number(r));
    } catch (const std::exception&) {
        // The list offers 0 only.
    }
    combo.setCurrentIndex(0);
}

bool frmBTWNew::BestaatRekening(long long reken)
{
    try {
        return RekeningBestaat(reken);
    } catch (const std::exception&) {
        // A failed lookup counts as an existing account, so a database error is not reported to
        // the caller as a missing account that could be created.
        return true;
    }
}

void frmBTWNew::MaakBTWRekening(long long reken, const std::string& naam)
{
    try {
        MaakBtwGrootboekRekening(reken, naam);
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("De BTW-Rekening kon niet worden aangemaakt.", Rood, Wit, 0);
    }
}

bool HelpOpKnop(lijsten::LijstScherm& scherm, QObject* object, QEvent* event)
{
    // The type is tested first, as the event may be cast to a key event only when it is one; the
    // short-circuit keeps that order. F1 on a control that is not one of the screen's buttons
    // gives false and is left to the caller.
    if (event->type() != QEvent::KeyPress || vk::keyCode(*static_cast<QKeyEvent*>(event)) != vk::F1)
        return false;
    const auto knoppen = scherm.Command1();
    if (std::find(knoppen.begin(), knoppen.end(), object) == knoppen.end())
        return false;
    scherm.ToonSchermHelp();
    return true;
}

bool frmBTWNew::eventFilter(QObject* object, QEvent* event)
{
    if (HelpOpKnop(*this, object, event))
        return true;
    // The base class goes first, so that its handling of the released key is done before the edit
    // box is placed again. The null test covers events that arrive while there is no grid editor.
    const bool genomen = LijstScherm::eventFilter(object, event);
    // Once Enter is released the edit box stands on the current cell again.
    if (!genomen && event->type() == QEvent::KeyRelease && clsmshflexgrid
        && vk::keyCode(*static_cast<QKeyEvent*>(event)) == vk::Enter)
        clsmshflexgrid->fg_EnterCell();
    return genomen;
}

void frmBTWNew::Form_KeyPress(int& teken)
{
    // Both keys are dealt with when they go down; the character is set to 0 so that it has no
    // second effect.
    if (teken == vk::Escape || teken == vk::Enter)
        teken = 0;
}

void frmBTWNew::closeEvent(QCloseEvent* event)
{
    lijsten::WisBanner();
    // Editing ends before the base class handles the close, so nothing that runs during the close
    // finds a change under way.
    Bewerkstaat().CelBewerken = 0;
    Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    LijstScherm::closeEvent(event);
}

// ---------------------------------------------------------------- VAT code per revenue account

frmBTWIndelingNew::frmBTWIndelingNew(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kIndelingOntwerp, 1, opening, parent)
{
    ZetRegels({ .getallen = SchermRegels::Getallen::Geheel,
        .ctrlAltToetsen = true,
        .ctrlOmlaagWijzigt = true,
        .omhoogEerstNaarScherm = true,
        .rijWisselTijdensBewerken = true,
        .typenStartWijziging = true,
        .toetsVervangtCelTekst = true,
        .btwCodeBereikMelden = true,
        .geenZijSprong = true,
        .comboKolomBreedte = true,
        .kopKlikGeeftFocus = true,
        .legeCelMagVerder = true });
    ZetKnopTabel({ { {}, 0, {}, [this] { (void)Sluit(); } } });
}

void frmBTWIndelingNew::Laad()
{
    Bewerkstaat().WijzigenToegestaan = -1;
    Bewerkstaat().VerplaatsingWeigeren = 0;
    module1ext::InitialiseerScherm(this, { .eersteKolom = 2 });
    RichtRasterIn(kIndelingKolommen);
    std::vector<std::vector<std::string>> rijen;
    try {
        // The last column gets the row number, counted from the rows gathered so far: 1 for the
        // first account.
        for (const OmzetRekening& r : BtwIndeling::Rijen())
            rijen.push_back({ std::to_string(r.reken), r.naam, r.btwCode, std::to_string(r.groep),
                r.groepNaam, std::to_string(rijen.size() + 1) });
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("De omzetrekeningen konden niet worden gelezen.", Rood, Wit, 0);
    }
    VulRijen(rijen);
    // The cursor starts on the first account in column 2, the VAT code, which is the column that
    // Enter stores. HuidigeRegel and the grid's own row must name the same line.
    Bewerkstaat().HuidigeRegel = 1;
    Bewerkstaat().HuidigeKolom = 2;
    MSHFlexGrid1->setRow(1);
    GridFocus();
}

void frmBTWIndelingNew::MSHFlexGrid1_GotFocus()
{
    // This screen has no button that starts a change, so the mode is set each time the grid gets
    // the focus. That also undoes the Geen left by an arrow key.
    Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
    Bewerkstaat().KeuzeKolom = 2;
    Bewerkstaat().CelBewerken = -1;
    RasterStaat& g = Bewerkstaat();
    g.CelWijzigbaar = -1;
    g.CelMetOpmaak = -1;
    g.WijzigenToegestaan = -1;
    Bewerkstaat().KolomWisselen = 0;
}

void frmBTWIndelingNew::VulCombo1(QComboBox& combo)
{
    combo.clear();
    try {
        for (const std::string& c : BtwIndeling::Keuzelijst())
            combo.addItem(QString::fromStdString(c));
    } catch (const std::exception&) {
        // Keuzelijst fails before an item is added, so the list then holds just 0 and the
        // selection below still has an item.
        combo.addItem("0");
    }
    // The list moves to the left edge of the current cell and keeps its height on the screen.
    combo.move(MSHFlexGrid1->CellLeft(), combo.y());
    combo.setCurrentIndex(0);
}

void frmBTWIndelingNew::Combo1_KeyDown(int keyCode, int, QComboBox& combo)
{
    if (keyCode == vk::F1) {
        ToonSchermHelp("Combo1");
        return;
    }
    if (!combo.currentText().isEmpty() && keyCode == vk::Enter)
        return;
    if (Kol() == 2 && keyCode == vk::Insert)
        lijsten::WisBanner();
}

std::optional<std::pair<int, int>> frmBTWIndelingNew::BTWCodeBereik()
{
    try {
        return btw::BtwCodeBereik();
    } catch (const std::exception&) {
        // A failed read gives no range, so the exception does not escape into the calling base
        // class.
        return std::nullopt;
    }
}

void frmBTWIndelingNew::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    const int rij = Rij();
    switch (keyCode) {
    case vk::Enter: {
        // The account number in column 0 is the key for storing. On a line without a readable
        // number, as in an empty grid, Enter does nothing.
        const auto reken = data::LeesGeheel(Cel(rij, 0));
        if (!reken)
            return;
        try {
            // The choice is stored at once, without a separate save. A refused or failed code
            // raises VerplaatsingWeigeren, the signal not to move on from this line; Laad starts
            // it at 0.
            if (!BtwIndeling::Kies(*reken, Cel(rij, 2)))
                Bewerkstaat().VerplaatsingWeigeren = 1;
        } catch (const std::exception&) {
            Bewerkstaat().VerplaatsingWeigeren = 1;
            Hoofdvenster().Mededeling("De BTW-code kon niet worden opgeslagen.", Rood, Wit, 0);
        }
        return;
    }
    case vk::Escape:
        // Esc climbs one line at a time and closes from the first. On that first line eventFilter
        // already takes the key when it is pressed in the grid, its edit box or a button.
        if (rij > 1)
            clsmshflexgrid->MoveToCell(GridEditor::RijOmhoog);
        else
            (void)Sluit();
        return;
    case vk::Down:
    case vk::Up:
        // An arrow key ends the change of this line; the focus handler or Page Down starts one
        // again.
        Bewerkstaat().Modus = lijsten::Bewerking::Geen;
        return;
    case vk::F1:
        ToonSchermHelp();
        return;
    default:
        return;
    }
}

bool frmBTWIndelingNew::eventFilter(QObject* object, QEvent* event)
{
    const auto knoppen = Command1();
    // Only the grid, its edit box and the buttons count here. Keys in the choice list go to the
    // base class untouched, so Esc there does not close the screen from this method.
    const bool eigen = object == MSHFlexGrid1 || (clsmshflexgrid && object == clsmshflexgrid->EditBox())
        || std::find(knoppen.begin(), knoppen.end(), object) != knoppen.end();
    if (eigen && event->type() == QEvent::KeyPress) {
        const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
        // Page Down opens the current line for a change; the key goes on.
        if (code == vk::PageDown)
            Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
        // Esc on the first line is "&Afsluiten".
        if (code == vk::Escape && Rij() == 1) {
            // The button gets the focus and then an Enter, so Esc follows the same path as the
            // button. Returning true keeps the base class from handling the key once more after
            // the close.
            Knop(0)->setFocus();
            Command1_KeyDown(0, vk::Enter);
            return true;
        }
    }
    return LijstScherm::eventFilter(object, event);
}

void frmBTWIndelingNew::Form_KeyPress(int& teken)
{
    // A double quote opens the cell for a change and is typed.
    if (teken == '"') {
        Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
        Bewerkstaat().CelBewerken = -1;
    }
}

void frmBTWIndelingNew::closeEvent(QCloseEvent* event)
{
    lijsten::WisBanner();
    Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    // Laad asks for first column 2 and the focus handler makes column 2 the choice column; both
    // are taken back, so that they do not count beyond this screen.
    Bewerkstaat().EersteKolom = 0;
    Bewerkstaat().KeuzeKolom = -1;
    LijstScherm::closeEvent(event);
}

} // namespace tkr::btw
