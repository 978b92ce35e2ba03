/*
 * Lets the user edit one group of fifteen fixed text lines, each with a left/right mark, in a
 * grid. The constructor turns the group handed in into its caption, and Laad looks that caption up
 * again to find which stored line numbers to read into the grid. The grid itself holds the text
 * being edited: regels() reads it back, both for storing and for comparing with the copy in
 * opgeslagen_. Laad and Bewaar refresh that copy, so NietOpgeslagen answers whether the grid has
 * changed since the last read or store. The screen also sets column and mode in the shared edit
 * state, which closeEvent puts back.
 */
#include "bookkeeping/invoicing/screens/frmKHVRegelsNew.h"

#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/Ontwerp.h"
#include "records/KopHoofdenVoetRegels.h"
#include "schermnamen/Facturering.h"
#include "schermnamen/Posten.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

namespace tkr::facturen {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

constexpr lijsten::Kolom kKHVKolommen[] = {
    { "Regel 1", 800, Uitlijning::Links, 5 },
    { "", 7500, Uitlijning::Links, 80 },
    { "", 800, Uitlijning::Links, 1 },
    { "ID", 1, Uitlijning::Links, 0 },
};

// The button numbers 0 and 1 are the ones the table in the constructor ties to closing and
// storing, so both must change together.
constexpr ui::Besturing kKHVBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 9135, 3615 },
    { Soort::Knop, "Command1", 0, 6720, 3720, 1215, 255, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 7920, 3720, 1215, 255, "&Wijzigen" },
};
constexpr ui::SchermOntwerp kKHVOntwerp { schermnaam::KHVRegels, "Kopregels Wijzigen", 9165, 4065,
    kKHVBesturingen,
    /*zonderVensterknoppen=*/true };

// Ties a group to the caption that stands for it in the rest of the class and to the number of its
// first stored line.
struct Groep {
    schermnaam::TekstRegelGroep groep;
    const char* modus;
    int eerste;
};
// The groups lie fifteen numbers apart without gaps: 1 to 15, 16 to 30, and so on up to 61 to 75.
// Laad derives the last line as the first plus 14, so a group of another length needs a change
// there as well.
constexpr Groep kGroepen[] = {
    { schermnaam::TekstRegelGroep::KopregelsFactuur, "Kopregels Factuur", 1 },
    { schermnaam::TekstRegelGroep::VoetregelsFactuur, "Voetregels Factuur", 16 },
    { schermnaam::TekstRegelGroep::KopregelsAanmanen, "Kopregels Aanmanen", 31 },
    { schermnaam::TekstRegelGroep::HoofdregelsAanmanen, "Hoofdregels Aanmanen", 46 },
    { schermnaam::TekstRegelGroep::VoetregelsAanmanen, "Voetregels Aanmanen", 61 },
};

} // namespace

frmKHVRegelsNew::frmKHVRegelsNew(
    const menu::Opening& opening, schermnaam::TekstRegelGroep groep, QWidget* parent)
    : LijstScherm(kKHVOntwerp, 2, opening, parent)
{
    // From here on the group is known by its caption: Laad finds the range with it and HelpSleutel
    // returns it. A group that is not in the table would leave the caption empty and the range at
    // its default of 1 to 15.
    for (const Groep& g : kGroepen)
        if (g.groep == groep)
            groep_ = g.modus;
    ZetRegels({ .geenCtrlWissel = true, .klikZetEersteKolom = true });
    GeefFocusTerugBijSluiten();
    ZetKnopTabel({
        { {}, 0, {}, [this] { SluitZelf(); } },
        { {}, 1, {}, [this] { Bewaar(); } },
    });
}

void frmKHVRegelsNew::Laad()
{
    module1ext::InitialiseerScherm(this,
        { .keuzeKolom = 2,
            .celBewerken = true,
            .bewerking = lijsten::Bewerking::Wijzigen,
            .kolomWisselen = true,
            .eersteKolom = 1 });
    for (const Groep& g : kGroepen)
        if (groep_ == g.modus) {
            setWindowTitle(g.modus);
            eerste_ = g.eerste;
            // Both ends count, so the group that starts at 16 ends at 30.
            laatste_ = g.eerste + 14;
        }
    Bewerkstaat().HuidigeKolom = 1;
    RichtRasterIn(kKHVKolommen);
    std::vector<std::vector<std::string>> rijen;
    // The row heads count within the group and not by stored number: the first line read for the
    // group that starts at 16 is shown as "Regel 1".
    int n = 1;
    for (const auto& r : opslag::LeesTekstRegels(eerste_, laatste_))
        rijen.push_back({ "Regel " + std::to_string(n++), r.tekst, r.links, "" });
    VulRijen(rijen);
    // "Regel 10" and on need more room than the designed column at our font.
    lijsten::PasKolomAan(*MSHFlexGrid1, 0, { 1 });
    // The columns fit beside the vertical scroll bar, so a move to the last column scrolls
    // no row head out of view: the text column gives the room.
    const int ruimte = MSHFlexGrid1->width() - 2 * MSHFlexGrid1->frameWidth()
        - MSHFlexGrid1->verticalScrollBar()->sizeHint().width();
    // The room the other columns take, measured after the first column was fitted, so this sum has
    // to come after PasKolomAan.
    int overige = 0;
    for (int k = 0; k < MSHFlexGrid1->Cols(); ++k)
        if (k != 1)
            overige += MSHFlexGrid1->ColWidth(k);
    // The minimum lets the text column shrink but not grow. With 600 of room and 130 taken by the
    // others, a text column of 500 becomes 470, while one of 400 stays at 400.
    MSHFlexGrid1->setColWidth(1, std::min(MSHFlexGrid1->ColWidth(1), ruimte - overige));
    // The copy is taken from the filled grid and not from the rows read, so a later comparison
    // sets grid text against grid text, and anything the grid does to a value on filling is not
    // taken for a change.
    opgeslagen_ = regels();
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCol(1);
    // Centred over the screen that opened it.
    module1ext::ZetMiddenOver(this, Opener());
}

// The kind of fixed lines picks the topic.
std::string frmKHVRegelsNew::HelpSleutel() const
{
    return groep_;
}

void frmKHVRegelsNew::MSHFlexGrid1_GotFocus()
{
    // Set again at each return of the focus, because this edit state is shared and closeEvent of
    // this screen clears the mode.
    Bewerkstaat().CelBewerken = -1;
    Bewerkstaat().Modus = lijsten::Bewerking::Wijzigen;
}

void frmKHVRegelsNew::VulCombo1(QComboBox& combo)
{
    // The choice column follows the cell even when the list is not filled; only column 2, the
    // left/right mark, gets the two choices.
    Bewerkstaat().KeuzeKolom = MSHFlexGrid1->Col();
    if (MSHFlexGrid1->Col() != 2)
        return;
    combo.clear();
    combo.addItem("R Rechts");
    combo.addItem("L Links");
    combo.setCurrentIndex(0);
}

void frmKHVRegelsNew::Combo1_KeyDown(int keyCode, int, QComboBox&)
{
    if (keyCode == 45)
        lijsten::Groen("Er kan niets ingevoerd worden in deze combobox.");
}

std::vector<std::pair<std::string, std::string>> frmKHVRegelsNew::regels() const
{
    std::vector<std::pair<std::string, std::string>> r;
    // Row 0 holds the column heads, so the lines start at row 1. The range 16 to 30 gives 30 - 16
    // + 1 = 15 rows, and a grid with fewer rows ends the loop earlier.
    for (int rij = 1; rij <= laatste_ - eerste_ + 1 && rij < MSHFlexGrid1->Rows(); ++rij)
        r.emplace_back(Cel(rij, 1), Cel(rij, 2));
    return r;
}

bool frmKHVRegelsNew::NietOpgeslagen() const
{
    return regels() != opgeslagen_;
}

void frmKHVRegelsNew::Bewaar()
{
    std::vector<opslag::TekstRegelRij> rijen;
    for (const auto& [tekst, links] : regels())
        rijen.push_back({ tekst, links });
    // The rows carry no line number of their own. Only the first number of the group goes along,
    // so their order in the vector has to stay the order of the grid.
    opslag::SchrijfTekstRegels(eerste_, rijen);
    // Renewed only after the write: if the write throws, the old copy stays and the lines still
    // count as not stored.
    opgeslagen_ = regels();
    GridFocus();
}

// Its own Afsluiten: the user closes the screen he typed in, so nothing is asked, and
// nothing is stored. Esc on a button closes as every other close does: lines typed and not
// stored go only after the question.
void frmKHVRegelsNew::SluitZelf()
{
    module1ext::SchermVenster(this)->close();
}

void frmKHVRegelsNew::closeEvent(QCloseEvent* event)
{
    // Column and mode are cleared in the shared edit state before the base class closes the
    // screen, so the values set by Laad and by the grid's focus do not outlive it.
    Bewerkstaat().HuidigeKolom = 0;
    Bewerkstaat().EersteKolom = 0;
    Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    LijstScherm::closeEvent(event);
}

} // namespace tkr::facturen
