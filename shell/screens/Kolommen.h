#pragma once
// The columns of a grid screen as a table, and the one routine that lays them out.
#include <span>
#include <vector>

namespace tkr {
class FlexGrid;
}

namespace tkr::lijsten {

// How a column aligns its cells; the values are the grid's own codes.
// Standaard is the grid's general alignment: text to the left, numbers to the right.
enum class Uitlijning { Standaard = 0, Links = 1, Rechts = 7 };

// One grid column: header, width in twips, alignment, longest input (0: none).
struct Kolom {
    const char* kop;
    int breedte;
    Uitlijning uitlijning;
    int invoer = 0;
};

// The widths of the columns together, in twips.
constexpr int TotaleBreedte(std::span<const Kolom> kolommen)
{
    int totaal = 0;
    for (const Kolom& k : kolommen)
        totaal += k.breedte;
    return totaal;
}

// A header row with these columns and one empty data row. Columns fitted to their texts
// (PasKolomAan) before are laid out afresh and fitted no more.
void ZetKolommen(FlexGrid& grid, std::span<const Kolom> kolommen);

// The columns are laid out for the designed font, and ours is wider. Widens column
// `kolom` until each of its texts (its header included) shows whole. What it gains it
// takes from the columns `gevers` in turn, each keeping the width its own texts need, so
// that the grid keeps its width; without givers the grid itself grows. A column whose
// texts fit keeps its designed width. The column is fitted again whenever the grid's font
// changes; call again after its texts change.
void PasKolomAan(FlexGrid& grid, int kolom, const std::vector<int>& gevers = {});

// A grid that only shows a form: `rijen` rows (the first `vasteHoogte` of them 240
// twips high), the columns' widths and alignments without a header, fixed rows and
// columns, no lines and no scroll bars; it takes no input.
struct ToonVorm {
    int rijen;
    int vasteRijen;
    int vasteKolommen;
    int vasteHoogte;
};
void ZetToonRaster(FlexGrid& grid, std::span<const Kolom> kolommen, const ToonVorm& vorm);

} // namespace tkr::lijsten
