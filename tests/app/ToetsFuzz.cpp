#include "tests/app/ToetsFuzz.h"

#include "tests/app/ToetsFuzzX.h"

#include "bookkeeping/ledger/Grootboektotalen.h"
#include "bookkeeping/relations/RelatieSoorten.h"
#include "common/routines/Module1ext.h"
#include "common/state/Administratiestaat.h"
#include "common/state/MainWindowPort.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/AppSettings.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/Toepassing.h"
#include "records/AdminKenmerken.h"
#include "schermnamen/Administratie.h"
#include "schermnamen/Gereedschap.h"
#include "schermnamen/Uitvoer.h"
#include "service/records/Sessie.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/MenuTabel.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QInputDialog>
#include <QMouseEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTimerEvent>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <pthread.h>
#include <sqlite3.h>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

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

namespace fs = std::filesystem;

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


// ---- what the keys go to ----

// What the clipboard holds at a paste: nothing (no program holds it), or one of these.
const char* const kKlembord[] = { nullptr, "12345", "15-03-2024", "-0,01", "Bakker\tEde\n2\r\n",
    "1234567890123456789012345678901234567890", "ÀÉÎõü €", "" };

QWidget* doel()
{
    // An open list's keys go to its view, as the window system hands them to it.
    QWidget* focus = QApplication::focusWidget();
    if (QWidget* popup = QApplication::activePopupWidget())
        return focus && popup->isAncestorOf(focus) ? focus : popup;
    // A modal box holds the keys from the moment it shows, also before the window system
    // has made it active: the windows under it get none.
    if (QWidget* modaal = QApplication::activeModalWidget(); modaal && !(focus && modaal->isAncestorOf(focus))) {
        QWidget* binnen = modaal->focusWidget();
        return binnen && modaal->isAncestorOf(binnen) ? binnen : modaal;
    }
    if (focus)
        return focus;
    if (QWidget* actief = QApplication::activeWindow())
        return actief;
    return tkr::MDIForm1::Instance();
}

// The window or screen in front, whose controls a click reaches.
QWidget* voorScherm()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modaal = QApplication::activeModalWidget())
        return modaal;
    tkr::MDIForm1* hoofd = tkr::MDIForm1::Instance();
    if (!hoofd)
        return nullptr;
    if (QMdiArea* vlak = hoofd->Werkblad())
        if (QMdiSubWindow* sub = vlak->activeSubWindow(); sub && sub->isVisible() && sub->widget())
            return sub->widget();
    return hoofd;
}

std::string naamVan(const QObject* o)
{
    if (!o)
        return "-";
    const QString naam = o->objectName();
    return naam.isEmpty() ? std::string(o->metaObject()->className()) : naam.toStdString();
}

// Within a grid (its cells and heads are clicked as such) or the menu bar (which Alt works).
bool binnenRaster(QWidget* w, QWidget* tot)
{
    for (QWidget* o = w; o && o != tot; o = o->parentWidget())
        if (qobject_cast<tkr::FlexGrid*>(o) || qobject_cast<QMenuBar*>(o))
            return true;
    return false;
}

// The controls of the screen in front that a click can reach, in the order they were made.
std::vector<QWidget*> besturingen(QWidget* scherm)
{
    std::vector<QWidget*> uit;
    if (!scherm)
        return uit;
    for (QWidget* w : scherm->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->width() <= 0 || binnenRaster(w, scherm))
            continue;
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)
            || qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QAbstractItemView*>(w)
            || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QTabBar*>(w))
            uit.push_back(w);
    }
    return uit;
}

// The screen a control is on: the working screen of its window in the work area, else its
// window.
QWidget* schermVan(QWidget* w)
{
    for (QWidget* o = w; o; o = o->parentWidget()) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(o->parentWidget()))
            return o == sub->widget() ? o : sub;
        if (o->isWindow())
            return o;
    }
    return nullptr;
}

// The text box that holds the focus (a spin box's or combo box's own box too), its text and
// its text without what is selected.
struct Vak {
    QPointer<QWidget> w;
    QString tekst, zonderSelectie;
};

std::optional<Vak> vakVan(QWidget* f)
{
    if (!f)
        return std::nullopt;
    if (qobject_cast<QAbstractSpinBox*>(f) || qobject_cast<QComboBox*>(f))
        if (auto* box = f->findChild<QLineEdit*>())
            f = box;
    Vak v { f, {}, {} };
    if (auto* le = qobject_cast<QLineEdit*>(f)) {
        v.tekst = v.zonderSelectie = le->text();
        if (le->hasSelectedText())
            v.zonderSelectie.remove(le->selectionStart(), le->selectedText().size());
    } else if (auto* pt = qobject_cast<QPlainTextEdit*>(f)) {
        v.tekst = v.zonderSelectie = pt->toPlainText();
        const QTextCursor c = pt->textCursor();
        v.zonderSelectie.remove(c.selectionStart(), c.selectionEnd() - c.selectionStart());
    } else if (auto* te = qobject_cast<QTextEdit*>(f)) {
        v.tekst = v.zonderSelectie = te->toPlainText();
        const QTextCursor c = te->textCursor();
        v.zonderSelectie.remove(c.selectionStart(), c.selectionEnd() - c.selectionStart());
    } else
        return std::nullopt;
    return v;
}

std::optional<Vak> vakMetFocus()
{
    return vakVan(QApplication::focusWidget());
}

QString tekstVanVak(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le->text();
    if (auto* pt = qobject_cast<QPlainTextEdit*>(w))
        return pt->toPlainText();
    if (auto* te = qobject_cast<QTextEdit*>(w))
        return te->toPlainText();
    return {};
}

const std::string kAltLetter = "an Alt or Ctrl letter never types into a box";
const std::string kTypen = "a key typed into a box lands in that box, in order";
const std::string kKaart = "a card does not go with the keys typed into it";

// The characters at the start of `tekens` before the first that is no text ('\0': another
// key, a click or a close).
QString tekstVooraan(const QString& tekens)
{
    const qsizetype eind = tekens.indexOf(QChar(0));
    return eind < 0 ? tekens : tekens.left(eind);
}

// `deel` is `geheel` with characters left out (letters in either case).
bool deelrij(const QString& deel, const QString& geheel)
{
    qsizetype j = 0;
    for (qsizetype i = 0; i < deel.size(); ++i) {
        while (j < geheel.size() && geheel[j].toLower() != deel[i].toLower())
            ++j;
        if (j++ >= geheel.size())
            return false;
    }
    return true;
}

const std::string kEenVenster = "a key that closes an open list acts in that list alone";

// What `na` has put in at one place in `voor`, when that is all it changed.
std::optional<QString> ingevoegd(const QString& voor, const QString& na)
{
    if (na.size() <= voor.size())
        return std::nullopt;
    qsizetype begin = 0;
    while (begin < voor.size() && voor[begin] == na[begin])
        ++begin;
    qsizetype eind = 0;
    while (eind < voor.size() - begin && voor[voor.size() - 1 - eind] == na[na.size() - 1 - eind])
        ++eind;
    if (begin + eind != voor.size())
        return std::nullopt;
    return na.mid(begin, na.size() - voor.size());
}

// The box reads its former text with the letter put in at one place (once or more).
bool letterIngetypt(const Vak& voor, const QString& na, QChar letter)
{
    for (const QString& was : { voor.tekst, voor.zonderSelectie })
        if (const auto erbij = ingevoegd(was, na))
            if (std::all_of(erbij->begin(), erbij->end(), [&](QChar c) { return c.toLower() == letter.toLower(); }))
                return true;
    return false;
}

std::vector<tkr::FlexGrid*> rasters(QWidget* scherm)
{
    std::vector<tkr::FlexGrid*> uit;
    if (scherm)
        for (tkr::FlexGrid* g : scherm->findChildren<tkr::FlexGrid*>())
            if (g->isVisible() && g->isEnabled() && g->viewport()->width() > 0 && g->viewport()->height() > 0)
                uit.push_back(g);
    return uit;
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

// Where the pictures of a failing step go: the temporary folder the test was given (the
// run's own goes with it).
fs::path& schermMap()
{
    static fs::path map = fs::temp_directory_path();
    return map;
}

uint64_t getal(const char* naam, uint64_t standaard)
{
    const char* w = std::getenv(naam);
    return w && *w ? std::strtoull(w, nullptr, 10) : standaard;
}

std::string toetsNaam(int toets, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    std::string voor;
    if (mod & Qt::ControlModifier)
        voor += "C-";
    if (mod & Qt::AltModifier)
        voor += "A-";
    if ((mod & Qt::ShiftModifier) && !(toets >= 'A' && toets <= 'Z'))
        voor += "S-";
    if (toets >= Qt::Key_F1 && toets <= Qt::Key_F12)
        return voor + "F" + std::to_string(toets - Qt::Key_F1 + 1);
    static const std::pair<int, const char*> namen[] = { { Qt::Key_Escape, "Esc" }, { Qt::Key_Return, "Ent" },
        { Qt::Key_Tab, "Tab" }, { Qt::Key_Backtab, "Tab" }, { Qt::Key_Up, "Up" }, { Qt::Key_Down, "Down" },
        { Qt::Key_Left, "Left" }, { Qt::Key_Right, "Right" }, { Qt::Key_Home, "Home" }, { Qt::Key_End, "End" },
        { Qt::Key_PageUp, "PgUp" }, { Qt::Key_PageDown, "PgDn" }, { Qt::Key_Insert, "Ins" },
        { Qt::Key_Delete, "Del" }, { Qt::Key_Backspace, "BS" }, { Qt::Key_Space, "' '" } };
    for (const auto& [k, n] : namen)
        if (k == toets)
            return voor + n;
    if (toets >= 'A' && toets <= 'Z' && !(mod & Qt::ShiftModifier))
        return voor + static_cast<char>(toets - 'A' + 'a');
    if (toets > 32 && toets < 128)
        return voor + static_cast<char>(toets);
    return voor + "#" + std::to_string(toets);
}

// The text a key types: a letter as its case, Enter, Tab, Escape and Backspace as their
// control characters, Ctrl with a letter as its control character.
QString tekstVan(int toets, Qt::KeyboardModifiers mod)
{
    if (mod & Qt::ControlModifier)
        return toets >= 'A' && toets <= 'Z' ? QString(QChar(toets - 'A' + 1)) : QString();
    if (toets >= 'A' && toets <= 'Z')
        return QString(QChar((mod & Qt::ShiftModifier) ? toets : toets - 'A' + 'a'));
    if (toets >= 32 && toets < 128)
        return QString(QChar(toets));
    switch (toets) {
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Delete:
        return QString(QChar(127));
    }
    return {};
}

// ---- the invariants ----

bool tabelBestaat(tkr::db::Connection& c, const char* naam)
{
    return !c.query("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?", { naam }).empty();
}

// The open database when it is of the bookkeeping (with its settings row's table), or of the
// service planning.
tkr::db::Connection* boekhouding()
{
    auto& c = tkr::db::DatabaseConnectie();
    return c.isOpen() && tabelBestaat(c, "TABELA") ? &c : nullptr;
}

tkr::db::Connection* service()
{
    auto& c = tkr::db::DatabaseConnectie();
    return c.isOpen() && tabelBestaat(c, "Klanten") ? &c : nullptr;
}

std::string samen(const std::vector<std::string>& delen, size_t hoogstens = 6)
{
    std::string uit;
    for (size_t i = 0; i < delen.size() && i < hoogstens; ++i)
        uit += (i ? "; " : "") + delen[i];
    if (delen.size() > hoogstens)
        uit += "; and " + std::to_string(delen.size() - hoogstens) + " more";
    return uit;
}

// Every date of the settings row is a real date (the booking year's always, the others when
// given), and the booking year does not end before it begins.
std::string datumsVanTabelA(const Toestand&)
{
    tkr::db::Connection* c = boekhouding();
    if (!c)
        return {};
    static const char* const kolommen[] = { "Boekja_van", "Boekja_tot", "VanDatum", "TotDatum", "VroegsteDatum" };
    std::vector<std::string> fout;
    for (auto rs = c->query("SELECT Boekja_van, Boekja_tot, VanDatum, TotDatum, VroegsteDatum FROM TABELA");
         !rs.eof(); rs.moveNext()) {
        std::optional<std::string> iso[5];
        for (int i = 0; i < 5; ++i) {
            const std::string tekst = tkr::data::Trim(tkr::data::Tekst(rs[i]));
            iso[i] = tkr::data::IsoDatum(tekst);
            if (!iso[i] && (i < 2 || !tekst.empty()))
                fout.push_back(std::string(kolommen[i]) + " is '" + tekst + "'");
        }
        if (iso[0] && iso[1] && *iso[1] < *iso[0])
            fout.push_back("the booking year ends on " + *iso[1] + ", before it begins on " + *iso[0]);
    }
    return samen(fout);
}

// While the settings row says the ledger totals are up to date, each account's total is what
// its booking lines of the booking year put on it.
std::string grootboektotalen(const Toestand&)
{
    tkr::db::Connection* c = boekhouding();
    if (!c || !tabelBestaat(*c, "TABELR") || !tkr::AdminKenmerken::PeriodeCijfersBijgewerkt(*c))
        return {};
    const auto jaar = c->query("SELECT Boekja_van, Boekja_tot FROM TABELA");
    if (jaar.empty())
        return {};
    const auto van = tkr::data::IsoDatum(tkr::data::Trim(tkr::data::Tekst(jaar[0])));
    const auto tot = tkr::data::IsoDatum(tkr::data::Trim(tkr::data::Tekst(jaar[1])));
    if (!van || !tot)
        return {}; // the dates' own invariant tells
    std::map<int64_t, int64_t> regels = tkr::boekhouding::GrootboekSaldi(*c, *van, *tot);
    std::vector<std::string> fout;
    for (auto rs = c->query("SELECT REKEN, BEDRAG FROM TABELR ORDER BY REKEN"); !rs.eof(); rs.moveNext()) {
        const int64_t reken = rs[0].toInt();
        const int64_t opgeslagen = rs[1].isNull() ? 0 : std::llround(rs[1].toDouble() * 100);
        const auto r = regels.find(reken);
        const int64_t verwacht = r == regels.end() ? 0 : r->second;
        if (r != regels.end())
            regels.erase(r);
        if (opgeslagen != verwacht)
            fout.push_back("account " + std::to_string(reken) + " holds " + std::to_string(opgeslagen)
                + " cents, its lines give " + std::to_string(verwacht));
    }
    for (const auto& [reken, bedrag] : regels)
        if (bedrag != 0)
            fout.push_back("account " + std::to_string(reken) + " has lines of " + std::to_string(bedrag)
                + " cents and no ledger row");
    return samen(fout);
}

// After a reset that answered that it closed the screens, and after a choice of
// administration, none of the screens it was to close is still loaded (holding what the
// reset or the other administration replaced).
std::string schermenNaReset(const Toestand& t)
{
    std::vector<std::string> geladen;
    for (const auto& [w, naam] : t.teSluiten)
        if (w && tkr::menu::GeladenScherm(naam) == w.data())
            geladen.push_back(naam + (w->isVisible() ? "" : " (hidden)"));
    return geladen.empty() ? std::string() : "still loaded: " + samen(geladen);
}

// The bookkeeping's home screen shows the company of the administration that is open, not
// that of one opened before.
std::string thuisBedrijf(const Toestand&)
{
    tkr::db::Connection* c = boekhouding();
    auto* thuis = c ? tkr::menu::GeladenScherm("frmBoekhouding") : nullptr;
    auto* grid = thuis ? thuis->findChild<tkr::FlexGrid*>("MSHFlexGrid1") : nullptr;
    if (!grid || grid->Rows() < 3)
        return {};
    const auto rs = c->query("SELECT Bedrijf FROM TABELA");
    if (rs.empty())
        return {};
    const QString bedrijf = QString::fromStdString(tkr::data::Tekst(rs[0])).trimmed().toUpper();
    const QString getoond = QString::fromStdString(grid->TextMatrix(2, 0)).trimmed().toUpper();
    return getoond == bedrijf ? std::string()
                              : "it shows '" + getoond.toStdString() + "', the administration open is of '"
            + bedrijf.toStdString() + "'";
}

// The information texts in the administration's folder: each file with its kind and number,
// and whether a relation of them is stored.
struct TekstBestand {
    std::string pad;
    std::string naam;
    bool relatie = false;
};

std::vector<TekstBestand> infoTekstBestanden(tkr::db::Connection& c)
{
    std::vector<TekstBestand> uit;
    if (tkr::HuidigeDatabaseDir.empty() || tkr::Staat().HuidigeAdministratieMap.empty())
        return uit;
    const fs::path map = fs::path(tkr::HuidigeDatabaseDir) / tkr::Staat().HuidigeAdministratieMap;
    std::error_code ec;
    if (!fs::is_directory(map, ec))
        return uit;
    static const std::regex naam("([A-Z])([0-9]+)\\.txt");
    for (const auto& e : fs::directory_iterator(map, ec)) {
        std::smatch m;
        const std::string bestand = e.path().filename().string();
        if (!std::regex_match(bestand, m, naam))
            continue;
        for (auto soort : { tkr::relaties::RelatieSoort::Debiteur, tkr::relaties::RelatieSoort::Crediteur,
                 tkr::relaties::RelatieSoort::SubAdministratie }) {
            const auto& g = tkr::relaties::Gegevens(soort);
            if (m[1].str() != g.letter)
                continue;
            const std::string sql = std::string("SELECT COUNT(*) FROM ") + g.tabel + " WHERE NUM=?";
            uit.push_back({ e.path().string(), bestand, c.scalar(sql, { std::stoll(m[2].str()) }).toInt() != 0 });
        }
    }
    std::sort(uit.begin(), uit.end(), [](const auto& a, const auto& b) { return a.naam < b.naam; });
    return uit;
}

// A screen still loaded under its name (not closed, nor made anew).
bool geladen(const QPointer<QWidget>& w)
{
    return w && tkr::menu::GeladenScherm(w->objectName().toStdString()) == w.data();
}

// Every working screen works on the administration that is open: one opened on another
// administration (a home key typed ahead into the choice of the next one) has gone before
// the next was opened. The home screen, which shows each administration in turn, and the
// chooser, which goes with its choice, aside.
std::string schermenVanAdministratie(const Toestand& t)
{
    if (!boekhouding())
        return {};
    std::vector<std::string> anders;
    auto& lijst = t.geheugen.administratieVan;
    std::erase_if(lijst, [](const auto& e) { return !geladen(e.first); });
    for (const auto& [w, naam] : lijst)
        if (naam != tkr::HuidigeDatabaseNaam && !tkr::menu::IsHoofdscherm(w->objectName().toStdString())
            && w->objectName() != tkr::schermnaam::AdministratieKiezen)
            anders.push_back(w->objectName().toStdString() + " of " + naam);
    return anders.empty() ? std::string()
                          : "still loaded with " + tkr::HuidigeDatabaseNaam + " open: " + samen(anders);
}

// Every information text in the administration's folder belongs to a stored relation of its
// kind and number, or to a relation a card is making: a text without one is first seen
// while a relation card or a text is loaded, and it goes once they have all gone, so the
// next relation given that number never takes another card's text.
std::string infoTeksten(const Toestand& t)
{
    tkr::db::Connection* c = boekhouding();
    if (!c)
        return {};
    auto& los = t.geheugen.zonderRelatie;
    std::vector<std::string> zonder, over;
    std::set<std::string> nu;
    for (const TekstBestand& b : infoTekstBestanden(*c)) {
        if (b.relatie)
            continue;
        nu.insert(b.pad);
        if (t.geheugen.achtergelaten.count(b.pad))
            continue;
        auto it = los.find(b.pad);
        if (it == los.end()) {
            std::vector<QPointer<QWidget>> makers;
            for (auto soort : { tkr::relaties::RelatieSoort::Debiteur, tkr::relaties::RelatieSoort::Crediteur,
                     tkr::relaties::RelatieSoort::SubAdministratie })
                if (QWidget* kaart = tkr::menu::GeladenScherm(tkr::relaties::Gegevens(soort).kaart))
                    makers.emplace_back(kaart);
            if (QWidget* tekst = tkr::menu::GeladenScherm(tkr::schermnaam::InfoTekstScherm))
                makers.emplace_back(tekst);
            if (makers.empty())
                zonder.push_back(b.naam);
            it = los.emplace(b.pad, std::move(makers)).first;
        } else if (std::none_of(it->second.begin(), it->second.end(), geladen))
            over.push_back(b.naam);
    }
    std::erase_if(los, [&](const auto& e) { return !nu.count(e.first); });
    std::erase_if(t.geheugen.achtergelaten, [&](const std::string& pad) { return !nu.count(pad); });
    std::vector<std::string> fout;
    if (!zonder.empty())
        fout.push_back("no stored relation and no card open for " + samen(zonder));
    if (!over.empty())
        fout.push_back("left by a card that is gone, with no stored relation: " + samen(over));
    return samen(fout);
}

// The text of a relation that stays stored stays too: no step but the relation's own
// delete or change of number takes it away.
std::string infoTekstenVanRelaties(const Toestand& t)
{
    tkr::db::Connection* c = boekhouding();
    if (!c)
        return {};
    std::set<std::string> nu;
    for (const TekstBestand& b : infoTekstBestanden(*c))
        if (b.relatie)
            nu.insert(b.pad);
    // The texts of another administration are kept for when it is open again: its relations
    // are not the open database's.
    const fs::path map = fs::path(tkr::HuidigeDatabaseDir) / tkr::Staat().HuidigeAdministratieMap;
    std::vector<std::string> weg;
    for (const std::string& pad : t.geheugen.vanRelatie) {
        if (nu.count(pad))
            continue;
        if (fs::path(pad).parent_path() != map) {
            nu.insert(pad);
            continue;
        }
        // Gone with its relation (a delete, another number): no fault.
        static const std::regex naam("([A-Z])([0-9]+)\\.txt");
        std::smatch m;
        const std::string bestand = fs::path(pad).filename().string();
        if (!std::regex_match(bestand, m, naam))
            continue;
        for (auto soort : { tkr::relaties::RelatieSoort::Debiteur, tkr::relaties::RelatieSoort::Crediteur,
                 tkr::relaties::RelatieSoort::SubAdministratie }) {
            const auto& g = tkr::relaties::Gegevens(soort);
            if (m[1].str() == g.letter
                && c->scalar(std::string("SELECT COUNT(*) FROM ") + g.tabel + " WHERE NUM=?",
                        { std::stoll(m[2].str()) })
                        .toInt()
                    != 0)
                weg.push_back(bestand);
        }
    }
    t.geheugen.vanRelatie = std::move(nu);
    return weg.empty() ? std::string() : "the relation is stored and its text is gone: " + samen(weg);
}

// The file of a text on the screen is never removed while the text is loaded: once seen
// there, it is there while the text is (its save would write it back for whichever
// relation is given that number next).
std::string getoondeTeksten(const Toestand& t)
{
    auto& getoond = t.geheugen.getoond;
    std::erase_if(getoond, [](const auto& g) { return !geladen(g.first); });
    QPointer<QWidget> tekst = tkr::menu::GeladenScherm(tkr::schermnaam::InfoTekstScherm);
    std::vector<std::string> weg;
    std::error_code ec;
    for (const auto& [scherm, pad] : getoond)
        if (!fs::exists(pad, ec))
            weg.push_back(fs::path(pad).filename().string());
    if (tekst) {
        const std::string pad = tekst->property("infoTekstBestand").toString().toStdString();
        if (!pad.empty() && fs::exists(pad, ec)
            && std::none_of(getoond.begin(), getoond.end(), [&](const auto& g) { return g.first == tekst; }))
            getoond.emplace_back(tekst, pad);
    }
    std::erase_if(getoond, [&](const auto& g) { return !fs::exists(g.second, ec); });
    return weg.empty() ? std::string() : "removed while its text is open: " + samen(weg);
}

// The copy folder a mail form makes of the print it sends goes with the form.
std::string mailKopieen(const Toestand&)
{
    if (tkr::menu::GeladenScherm(tkr::schermnaam::SendMail))
        return {};
    std::vector<std::string> over;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(QDir::tempPath().toStdString(), ec))
        if (e.path().filename().string().rfind("tkr-mail-", 0) == 0)
            over.push_back(e.path().filename().string());
    return over.empty() ? std::string() : "no mail form loaded, and left: " + samen(over);
}

// ZEPT2010: every visit and every machine (with its plan weeks) belongs to a stored customer,
// not to a placeholder row "Vrije Nummer" that a delete leaves under the number, nor to the
// one-off customer 99.999, for whom nothing is stored; a placeholder row has no plan weeks.
std::string serviceKlanten(const Toestand&)
{
    tkr::db::Connection* c = service();
    if (!c)
        return {};
    std::vector<std::string> fout;
    for (const auto& [tabel, wat] :
        { std::pair { "ServHis", "a visit of" }, std::pair { "Machine", "a machine of" } })
        for (auto rs = c->query(std::string("SELECT DISTINCT TRIM(COALESCE(h.Field2,'')), ")
                     + "(SELECT MAX(TRIM(COALESCE(k.Field2,''))) FROM Klanten k WHERE TRIM(k.Field1)=TRIM(h.Field2)) "
                       "FROM "
                     + tabel
                     + " h WHERE TRIM(COALESCE(h.Field2,'')) NOT IN (SELECT TRIM(Field1) FROM Klanten WHERE Field1 IS "
                       "NOT NULL AND TRIM(COALESCE(Field2,''))<>'Vrije Nummer') OR TRIM(h.Field2)='99.999' ORDER BY 1");
             !rs.eof(); rs.moveNext()) {
            const std::string nummer = rs[0].toText();
            const char* reden = nummer == "99.999" ? "the one-off customer"
                : rs[1].isNull()                   ? "no stored customer"
                                                   : "a placeholder row";
            fout.push_back(std::string(wat) + " '" + nummer + "', " + reden);
        }
    for (auto rs = c->query("SELECT TRIM(Field1) FROM Klanten WHERE TRIM(COALESCE(Field2,''))='Vrije Nummer' AND "
                            "(TRIM(COALESCE(Field27,''))<>'' OR TRIM(COALESCE(Field30,''))<>'' OR "
                            "TRIM(COALESCE(Field31,''))<>'') ORDER BY 1");
         !rs.eof(); rs.moveNext())
        fout.push_back("plan weeks on the placeholder row '" + rs[0].toText() + "'");
    if (c->scalar("SELECT COUNT(*) FROM Klanten WHERE TRIM(Field1)='99.999'").toInt() != 0)
        fout.push_back("a customer row for the one-off customer 99.999");
    return samen(fout);
}

} // namespace

const std::vector<Invariant>& Invarianten()
{
    static const std::vector<Invariant> alle = {
        { "the dates of TABELA are dates and the booking year ends after it begins", datumsVanTabelA },
        { "the ledger totals are what the booking lines give", grootboektotalen },
        { "a reset or choice of administration leaves none of the screens it closes", schermenNaReset, false },
        { "the home screen shows the administration that is open", thuisBedrijf, false },
        { "every working screen works on the administration that is open", schermenVanAdministratie, false },
        { "every information text belongs to a stored relation or to the open card that made it", infoTeksten },
        { "a stored relation keeps its information text", infoTekstenVanRelaties },
        { "the file of an open information text is not removed", getoondeTeksten, false },
        { "no copy folder of a mail form outlives it", mailKopieen },
        { "every visit and machine belongs to a stored customer, none to a placeholder or to 99.999",
            serviceKlanten },
    };
    return alle;
}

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
    in.vragenElke = static_cast<int>(getal("TKR_FUZZ_QUESTIONS", 3));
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

std::vector<Stap> Getypt(const std::string& tekst, const std::string& op)
{
    std::vector<Stap> uit;
    for (char c : tekst) {
        if (c == '\r')
            uit.push_back({ Qt::Key_Return });
        else if (c == '\t')
            uit.push_back({ Qt::Key_Tab });
        else if (c == '\x1b')
            uit.push_back({ Qt::Key_Escape });
        else if (c >= 'a' && c <= 'z')
            uit.push_back({ c - 'a' + 'A' });
        else if (c >= 'A' && c <= 'Z')
            uit.push_back({ c, Qt::ShiftModifier });
        else
            uit.push_back({ static_cast<unsigned char>(c) });
        uit.back().op = op;
    }
    return uit;
}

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
        starts.push_back({ e.naam, e.naam });
    }
    return starts;
}

std::vector<Start> ThuisStarts(const std::string& tekens, const std::vector<int>& functietoetsen, int eerst)
{
    std::vector<int> toetsen(tekens.begin(), tekens.end());
    toetsen.insert(toetsen.end(), functietoetsen.begin(), functietoetsen.end());
    std::vector<Start> starts;
    const auto naam = [](int t) { return t < 128 ? std::string(1, static_cast<char>(t)) : toetsNaam(t); };
    for (int t : toetsen) {
        Start s { "key " + (eerst ? naam(eerst) + " " : std::string()) + naam(t) };
        if (eerst)
            s.stappen.push_back({ eerst });
        s.stappen.push_back({ t });
        starts.push_back(std::move(s));
    }
    return starts;
}

// ---- the run ----

// A dialog of the toolkit's own (a file dialog) runs its own loop: it is closed as the
// user would close it, as soon as that loop runs, or the keys could never come back.
class DialoogSluiter : public QObject {
public:
    DialoogSluiter(std::function<void(const std::string&)> noteer, Geheugen& geheugen,
        std::function<bool(QDialog*)> vraag)
        : noteer_(std::move(noteer))
        , geheugen_(geheugen)
        , vraag_(std::move(vraag))
    {
        qApp->installEventFilter(this);
    }
    ~DialoogSluiter() override { qApp->removeEventFilter(this); }
    bool klikt = false; // a mouse button is being pressed
    // Each screen put in a window of the work area, even one that goes before it shows (a
    // report that goes straight to its preview).
    std::set<std::string> geplaatst;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::ParentChange) {
            if (auto* w = qobject_cast<QWidget*>(object);
                w && qobject_cast<QMdiSubWindow*>(w->parentWidget()) && w->objectName().startsWith("frm")) {
                geplaatst.insert(w->objectName().toStdString());
                if (boekhouding())
                    geheugen_.administratieVan.emplace_back(w, tkr::HuidigeDatabaseNaam);
            }
            return false;
        }
        if (event->type() != QEvent::Show)
            return false;
        // A pop-up menu that a click runs in a loop of its own (a tool button's) goes the same way.
        if (auto* m = qobject_cast<QMenu*>(object); m && klikt) {
            QMetaObject::invokeMethod(
                this,
                [this, m = QPointer<QMenu>(m)] {
                    if (!m || !m->isVisible())
                        return;
                    noteer_("{menu closed}");
                    m->close();
                },
                Qt::QueuedConnection);
            return false;
        }
        auto* d = qobject_cast<QDialog*>(object);
        if (!d || d->windowModality() == Qt::NonModal)
            return false;
        // A question the start answers by keys stays for them.
        if ((qobject_cast<QMessageBox*>(d) || qobject_cast<QInputDialog*>(d)) && vraag_(d))
            return false;
        QMetaObject::invokeMethod(
            this,
            [this, d = QPointer<QDialog>(d)] {
                if (!d || !d->isVisible())
                    return;
                noteer_(std::string("{") + d->metaObject()->className() + " closed}");
                d->reject();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(const std::string&)> noteer_;
    Geheugen& geheugen_;
    std::function<bool(QDialog*)> vraag_;
};

// The events sent through the X server that the program has read: keys and mouse buttons
// (of the core protocol or of the input extension) and the window manager's request to
// close a window.
class XTeller : public QAbstractNativeEventFilter {
public:
    XTeller()
        : merkAtoom(static_cast<uint32_t>(x::Atoom("TKR_FUZZ_MERK")))
        , xi_(x::XInputCode())
        , protocollen_(static_cast<uint32_t>(x::Atoom("WM_PROTOCOLS")))
        , sluiten_(static_cast<uint32_t>(x::Atoom("WM_DELETE_WINDOW")))
    {
        qApp->installNativeEventFilter(this);
    }
    ~XTeller() override { qApp->removeNativeEventFilter(this); }
    const uint32_t merkAtoom;
    int64_t gezien = 0;
    int64_t gezienToetsen = 0; // of them keys
    int64_t vanApparaat = 0; // the device's own copies, not counted
    int64_t merk = 0; // the last mark read

    bool nativeEventFilter(const QByteArray& soort, void* bericht, qintptr*) override
    {
        if (soort != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(bericht);
        switch (e->response_type & 0x7f) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE:
            ++gezienToetsen;
            ++gezien;
            break;
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE:
            ++gezien;
            break;
        case XCB_CLIENT_MESSAGE: {
            const auto* c = reinterpret_cast<const xcb_client_message_event_t*>(e);
            if (c->type == protocollen_ && c->data.data32[0] == sluiten_)
                ++gezien;
            // The fuzz's own mark, which the toolkit does not know.
            if (c->type == merkAtoom) {
                merk = static_cast<int32_t>(c->data.data32[0]);
                return true;
            }
            break;
        }
        case XCB_GE_GENERIC: {
            // The input extension's key press and release (2, 3) and button press and release
            // (4, 5). Each comes twice, for the device that made it and for the pointer or
            // keyboard it drives, and the device's may come first: only the second, on which
            // the toolkit acts, is counted (its device is not its source: the device number
            // at byte 10, the source's at byte 56, behind the full sequence number at 32).
            const auto* g = reinterpret_cast<const xcb_ge_generic_event_t*>(e);
            if (xi_ && g->extension == xi_ && g->event_type >= 2 && g->event_type <= 5) {
                const auto* bytes = static_cast<const uint8_t*>(bericht);
                uint16_t apparaat = 0, bron = 0;
                std::memcpy(&apparaat, bytes + 10, sizeof apparaat);
                std::memcpy(&bron, bytes + 56, sizeof bron);
                if (apparaat != bron) {
                    ++gezien;
                    if (g->event_type <= 3)
                        ++gezienToetsen;
                } else
                    ++vanApparaat;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    int xi_;
    uint32_t protocollen_, sluiten_;
};

// What the key events of an action reach: for the Alt check, the box's text once the Alt
// letter was handled (when the next plain key comes, one typed behind it); for the typed
// text, each plain key with a character as it reached a control, in order; for the key
// through the X server, the windows each event of that physical key reached.
class ToetsVolger : public QObject {
public:
    ToetsVolger() { qApp->installEventFilter(this); }
    ~ToetsVolger() override { qApp->removeEventFilter(this); }
    QPointer<QWidget> vak;
    QChar letter;
    bool altGezien = false, naAltGelezen = false;
    QString naAlt;
    quint32 code = 0; // 0: the windows are not followed
    struct Ontvangst {
        const QWidget* venster;
        QEvent::Type soort;
        std::string naam;
    };
    std::vector<Ontvangst> ontvangen;
    // A plain key with a character that reached a control (not the same key handed on to
    // the control's parent), with the screen it is on.
    struct Aankomst {
        QChar teken;
        QPointer<QWidget> w;
        QPointer<QWidget> scherm;
        std::string naam;
    };
    int tekensVolgen = 0; // the typed-text checks under way (a question's inside an action's)
    std::vector<Aankomst> aankomsten;
    int sneltoetsen = 0; // keys taken by a shortcut
    // For the card check: the screen typed into, and whether it went while a key was being
    // handled (not at a timer or a queued call the program ran after it).
    QPointer<QWidget> kaart;
    bool kaartDoorToets = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride || t == QEvent::Shortcut)
            bijToets_ = true;
        else if (t == QEvent::Timer || t == QEvent::MetaCall || t == QEvent::SockAct)
            bijToets_ = false;
        if (kaart && o == kaart && (t == QEvent::Hide || t == QEvent::Close) && bijToets_)
            kaartDoorToets = true;
        if (t == QEvent::Shortcut && tekensVolgen) {
            ++sneltoetsen;
            return false;
        }
        if (t != QEvent::KeyPress && t != QEvent::KeyRelease && t != QEvent::ShortcutOverride)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            return false;
        const auto* k = static_cast<const QKeyEvent*>(e);
        const bool gewoon = !(k->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier));
        if (t == QEvent::KeyPress && vak && !naAltGelezen) {
            if (!gewoon && k->key() == letter.toUpper().unicode())
                altGezien = true;
            else if (altGezien && gewoon && k->key() != Qt::Key_Shift && k->key() != Qt::Key_Alt
                && k->key() != Qt::Key_Control && k->key() != Qt::Key_Meta) {
                naAlt = tekstVanVak(vak);
                naAltGelezen = true;
            }
        }
        if (t == QEvent::KeyPress && tekensVolgen && gewoon && k->text().size() == 1 && k->text()[0].isPrint()) {
            // The toolkit hands a key that a control leaves to its parent, and a handler may send
            // the key it is handling on to another control (deeper on the stack, while the
            // first is still at work): the same key both times.
            const auto* stapel = static_cast<const char*>(__builtin_frame_address(0));
            const bool doorgegeven = e == laatste_
                && ((k->timestamp() == laatsteTijd_ && laatsteW_ && w != laatsteW_ && w->isAncestorOf(laatsteW_))
                    || stapel < laatsteStapel_);
            laatste_ = e;
            laatsteTijd_ = k->timestamp();
            laatsteW_ = w;
            if (!doorgegeven)
                laatsteStapel_ = stapel;
            if (!doorgegeven && aankomsten.size() < 256)
                aankomsten.push_back({ k->text()[0], w, schermVan(w), naamVan(w) + " on " + naamVan(schermVan(w)) });
        }
        if (code && k->nativeScanCode() == code && ontvangen.size() < 64)
            ontvangen.push_back({ w->window(), t, naamVan(w) + " on " + naamVan(w->window()) });
        return false;
    }

private:
    bool bijToets_ = false;
    const QEvent* laatste_ = nullptr;
    quint64 laatsteTijd_ = 0;
    const char* laatsteStapel_ = nullptr;
    QPointer<QWidget> laatsteW_;
};

namespace {

// The toolkit warns of every click that no control takes; a click on a bare label is one of
// the fuzz's clicks like any other.
QtMessageHandler vorigeMelder = nullptr;
void melder(QtMsgType soort, const QMessageLogContext& context, const QString& tekst)
{
    if (tekst.startsWith(QLatin1String("Mouse event \"")))
        return;
    if (vorigeMelder)
        vorigeMelder(soort, context, tekst);
}

uint64_t fnv(uint64_t h, const std::string& s)
{
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ULL;
    return (h ^ 0xff) * 1099511628211ULL;
}

} // namespace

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
    x_ = QGuiApplication::platformName() == QLatin1String("xcb");
    std::cout << "key fuzz " << programma_ << ": seed " << zaad_ << ", " << toetsen_ << " keys a start"
              << (x_ ? ", through the X server" : "") << " (replay: TKR_FUZZ_SEED=" << zaad_
              << " TKR_FUZZ_KEYS=" << toetsen_ << ")" << std::endl;
    zetBeantwoorder(true);
    zetMelder();
    sluiter_ = std::make_unique<DialoogSluiter>([this](const std::string& t) { noteer(t); }, geheugen_,
        [this](QDialog* box) { return vraag(box); });
    volger_ = std::make_unique<ToetsVolger>();
    vorigeMelder = qInstallMessageHandler(melder);
    if (x_) {
        x_ = x::Open();
        if (!x_)
            fout("no X server with XTest to send the keys through");
        else {
            teller_ = std::make_unique<XTeller>();
            merkVenster_ = std::make_unique<QWindow>();
            merkVenster_->create();
        }
    }
}

ToetsFuzz::~ToetsFuzz()
{
    qInstallMessageHandler(vorigeMelder);
    teller_.reset();
    merkVenster_.reset();
    volger_.reset();
    sluiter_.reset();
    p_.BeantwoordBoxenMet({});
    // The boxes of the program's end are answered as the fixture answers them.
    tkr::ui::ZetBoxBeantwoorder([](const std::string&, int knoppen) {
        tkr::ui::BoxAntwoord a;
        a.knop = (knoppen & 7) == tkr::ui::vbOKOnly ? tkr::ui::vbOK
            : (knoppen & 7) == tkr::ui::vbYesNo     ? tkr::ui::vbNo
                                                    : tkr::ui::vbCancel;
        return a;
    });
    tkr::ui::ZetFoutMelder([](const std::string& tekst) {
        if (tkr::MDIForm1* w = tkr::MDIForm1::Instance())
            w->Mededeling(tekst, tkr::Rood, tkr::Wit, 0);
    });
    laatsteVoortgang = 0;
    doodTekstGeldig = false;
}

void ToetsFuzz::zetBeantwoorder(bool metAntwoord)
{
    if (metAntwoord)
        tkr::ui::ZetBoxBeantwoorder([this](const std::string& prompt, int knoppen) { return antwoord(prompt, knoppen); });
    else
        tkr::ui::ZetBoxBeantwoorder({});
}

bool ToetsFuzz::vraag(QDialog* box)
{
    if (!vragenMetToetsen_ || doorgaan_)
        return false;
    ++boxenDezeToets_;
    // The focus as the box shows: where the user was when the question came.
    QWidget* onder = QApplication::focusWidget();
    if (onder && box->isAncestorOf(onder))
        onder = nullptr;
    QMetaObject::invokeMethod(
        sluiter_.get(), [this, b = QPointer<QDialog>(box), o = QPointer<QWidget>(onder)] { beantwoordMetToetsen(b, o); },
        Qt::QueuedConnection);
    return true;
}

void ToetsFuzz::antwoordMetTekst(QPointer<QDialog> box, QPointer<QWidget> onder)
{
    static const char letters[] = "abcdefghiklmpqrstuvwxyz";
    const int n = 1 + std::uniform_int_distribution<int>(0, 2)(boxRng_);
    QString tekst;
    for (int i = 0; i < n; ++i)
        tekst += QChar(letters[std::uniform_int_distribution<size_t>(0, std::strlen(letters) - 1)(boxRng_)]);
    const std::string naam = "[Ent>>" + tekst.toStdString() + "]";
    noteer(naam);
    auto typen = onder ? beginTypen(tekst, tekst, onder, box) : nullptr;
    if (x_) {
        for (QChar c : tekst)
            vooruitX_.push_back([this, t = int(c.toUpper().unicode())] {
                xToets(t, Qt::NoModifier, true);
                xToets(t, Qt::NoModifier, false);
            });
    } else if (QWindow* venster = box->windowHandle()) {
        for (QChar c : tekst) {
            const int t = c.toUpper().unicode();
            QCoreApplication::postEvent(venster, new QKeyEvent(QEvent::KeyPress, t, Qt::NoModifier, QString(c)));
            QCoreApplication::postEvent(venster, new QKeyEvent(QEvent::KeyRelease, t, Qt::NoModifier, QString(c)));
        }
    }
    zendToets(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    eindTypen(std::move(typen), naam);
    verstuurd_ += 1 + n;
    vraagToetsen_ += 1 + n;
}

void ToetsFuzz::beantwoordMetToetsen(QPointer<QDialog> box, QPointer<QWidget> onder)
{
    // What a user types at a question: its buttons' letters, Enter, Escape, Tab and the
    // arrows between the buttons; at an input box a number or a word first. Through the X
    // server now and then the close button of the box's frame.
    const bool invoer = qobject_cast<QInputDialog*>(box.data()) != nullptr;
    static const int vraagToetsen[] = { Qt::Key_J, Qt::Key_N, Qt::Key_A, Qt::Key_O, Qt::Key_Return, Qt::Key_Return,
        Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space, Qt::Key_X };
    static const int invoerToetsen[] = { Qt::Key_1, Qt::Key_2, Qt::Key_0, Qt::Key_5, Qt::Key_Minus, Qt::Key_B,
        Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab };
    for (int i = 0; i < 12 && box && box->isVisible() && p_.Beeindigd() == 0; ++i) {
        // Now and then Enter answers, with letters typed right behind it for the box under it.
        if (!invoer && std::uniform_int_distribution<int>(0, 2)(boxRng_) == 0) {
            antwoordMetTekst(box, onder);
            continue;
        }
        if (x_ && std::uniform_int_distribution<int>(0, 9)(boxRng_) == 0) {
            noteer("[close]");
            x::SluitVenster(box->winId());
            ++verzonden_;
            wachtOpX();
            wachtTotStil();
            continue;
        }
        const int t = invoer ? invoerToetsen[std::uniform_int_distribution<size_t>(0, std::size(invoerToetsen) - 1)(boxRng_)]
                             : vraagToetsen[std::uniform_int_distribution<size_t>(0, std::size(vraagToetsen) - 1)(boxRng_)];
        noteer("[" + toetsNaam(t) + "]");
        const QString tekst = tekstVan(t, {});
        const bool teken = tekst.size() == 1 && tekst[0].isPrint();
        auto typen = beginTypen(teken ? tekst : QString(), teken ? tekst : QString());
        zendToets(t, Qt::NoModifier, tekst);
        eindTypen(std::move(typen), "[" + toetsNaam(t) + "]");
        ++verstuurd_;
        ++vraagToetsen_;
    }
    if (box && box->isVisible()) {
        noteer("[{box closed}]");
        box->reject();
    }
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
    static const bool spoor = getal("TKR_FUZZ_TRACE", 0) != 0;
    if (spoor)
        std::cout << "    " << teken << std::endl;
    pad_ = fnv(pad_, teken);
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
    s << "\n  replay: TKR_FUZZ_SEED=" << zaad_ << " TKR_FUZZ_KEYS=" << toetsen_;
    if (x_) {
        s << " (through the X server)";
        // The screen as it stands, for the first few faults of a run.
        if (schermafbeeldingen_ < 3) {
            const fs::path pad = schermMap() / ("key-fuzz-" + std::to_string(zaad_) + "-" + std::to_string(getpid()) + "-"
                + std::to_string(++schermafbeeldingen_) + ".png");
            if (x::Schermafbeelding(pad.string()))
                s << "\n  the screen: " << pad.string();
        }
    }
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
    wachtTotStil();
    return true;
}

// ---- idle ----

bool ToetsFuzz::vuurTimer()
{
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (!d)
        return false;
    // Each pause is due when its time has gone by on the run's own clock, counted from when
    // the fuzz first saw it: not what is left of it on the machine's clock, which would
    // depend on how fast the machine ran the keys before it.
    struct Wachtend {
        Timer sleutel;
        int interval;
        std::string naam;
        QPointer<QObject> o;
    };
    std::vector<Wachtend> wachtend;
    // A single shot of a slot or a function, which the toolkit keeps under its dispatcher.
    for (QObject* o : d->children())
        if (std::strcmp(o->metaObject()->className(), "QSingleShotTimer") == 0)
            for (const auto& t : d->registeredTimers(o))
                wachtend.push_back({ { o, t.timerId }, t.interval, "single shot", o });
    // A timer of a screen that runs once (a list's search a moment after the last key).
    std::set<QTimer*> gezien;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QTimer* t : top->findChildren<QTimer*>())
            if (t->isActive() && t->isSingleShot() && t->interval() > 0 && gezien.insert(t).second)
                wachtend.push_back({ { t, t->timerId() }, t->interval(),
                    naamVan(t->parent()) + "/" + naamVan(t), t });
    std::erase_if(tijden_, [&](const auto& e) {
        return std::none_of(wachtend.begin(), wachtend.end(), [&](const Wachtend& w) { return w.sleutel == e.first; });
    });
    if (wachtend.empty())
        return false;
    // Those seen first now are taken in an order of their own (the toolkit keeps its
    // top-level widgets unordered).
    std::sort(wachtend.begin(), wachtend.end(), [](const Wachtend& a, const Wachtend& b) {
        return std::tie(a.interval, a.naam) < std::tie(b.interval, b.naam);
    });
    for (const Wachtend& w : wachtend)
        if (!tijden_.count(w.sleutel))
            tijden_[w.sleutel] = { klok_ + w.interval, volgnummer_++ };
    const auto eerste = std::min_element(wachtend.begin(), wachtend.end(),
        [&](const Wachtend& a, const Wachtend& b) { return tijden_[a.sleutel] < tijden_[b.sleutel]; });
    const auto [wanneer, nummer] = tijden_[eerste->sleutel];
    tijden_.erase(eerste->sleutel);
    klok_ = std::max(klok_, wanneer);
    static const bool spoor = getal("TKR_FUZZ_TRACE", 0) != 0;
    if (spoor && eerste->o)
        std::cout << "      (timer of " << eerste->naam << " run at " << klok_ << " ms)" << std::endl;
    if (eerste->o) {
        QTimerEvent e(eerste->sleutel.second);
        QCoreApplication::sendEvent(eerste->o, &e);
    }
    return true;
}

void ToetsFuzz::wachtTotStil()
{
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    for (int ronde = 0; ronde < 2000; ++ronde) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (d && d->processEvents(QEventLoop::AllEvents))
            continue;
        if (!vuurTimer())
            return;
    }
}

// ---- the invariants ----

std::vector<std::pair<QPointer<QWidget>, std::string>> ToetsFuzz::werkschermen() const
{
    std::vector<std::pair<QPointer<QWidget>, std::string>> uit;
    if (p_.Beeindigd() != 0)
        return uit;
    if (QMdiArea* vlak = p_.Venster().Werkblad())
        for (QMdiSubWindow* sub : vlak->subWindowList()) {
            QWidget* s = sub->widget();
            if (!s)
                continue;
            const std::string naam = s->objectName().toStdString();
            if (naam == thuis_ || tkr::menu::IsHoofdscherm(naam) || s == tkr::menu::BezigScherm())
                continue;
            uit.emplace_back(s, naam);
        }
    return uit;
}

std::string ToetsFuzz::administratie() const
{
    auto& c = tkr::db::DatabaseConnectie();
    return c.isOpen() ? c.path().string() : std::string();
}

std::string ToetsFuzz::opslag() const
{
    std::ostringstream s;
    auto& c = tkr::db::DatabaseConnectie();
    if (!c.isOpen())
        return {};
    s << c.path().string() << ' ' << c.opening() << ' ' << sqlite3_total_changes(c.handle());
    if (!tkr::HuidigeDatabaseDir.empty() && !tkr::Staat().HuidigeAdministratieMap.empty()) {
        std::error_code ec;
        const fs::path map = fs::path(tkr::HuidigeDatabaseDir) / tkr::Staat().HuidigeAdministratieMap;
        for (const auto& e : fs::directory_iterator(map, ec))
            if (e.path().extension() == ".txt")
                s << ' ' << e.path().filename().string() << ':' << e.file_size(ec) << ':'
                  << e.last_write_time(ec).time_since_epoch().count();
    }
    return s.str();
}

template <typename F> void ToetsFuzz::volg(F&& actie)
{
    const std::string was = administratie();
    // The screens that a choice is to close: all but the one it is made in (the chooser,
    // which may stay to copy into the new administration).
    auto voor = werkschermen();
    std::vector<QPointer<QWidget>> zichtbaar;
    for (const auto& [w, naam] : voor)
        if (w && w->isVisible())
            zichtbaar.emplace_back(w);
    std::erase_if(voor, [vooraan = voorScherm()](const auto& s) { return s.first == vooraan; });
    const std::string opgeslagen = opslag();
    const int einde = p_.Beeindigd();
    actie();
    if (p_.Beeindigd() != einde)
        return;
    const std::string nu = administratie();
    if (!was.empty() && !nu.empty() && nu != was) {
        noteer("{administration " + fs::path(nu).stem().string() + "}");
        controleer(std::move(voor), true);
        return;
    }
    const bool gesloten
        = std::any_of(zichtbaar.begin(), zichtbaar.end(), [](const auto& w) { return !w || !w->isVisible(); });
    controleer({}, gesloten || opslag() != opgeslagen);
}

void ToetsFuzz::breuk(const std::string& naam, const std::string& wat)
{
    if (!gebroken_.insert(naam).second)
        return;
    noteer("{broken: " + naam + "}");
    fout("invariant broken: " + naam + ": " + wat);
}

void ToetsFuzz::controleer(std::vector<std::pair<QPointer<QWidget>, std::string>> teSluiten, bool alles)
{
    if (p_.Beeindigd() != 0)
        return;
    const Toestand t { p_, std::move(teSluiten), geheugen_ };
    for (const Invariant& inv : Invarianten()) {
        if (inv.duur && !alles)
            continue;
        ++controles_;
        std::string wat;
        try {
            wat = inv.controle(t);
        } catch (const std::exception& e) {
            wat = std::string("its check could not read the data: ") + e.what();
        }
        if (!wat.empty())
            breuk(inv.naam, wat);
    }
}

// ---- going home ----

void ToetsFuzz::naarThuis()
{
    // Pop-up menus and dialogs go, then the working screens as the program closes them
    // (typed input may go), then whatever refused. The boxes are answered by the fuzz again.
    vragenMetToetsen_ = false;
    zetBeantwoorder(true);
    for (int i = 0; i < 10 && QApplication::activePopupWidget(); ++i) {
        QApplication::activePopupWidget()->close();
        wachtTotStil();
    }
    for (int i = 0; i < 10 && qobject_cast<QDialog*>(QApplication::activeModalWidget()); ++i) {
        qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
        wachtTotStil();
    }
    beeindigd();
    if (auto teSluiten = werkschermen(); !teSluiten.empty()) {
        doorgaan_ = true;
        const bool gesloten = tkr::module1ext::SluitOpenSchermen();
        doorgaan_ = false;
        wachtTotStil();
        if (gesloten)
            controleer(std::move(teSluiten), true);
        for (const auto& [s, naam] : werkschermen())
            if (s)
                (void)tkr::menu::ProbeerSchermTeSluiten(s);
    }
    wachtTotStil();
    // Without a database open, with a screen that will not close, or with the home screen
    // gone (its window closed), the user starts the program again.
    QWidget* thuisScherm = p_.Scherm(thuis_);
    if (!tkr::db::DatabaseConnectie().isOpen() || !werkschermen().empty() || !thuisScherm
        || !thuisScherm->isVisible()) {
        noteer(!tkr::db::DatabaseConnectie().isOpen() ? "{no database: program started again}"
                : !werkschermen().empty()             ? "{screens stay: program started again}"
                                                      : "{no home screen: program started again}");
        try {
            if (tkr::db::Connection* c = boekhouding())
                for (const TekstBestand& b : infoTekstBestanden(*c))
                    if (!b.relatie)
                        geheugen_.achtergelaten.insert(b.pad);
        } catch (const std::exception&) {
            // Not readable: the check after the start tells.
        }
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
    wachtTotStil();
}

void ToetsFuzz::kijkSchermen()
{
    if (p_.Beeindigd() != 0)
        return;
    // A screen shown, or put in a window of its own since the run began (a report that goes
    // straight to its preview never shows).
    if (QMdiArea* vlak = p_.Venster().Werkblad())
        for (QMdiSubWindow* sub : vlak->subWindowList())
            if (sub->widget() && sub->isVisible())
                schermen_.insert(sub->widget()->objectName().toStdString());
    schermen_.insert(sluiter_->geplaatst.begin(), sluiter_->geplaatst.end());
}

// ---- sending ----

void ToetsFuzz::druk(int toets, Qt::KeyboardModifiers mod, const QString& tekst, const std::string& naam)
{
    noteer(naam);
    boxenDezeToets_ = 0;
    // Alt or Ctrl with a letter is no text (the clipboard's and the undo keys aside).
    std::optional<Vak> vak;
    if ((mod & (Qt::AltModifier | Qt::ControlModifier)) && toets >= Qt::Key_A && toets <= Qt::Key_Z
        && !((mod & Qt::ControlModifier)
            && (toets == Qt::Key_V || toets == Qt::Key_X || toets == Qt::Key_Z || toets == Qt::Key_Y)))
        vak = vakMetFocus();
    volger_->vak = vak ? vak->w : nullptr;
    volger_->letter = vak ? QChar(toets) : QChar();
    volger_->altGezien = volger_->naAltGelezen = false;
    // The text this key types, and what is typed ahead of it up to the first key that is no
    // text, go to the box that holds the focus.
    QString reeks, alle;
    if (!(mod & (Qt::AltModifier | Qt::ControlModifier)) && tekst.size() == 1 && tekst[0].isPrint()) {
        reeks = tekst + tekstVooraan(tekensVooruit_);
        alle = tekst + tekensVooruit_;
    }
    tekensVooruit_.clear();
    auto typen = beginTypen(reeks, alle);
    // A key alone through the X server on an open list: the windows its events reach.
    // (A menu is no such list: its arrows hand the key on to the menu bar.)
    QPointer<QWidget> lijst = x_ && vooruitX_.empty() ? QApplication::activePopupWidget() : nullptr;
    if (qobject_cast<QMenu*>(lijst.data()))
        lijst = nullptr;
    const QWidget* lijstVenster = lijst ? lijst->window() : nullptr;
    const std::string lijstNaam = naamVan(lijst);
    const std::string focusVoor = naamVan(QApplication::focusWidget());
    volger_->ontvangen.clear();
    volger_->code = lijst ? x::Toetscode(toets) : 0;
    volg([&] { zendToets(toets, mod, tekst); });
    volger_->code = 0;
    volger_->vak = nullptr;
    eindTypen(std::move(typen), naam);
    if (lijstVenster && p_.Beeindigd() == 0 && (!lijst || !lijst->isVisible())) {
        ++controles_;
        const auto& o = volger_->ontvangen;
        const bool inLijst
            = std::any_of(o.begin(), o.end(), [&](const ToetsVolger::Ontvangst& e) { return e.venster == lijstVenster; });
        const auto elders = std::find_if(o.begin(), o.end(), [&](const ToetsVolger::Ontvangst& e) {
            return e.venster != lijstVenster && (e.soort == QEvent::KeyPress || e.soort == QEvent::KeyRelease);
        });
        if (inLijst && elders != o.end())
            breuk(kEenVenster,
                "the " + naam + " that closed the list " + lijstNaam + " (the focus on " + focusVoor + ") also reached "
                    + elders->naam + " as its " + (elders->soort == QEvent::KeyPress ? "press" : "release"));
    }
    // The box as the Alt or Ctrl key left it: before a key typed behind it came, which may
    // put in a letter of its own.
    if (vak && vak->w && p_.Beeindigd() == 0) {
        ++controles_;
        const QString na = volger_->naAltGelezen ? volger_->naAlt : tekstVanVak(vak->w);
        if (letterIngetypt(*vak, na, QChar(toets)))
            breuk(kAltLetter,
                "after " + naam + " " + naamVan(vak->w) + " on " + naamVan(voorScherm()) + " reads '"
                    + na.toStdString() + "', it read '" + vak->tekst.toStdString() + "'");
    }
    ++verstuurd_;
    laatsteVoortgang = nuSeconden();
}

void ToetsFuzz::zendToets(int toets, Qt::KeyboardModifiers mod, const QString& tekst)
{
    if (x_) {
        // Every other key is held until the program has handled its press; the others are
        // let go at once, as a typist does, so that the release waits in the queue while the
        // press is handled.
        if (vooruitX_.empty() && verstuurd_ % 2 == 1) {
            xToets(toets, mod, true);
            wachtOpX();
            wachtTotStil();
            if (p_.Beeindigd() != 0)
                return;
            xToets(toets, mod, false);
        } else {
            // Any keys typed ahead right behind its release.
            xToets(toets, mod, true);
            xToets(toets, mod, false);
            zendVooruitX();
        }
        wachtOpX();
        wachtTotStil();
        return;
    }
    if (QWidget* w = doel())
        QTest::sendKeyEvent(QTest::Press, w, static_cast<Qt::Key>(toets), tekst, mod);
    wachtTotStil();
    // The release goes to whatever holds the focus once the press has been handled.
    if (p_.Beeindigd() == 0)
        if (QWidget* na = doel())
            QTest::sendKeyEvent(QTest::Release, na, static_cast<Qt::Key>(toets), tekst, mod);
    wachtTotStil();
}

void ToetsFuzz::xToets(int toets, Qt::KeyboardModifiers mod, bool neer)
{
    std::vector<unsigned> mods;
    if (mod & Qt::ShiftModifier)
        mods.push_back(x::Toetscode(Qt::Key_Shift));
    if (mod & Qt::ControlModifier)
        mods.push_back(x::Toetscode(Qt::Key_Control));
    if (mod & Qt::AltModifier)
        mods.push_back(x::Toetscode(Qt::Key_Alt));
    const unsigned code = x::Toetscode(toets);
    if (!code) {
        noteer("{no key code}");
        return;
    }
    if (neer)
        for (unsigned m : mods) {
            x::Toets(m, true);
            ++verzonden_;
            ++verzondenToetsen_;
        }
    x::Toets(code, neer);
    ++verzonden_;
    ++verzondenToetsen_;
    if (!neer)
        for (auto m = mods.rbegin(); m != mods.rend(); ++m) {
            x::Toets(*m, false);
            ++verzonden_;
            ++verzondenToetsen_;
        }
}

void ToetsFuzz::zendVooruitX()
{
    auto vooruit = std::exchange(vooruitX_, {});
    for (const auto& f : vooruit)
        f();
}

void ToetsFuzz::wachtOpX()
{
    if (!x_)
        return;
    // Behind what was sent, a mark to a window of the fuzz's own in the program: the server
    // hands the program every key sent before the mark ahead of it, so a key not read by then
    // went to a window that is not the program's (the window manager's, or none) and is given
    // up at once. Clicks and closes pass the window manager, which may hand them on after the
    // mark: they are waited for, up to ten seconds.
    x::Verstuur();
    const int64_t merk = ++merken_;
    x::Merk(merkVenster_->winId(), teller_->merkAtoom, static_cast<long>(merk));
    x::Verstuur();
    const auto tot = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    for (;;) {
        const int64_t toetsen = verzondenToetsen_ - teller_->gezienToetsen;
        const int64_t overig = verzonden_ - verzondenToetsen_ - (teller_->gezien - teller_->gezienToetsen);
        if (teller_->merk >= merk && overig <= 0) {
            if (toetsen > 0)
                noteer("{" + std::to_string(toetsen) + " X key events not read}");
            break;
        }
        if (std::chrono::steady_clock::now() > tot) {
            noteer("{" + std::to_string(verzonden_ - teller_->gezien) + " X events not read}");
            break;
        }
        if (!d || !d->processEvents(QEventLoop::AllEvents))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    teller_->gezien = verzonden_;
    teller_->gezienToetsen = verzondenToetsen_;
}

void ToetsFuzz::klik(QWidget* w, QPoint punt, bool dubbel, const std::string& naam)
{
    noteer(naam);
    boxenDezeToets_ = 0;
    QPointer<QWidget> doelwit = w;
    if (x_) {
        volg([&] {
            // At the control's place on the screen, where the window system hands it to
            // whatever is there.
            const QPoint plek = doelwit->mapToGlobal(punt);
            if (!QApplication::widgetAt(plek)) {
                noteer("{no window of the program there}");
                return;
            }
            x::Beweeg(plek.x(), plek.y());
            sluiter_->klikt = true;
            x::Knop(true);
            ++verzonden_;
            if (dubbel) {
                for (bool neer : { false, true, false })
                    x::Knop(neer);
                verzonden_ += 3;
                wachtOpX();
                wachtTotStil();
                sluiter_->klikt = false;
                return;
            }
            wachtOpX();
            wachtTotStil();
            sluiter_->klikt = false;
            if (p_.Beeindigd() != 0)
                return;
            x::Knop(false);
            ++verzonden_;
            wachtOpX();
            wachtTotStil();
        });
        ++verstuurd_;
        laatsteVoortgang = nuSeconden();
        return;
    }
    volg([&] {
        // Press and release one by one, each on the control only while it is still there.
        for (int i = 0; i < (dubbel ? 2 : 1); ++i) {
            if (!doelwit || p_.Beeindigd() != 0)
                break;
            sluiter_->klikt = true;
            if (i == 0)
                QTest::mousePress(doelwit, Qt::LeftButton, {}, punt);
            else
                QTest::mouseDClick(doelwit, Qt::LeftButton, {}, punt);
            sluiter_->klikt = false;
            wachtTotStil();
            if (!doelwit || p_.Beeindigd() != 0)
                break;
            QTest::mouseRelease(doelwit, Qt::LeftButton, {}, punt);
            wachtTotStil();
        }
    });
    ++verstuurd_;
    laatsteVoortgang = nuSeconden();
}

// ---- the typed text ----

struct ToetsFuzz::Typen {
    QString reeks; // typed into the box, one key after the other
    int tekens = 0; // every key with a character the action sends
    bool alleenTekst = true; // and no other key, click or close
    bool rasterVak = false; // the box is a grid's editor, whose list may close on any key
    QPointer<QWidget> vorigeKaart; // the card an action around this one watches
    QString tekst; // those characters
    Vak vak;
    QPointer<QWidget> focus; // the control with the focus: the box, or the spin or combo box around it
    QPointer<QWidget> scherm;
    bool werkscherm = false; // a screen of the work area, loaded under its name
    std::string vakNaam;
    std::set<const QWidget*> schermenVoor; // the screens and windows shown before the action
    size_t eerste = 0; // the first arrival of the action's keys
    int sneltoetsen = 0;
    // Typed behind the answer to this question, for the box under it.
    bool achterAntwoord = false;
    QPointer<QDialog> vraag;
};

std::unique_ptr<ToetsFuzz::Typen> ToetsFuzz::beginTypen(
    const QString& reeks, const QString& alle, QWidget* onder, QDialog* vraag)
{
    if (reeks.isEmpty() || p_.Beeindigd() != 0 || (!onder && QApplication::activePopupWidget()))
        return nullptr;
    QWidget* focus = onder ? onder : QApplication::focusWidget();
    // A question that shows holds the keys, also before the focus has gone to it.
    if (QWidget* modaal = QApplication::activeModalWidget(); !onder && modaal && !(focus && modaal->isAncestorOf(focus)))
        return nullptr;
    const std::optional<Vak> vak = vakVan(focus);
    if (!focus || !vak || !focus->isVisible() || !focus->isEnabled())
        return nullptr;
    // A box that takes no text, or places what is typed by a mask of its own, is not followed.
    if (auto* le = qobject_cast<QLineEdit*>(vak->w.data());
        le && (le->isReadOnly() || !le->inputMask().isEmpty() || dynamic_cast<tkr::ui::MaskEdit*>(le)))
        return nullptr;
    if (auto* pt = qobject_cast<QPlainTextEdit*>(vak->w.data()); pt && pt->isReadOnly())
        return nullptr;
    if (auto* te = qobject_cast<QTextEdit*>(vak->w.data()); te && te->isReadOnly())
        return nullptr;
    auto t = std::make_unique<Typen>();
    t->reeks = reeks;
    t->tekens = static_cast<int>(QString(alle).remove(QChar(0)).size());
    t->alleenTekst = !alle.contains(QChar(0));
    t->rasterVak = binnenRaster(vak->w, nullptr) || vak->w->objectName().startsWith(QLatin1String("tbFgEdit"));
    t->tekst = QString(alle).remove(QChar(0));
    t->vak = *vak;
    t->focus = focus;
    t->scherm = schermVan(focus);
    t->werkscherm = t->scherm && tkr::menu::GeladenScherm(t->scherm->objectName().toStdString()) == t->scherm;
    t->vakNaam = naamVan(vak->w) + " on " + naamVan(t->scherm);
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible())
            t->schermenVoor.insert(top);
    if (QMdiArea* vlak = p_.Venster().Werkblad())
        for (QMdiSubWindow* sub : vlak->subWindowList())
            if (sub->isVisible())
                t->schermenVoor.insert(sub->widget() ? sub->widget() : sub);
    t->eerste = volger_->aankomsten.size();
    t->sneltoetsen = volger_->sneltoetsen;
    t->achterAntwoord = onder != nullptr;
    t->vraag = vraag;
    t->vorigeKaart = std::exchange(volger_->kaart, t->scherm);
    volger_->kaartDoorToets = false;
    ++volger_->tekensVolgen;
    return t;
}

void ToetsFuzz::eindTypen(std::unique_ptr<Typen> t, const std::string& naam)
{
    if (!t)
        return;
    auto& alle = volger_->aankomsten;
    const std::vector<ToetsVolger::Aankomst> eigen(alle.begin() + static_cast<std::ptrdiff_t>(t->eerste), alle.end());
    const int snel = volger_->sneltoetsen - t->sneltoetsen;
    const bool doorToets = std::exchange(volger_->kaartDoorToets, false);
    volger_->kaart = t->vorigeKaart;
    if (--volger_->tekensVolgen == 0) {
        alle.clear();
        volger_->sneltoetsen = 0;
    }
    if (p_.Beeindigd() != 0)
        return;
    const std::string getypt = "'" + t->reeks.toStdString() + "' typed (" + naam + ") into " + t->vakNaam;
    QString kwam;
    for (const auto& a : eigen)
        kwam += a.teken;
    // The card went with what was typed into it: closed, or gone from view, by text alone.
    const bool weg = !t->scherm
        || (t->werkscherm ? tkr::menu::GeladenScherm(t->scherm->objectName().toStdString()) != t->scherm
                          : !t->scherm->isVisible());
    // Behind an answer: once the box has gone and the user is back in the box under it (an
    // answer may also close the card, or move on).
    if (t->achterAntwoord) {
        QWidget* f = QApplication::focusWidget();
        if (weg || (t->vraag && t->vraag->isVisible()) || !t->focus || !f
            || (f != t->focus && !t->focus->isAncestorOf(f)))
            return;
    }
    ++controles_;
    if (weg && doorToets && t->alleenTekst && !t->achterAntwoord && !t->rasterVak) {
        breuk(kKaart, "the screen went on " + getypt);
        return;
    }
    // A key that opened a window of its own (a question, a list) hands it the rest, as the
    // window system does.
    const bool nieuwVenster = std::any_of(eigen.begin(), eigen.end(),
        [&](const auto& a) { return !a.scherm || !t->schermenVoor.count(a.scherm); });
    const auto n = static_cast<size_t>(t->reeks.size());
    // A control may hand a key on to another (a list's box to its search box): each control
    // gets each key once at most, in the order typed.
    std::map<const QWidget*, QString> perControle;
    for (const auto& a : eigen)
        perControle[a.w.data()] += a.teken;
    if (!nieuwVenster)
        for (const auto& [w, tekens] : perControle)
            if (!deelrij(tekens, t->tekst) || tekens.size() > t->tekst.size()) {
                std::vector<std::string> waar;
                for (const auto& a : eigen)
                    waar.push_back("'" + QString(a.teken).toStdString() + "' to " + a.naam);
                breuk(kTypen, getypt + ": the keys came as " + samen(waar, 12));
                return;
            }
    if (!nieuwVenster && eigen.size() + static_cast<size_t>(snel) < n) {
        breuk(kTypen, getypt + ": only '" + kwam.toStdString() + "' reached a control");
        return;
    }
    // Text alone reaches the screen of the box while it stays, and no other.
    if (!weg && t->alleenTekst)
        for (const auto& a : eigen)
            if (a.scherm && a.scherm != t->scherm && t->schermenVoor.count(a.scherm)) {
                breuk(kTypen, getypt + ": '" + QString(a.teken).toStdString() + "' reached " + a.naam);
                return;
            }
    // The box holds no more than the keys that reached it, in their order (the box may
    // refuse some, and what it completes is selected).
    // (A grid's editor box goes from cell to cell with the text of each: its text is not
    // followed.)
    if (!t->vak.w || t->rasterVak || tekstVanVak(t->vak.w) == t->vak.tekst)
        return;
    QString naarVak;
    for (const auto& a : eigen)
        if (a.w && (a.w == t->vak.w || a.w == t->focus || (t->focus && t->focus->isAncestorOf(a.w))))
            naarVak += a.teken;
    QString na = tekstVanVak(t->vak.w);
    std::optional<QString> erbij = ingevoegd(t->vak.tekst, na);
    if (!erbij)
        erbij = ingevoegd(t->vak.zonderSelectie, na);
    // What the box completes behind the keys is selected to its end.
    if (auto* le = qobject_cast<QLineEdit*>(t->vak.w.data());
        le && le->hasSelectedText() && le->selectionEnd() == na.size()) {
        na.truncate(le->selectionStart());
        if (!erbij || !deelrij(*erbij, naarVak))
            if (auto zonder = ingevoegd(t->vak.zonderSelectie, na); zonder)
                erbij = zonder;
    }
    // (The marks a box puts in of itself, a mask's blanks and dashes, are not keys.)
    if (erbij)
        erbij->removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    if (erbij && !deelrij(*erbij, naarVak))
        breuk(kTypen,
            getypt + ": it reads '" + tekstVanVak(t->vak.w).toStdString() + "', it read '" + t->vak.tekst.toStdString()
                + "', and '" + naarVak.toStdString() + "' reached it");
}

namespace {
// What a user types ahead of a long action: mostly the keys that answer and close, and home keys.
const char* const kAfbrekers = "\r\r\x1b\x1b\x1b\tkzbfigmr";
} // namespace

void ToetsFuzz::stap(const Stap& s, Rng& rng)
{
    if (s.rij.empty()) {
        const std::string vooruit = s.vooruit ? typVooruit(rng, s.vooruit, kAfbrekers)
            : !s.achter.empty()               ? typAchter(s.achter)
                                              : std::string();
        druk(s.toets, s.mod, tekstVan(s.toets, s.mod), toetsNaam(s.toets, s.mod) + vooruit);
        return;
    }
    // Down the grid that holds the focus (or the list of the screen in front, whose editor
    // box holds it), from its first row, to the row of that key.
    tkr::FlexGrid* grid = nullptr;
    for (QWidget* w = QApplication::focusWidget(); w && !grid; w = w->parentWidget())
        grid = qobject_cast<tkr::FlexGrid*>(w);
    if (!grid && voorScherm())
        grid = voorScherm()->findChild<tkr::FlexGrid*>("MSHFlexGrid1");
    if (!grid) {
        noteer("{no grid for row " + s.rij + "}");
        return;
    }
    QPointer<tkr::FlexGrid> g = grid;
    for (int i = 0; i < 200 && g && g->Row() > 1; ++i)
        druk(Qt::Key_Up, Qt::NoModifier, {}, "Up");
    for (int i = 0; i < 200 && g && tkr::data::Trim(g->TextMatrix(g->Row(), 0)) != s.rij && g->Row() < g->Rows() - 1;
         ++i)
        druk(Qt::Key_Down, Qt::NoModifier, {}, "Down");
    if (!g || tkr::data::Trim(g->TextMatrix(g->Row(), 0)) != s.rij)
        noteer("{no row " + s.rij + "}");
}

void ToetsFuzz::open(const Start& s, int index, Rng& rng)
{
    start_ = s.naam;
    ++starts_;
    std::cout << "  [" << index << "] " << s.naam << std::endl;
    noteer("| " + s.naam + (vragenMetToetsen_ ? " (questions by keys):" : ":"));
    boxenDezeToets_ = 0;
    if (s.voor)
        s.voor(p_);
    wachtTotStil();
    zetBeantwoorder(!vragenMetToetsen_);
    if (!s.menu.empty()) {
        if (s.vooruit)
            noteer(typVooruit(rng, s.vooruit, kAfbrekers));
        volg([&] {
            zendVooruitX();
            x::Verstuur();
            if (!p_.KiesMenu(s.menu))
                noteer("{entry disabled}");
            wachtOpX();
            wachtTotStil();
        });
    }
    static const bool spoor = getal("TKR_FUZZ_TRACE", 0) != 0;
    std::string nietGetoond;
    for (const Stap& st : s.stappen) {
        if (p_.Beeindigd() != 0)
            break;
        // The keys of a screen that does not show are not typed (noted once for the run of them).
        if (!st.op.empty()) {
            QWidget* scherm = tkr::menu::GeladenScherm(st.op);
            if (!scherm || !scherm->isVisible()) {
                if (std::exchange(nietGetoond, st.op) != st.op)
                    noteer("{no " + st.op + ": its keys not typed}");
                continue;
            }
        }
        nietGetoond.clear();
        stap(st, rng);
        if (spoor)
            std::cout << "      -> " << naamVan(QApplication::focusWidget()) << " @ " << naamVan(voorScherm())
                      << std::endl;
    }
    laatsteVoortgang = nuSeconden();
}

// ---- the kinds of action ----

const ToetsFuzz::Soort ToetsFuzz::kSoorten[] = {
    { 240, "letter", &ToetsFuzz::letter },
    { 130, "digit", &ToetsFuzz::cijfer },
    { 40, "punctuation", &ToetsFuzz::leesteken },
    { 120, "Enter", &ToetsFuzz::enter },
    { 40, "Escape", &ToetsFuzz::escape },
    { 20, "a letter and Escape", &ToetsFuzz::letterEnEscape },
    { 50, "Tab", &ToetsFuzz::tab },
    { 110, "arrow", &ToetsFuzz::pijl },
    { 15, "Shift+arrow", &ToetsFuzz::shiftPijl },
    { 30, "page key", &ToetsFuzz::pagina },
    { 90, "function key", &ToetsFuzz::functie },
    { 40, "Alt+letter", &ToetsFuzz::alt },
    { 20, "Ctrl+letter or Tab", &ToetsFuzz::ctrl },
    { 20, "Ctrl+V", &ToetsFuzz::ctrlV },
    { 10, "Shift+Insert", &ToetsFuzz::shiftIns },
    { 20, "Backspace", &ToetsFuzz::backspace },
    { 10, "Delete", &ToetsFuzz::del },
    { 25, "click on a control", &ToetsFuzz::klikBesturing },
    { 10, "double click", &ToetsFuzz::dubbelklik },
    { 20, "click on a grid cell", &ToetsFuzz::klikCel },
    { 8, "click on a column head", &ToetsFuzz::klikKop },
    { 4, "click on the home screen's background", &ToetsFuzz::klikAchtergrond },
    { 6, "close of the screen in front", &ToetsFuzz::sluitScherm },
    { 2, "close of the main window", &ToetsFuzz::sluitHoofdvenster },
    { 15, "keys typed ahead", &ToetsFuzz::vooruitTypen },
    { 10, "a key with keys typed ahead of it", &ToetsFuzz::toetsMetVooruit },
};

void ToetsFuzz::stuur(Rng& rng)
{
    int totaal = 0;
    for (const Soort& s : kSoorten)
        totaal += s.gewicht;
    int r = std::uniform_int_distribution<int>(0, totaal - 1)(rng);
    for (const Soort& s : kSoorten) {
        if (r < s.gewicht) {
            (this->*s.stuur)(rng);
            break;
        }
        r -= s.gewicht;
    }
    // Where the action left the user: part of the run's path.
    QWidget* focus = p_.Beeindigd() == 0 ? QApplication::focusWidget() : nullptr;
    pad_ = fnv(pad_, naamVan(focus) + "@" + naamVan(voorScherm()));
    static const bool spoor = getal("TKR_FUZZ_TRACE", 0) != 0;
    if (spoor)
        std::cout << "      -> " << naamVan(focus) << " @ " << naamVan(voorScherm()) << std::endl;
}

namespace {
int uit(ToetsFuzz::Rng& rng, int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(rng);
}
} // namespace

void ToetsFuzz::letter(Rng& rng)
{
    const bool hoofd = uit(rng, 5) == 0;
    const int t = Qt::Key_A + uit(rng, 26);
    const auto mod = hoofd ? Qt::ShiftModifier : Qt::NoModifier;
    druk(t, mod, tekstVan(t, mod), toetsNaam(t, mod));
}

void ToetsFuzz::cijfer(Rng& rng)
{
    const int t = Qt::Key_0 + uit(rng, 10);
    druk(t, Qt::NoModifier, tekstVan(t, {}), toetsNaam(t));
}

void ToetsFuzz::leesteken(Rng& rng)
{
    static const int tekens[] = { Qt::Key_Comma, Qt::Key_Period, Qt::Key_Minus, Qt::Key_Space, Qt::Key_Slash };
    const int t = tekens[uit(rng, static_cast<int>(std::size(tekens)))];
    druk(t, Qt::NoModifier, tekstVan(t, {}), toetsNaam(t));
}

void ToetsFuzz::enter(Rng&)
{
    druk(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), "Ent");
}

void ToetsFuzz::escape(Rng&)
{
    druk(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), "Esc");
}

void ToetsFuzz::letterEnEscape(Rng& rng)
{
    // Text typed and left at once: a screen that asks before typed text goes asks here.
    const int t = Qt::Key_A + uit(rng, 26);
    druk(t, Qt::NoModifier, tekstVan(t, {}), toetsNaam(t));
    if (p_.Beeindigd() == 0)
        druk(Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)), "Esc");
}

void ToetsFuzz::tab(Rng& rng)
{
    if (uit(rng, 5) == 0)
        druk(Qt::Key_Backtab, Qt::ShiftModifier, {}, "S-Tab");
    else
        druk(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), "Tab");
}

namespace {
constexpr int kPijlen[] = { Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right };
}

void ToetsFuzz::pijl(Rng& rng)
{
    const int t = kPijlen[uit(rng, 4)];
    druk(t, Qt::NoModifier, {}, toetsNaam(t));
}

void ToetsFuzz::shiftPijl(Rng& rng)
{
    const int t = kPijlen[uit(rng, 4)];
    druk(t, Qt::ShiftModifier, {}, toetsNaam(t, Qt::ShiftModifier));
}

void ToetsFuzz::pagina(Rng& rng)
{
    static const int toetsen[] = { Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End };
    const int t = toetsen[uit(rng, 4)];
    druk(t, Qt::NoModifier, {}, toetsNaam(t));
}

void ToetsFuzz::functie(Rng& rng)
{
    const int t = Qt::Key_F1 + uit(rng, 12);
    druk(t, Qt::NoModifier, {}, toetsNaam(t));
}

void ToetsFuzz::alt(Rng& rng)
{
    const int t = Qt::Key_A + uit(rng, 26);
    druk(t, Qt::AltModifier, tekstVan(t, {}), toetsNaam(t, Qt::AltModifier));
}

void ToetsFuzz::ctrl(Rng& rng)
{
    // Ctrl+W, Ctrl+A and Ctrl+Tab as a user of the text boxes and the screens uses them, now
    // and then another letter.
    static const int toetsen[] = { Qt::Key_W, Qt::Key_A, Qt::Key_Tab };
    const int k = uit(rng, 4);
    const int t = k < 3 ? toetsen[k] : Qt::Key_A + uit(rng, 26);
    druk(t, Qt::ControlModifier, tekstVan(t, Qt::ControlModifier), toetsNaam(t, Qt::ControlModifier));
}

void ToetsFuzz::plak(Rng& rng, bool metCtrl)
{
    const int k = uit(rng, static_cast<int>(std::size(kKlembord)));
    if (kKlembord[k])
        QGuiApplication::clipboard()->setText(QString::fromUtf8(kKlembord[k]));
    else
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
    if (metCtrl)
        druk(Qt::Key_V, Qt::ControlModifier, QString(QChar(22)), "C-v#" + std::to_string(k));
    else
        druk(Qt::Key_Insert, Qt::ShiftModifier, {}, "S-Ins#" + std::to_string(k));
}

void ToetsFuzz::ctrlV(Rng& rng)
{
    plak(rng, true);
}

void ToetsFuzz::shiftIns(Rng& rng)
{
    plak(rng, false);
}

void ToetsFuzz::backspace(Rng&)
{
    druk(Qt::Key_Backspace, Qt::NoModifier, QString(QChar(8)), "BS");
}

void ToetsFuzz::del(Rng&)
{
    druk(Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)), "Del");
}

void ToetsFuzz::klikOpBesturing(Rng& rng, bool dubbel)
{
    const std::vector<QWidget*> b = besturingen(voorScherm());
    if (b.empty()) {
        noteer("{no control to click}");
        return;
    }
    QWidget* w = b[static_cast<size_t>(uit(rng, static_cast<int>(b.size())))];
    if (auto* lijst = qobject_cast<QAbstractItemView*>(w))
        w = lijst->viewport();
    klik(w, w->rect().center(), dubbel, (dubbel ? "dclick:" : "click:") + naamVan(w));
}

void ToetsFuzz::klikOpCel(Rng& rng, bool dubbel)
{
    const std::vector<tkr::FlexGrid*> g = rasters(voorScherm());
    if (g.empty()) {
        noteer("{no grid to click}");
        return;
    }
    tkr::FlexGrid* grid = g[static_cast<size_t>(uit(rng, static_cast<int>(g.size())))];
    QWidget* vp = grid->viewport();
    const QPoint punt(uit(rng, vp->width()), uit(rng, vp->height()));
    klik(vp, punt, dubbel,
        (dubbel ? "dclick:" : "click:") + naamVan(grid) + "(" + std::to_string(grid->rowAt(punt.y())) + ","
            + std::to_string(grid->columnAt(punt.x())) + ")");
}

void ToetsFuzz::klikBesturing(Rng& rng)
{
    klikOpBesturing(rng, false);
}

void ToetsFuzz::klikCel(Rng& rng)
{
    klikOpCel(rng, false);
}

void ToetsFuzz::dubbelklik(Rng& rng)
{
    // On a grid's cell, when the screen has a grid, as often as on another control.
    if (!rasters(voorScherm()).empty() && uit(rng, 2) == 0)
        klikOpCel(rng, true);
    else
        klikOpBesturing(rng, true);
}

void ToetsFuzz::klikKop(Rng& rng)
{
    const std::vector<tkr::FlexGrid*> g = rasters(voorScherm());
    std::vector<QHeaderView*> koppen;
    for (tkr::FlexGrid* grid : g)
        if (grid->horizontalHeader()->isVisible() && grid->horizontalHeader()->width() > 0)
            koppen.push_back(grid->horizontalHeader());
    if (koppen.empty()) {
        noteer("{no column head to click}");
        return;
    }
    QHeaderView* kop = koppen[static_cast<size_t>(uit(rng, static_cast<int>(koppen.size())))];
    QWidget* vp = kop->viewport();
    const QPoint punt(uit(rng, vp->width()), vp->height() / 2);
    klik(vp, punt, uit(rng, 4) == 0,
        "head:" + naamVan(kop->parentWidget()) + "(" + std::to_string(kop->logicalIndexAt(punt)) + ")");
}

void ToetsFuzz::klikAchtergrond(Rng&)
{
    QWidget* thuis = p_.Scherm(thuis_);
    if (!thuis || !thuis->isVisible()) {
        noteer("{no home screen to click}");
        return;
    }
    // A place on the screen itself, free of its controls, from its lower right corner on.
    for (int y = thuis->height() - 4; y > 0; y -= 16)
        for (int x = thuis->width() - 4; x > 0; x -= 16)
            if (!thuis->childAt(x, y)) {
                klik(thuis, QPoint(x, y), false, "click:background");
                return;
            }
    noteer("{no background to click}");
}

void ToetsFuzz::sluitScherm(Rng&)
{
    QMdiArea* vlak = p_.Venster().Werkblad();
    QMdiSubWindow* sub = vlak ? vlak->activeSubWindow() : nullptr;
    if (!sub || !sub->isVisible()) {
        noteer("{no screen to close}");
        return;
    }
    noteer("close:" + naamVan(sub->widget()));
    boxenDezeToets_ = 0;
    QPointer<QMdiSubWindow> s = sub;
    volg([&] {
        s->close();
        wachtTotStil();
    });
    ++verstuurd_;
    laatsteVoortgang = nuSeconden();
}

void ToetsFuzz::sluitHoofdvenster(Rng& rng)
{
    // As the window manager asks it: a close event to the main window's own window, now and
    // then with keys typed ahead of it that come while the program ends.
    QWindow* venster = p_.Venster().windowHandle();
    if (!venster) {
        noteer("{no main window to close}");
        return;
    }
    const std::string vooruit = uit(rng, 2) == 0 ? typVooruit(rng, 1 + uit(rng, 3)) : std::string();
    tekensVooruit_.clear();
    noteer("close:main window" + vooruit);
    boxenDezeToets_ = 0;
    volg([&] {
        if (x_) {
            x::SluitVenster(p_.Venster().winId());
            ++verzonden_;
            zendVooruitX();
            wachtOpX();
        } else {
            QCloseEvent e;
            QCoreApplication::sendEvent(venster, &e);
        }
        wachtTotStil();
    });
    ++verstuurd_;
    laatsteVoortgang = nuSeconden();
}

std::string ToetsFuzz::typVooruit(Rng& rng, int n, const char* tekens)
{
    const std::string kTekens = tekens ? tekens : "abcdefghijklmnopqrstuvwxyz0123456789\r\r\r\t\x1b\x1b";
    QWidget* focus = doel();
    QWindow* venster = focus ? focus->window()->windowHandle() : nullptr;
    if (!venster)
        return "{no window to type ahead in}";
    std::string naam = ">>";
    tekensVooruit_.clear();
    for (int i = 0; i < n; ++i) {
        // Now and then a click on a control of the screen in front, at its place, or the
        // main window's close, ahead of what follows.
        if (const int anders = uit(rng, 32); anders < 3) {
            naam += i ? "," : "";
            tekensVooruit_ += QChar(0);
            if (anders == 2) {
                naam += "close";
                if (x_)
                    vooruitX_.push_back([this, id = p_.Venster().winId()] {
                        x::SluitVenster(id);
                        ++verzonden_;
                    });
                else if (QWindow* hoofd = p_.Venster().windowHandle())
                    QCoreApplication::postEvent(hoofd, new QCloseEvent);
                continue;
            }
            const std::vector<QWidget*> b = besturingen(voorScherm());
            QWidget* w = b.empty() ? nullptr : b[static_cast<size_t>(uit(rng, static_cast<int>(b.size())))];
            QWindow* raam = w ? w->window()->windowHandle() : nullptr;
            if (!raam) {
                naam += "click:-";
                continue;
            }
            naam += "click:" + naamVan(w);
            const QPoint binnen = w->mapTo(w->window(), w->rect().center());
            const QPoint plek = w->mapToGlobal(w->rect().center());
            if (x_) {
                vooruitX_.push_back([this, plek] {
                    if (!QApplication::widgetAt(plek))
                        return;
                    x::Beweeg(plek.x(), plek.y());
                    x::Knop(true);
                    x::Knop(false);
                    verzonden_ += 2;
                });
            } else
                for (QEvent::Type soort : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease })
                    QCoreApplication::postEvent(raam,
                        new QMouseEvent(soort, QPointF(binnen), QPointF(binnen), QPointF(plek), Qt::LeftButton,
                            soort == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier));
            continue;
        }
        const char c = kTekens[static_cast<size_t>(uit(rng, static_cast<int>(kTekens.size())))];
        const int t = c == '\r' ? int(Qt::Key_Return)
            : c == '\t'         ? int(Qt::Key_Tab)
            : c == '\x1b'       ? int(Qt::Key_Escape)
            : c >= 'a'          ? c - 'a' + 'A'
                                : c;
        naam += (i ? "," : "") + toetsNaam(t);
        const QString tekst = tekstVan(t, {});
        tekensVooruit_ += tekst.size() == 1 && tekst[0].isPrint() ? tekst[0] : QChar(0);
        if (x_) {
            vooruitX_.push_back([this, t] {
                xToets(t, Qt::NoModifier, true);
                xToets(t, Qt::NoModifier, false);
            });
            continue;
        }
        QCoreApplication::postEvent(venster, new QKeyEvent(QEvent::KeyPress, t, Qt::NoModifier, tekst));
        QCoreApplication::postEvent(venster, new QKeyEvent(QEvent::KeyRelease, t, Qt::NoModifier, tekst));
    }
    verstuurd_ += n;
    return naam;
}

std::string ToetsFuzz::typAchter(const std::string& tekst)
{
    QWidget* focus = doel();
    QWindow* venster = focus ? focus->window()->windowHandle() : nullptr;
    if (!venster)
        return "{no window to type ahead in}";
    tekensVooruit_.clear();
    std::string naam = ">>";
    for (char c : tekst) {
        const int t = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        const QString teken(QChar::fromLatin1(c));
        naam += (naam.size() > 2 ? "," : "") + toetsNaam(t);
        tekensVooruit_ += teken;
        if (x_)
            vooruitX_.push_back([this, t] {
                xToets(t, Qt::NoModifier, true);
                xToets(t, Qt::NoModifier, false);
            });
        else {
            QCoreApplication::postEvent(venster, new QKeyEvent(QEvent::KeyPress, t, Qt::NoModifier, teken));
            QCoreApplication::postEvent(venster, new QKeyEvent(QEvent::KeyRelease, t, Qt::NoModifier, teken));
        }
    }
    verstuurd_ += static_cast<int64_t>(tekst.size());
    return naam;
}

void ToetsFuzz::vooruitTypen(Rng& rng)
{
    // Two to six keys in the window's queue at once; each reaches what holds the focus when
    // its turn comes.
    const int n = 2 + uit(rng, 5);
    boxenDezeToets_ = 0;
    const std::string naam = typVooruit(rng, n);
    auto typen = beginTypen(tekstVooraan(tekensVooruit_), tekensVooruit_);
    tekensVooruit_.clear();
    volg([&] {
        noteer(naam);
        zendVooruitX();
        wachtOpX();
        wachtTotStil();
    });
    eindTypen(std::move(typen), naam);
    laatsteVoortgang = nuSeconden();
}

void ToetsFuzz::toetsMetVooruit(Rng& rng)
{
    // A key that may start a long action (Enter, an Alt letter, a function key, a home key),
    // with one to four keys typed ahead of it that come while it runs.
    static const int toetsen[] = { Qt::Key_Return, Qt::Key_Return, Qt::Key_F4, Qt::Key_Escape };
    const int k = uit(rng, 8);
    const int n = 1 + uit(rng, 4);
    const std::string vooruit = typVooruit(rng, n);
    if (k < 4)
        druk(toetsen[k], Qt::NoModifier, tekstVan(toetsen[k], {}), toetsNaam(toetsen[k]) + vooruit);
    else if (k < 6) {
        const int t = Qt::Key_A + uit(rng, 26);
        druk(t, Qt::AltModifier, tekstVan(t, {}), toetsNaam(t, Qt::AltModifier) + vooruit);
    } else {
        const int t = Qt::Key_A + uit(rng, 26);
        druk(t, Qt::NoModifier, tekstVan(t, {}), toetsNaam(t) + vooruit);
    }
}

// ---- the loop ----

void ToetsFuzz::Loop(const std::vector<Start>& starts, const std::string& alleen)
{
    const auto begin = std::chrono::steady_clock::now();
    start_ = "set-up";
    sluiter_->geplaatst.clear();
    const Start* vorige = nullptr;
    int vorigeIndex = -1;
    const auto klaarMet = [&] {
        naarThuis();
        if (vorige && vorige->na) {
            vorige->na(p_);
            zetMelder();
            wachtTotStil();
        }
        controleer({}, true);
        if (vorige) {
            startPaden_.emplace_back(vorige->naam, pad_);
            std::cout << "  [" << vorigeIndex << "] " << vorige->naam << " done, path " << std::hex << pad_
                      << std::dec << std::endl;
        }
    };
    for (size_t i = 0; i < starts.size(); ++i) {
        const Start& s = starts[i];
        if (!alleen.empty()) {
            // Any of the texts between '|'.
            bool gekozen = false;
            std::stringstream delen(alleen);
            for (std::string deel; std::getline(delen, deel, '|');)
                gekozen = gekozen || (!deel.empty() && s.naam.find(deel) != std::string::npos);
            if (!gekozen)
                continue;
        }
        // Each start has keys and answers of its own, so that one start can be replayed alone.
        std::seed_seq toetsZaad { zaad_, static_cast<uint64_t>(i) };
        Rng rng(toetsZaad);
        std::seed_seq boxZaad { zaad_, static_cast<uint64_t>(i), uint64_t(1) };
        boxRng_.seed(boxZaad);
        klaarMet();
        // A third of the starts meet their questions' boxes and answer them by keys.
        vragenMetToetsen_ = std::uniform_int_distribution<int>(0, vragenElke_ - 1)(boxRng_) == 0;
        vorige = &s;
        vorigeIndex = static_cast<int>(i);
        open(s, static_cast<int>(i), rng);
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
    klaarMet();
    const auto seconden
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - begin);
    std::cout << "key fuzz " << programma_ << (x_ ? " through the X server" : "") << ": seed " << zaad_
              << " done, " << verstuurd_ << " keys in "
              << seconden.count() << " s, " << schermen_.size() << " screens, " << controles_
              << " invariants checked, " << vraagToetsen_ << " keys at questions, " << fouten_.size()
              << " faults, path " << std::hex << pad_ << std::dec
              << std::endl;
}

void ToetsFuzz::TelOp(Uitkomst& u) const
{
    u.toetsen += verstuurd_;
    ++u.zaden;
    u.starts += starts_;
    u.controles += controles_;
    u.vraagToetsen += vraagToetsen_;
    u.schermen.insert(schermen_.begin(), schermen_.end());
    u.fouten.insert(u.fouten.end(), fouten_.begin(), fouten_.end());
    u.paden[zaad_].push_back(pad_);
    u.startPaden[zaad_].push_back(startPaden_);
}

void Uitkomst::Meld(const std::string& programma) const
{
    std::cout << "key fuzz " << programma << ": " << zaden << " seeds, " << toetsen << " keys, " << starts
              << " starts, " << controles << " invariants checked, " << vraagToetsen << " keys at questions, "
              << schermen.size() << " screens reached:";
    for (const std::string& s : schermen)
        std::cout << ' ' << s;
    std::cout << std::endl;
    for (const auto& [zaad, p] : paden) {
        if (p.size() < 2)
            continue;
        std::ostringstream s;
        for (uint64_t h : p)
            s << ' ' << std::hex << h;
        if (std::adjacent_find(p.begin(), p.end(), std::not_equal_to<>()) == p.end())
            std::cout << "key fuzz " << programma << ": seed " << zaad << " went the same way in " << p.size()
                      << " runs:" << s.str() << std::endl;
        else {
            // The first start after which not every run stood at the same place.
            std::string waar = "at its end";
            const auto& runs = startPaden.at(zaad);
            for (size_t i = 0; i < runs.front().size(); ++i)
                if (std::any_of(runs.begin(), runs.end(),
                        [&](const auto& r) { return r.size() <= i || r[i] != runs.front()[i]; })) {
                    waar = "at start " + runs.front()[i].first;
                    break;
                }
            ADD_FAILURE() << programma << " seed " << zaad << " went different ways in its " << p.size()
                          << " runs, parting " << waar << " (paths" << s.str() << ")";
        }
    }
    for (const std::string& f : fouten)
        ADD_FAILURE() << f;
}

// ---- the set-up of a run ----

namespace {

// What the program keeps for the whole process, as a new process has it: each seed runs as
// its first run in a process would, not on the former run's current customer, visit date
// and settings.
void BeginAlsNieuw()
{
    tkr::HerstelStaat();
    tkr::service::Sessie& sessie = tkr::service::HuidigeSessie();
    sessie.~Sessie();
    new (&sessie) tkr::service::Sessie();
}

} // namespace

void Draai(const Opzet& o)
{
    setenv("TKR_HELP", (sourceDir() / "help").c_str(), 1);
    NepBureaublad bureaublad;
    (void)schermMap();
    // The run's own temporary folder: what the mail forms copy there is the run's alone.
    TempDir tijdelijk;
    struct TmpTerug {
        std::optional<std::string> was;
        ~TmpTerug()
        {
            if (was)
                setenv("TMPDIR", was->c_str(), 1);
            else
                unsetenv("TMPDIR");
        }
    } terug { std::getenv("TMPDIR") ? std::optional<std::string>(std::getenv("TMPDIR")) : std::nullopt };
    setenv("TMPDIR", tijdelijk.path().c_str(), 1);

    auto in = LeesInstellingen(o.zaden, o.toetsen);
    Uitkomst uitkomst;
    for (uint64_t zaad = 0; in.Volgende(zaad);) {
        BeginAlsNieuw();
        std::unique_ptr<Programma> p = o.maak();
        HoudBinnen(*p);
        std::vector<Start> starts = MenuStarts(*p);
        ASSERT_GE(starts.size(), o.minsteMenuStarts);
        for (int eerst : o.eerst) {
            const auto toetsen = ThuisStarts(o.thuisTekens,
                { Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8,
                    Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12 },
                eerst);
            starts.insert(starts.end(), toetsen.begin(), toetsen.end());
        }
        if (o.meer) {
            auto meer = o.meer(*p);
            starts.insert(starts.end(), meer.begin(), meer.end());
        }
        ToetsFuzz fuzz(*p, o.programma, o.thuisScherm, zaad, in.toetsen, in.hangSeconden);
        fuzz.VragenElke(in.vragenElke);
        fuzz.Loop(starts, in.alleen);
        fuzz.TelOp(uitkomst);
    }
    uitkomst.Meld(o.programma);
}

} // namespace tkrtest::fuzz
