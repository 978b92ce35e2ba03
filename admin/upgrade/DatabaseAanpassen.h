#pragma once
// The layout upgrade: brings one administration database, of whatever older
// layout, to the current one, and the column repair that adds the columns a
// chosen administration lacks.
#include "platform/core/Money.h"
#include "platform/db/Database.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tkr::admin {

// The current layout version; an administration whose `VERSIENUM`, read as text,
// sorts before it is upgraded.
inline constexpr const char* DatabaseVersie = "20181224";

inline constexpr const char* kMeldingAanpassen
    = "De database wordt nu aangepast aan de nieuwe eisen. Eventjes geduld aub.";
inline constexpr const char* kMeldingAanpassenMislukt
    = "De database kon niet worden aangepast aan de nieuwe eisen.";

enum class AanpasUitkomst {
    Aangepast, // the file has the current layout and the stamp
    DagboekNietInBalans, // the journal balance is not 0.00: only the old tables were dropped
    Mislukt, // nothing was changed; `fout` says why
    Hersteld, // the database was found damaged: the repair ran instead of the upgrade
};

struct AanpasResultaat {
    AanpasUitkomst uitkomst = AanpasUitkomst::Mislukt;
    std::string fout;
};

// How far a run is: `gedaan` of `totaal`. `totaal` stays the same through a run,
// `gedaan` never goes back and ends at `totaal`.
using Voortgang = std::function<void(int64_t gedaan, int64_t totaal)>;

// Who hears how far a run is, and how often: at most once per `interval` of `klok`,
// also in the middle of one long statement (an index being made). The clock is the
// steady clock unless one is given. `deel` hears, as each part of the run begins, how
// far the run will be when that part ends, of the same total.
struct AanpasVoortgang {
    Voortgang melding;
    std::function<void(int64_t grens, int64_t totaal)> deel;
    std::chrono::steady_clock::duration interval = std::chrono::milliseconds(100);
    std::function<std::chrono::steady_clock::time_point()> klok;
};

// The bar of a run in parts (an adaptation, a restore): each part has its share of the bar
// after the time it is expected to take; the stand never goes back nor past the end, and
// the listener hears it at most once per interval, or at once when asked.
class DelenBalk {
public:
    static constexpr int64_t kTotaal = 1'000'000;

    // Without a listener (null, or one without `melding`) the bar only counts.
    DelenBalk(const AanpasVoortgang* v, size_t delen);
    bool luistert() const { return v_ && v_->melding; }
    // The parts from `vanaf` on share what is left of the bar after their weights.
    void verdeel(const std::vector<double>& gewichten, size_t vanaf);
    // Part `d` begins: the bar stands at least at the start of its share (told at once when
    // `melden`), and `deel` hears where the share ends.
    void begin(size_t d, bool melden);
    size_t deel() const { return deel_; }
    // `x` of the running part is done: up to `knik` the bar follows it, past it the bar goes
    // on ever slower towards the part's end, over `schaal`; told once an interval has passed.
    void binnen(double x, double knik, double schaal);
    // The run is done: the bar is full, and told so.
    void klaar();

private:
    std::chrono::steady_clock::time_point nu() const;
    void zet(int64_t stand);
    void meld(bool altijd);

    const AanpasVoortgang* v_;
    std::vector<int64_t> begin_; // where each part's share begins, and the end
    size_t deel_ = 0;
    int64_t stand_ = 0;
    std::chrono::steady_clock::time_point laatst_ {};
};

// How an upgrade writes its file. `InGebruik`: an administration that is, or may be,
// opened; it is changed through its rollback journal, so that a failure or a crash
// leaves it as it was. `NieuweKopie`: a copy that no one uses and that takes the place
// of an administration only after the upgrade succeeded (the unpacked database of a
// restore); it is changed without a journal and without waiting for the disk. A
// failure or a crash then leaves it unusable: its owner throws it away, and flushes it
// to disk itself before it takes its place.
enum class Schrijfwijze { InGebruik, NieuweKopie };

// Upgrades the administration file `bestand` (named `administratieNaam`, which names
// the tables of the oldest layout) in one transaction on a connection of its own,
// stamping `VERSIENUM` last. With `InGebruik` any failure leaves the file as it was.
// `voortgang` hears how far the run is while it works, the last time at its end.
AanpasResultaat PasDatabaseAan(const std::filesystem::path& bestand, std::string_view administratieNaam,
    Money dagboekSaldo, const AanpasVoortgang& voortgang, Schrijfwijze wijze = Schrijfwijze::InGebruik);
AanpasResultaat PasDatabaseAan(const std::filesystem::path& bestand, std::string_view administratieNaam,
    Money dagboekSaldo = Money(), const Voortgang& voortgang = {});

// True when the stored version, read as text, sorts before `DatabaseVersie`.
bool IsOuderDanHuidigeVersie(const db::Value& versienum);

// Renames the tables of the oldest layout, named after the administration with one
// letter appended, to TABEL + that letter; a table whose new name is taken already
// keeps its name. Returns the number of tables renamed.
int HernoemOudeTabellen(db::Connection& c, std::string_view administratieNaam);

// The same as a public operation of the chooser: only when the administration has no
// TABELA; afterwards `VERSIENUM` of the settings row is 1, so the next opening upgrades.
void ControleerTabelNamen(const std::filesystem::path& bestand, std::string_view administratieNaam);

// The column repair: adds every listed column that a table of the administration
// lacks, in one transaction. Tables that do not exist are passed over (the upgrade
// makes them). Returns the number of columns added.
int HerstelAlleTabellen(const std::filesystem::path& bestand);

// The yearly visit count of every service customer (column `Field33` of `Klanten`),
// made when missing and filled from the plan weeks of the customer's machines, in
// one transaction on the service database `c`.
void CreateandUpdateField33(db::Connection& c);

} // namespace tkr::admin
