#pragma once
// A key fuzz of the running program: from its home screen it opens each menu entry and
// home key in turn and sends random keys into whatever holds the focus, answering the
// message boxes at random. A seed gives the keys and answers of a run; the seed, each
// start and, when the process dies, the last keys sent are printed.
//
// Settings from the environment:
//   TKR_FUZZ_SEED=12,34  these seeds instead of the test's own (a replay)
//   TKR_FUZZ_MINUTES=15  new seeds, one after the other, for this many minutes
//   TKR_FUZZ_KEYS=40     keys after each start
//   TKR_FUZZ_START=mnuP  only the starts whose name holds this text
//   TKR_FUZZ_HANG=120    seconds one key may take before the run is called hung
#include "tests/support/SchermTest.h"

#include <QTimer>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tkrtest::fuzz {

// What to run: the seeds in turn, or new seeds until the time is up.
struct Instellingen {
    std::vector<uint64_t> zaden;
    bool nieuweZaden = false;
    std::chrono::steady_clock::time_point tot;
    int toetsen = 0;
    std::string alleen;
    int hangSeconden = 120;
    // The next seed to run; false when the run is done.
    bool Volgende(uint64_t& zaad);

private:
    size_t volgende_ = 0;
};
Instellingen LeesInstellingen(std::vector<uint64_t> vasteZaden, int toetsen);

// Keeps a run on this machine: the update check, the mail client and the modem of the
// service desk point at places here where nothing answers.
void HoudBinnen(Programma& p);

// Where a start begins: a menu entry chosen, or a key on the home screen.
struct Start {
    std::string naam;
    std::string menu; // the entry, or empty for a key
    int toets = 0;
    int eerst = 0; // a key on the home screen before the entry or key (a customer shown)
};
// The entries a user of the running program can choose from its menu bar (enabled and
// shown), in the menu's order.
std::vector<Start> MenuStarts(Programma& p);
// A key on the home screen for each character (letters and digits) and each function key,
// each after the key `eerst` when it is given.
std::vector<Start> ThuisStarts(
    const std::string& tekens, std::initializer_list<int> functietoetsen, int eerst = 0);

// What a run did, summed over its seeds.
struct Uitkomst {
    int64_t toetsen = 0;
    int zaden = 0;
    std::set<std::string> schermen;
    std::vector<std::string> fouten; // each with its seed, start and last keys
    // Prints the seeds, keys and screens of the run of `programma`, and fails the test on
    // each fault.
    void Meld(const std::string& programma) const;
};

class ToetsFuzz {
public:
    ToetsFuzz(Programma& p, std::string programma, std::string thuisScherm, uint64_t zaad, int toetsen,
        int hangSeconden);
    ~ToetsFuzz();
    ToetsFuzz(const ToetsFuzz&) = delete;
    ToetsFuzz& operator=(const ToetsFuzz&) = delete;

    void Loop(const std::vector<Start>& starts, const std::string& alleen);
    void TelOp(Uitkomst& u) const;

private:
    void open(const Start& s, int index);
    void thuisToets(int toets);
    void naarThuis();
    bool beeindigd();
    void stuur(std::mt19937_64& rng);
    void druk(int toets, Qt::KeyboardModifiers mod, const QString& tekst, const std::string& naam);
    tkr::ui::BoxAntwoord antwoord(const std::string& prompt, int knoppen);
    void noteer(const std::string& teken);
    void fout(const std::string& wat);
    void zetMelder();
    void kijkSchermen();

    Programma& p_;
    std::string programma_, thuis_;
    uint64_t zaad_;
    int toetsen_;
    std::string start_;
    std::mt19937_64 boxRng_;
    int boxenDezeToets_ = 0;
    bool doorgaan_ = false; // boxes while going home: let typed input go
    int64_t verstuurd_ = 0;
    std::array<std::string, 40> ring_;
    size_t ringPos_ = 0;
    std::set<std::string> schermen_;
    std::vector<std::string> fouten_;
    QTimer dialoogSluiter_;
};

} // namespace tkrtest::fuzz
