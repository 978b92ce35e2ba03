#pragma once
// The fill of each report's grid from the ledger copy, as the report's screen shows it
// before the output: the balance sheet, the profit-and-loss account, the capital
// movement (each full or short) and the balances of all accounts.
#include "bookkeeping/reports/Rapport.h"
#include "bookkeeping/reports/Rapportgegevens.h"

#include <functional>
#include <optional>
#include <string>

namespace tkr::periodieken {

// The headings of the grids; `boekjaar` heads the year columns.
Raster TweezijdigRaster(Soort soort, const std::string& boekjaar);
Raster VermogenRaster();
Raster SaldiRaster();

Raster BouwBalans(const Grootboek& g, bool kort, const std::string& boekjaar);
Raster BouwExploitatie(const Grootboek& g, bool kort, const std::string& boekjaar);
Raster BouwVermogen(const Grootboek& g, bool kort);
Raster BouwSaldi(const std::vector<Saldo>& saldi);

// ---- shared by the fills ----

inline const std::string kStreepjes(12, '-');

// The accounts of kind `soort` in group `groep`, in account order, and their sums (an
// empty amount counts as nothing).
struct GroepSom {
    std::vector<const Rekening*> rekeningen;
    Money bedrag, bedragv;
};
GroepSom SomVanGroep(const Grootboek& g, const std::string& soort, int64_t groep);
// The sum over a kind; nothing when the kind has no amount at all.
std::optional<Money> SomVanSoort(const Grootboek& g, const std::string& soort, bool vorigJaar = false);
std::vector<const Groep*> GroepenVan(const Grootboek& g, const std::string& soort);
// The cost centre as a cell: empty for 0.
std::string Kostplaats(const Rekening& r);
std::optional<Money> Min(const std::optional<Money>& m);
// The first 29 characters of a name.
std::string Naam29(const std::string& naam);

// What the balance sheet and the profit-and-loss account share: one grid with a left side
// (columns 1 to 4) and a right side (columns 7 to 10), filled account by account or, short,
// group by group, and closed by the report's own last rows. Each report keeps its own way
// of adding rows as the sides grow.
class TweezijdigeVuller {
public:
    virtual ~TweezijdigeVuller() = default;
    Raster Vul();

protected:
    TweezijdigeVuller(const Grootboek& g, bool kort, Soort soort, const std::string& boekjaar);
    virtual void links() = 0;
    virtual void rechts() = 0;
    virtual void slot() = 0;

    // The accounts of kind `soort` group by group: `rekening` for each account, with the
    // name it is shown by (the group's when it is the group's only account, `alleen`);
    // `som` after the last account of a group of more.
    void PerGroep(const std::string& soort,
        const std::function<void(const Rekening&, const std::string& naam, bool alleen)>& rekening,
        const std::function<void(const Rekening& laatste, const Groep&, const GroepSom&)>& som);
    void Nummer();
    // The dashes under the amounts of the left side (1), the right side (2) or both (3),
    // in the current row.
    void StreepjesCellen(int soort);
    // An account or group line on one side of the current row: number, name, cost centre,
    // this year's and last year's amount.
    enum class Zijde { Links, Rechts };
    void ZetRij(Zijde zijde, const std::string& nummer, const std::string& naam, const std::string& kp,
        const std::optional<Money>& bedrag, const std::optional<Money>& bedragv);
    // The current row as the closing one: "Totaal" with the same amounts on both sides.
    void TotaalRij(const std::optional<Money>& bedrag, const std::optional<Money>& bedragv);

    const Grootboek& g_;
    bool kort_;
    Soort soort_;
    Raster r_;
    int rij_ = 0;
    int laatsteLinks_ = 0;

private:
    // The short form: one row a group that has accounts (on the profit-and-loss account
    // only a group with a name), numbered, with the group's name and sums, the right side's
    // with the sign turned, beside the left side's rows and below them once it runs past.
    void kortLinks();
    void kortRechts();
    bool toonGroep(const Groep& groep, const GroepSom& som) const;
    // The kinds of the accounts on the left and on the right side.
    std::string linkseSoort() const;
    std::string rechtseSoort() const;
};

} // namespace tkr::periodieken
