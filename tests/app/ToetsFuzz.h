#pragma once
// A key fuzz of the running program: from its home screen it opens each menu entry and
// home key in turn and sends random keys, clicks and closes into whatever is in front,
// answering the message boxes at random. After each action it checks the stored data and
// the screens against the invariants below (the dear ones after an action that stored,
// closed a screen or chose another administration, and after every start and reset), and
// an Alt or Ctrl letter against the box it was typed in, and text typed into a box against
// where its keys went: each in that box, in order, and the box's screen still there. A seed gives the keys and answers
// of a run; the program is let run until it is idle after each key (its timed pauses to
// their end, on the run's own clock), so that a seed replays the same run. The seed, each
// start and, when the process dies or an invariant breaks, the last keys sent are printed.
//
// Settings from the environment:
//   TKR_FUZZ_SEED=12,34  these seeds instead of the test's own (a replay; a seed given
//                        twice must go the same way twice)
//   TKR_FUZZ_MINUTES=15  new seeds, one after the other, for this many minutes
//   TKR_FUZZ_KEYS=40     keys after each start
//   TKR_FUZZ_START=mnuP  only the starts whose name holds this text (or one of a|b|c)
//   TKR_FUZZ_HANG=120    seconds one key may take before the run is called hung
//   TKR_FUZZ_TRACE=1     prints each key as it is sent and where the focus is after it
//   TKR_FUZZ_QUESTIONS=3 questions answered by keys in one start of this many (1: every one)
//
// Under QT_QPA_PLATFORM=xcb (a real X server with a window manager: tests/support/x-sessie)
// the keys, clicks and the main window's close go through the X server instead (XTest), and
// after each the fuzz waits until the program has read what it sent.
#include "tests/support/SchermTest.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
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
    int vragenElke = 3; // questions answered by keys in one start of this many
    // The next seed to run; false when the run is done.
    bool Volgende(uint64_t& zaad);

private:
    size_t volgende_ = 0;
};
Instellingen LeesInstellingen(std::vector<uint64_t> vasteZaden, int toetsen);

// Keeps a run on this machine: the update check, the mail client and the modem of the
// service desk point at places here where nothing answers.
void HoudBinnen(Programma& p);

// One step of a start: a key with its modifiers, or, with `rij`, the way down the grid in
// front (by arrow keys, from its first row) to the row whose first cell reads so.
// With `vooruit`, that many random keys are typed ahead of it: in the window's queue before
// the key is sent, they come while its handler runs. With `op`, the step is one of a screen
// the start means to work in (a card to fill in and store): it is sent only while that
// screen shows, as a user who sees it did not open types nothing into it.
// With `achter`, these letters and digits are typed right behind it, as keys typed ahead.
struct Stap {
    int toets = 0;
    Qt::KeyboardModifiers mod = Qt::NoModifier;
    std::string rij = {};
    int vooruit = 0;
    std::string op = {};
    std::string achter = {};
};
// The steps of a text typed ('\r' is Enter, '\t' Tab, '\x1b' Escape), each in the screen `op` when given.
std::vector<Stap> Getypt(const std::string& tekst, const std::string& op = {});

// Where a start begins: a menu entry chosen, then keys (on the home screen when no entry
// is chosen).
struct Start {
    std::string naam = {};
    std::string menu = {}; // the entry, or empty
    std::vector<Stap> stappen = {};
    // What the start sets up before it opens (data that opens a screen, a mode of the
    // program), and takes away once it is done and its screens are closed.
    std::function<void(Programma&)> voor = {};
    std::function<void(Programma&)> na = {};
    // Random keys typed ahead of the menu entry's choice.
    int vooruit = 0;
};
// The entries a user of the running program can choose from its menu bar (enabled and
// shown), in the menu's order.
std::vector<Start> MenuStarts(Programma& p);
// A key on the home screen for each character (letters and digits) and each function key,
// each after the key `eerst` when it is given.
std::vector<Start> ThuisStarts(const std::string& tekens, const std::vector<int>& functietoetsen, int eerst = 0);

// What the invariants keep from one check to the next: the information texts as last seen.
struct Geheugen {
    // Each text file without a stored relation, with the cards and texts loaded when it was
    // first seen so: one of them made it, and it goes once they have all gone.
    std::map<std::string, std::vector<QPointer<QWidget>>> zonderRelatie;
    // The text files without a stored relation that were there when the fuzz itself started
    // the program again (its screens went without their close, which takes their texts).
    std::set<std::string> achtergelaten;
    // The text files of stored relations.
    std::set<std::string> vanRelatie;
    // Each loaded text screen whose file was seen, with that file.
    std::vector<std::pair<QPointer<QWidget>, std::string>> getoond;
    // Each working screen put in the work area while an administration of the bookkeeping
    // was open, with that administration.
    std::vector<std::pair<QPointer<QWidget>, std::string>> administratieVan;
};

// What an invariant sees: the program, the screens that the last reset or choice of
// administration was to close (each with its name), and what the invariants keep.
struct Toestand {
    Programma& p;
    std::vector<std::pair<QPointer<QWidget>, std::string>> teSluiten;
    Geheugen& geheugen;
};
// A rule that the stored data and the screens keep whatever the user does: its name, its
// check, which says what breaks it (empty when it holds), and whether it is dear: a cheap
// one is checked after every action, a dear one after each action that stored, closed a
// screen, reset or chose. A check that does not apply to the program or the moment holds.
struct Invariant {
    const char* naam;
    std::string (*controle)(const Toestand&);
    bool duur = true;
};
// Every invariant, in the order they are checked.
const std::vector<Invariant>& Invarianten();

// What a run did, summed over its seeds.
struct Uitkomst {
    int64_t toetsen = 0;
    int zaden = 0;
    int starts = 0;
    int64_t controles = 0; // invariants checked
    int64_t vraagToetsen = 0; // keys typed at questions
    std::set<std::string> schermen;
    std::vector<std::string> fouten; // each with its seed, start and last keys
    std::map<uint64_t, std::vector<uint64_t>> paden; // the path of each run of a seed
    // Of each run of a seed, each start with the path after it.
    std::map<uint64_t, std::vector<std::vector<std::pair<std::string, uint64_t>>>> startPaden;
    // Prints the seeds, keys, starts, checks and screens of the run of `programma`, and
    // fails the test on each fault and on a seed that went two ways.
    void Meld(const std::string& programma) const;
};

class DialoogSluiter;
class XTeller;
class ToetsVolger;

class ToetsFuzz {
public:
    ToetsFuzz(Programma& p, std::string programma, std::string thuisScherm, uint64_t zaad, int toetsen,
        int hangSeconden);
    ~ToetsFuzz();
    ToetsFuzz(const ToetsFuzz&) = delete;
    ToetsFuzz& operator=(const ToetsFuzz&) = delete;

    void Loop(const std::vector<Start>& starts, const std::string& alleen);
    // Questions answered by keys in one start of `n` (1: in every start).
    void VragenElke(int n) { vragenElke_ = std::max(n, 1); }
    void TelOp(Uitkomst& u) const;

    // One kind of action of the user: its weight (in thousandths of the actions), its
    // name, and what sends it.
    using Rng = std::mt19937_64;
    struct Soort {
        int gewicht;
        const char* naam;
        void (ToetsFuzz::*stuur)(Rng&);
    };

private:
    static const Soort kSoorten[];

    void open(const Start& s, int index, Rng& rng);
    void stap(const Stap& s, Rng& rng);
    // Posts `n` random keys (of `tekens`, '\r' Enter, '\t' Tab, '\x1b' Escape; else Enter,
    // Escape, Tab, letters and digits) to the window in front, to come after what is sent
    // next; returns them as noted.
    std::string typVooruit(Rng& rng, int n, const char* tekens = nullptr);
    // Types these letters and digits ahead in the same way.
    std::string typAchter(const std::string& tekst);
    void naarThuis();
    bool beeindigd();
    void stuur(Rng& rng);
    void druk(int toets, Qt::KeyboardModifiers mod, const QString& tekst, const std::string& naam);
    // Sends a key, its press and its release each followed by idle, with the keys typed
    // ahead of it (`vooruitX_`) right behind its release.
    void zendToets(int toets, Qt::KeyboardModifiers mod, const QString& tekst);
    // Through the X server: a key and its modifiers down or up; the keys, clicks and closes
    // typed ahead; the wait until the program has read every event sent.
    void xToets(int toets, Qt::KeyboardModifiers mod, bool neer);
    void zendVooruitX();
    void wachtOpX();
    // A question's box shown while the start answers its questions by keys: keys sent into
    // it until it goes.
    bool vraag(QDialog* box);
    void beantwoordMetToetsen(QPointer<QDialog> box, QPointer<QWidget> onder);
    // Enter at a question's box with letters typed right behind it, which belong to the box
    // `onder` that held the focus under the question.
    void antwoordMetTekst(QPointer<QDialog> box, QPointer<QWidget> onder);
    // The typed text: begun before an action that types `reeks` (of `alle`, every key it
    // sends, '\0' for one that is no text, a click or a close) into the box that holds the
    // focus, ended after it. Each key reached
    // a control, in order, none twice, the screen of the box and no other; the box holds no
    // more than the keys that reached it; its screen does not go on text alone.
    struct Typen;
    // With `onder`, the keys come behind the answer to the question `vraag` and belong to that
    // box, which held the focus under it.
    std::unique_ptr<Typen> beginTypen(const QString& reeks, const QString& alle, QWidget* onder = nullptr,
        QDialog* vraag = nullptr);
    void eindTypen(std::unique_ptr<Typen> t, const std::string& naam);
    // The boxes answered by the fuzz's answer (false: shown, for keys to answer).
    void zetBeantwoorder(bool metAntwoord);
    void klik(QWidget* w, QPoint punt, bool dubbel, const std::string& naam);
    tkr::ui::BoxAntwoord antwoord(const std::string& prompt, int knoppen);
    void noteer(const std::string& teken);
    void fout(const std::string& wat);
    void zetMelder();
    void kijkSchermen();
    // Lets the program run until it is idle: every posted event handled, every pause it
    // timed run to its end at once.
    void wachtTotStil();
    bool vuurTimer();
    // The invariants, with the screens a reset or choice was to close: the cheap ones, or
    // `alles`; each broken one is a fault once a seed.
    void controleer(std::vector<std::pair<QPointer<QWidget>, std::string>> teSluiten, bool alles);
    void breuk(const std::string& naam, const std::string& wat);
    std::vector<std::pair<QPointer<QWidget>, std::string>> werkschermen() const;
    std::string administratie() const;
    // What a store changes: the open database's count of changes, and the information texts.
    std::string opslag() const;
    // Runs `actie`, then checks the invariants: all of them when it chose another
    // administration (with the screens that choice was to close), stored or closed a
    // screen, else the cheap ones.
    template <typename F> void volg(F&& actie);

    // The kinds of action.
    void letter(Rng&);
    void cijfer(Rng&);
    void leesteken(Rng&);
    void enter(Rng&);
    void escape(Rng&);
    void letterEnEscape(Rng&);
    void tab(Rng&);
    void pijl(Rng&);
    void shiftPijl(Rng&);
    void pagina(Rng&);
    void functie(Rng&);
    void alt(Rng&);
    void ctrl(Rng&);
    void ctrlV(Rng&);
    void shiftIns(Rng&);
    void backspace(Rng&);
    void del(Rng&);
    void klikBesturing(Rng&);
    void dubbelklik(Rng&);
    void klikCel(Rng&);
    void klikKop(Rng&);
    void klikAchtergrond(Rng&);
    void sluitScherm(Rng&);
    void sluitHoofdvenster(Rng&);
    void vooruitTypen(Rng&);
    void toetsMetVooruit(Rng&);
    void plak(Rng& rng, bool metCtrl);
    void klikOpBesturing(Rng& rng, bool dubbel);
    void klikOpCel(Rng& rng, bool dubbel);

    Programma& p_;
    std::string programma_, thuis_;
    uint64_t zaad_;
    int toetsen_;
    std::string start_;
    Rng boxRng_;
    int boxenDezeToets_ = 0;
    bool doorgaan_ = false; // boxes while going home: let typed input go
    int64_t verstuurd_ = 0;
    int starts_ = 0;
    int64_t controles_ = 0;
    uint64_t pad_ = 1469598103934665603ULL; // a hash of every key and where it went
    std::array<std::string, 40> ring_;
    size_t ringPos_ = 0;
    std::set<std::string> schermen_;
    std::set<std::string> gebroken_;
    std::vector<std::pair<std::string, uint64_t>> startPaden_;
    Geheugen geheugen_;
    std::vector<std::string> fouten_;
    std::unique_ptr<DialoogSluiter> sluiter_;
    std::unique_ptr<ToetsVolger> volger_;
    // Through the X server: the events sent and the counter of those the program read; what
    // is typed ahead, sent right behind the next key (or at once when no key follows).
    bool x_ = false;
    std::unique_ptr<XTeller> teller_;
    int64_t verzonden_ = 0;
    int64_t verzondenToetsen_ = 0; // of them keys
    // The window of the fuzz's own that the marks go to, and the last mark sent.
    std::unique_ptr<QWindow> merkVenster_;
    int64_t merken_ = 0;
    std::vector<std::function<void()>> vooruitX_;
    // The characters typed ahead by the last `typVooruit`, '\0' for a key that is no text, a
    // click or a close.
    QString tekensVooruit_;
    int64_t vraagToetsen_ = 0; // keys typed at questions
    bool vragenMetToetsen_ = false;
    int vragenElke_ = 3;
    int schermafbeeldingen_ = 0;
    // The run's own clock of the program's timed pauses: each pause by its object and
    // timer, with when it is due and the order it was first seen in.
    using Timer = std::pair<QObject*, int>;
    std::map<Timer, std::pair<int64_t, int64_t>> tijden_;
    int64_t klok_ = 0;
    int64_t volgnummer_ = 0;
};

// A program on its data, with the starts a run makes on it: one routine for the test of
// either program.
struct Opzet {
    std::string programma; // as printed
    std::string thuisScherm;
    // The program started on its data.
    std::function<std::unique_ptr<Programma>()> maak;
    // The characters and function keys of the home screen, each once after each key of
    // `eerst` (0: on its own).
    std::string thuisTekens;
    std::vector<int> eerst = { 0 };
    // Starts beside the menu entries and home keys.
    std::function<std::vector<Start>(Programma&)> meer = {};
    size_t minsteMenuStarts = 0;
    std::vector<uint64_t> zaden;
    int toetsen = 30;
};
void Draai(const Opzet& o);

} // namespace tkrtest::fuzz
