#include "tests/app/ToetsFuzz.h"

#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "platform/db/Database.h"
#include "platform/settings/AppSettings.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Toepassing.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/MenuTabel.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <sstream>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define TKR_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TKR_FUZZ_ASAN 1
#endif
#endif
#ifdef TKR_FUZZ_ASAN
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace tkrtest::fuzz {

namespace {

// ---- what is printed when the process dies or hangs ----
//
// The text is made anew after every key, so that a handler of a fatal signal only has to
// write it out.

char doodTekst[8192];
std::atomic<bool> doodTekstGeldig { false };

void schrijfDoodTekst()
{
    if (!doodTekstGeldig.load())
        return;
    const size_t n = strnlen(doodTekst, sizeof doodTekst);
    ssize_t r = ::write(2, doodTekst, n);
    (void)r;
}

extern "C" void bijSanitizerDood()
{
    schrijfDoodTekst();
}

void bijFataalSignaal(int signaal)
{
    schrijfDoodTekst();
    std::signal(signaal, SIG_DFL);
    std::raise(signaal);
}

// The watch over a key that never comes back: armed while a run goes on.
std::atomic<int64_t> laatsteVoortgang { 0 };
std::atomic<int> hangSeconden { 0 };
pthread_t hoofdDraad;

int64_t nuSeconden()
{
    return std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void startBewakers()
{
    static std::once_flag eenmaal;
    std::call_once(eenmaal, [] {
        hoofdDraad = pthread_self();
#ifdef TKR_FUZZ_ASAN
        __sanitizer_set_death_callback(bijSanitizerDood);
        // UBSan of its own library ends the process through its own copy of the call.
        if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD))
            if (void* zet = dlsym(ubsan, "__sanitizer_set_death_callback"))
                reinterpret_cast<void (*)(void (*)())>(zet)(bijSanitizerDood);
        // The sanitizer reports the other fatal signals itself, and then calls the above.
        for (int s : { SIGABRT })
#else
        for (int s : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT })
#endif
            std::signal(s, bijFataalSignaal);
        std::thread([] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                const int grens = hangSeconden.load();
                const int64_t sinds = laatsteVoortgang.load();
                if (grens <= 0 || sinds == 0 || nuSeconden() - sinds < grens)
                    continue;
                std::fprintf(
                    stderr, "\nkey fuzz: one key has taken over %d seconds: the program hangs\n", grens);
                // Aborted in the main thread, whose handler prints the last keys.
                pthread_kill(hoofdDraad, SIGABRT);
                std::this_thread::sleep_for(std::chrono::seconds(10));
                std::_Exit(3);
            }
        }).detach();
    });
}

// ---- the keys ----

struct Soort {
    int gewicht;
    const char* wat;
};

// Weights of the kinds of key, in thousandths; the pauses let the program's timers run,
// as the pauses of a user do (a list searches a second after the last key).
constexpr Soort kSoorten[] = {
    { 260, "letter" },
    { 140, "cijfer" },
    { 40, "leesteken" },
    { 120, "enter" },
    { 40, "escape" },
    { 50, "tab" },
    { 120, "pijl" },
    { 30, "pagina" },
    { 100, "functie" },
    { 40, "alt" },
    { 20, "ctrlv" },
    { 10, "shiftins" },
    { 20, "backspace" },
    { 10, "delete" },
    { 30, "pauze" },
    { 3, "langePauze" },
};

// What the clipboard holds at a paste: nothing (no program holds it), or one of these.
const char* const kKlembord[] = { nullptr, "12345", "15-03-2024", "-0,01", "Bakker\tEde\n2\r\n",
    "1234567890123456789012345678901234567890", "ÀÉÎõü €", "" };

QWidget* doel()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    if (QWidget* modaal = QApplication::activeModalWidget())
        return modaal;
    if (QWidget* actief = QApplication::activeWindow())
        return actief;
    return tkr::MDIForm1::Instance();
}

std::string knopNaam(int knop)
{
    switch (knop) {
    case tkr::ui::vbOK:
        return "OK";
    case tkr::ui::vbCancel:
        return "Annuleren";
    case tkr::ui::vbAbort:
        return "Afbreken";
    case tkr::ui::vbRetry:
        return "Opnieuw";
    case tkr::ui::vbIgnore:
        return "Negeren";
    case tkr::ui::vbYes:
        return "Ja";
    case tkr::ui::vbNo:
        return "Nee";
    }
    return std::to_string(knop);
}

std::vector<int> knoppenVan(int knoppen)
{
    using namespace tkr::ui;
    switch (knoppen & 7) {
    case vbOKCancel:
        return { vbOK, vbCancel };
    case vbAbortRetryIgnore:
        return { vbAbort, vbRetry, vbIgnore };
    case vbYesNoCancel:
        return { vbYes, vbNo, vbCancel };
    case vbYesNo:
        return { vbYes, vbNo };
    case vbRetryCancel:
        return { vbRetry, vbCancel };
    default:
        return { vbOK };
    }
}

// The answer that lets the box go without more to do: the way out, or OK.
int uitweg(int knoppen)
{
    const std::vector<int> k = knoppenVan(knoppen);
    for (int uit : { tkr::ui::vbCancel, tkr::ui::vbNo, tkr::ui::vbIgnore })
        for (int b : k)
            if (b == uit)
                return uit;
    return k.front();
}

uint64_t getal(const char* naam, uint64_t standaard)
{
    const char* w = std::getenv(naam);
    return w && *w ? std::strtoull(w, nullptr, 10) : standaard;
}

} // namespace

// ---- settings ----

bool Instellingen::Volgende(uint64_t& zaad)
{
    if (nieuweZaden) {
        if (volgende_ > 0 && std::chrono::steady_clock::now() >= tot)
            return false;
        ++volgende_;
        std::random_device bron;
        zaad = (uint64_t(bron()) << 32 | bron()) % 1000000000000ULL;
        return true;
    }
    if (volgende_ >= zaden.size())
        return false;
    zaad = zaden[volgende_++];
    return true;
}

Instellingen LeesInstellingen(std::vector<uint64_t> vasteZaden, int toetsen)
{
    Instellingen in;
    in.zaden = std::move(vasteZaden);
    if (const char* z = std::getenv("TKR_FUZZ_SEED"); z && *z) {
        in.zaden.clear();
        std::stringstream s(z);
        for (std::string deel; std::getline(s, deel, ',');)
            if (!deel.empty())
                in.zaden.push_back(std::strtoull(deel.c_str(), nullptr, 10));
    } else if (const uint64_t minuten = getal("TKR_FUZZ_MINUTES", 0)) {
        in.nieuweZaden = true;
        in.tot = std::chrono::steady_clock::now() + std::chrono::minutes(minuten);
    }
    in.toetsen = static_cast<int>(getal("TKR_FUZZ_KEYS", static_cast<uint64_t>(toetsen)));
    if (const char* a = std::getenv("TKR_FUZZ_START"))
        in.alleen = a;
    in.hangSeconden = static_cast<int>(getal("TKR_FUZZ_HANG", 120));
    return in;
}

void HoudBinnen(Programma& p)
{
    tkr::Registry::Instance().RegSave("UpdateServer", "https://127.0.0.1:9");
    tkr::Registry::Instance().RegSave("ModemApparaat", (p.ProgrammaMap() / "geen-modem").string());
    for (const auto& [naam, waarde] : std::vector<std::pair<std::string, std::string>> {
             { "PersistentSettings", "-1" }, { "RemoteHost", "127.0.0.1" }, { "RemotePort", "9" },
             { "ConnectTimeout", "2" }, { "MessageTimeout", "2" }, { "ConnectRetry", "1" } })
        tkr::settings::SaveSetting("Zendrix", "Settings", naam, waarde);
}

// ---- the starts ----

std::vector<Start> MenuStarts(Programma& p)
{
    using tkr::menu::MenuIngang;
    std::set<std::string> ouders;
    for (const MenuIngang& e : tkr::menu::MenuIngangen())
        if (*e.groep)
            ouders.insert(e.groep);
    // An entry is open to the user when it and each group above it shows on the menu bar;
    // the pop-up groups of the screens' own context menus are the screens' to show.
    std::function<bool(const std::string&)> bereikbaar = [&](const std::string& naam) {
        const MenuIngang* e = tkr::menu::ZoekIngang(naam);
        QAction* a = p.Venster().Menu(naam);
        if (!e || !a || e->product == tkr::menu::Product::Popup || !a->isVisible())
            return false;
        return !*e->groep || bereikbaar(e->groep);
    };
    std::vector<Start> starts;
    for (const MenuIngang& e : tkr::menu::MenuIngangen()) {
        if (e.soort == tkr::menu::Soort::Streep || e.soort == tkr::menu::Soort::Ingang
            || ouders.count(e.naam))
            continue;
        QAction* a = p.Venster().Menu(e.naam);
        if (!a || !a->isEnabled() || !bereikbaar(e.naam))
            continue;
        starts.push_back({ e.naam, e.naam, 0 });
    }
    return starts;
}

namespace {

std::string toetsNaam(int toets)
{
    if (toets >= Qt::Key_F1 && toets <= Qt::Key_F12)
        return "F" + std::to_string(toets - Qt::Key_F1 + 1);
    if (toets == Qt::Key_Escape)
        return "Esc";
    return std::string(1, static_cast<char>(toets));
}

} // namespace

std::vector<Start> ThuisStarts(
    const std::string& tekens, std::initializer_list<int> functietoetsen, int eerst)
{
    std::vector<Start> starts;
    const std::string voor = eerst ? toetsNaam(eerst) + " " : "";
    for (char c : tekens)
        starts.push_back({ "key " + voor + c, {}, c, eerst });
    for (int f : functietoetsen)
        starts.push_back({ "key " + voor + toetsNaam(f), {}, f, eerst });
    return starts;
}

// ---- the run ----

ToetsFuzz::ToetsFuzz(
    Programma& p, std::string programma, std::string thuisScherm, uint64_t zaad, int toetsen, int hang)
    : p_(p)
    , programma_(std::move(programma))
    , thuis_(std::move(thuisScherm))
    , zaad_(zaad)
    , toetsen_(toetsen)
{
    startBewakers();
    hangSeconden = hang;
    laatsteVoortgang = nuSeconden();
    std::cout << "key fuzz " << programma_ << ": seed " << zaad_ << ", " << toetsen_
              << " keys a start (replay: TKR_FUZZ_SEED=" << zaad_ << " TKR_FUZZ_KEYS=" << toetsen_ << ")"
              << std::endl;
    p_.BeantwoordBoxenMet(
        [this](const std::string& prompt, int knoppen) { return antwoord(prompt, knoppen); });
    zetMelder();
    // A dialog of the toolkit's own (a file dialog) runs its own loop: it is closed as the
    // user would close it, or the keys could never come back.
    dialoogSluiter_.setInterval(100);
    QObject::connect(&dialoogSluiter_, &QTimer::timeout, [this] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            noteer(std::string("{") + d->metaObject()->className() + " closed}");
            d->reject();
        }
    });
    dialoogSluiter_.start();
}

ToetsFuzz::~ToetsFuzz()
{
    dialoogSluiter_.stop();
    p_.BeantwoordBoxenMet({});
    tkr::ui::ZetFoutMelder([](const std::string& tekst) {
        if (tkr::MDIForm1* w = tkr::MDIForm1::Instance())
            w->Mededeling(tekst, tkr::Rood, tkr::Wit, 0);
    });
    laatsteVoortgang = 0;
    doodTekstGeldig = false;
}

void ToetsFuzz::zetMelder()
{
    // What a handler throws is told on the banner as ever, and counts as a fault of the run.
    tkr::ui::ZetFoutMelder([this](const std::string& tekst) {
        fout("a handler was broken off (its exception is on the error output above)");
        if (tkr::MDIForm1* w = tkr::MDIForm1::Instance())
            w->Mededeling(tekst, tkr::Rood, tkr::Wit, 0);
    });
}

void ToetsFuzz::noteer(const std::string& teken)
{
    ring_[ringPos_++ % ring_.size()] = teken;
    std::ostringstream s;
    s << "\nkey fuzz " << programma_ << ": seed " << zaad_ << ", start " << start_ << ", key " << verstuurd_
      << "; the last keys:\n ";
    for (size_t i = ringPos_ > ring_.size() ? ringPos_ - ring_.size() : 0; i < ringPos_; ++i)
        s << ' ' << ring_[i % ring_.size()];
    s << "\n  replay: TKR_FUZZ_SEED=" << zaad_ << " TKR_FUZZ_KEYS=" << toetsen_ << "\n";
    const std::string t = s.str();
    std::snprintf(doodTekst, sizeof doodTekst, "%s", t.c_str());
    doodTekstGeldig = true;
}

void ToetsFuzz::fout(const std::string& wat)
{
    std::ostringstream s;
    s << programma_ << " seed " << zaad_ << ", start " << start_ << ", key " << verstuurd_ << ": " << wat
      << "\n  the last keys:";
    for (size_t i = ringPos_ > ring_.size() ? ringPos_ - ring_.size() : 0; i < ringPos_; ++i)
        s << ' ' << ring_[i % ring_.size()];
    fouten_.push_back(s.str());
    std::cout << "key fuzz fault: " << fouten_.back() << std::endl;
}

tkr::ui::BoxAntwoord ToetsFuzz::antwoord(const std::string& prompt, int knoppen)
{
    (void)prompt;
    tkr::ui::BoxAntwoord a;
    ++boxenDezeToets_;
    if (boxenDezeToets_ == 200)
        fout("200 boxes for one key");
    const bool uit = doorgaan_ || boxenDezeToets_ > 100;
    if (knoppen < 0) {
        // An input box: cancelled, empty, or a number, a date or a word.
        static const char* const teksten[]
            = { "", "1", "12", "100", "15-03-2024", "Bakker", "0", "-5", "99999999" };
        std::uniform_int_distribution<int> kies(0, static_cast<int>(std::size(teksten)));
        const int i = uit ? 0 : kies(boxRng_);
        if (i == 0) {
            a.knop = tkr::ui::vbCancel;
            noteer("[Annuleren]");
        } else {
            a.knop = tkr::ui::vbOK;
            a.tekst = teksten[i - 1];
            noteer("[\"" + a.tekst + "\"]");
        }
        return a;
    }
    const std::vector<int> k = knoppenVan(knoppen);
    if (doorgaan_) {
        // Going home: typed input may go.
        a.knop = (knoppen & 7) == tkr::ui::vbYesNo || (knoppen & 7) == tkr::ui::vbYesNoCancel
            ? tkr::ui::vbYes
            : uitweg(knoppen);
    } else if (uit)
        a.knop = uitweg(knoppen);
    else
        a.knop = k[std::uniform_int_distribution<size_t>(0, k.size() - 1)(boxRng_)];
    noteer("[" + knopNaam(a.knop) + "]");
    return a;
}

bool ToetsFuzz::beeindigd()
{
    if (p_.Beeindigd() == 0)
        return false;
    noteer("{program ended}");
    p_.Herstart();
    zetMelder();
    return true;
}

void ToetsFuzz::naarThuis()
{
    // Pop-up menus and dialogs go, then the working screens as the program closes them
    // (typed input may go), then whatever refused.
    for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
    for (int i = 0; i < 10 && qobject_cast<QDialog*>(QApplication::activeModalWidget()); ++i)
        qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
    beeindigd();
    const auto werkschermen = [this] {
        std::vector<QPointer<QWidget>> uit;
        if (QMdiArea* vlak = p_.Venster().Werkblad())
            for (QMdiSubWindow* sub : vlak->subWindowList())
                if (QWidget* s = sub->widget(); s && s->objectName().toStdString() != thuis_)
                    uit.emplace_back(s);
        return uit;
    };
    if (!werkschermen().empty()) {
        // What stays (a screen that refuses its close) is where the next run starts.
        doorgaan_ = true;
        if (!tkr::module1ext::SluitOpenSchermen())
            for (const QPointer<QWidget>& s : werkschermen())
                if (s)
                    (void)tkr::menu::ProbeerSchermTeSluiten(s);
        doorgaan_ = false;
    }
    Programma::Wacht();
    // Without a database open the user starts the program again.
    if (!tkr::db::DatabaseConnectie().isOpen()) {
        noteer("{no database: program started again}");
        p_.Herstart();
        zetMelder();
    }
    if (QWidget* thuis = p_.Scherm(thuis_)) {
        if (QWidget* sub = tkr::module1ext::SchermVenster(thuis))
            if (auto* mdi = qobject_cast<QMdiSubWindow*>(sub))
                p_.Venster().Werkblad()->setActiveSubWindow(mdi);
        if (!thuis->isAncestorOf(QApplication::focusWidget()))
            thuis->setFocus();
    }
    Programma::Wacht();
}

void ToetsFuzz::kijkSchermen()
{
    if (QMdiArea* vlak = p_.Venster().Werkblad())
        for (QMdiSubWindow* sub : vlak->subWindowList())
            if (sub->widget() && sub->isVisible())
                schermen_.insert(sub->widget()->objectName().toStdString());
}

void ToetsFuzz::druk(int toets, Qt::KeyboardModifiers mod, const QString& tekst, const std::string& naam)
{
    noteer(naam);
    boxenDezeToets_ = 0;
    QWidget* w = doel();
    if (w)
        QTest::sendKeyEvent(QTest::Press, w, static_cast<Qt::Key>(toets), tekst, mod);
    Programma::Wacht();
    // The release goes to whatever holds the focus once the press has been handled.
    if (p_.Beeindigd() == 0)
        if (QWidget* na = doel())
            QTest::sendKeyEvent(QTest::Release, na, static_cast<Qt::Key>(toets), tekst, mod);
    Programma::Wacht();
    ++verstuurd_;
    laatsteVoortgang = nuSeconden();
}

void ToetsFuzz::stuur(std::mt19937_64& rng)
{
    int totaal = 0;
    for (const Soort& s : kSoorten)
        totaal += s.gewicht;
    int r = std::uniform_int_distribution<int>(0, totaal - 1)(rng);
    std::string soort;
    for (const Soort& s : kSoorten) {
        if (r < s.gewicht) {
            soort = s.wat;
            break;
        }
        r -= s.gewicht;
    }
    auto uit = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    if (soort == "letter") {
        const bool hoofd = uit(5) == 0;
        const char c = static_cast<char>((hoofd ? 'A' : 'a') + uit(26));
        druk(Qt::Key_A + (std::toupper(c) - 'A'), hoofd ? Qt::ShiftModifier : Qt::NoModifier,
            QString(QChar(c)), std::string(1, c));
    } else if (soort == "cijfer") {
        const char c = static_cast<char>('0' + uit(10));
        druk(Qt::Key_0 + (c - '0'), Qt::NoModifier, QString(QChar(c)), std::string(1, c));
    } else if (soort == "leesteken") {
        static const struct {
            int toets;
            char c;
        } tekens[] = { { Qt::Key_Comma, ',' }, { Qt::Key_Period, '.' }, { Qt::Key_Minus, '-' },
            { Qt::Key_Space, ' ' }, { Qt::Key_Slash, '/' } };
        const auto& t = tekens[uit(static_cast<int>(std::size(tekens)))];
        druk(t.toets, Qt::NoModifier, QString(QChar(t.c)), std::string("'") + t.c + "'");
    } else if (soort == "enter") {
        druk(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), "Ent");
    } else if (soort == "escape") {
        druk(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), "Esc");
    } else if (soort == "tab") {
        if (uit(5) == 0)
            druk(Qt::Key_Backtab, Qt::ShiftModifier, {}, "S-Tab");
        else
            druk(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), "Tab");
    } else if (soort == "pijl") {
        static const std::pair<int, const char*> pijlen[] = { { Qt::Key_Up, "Up" }, { Qt::Key_Down, "Down" },
            { Qt::Key_Left, "Left" }, { Qt::Key_Right, "Right" } };
        const auto& t = pijlen[uit(4)];
        druk(t.first, Qt::NoModifier, {}, t.second);
    } else if (soort == "pagina") {
        static const std::pair<int, const char*> toetsen[] = { { Qt::Key_PageUp, "PgUp" },
            { Qt::Key_PageDown, "PgDn" }, { Qt::Key_Home, "Home" }, { Qt::Key_End, "End" } };
        const auto& t = toetsen[uit(4)];
        druk(t.first, Qt::NoModifier, {}, t.second);
    } else if (soort == "functie") {
        const int f = uit(12);
        druk(Qt::Key_F1 + f, Qt::NoModifier, {}, "F" + std::to_string(f + 1));
    } else if (soort == "alt") {
        const char c = static_cast<char>('a' + uit(26));
        druk(Qt::Key_A + (c - 'a'), Qt::AltModifier, QString(QChar(c)), std::string("A-") + c);
    } else if (soort == "ctrlv" || soort == "shiftins") {
        const int k = uit(static_cast<int>(std::size(kKlembord)));
        if (kKlembord[k])
            QGuiApplication::clipboard()->setText(QString::fromUtf8(kKlembord[k]));
        else
            QGuiApplication::clipboard()->setMimeData(new QMimeData);
        if (soort == "ctrlv")
            druk(Qt::Key_V, Qt::ControlModifier, QString(QChar(22)), "C-v#" + std::to_string(k));
        else
            druk(Qt::Key_Insert, Qt::ShiftModifier, {}, "S-Ins#" + std::to_string(k));
    } else if (soort == "pauze" || soort == "langePauze") {
        const bool lang = soort == "langePauze";
        noteer(lang ? "~~" : "~");
        Programma::Wacht(lang ? 1100 : 30);
        laatsteVoortgang = nuSeconden();
    } else if (soort == "backspace") {
        druk(Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)), "BS");
    } else {
        druk(Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)), "Del");
    }
}

void ToetsFuzz::open(const Start& s, int index)
{
    start_ = s.naam;
    std::cout << "  [" << index << "] " << s.naam << std::endl;
    noteer("| " + s.naam + ":");
    boxenDezeToets_ = 0;
    if (s.eerst)
        thuisToets(s.eerst);
    if (!s.menu.empty()) {
        if (!p_.KiesMenu(s.menu))
            noteer("{entry disabled}");
    } else
        thuisToets(s.toets);
    laatsteVoortgang = nuSeconden();
}

void ToetsFuzz::thuisToets(int toets)
{
    QString tekst;
    if (toets < 128)
        tekst = QString(QChar(toets)).toLower();
    else if (toets == Qt::Key_Escape)
        tekst = QString(QChar(27));
    druk(toets, Qt::NoModifier, tekst, toetsNaam(toets));
}

void ToetsFuzz::Loop(const std::vector<Start>& starts, const std::string& alleen)
{
    const auto begin = std::chrono::steady_clock::now();
    for (size_t i = 0; i < starts.size(); ++i) {
        const Start& s = starts[i];
        if (!alleen.empty() && s.naam.find(alleen) == std::string::npos)
            continue;
        // Each start has keys and answers of its own, so that one start can be replayed alone.
        std::seed_seq toetsZaad { zaad_, static_cast<uint64_t>(i) };
        std::mt19937_64 rng(toetsZaad);
        std::seed_seq boxZaad { zaad_, static_cast<uint64_t>(i), uint64_t(1) };
        boxRng_.seed(boxZaad);
        naarThuis();
        open(s, static_cast<int>(i));
        kijkSchermen();
        if (beeindigd())
            continue;
        for (int k = 0; k < toetsen_; ++k) {
            stuur(rng);
            kijkSchermen();
            if (beeindigd())
                break;
        }
    }
    naarThuis();
    const auto seconden
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - begin);
    std::cout << "key fuzz " << programma_ << ": seed " << zaad_ << " done, " << verstuurd_ << " keys in "
              << seconden.count() << " s, " << schermen_.size() << " screens, " << fouten_.size() << " faults"
              << std::endl;
}

void Uitkomst::Meld(const std::string& programma) const
{
    std::cout << "key fuzz " << programma << ": " << zaden << " seeds, " << toetsen << " keys, "
              << schermen.size() << " screens reached:";
    for (const std::string& s : schermen)
        std::cout << ' ' << s;
    std::cout << std::endl;
    for (const std::string& f : fouten)
        ADD_FAILURE() << f;
}

void ToetsFuzz::TelOp(Uitkomst& u) const
{
    u.toetsen += verstuurd_;
    ++u.zaden;
    u.schermen.insert(schermen_.begin(), schermen_.end());
    u.fouten.insert(u.fouten.end(), fouten_.begin(), fouten_.end());
}

} // namespace tkrtest::fuzz
