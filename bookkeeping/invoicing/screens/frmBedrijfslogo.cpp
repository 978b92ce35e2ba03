#include "bookkeeping/invoicing/screens/frmBedrijfslogo.h"

#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "records/BoekhoudStamgegevens.h"
#include "data/Gedeeld.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Facturering.h"

#include <QPushButton>

namespace tkr::facturen {

namespace {

using ui::Soort;

constexpr ui::Besturing kLogoBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, 3255, 2775 },
    { Soort::Knop, "Command1", 0, 2040, 2880, 1215, 255, "Afsluiten" },
};
constexpr ui::SchermOntwerp kLogoOntwerp { schermnaam::Bedrijfslogo, "Bedrijfslogo", 3315, 3135,
    kLogoBesturingen,
    /*zonderVensterknoppen=*/true };

constexpr lijsten::Kolom kLogoKolommen[] = {
    { "Aan/Uit", 1400, lijsten::Uitlijning::Standaard },
    { "Output-Soort", 1700, lijsten::Uitlijning::Standaard },
};

const char* const kAan = "\xC3\xBE"; // "þ": a ticked box in Wingdings
const char* const kUit = "q"; // an empty box
const char* const kSoorten[8] = { "Periodes", "Facturen", "Aanmaningen", "Dagboeken", "Grootboeken",
    "SaldivdRekeningen", "Openstaande posten", "BTW-Overzichten" };

} // namespace

frmBedrijfslogo::frmBedrijfslogo(const menu::Opening& opening, QWidget* parent)
    : LijstScherm(kLogoOntwerp, 1, opening, parent)
{
    ZetKnopTabel({
        { {}, 0, {},
            [this] {
                BedrijfsLogo().ReplaceLogo();
                SluitLater(this);
            } },
    });
    Knop(0)->setShortcut(Qt::Key_Escape);
    MSHFlexGrid1->KeyDown = [this](int& toets, int) { MSHFlexGrid1_KeyDown(toets); };
    MSHFlexGrid1->Click = [this] { MSHFlexGrid1_Click(); };
}

void frmBedrijfslogo::Laad()
{
    FlexGrid& g = *MSHFlexGrid1;
    lijsten::ZetKolommen(g, kLogoKolommen);
    g.setRows(9);
    BedrijfsLogo().getlogo();
    for (int r = 1; r <= 8; ++r) {
        g.setTextMatrix(r, 1, kSoorten[r - 1]);
        g.setTextMatrix(r, 0, Staat().LogoAan[static_cast<size_t>(r - 1)] != 0 ? kAan : kUit);
    }
    g.setRow(1);
    g.setCol(1);
    g.setFocus();
}

void frmBedrijfslogo::Wissel()
{
    FlexGrid& g = *MSHFlexGrid1;
    const int r = g.Row();
    if (r >= 1 && r <= 8)
        g.setTextMatrix(r, 0, g.TextMatrix(r, 0) == kUit ? kAan : kUit);
}

void frmBedrijfslogo::Bewaar()
{
    for (int r = 1; r <= 8; ++r)
        Staat().LogoAan[static_cast<size_t>(r - 1)] = MSHFlexGrid1->TextMatrix(r, 0) == kAan ? -1 : 0;
    BedrijfsLogo().ReplaceLogo();
}

void frmBedrijfslogo::MSHFlexGrid1_Click()
{
    if (MSHFlexGrid1->MouseCol() == 0)
        Wissel();
    Bewaar();
}

void frmBedrijfslogo::MSHFlexGrid1_KeyDown(int toets)
{
    if (toets == vk::Enter)
        Wissel();
    Bewaar();
}

} // namespace tkr::facturen
