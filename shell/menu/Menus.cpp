#include "shell/menu/Menus.h"

#include "records/AdminKenmerken.h"
#include "common/routines/Datum.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "common/state/Sluiten.h"
#include "grid/GridHost.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WachtendeInvoer.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Boekhouding.h"
#include "schermnamen/Facturering.h"
#include "schermnamen/Gereedschap.h"
#include "schermnamen/Grootboek.h"
#include "schermnamen/Relaties.h"
#include "schermnamen/Service.h"
#include "shell/layout/Muiswiel.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/TekstInpassen.h"
#include "shell/menu/OpenDagboek.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

namespace tkr::menu {
namespace {

using shell::HuidigeOmgeving;

std::map<std::string, SchermMaker>& makers()
{
    static std::map<std::string, SchermMaker> m;
    return m;
}

std::map<std::string, detail::NaamHeropener>& heropeners()
{
    static std::map<std::string, detail::NaamHeropener> m;
    return m;
}

std::map<std::string, Actie>& acties()
{
    static std::map<std::string, Actie> m;
    return m;
}

std::vector<QPointer<QAction>>& gekoppeld()
{
    static std::vector<QPointer<QAction>> v;
    return v;
}

const char* kOntladen = "tkrOntladen";

// A menu entry with a command ran since the start or the last screen reset.
bool& ingangGelopen()
{
    static bool gelopen = false;
    return gelopen;
}
// The command a loaded screen was opened with, as the menu keeps it beside the screen.
const char* kOpdracht = "tkrOpdracht";

void berichtenEenmaal()
{
    Hoofdvenster().DoEvents();
}

bool isGeladen(QWidget* w)
{
    return w && !w->property(kOntladen).toBool();
}

// The loaded screen that holds the control; null for a control of no screen.
QWidget* schermVan(QWidget* besturing)
{
    for (QWidget* w = besturing; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()); sub && sub->widget() == w)
            return isGeladen(w) ? w : nullptr;
    return nullptr;
}

// The screen that showed a screen for its opening (the booking screen its pick list): the
// one that holds the opener's control, or the focus as it is shown.
const char* kGeopendDoor = "tkrGeopendDoor";
QVariant openerVan(const Opening& opening)
{
    QWidget* opener = schermVan(opening.terugFocus ? opening.terugFocus : QApplication::focusWidget());
    return QVariant::fromValue(reinterpret_cast<quintptr>(opener));
}
bool geopendDoor(const QWidget* scherm, const QWidget* opener)
{
    return scherm != opener && scherm->property(kGeopendDoor).value<quintptr>() == reinterpret_cast<quintptr>(opener);
}

std::vector<QPointer<QWidget>> geladenSchermen()
{
    std::vector<QPointer<QWidget>> lijst;
    if (auto* vlak = HuidigeOmgeving().werkvlak)
        for (QMdiSubWindow* sub : vlak->subWindowList())
            if (isGeladen(sub->widget()))
                lijst.emplace_back(sub->widget());
    return lijst;
}

// Whether one of the open screens has a line half entered on its grid.
bool regelHalfIngevoerd()
{
    for (const QPointer<QWidget>& w : geladenSchermen())
        if (const auto* host = dynamic_cast<const GridHost*>(w.data()); host && host->RegelHalfIngevoerd())
            return true;
    return false;
}

bool ontwerpZichtbaar(Ontwerp o)
{
    return o == Ontwerp::Zichtbaar || o == Ontwerp::Uitgeschakeld;
}
bool ontwerpAan(Ontwerp o)
{
    return o == Ontwerp::Zichtbaar || o == Ontwerp::Verborgen;
}

// True when what the entry opens or runs is there.
bool doelBestaat(const MenuIngang& e)
{
    if (e.scherm && !SchermBestaat(e.scherm))
        return false;
    return !e.actie || ActieBestaat(e.actie);
}

bool heeftKinderen(std::string_view naam)
{
    for (const MenuIngang& e : MenuIngangen())
        if (naam == e.groep)
            return true;
    return false;
}

// What the entry hands the screen it opens: its code, the code again as the command to
// return to when the entry asks for that, and its other values.
Opening OpeningVan(const MenuIngang& e)
{
    Opening o;
    if (e.code)
        o.opdracht = e.code;
    if (e.ook.vorigeMenuknop && e.code)
        o.terug = e.code;
    o.ook = e.ook;
    return o;
}

bool kiesAdministratie(const MenuIngang& e)
{
    auto& h = HuidigeOmgeving();
    if (WerkstationModus == 0) {
        shell::Mededeling("U bent nog niet ingelogd.", Groen, Zwart);
        return false;
    }
    // A screen that cannot close now works for the open administration (a mail form sending
    // its document): the choice waits until it is done, as a menu entry does.
    if (WeigerBijBezigScherm())
        return false;
    if (!module1ext::SluitOpenSchermen())
        return false;
    db::Connection& c = db::DatabaseConnectie();
    if (c.isOpen()) {
        try {
            AdminKenmerken::ZetMVorig(c, false);
        } catch (const db::DbError&) {
            // An administration without its settings table is closed all the same.
        }
    }
    module1ext::SluitDatabase();
    ingangGelopen() = true;
    if (!h.boekhoudingMenuAan || h.boekhoudingMenuAan())
        ToonScherm(e.scherm, OpeningVan(e));
    return true;
}

QAction* menuActie(const std::string& naam)
{
    auto* v = HuidigeOmgeving().venster;
    return v ? v->findChild<QAction*>(QString::fromStdString(naam)) : nullptr;
}

} // namespace

void RegistreerScherm(const std::string& naam, SchermMaker maker)
{
    // What a loaded screen does when opened by its name is said by its door's registration,
    // which comes after this.
    heropeners().erase(naam);
    if (maker)
        makers()[naam] = std::move(maker);
    else
        makers().erase(naam);
    WerkMenuStatusBij();
}

void detail::ZetNaamHeropener(const std::string& naam, NaamHeropener heropen)
{
    if (heropen)
        heropeners()[naam] = std::move(heropen);
    else
        heropeners().erase(naam);
}

std::vector<std::string> GeregistreerdeSchermen()
{
    std::vector<std::string> namen;
    for (const auto& [naam, maker] : makers())
        namen.push_back(naam);
    return namen;
}

void RegistreerActie(const std::string& naam, Actie actie)
{
    if (actie)
        acties()[naam] = std::move(actie);
    else
        acties().erase(naam);
    WerkMenuStatusBij();
}

bool SchermBestaat(const std::string& naam)
{
    return makers().count(naam) > 0;
}
bool ActieBestaat(const std::string& naam)
{
    return acties().count(naam) > 0;
}

bool IngangKanLopen(const MenuIngang& e)
{
    return e.soort != Soort::Streep && doelBestaat(e);
}

bool IngangWerkt(const MenuIngang& e)
{
    return ontwerpZichtbaar(e.ontwerp) && ontwerpAan(e.ontwerp) && IngangKanLopen(e);
}

QWidget* GeladenScherm(const std::string& naam)
{
    const QString n = QString::fromStdString(naam);
    for (auto& w : geladenSchermen())
        if (w->objectName() == n)
            return w;
    return nullptr;
}

bool IsHoofdscherm(const std::string& naam)
{
    return naam == schermnaam::Boekhouding || naam == schermnaam::ServicePlanning;
}

namespace {

// Where a new screen goes in the maximised main window: the splash screens near the top
// left, the account list picked from the booking screen where it is, the others centred.
module1ext::SchermPlaats plaatsVan(const std::string& naam, const Opening& opening)
{
    if (naam == schermnaam::SplashTKR || naam == schermnaam::SplashZEPT)
        return module1ext::SchermPlaats::Splash;
    if (naam == schermnaam::Grootboeken && opening.opdracht == menuknop::Boeken)
        return module1ext::SchermPlaats::Blijft;
    return module1ext::SchermPlaats::Midden;
}

// What is left of a screen once its sub-window is closed: it goes once control is
// back in the event loop (a screen may run a menu entry from one of its own handlers).
void ruimOp(QWidget* scherm, QWidget* venster)
{
    scherm->setProperty(kOntladen, true);
    scherm->setObjectName(QString());
    venster->setObjectName(QString());
    venster->hide();
    // Not from under a handler that lets the events run while it works on the screen.
    ui::VerwijderLater(venster);
}

// A screen that closes itself (close() on the screen, as its Esc or Afsluiten does)
// is unloaded with its sub-window, instead of staying behind as an empty frame that the
// next opening shows again. A close the screen refused leaves it visible; a screen that
// only hides itself stays loaded.
// A screen whose controls stand where its design puts them (no layout) keeps its size
// whatever a control's text: the layout request a changed label or box sends it is not
// passed on to the sub-window, which would measure its long caption anew for each key.
class SluitVensterMee : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::LayoutRequest) {
            auto* w = qobject_cast<QWidget*>(o);
            return w && !w->layout();
        }
        if (e->type() == QEvent::Close) {
            QPointer<QWidget> w = qobject_cast<QWidget*>(o);
            QTimer::singleShot(0, w, [w] {
                if (w && w->isHidden() && isGeladen(w))
                    ruimOp(w, module1ext::SchermVenster(w));
            });
        }
        return false;
    }
};

// A sub-window closed while a handler lets the events run (a close an earlier key left
// queued) is deleted after that handler, not from under it.
class NietOnderHandler : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* sub = qobject_cast<QWidget*>(o);
        if (!sub || e->type() != QEvent::Close || !sub->testAttribute(Qt::WA_DeleteOnClose)
            || !ui::HandlerLaatLopen())
            return false;
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        QTimer::singleShot(0, sub, [sub] {
            if (sub->isHidden())
                ui::VerwijderLater(sub);
            else
                sub->setAttribute(Qt::WA_DeleteOnClose, true);
        });
        return false;
    }
};

// A sub-window follows every focus change in the program to make itself the active one
// when the focus enters it, and repaints its frame and caption each time, even when it is
// active already: for each field a bookkeeper moves to. It is told only of the changes that
// can make it active.
void alleenBijActiveren(QMdiSubWindow* sub)
{
    if (!QObject::disconnect(qApp, SIGNAL(focusChanged(QWidget*, QWidget*)), sub,
            SLOT(_q_processFocusChanged(QWidget*, QWidget*))))
        return;
    QObject::connect(qApp, &QApplication::focusChanged, sub, [sub](QWidget* oud, QWidget* nu) {
        if (!nu || !(nu == sub || sub->isAncestorOf(nu)))
            return;
        if (nu != sub && sub->mdiArea() && sub->mdiArea()->activeSubWindow() == sub)
            return;
        QMetaObject::invokeMethod(sub, "_q_processFocusChanged", Q_ARG(QWidget*, oud), Q_ARG(QWidget*, nu));
    });
}

// A new screen gets a sub-window of its designed size (the home screens one without a
// frame over the whole work area), placed by the screen set-up.
QWidget* maakScherm(const std::string& naam, const SchermMaker& maker, const Opening& opening)
{
    // The screen's load runs while it is made; it may already use the main window.
    const QVariant opener = openerVan(opening);
    QWidget* w = maker(opening);
    if (!w)
        return nullptr;
    w->setProperty(kGeopendDoor, opener);
    w->setObjectName(QString::fromStdString(naam));
    w->setProperty(kOpdracht, QString::fromStdString(opening.opdracht));
    auto* vlak = HuidigeOmgeving().werkvlak;
    if (!vlak)
        return w;
    const bool hoofd = IsHoofdscherm(naam);
    auto* sub = new QMdiSubWindow(nullptr, hoofd ? Qt::FramelessWindowHint : Qt::WindowFlags());
    sub->setObjectName(QString::fromStdString(naam));
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->installEventFilter(new NietOnderHandler(sub));
    vlak->addSubWindow(sub);
    alleenBijActiveren(sub);
    // A home screen that takes the keys on a click only after a check of its own (the
    // bookkeeping one closes the working screens first) is not made active by the click
    // reaching its frameless sub-window either.
    if (hoofd && !(w->focusPolicy() & Qt::ClickFocus))
        sub->setFocusPolicy(Qt::TabFocus);
    if (ui::ZonderVensterknoppen(w))
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The screen shows once its sub-window is active and holds the focus itself until its
    // load gives it to a control: a control that took it on its own would not see it come.
    w->hide();
    sub->setWidget(w);
    w->setFocus();
    w->installEventFilter(new SluitVensterMee(sub));
    if (!hoofd)
        ui::ZetVasteGrootte(w);
    return w;
}

// The screen's first control takes the focus unless its load gave it elsewhere.
void geefFocus(QWidget* w)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && w->isAncestorOf(focus))
        return;
    for (QWidget* b = w->nextInFocusChain(); b && b != w; b = b->nextInFocusChain()) {
        if (w->isAncestorOf(b) && b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus)) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace

QWidget* ToonScherm(const std::string& naam, bool eerstOntladen)
{
    return ToonScherm(naam, Opening {}, eerstOntladen);
}

namespace {

unsigned& getoond()
{
    static unsigned n = 0;
    return n;
}

// Shows a screen, just made (`nieuw`) or loaded, in front with the focus (on its first control
// unless `eersteFocus` is false: the caller puts it where the user was).
QWidget* toon(const std::string& naam, QWidget* w, bool nieuw, const Opening& opening, bool eersteFocus = true)
{
    ++getoond();
    QWidget* venster = module1ext::SchermVenster(w);
    auto* sub = qobject_cast<QMdiSubWindow*>(venster);
    venster->show();
    if (sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    w->show();
    if (sub && sub->mdiArea()) {
        if (nieuw && IsHoofdscherm(naam)) {
            sub->setGeometry(sub->mdiArea()->viewport()->rect());
            // A home screen keeps its own fonts; what does not fit its box at them is fitted.
            module1ext::PasTekstenIn(w);
        } else if (nieuw) {
            sub->adjustSize();
            module1ext::PasSchermGrootteAan(w, plaatsVan(naam, opening));
        }
        if (eersteFocus)
            geefFocus(w);
    }
    return w;
}

} // namespace

unsigned SchermenGetoond()
{
    return getoond();
}

void GeefFocusTerugNaSluiten(QWidget* opener)
{
    if (!opener)
        return;
    QTimer::singleShot(0, opener, [o = QPointer<QWidget>(opener), getoond = getoond()] {
        if (!o || !o->isVisible() || SchermenGetoond() != getoond)
            return;
        module1ext::ZetVenstervoor(o);
        o->setFocus();
    });
}

QWidget* ToonScherm(const std::string& naam, const Opening& opening, bool eerstOntladen)
{
    QWidget* w = GeladenScherm(naam);
    if (w && eerstOntladen && ProbeerSchermTeSluiten(w))
        w = nullptr;
    if (w) {
        const auto heropen = heropeners().find(naam);
        if (heropen == heropeners().end())
            return ToonGeladenScherm(naam, w, opening, {});
        return ToonGeladenScherm(naam, w, opening, [&, h = heropen->second] { h(w, opening); });
    }
    auto it = makers().find(naam);
    if (it == makers().end())
        return nullptr;
    w = maakScherm(naam, it->second, opening);
    return w ? toon(naam, w, true, opening) : nullptr;
}

detail::NeemtOpnieuwBasis* NeemtOpnieuwVan(QWidget* scherm)
{
    return dynamic_cast<detail::NeemtOpnieuwBasis*>(scherm);
}

QWidget* ToonGeladenScherm(
    const std::string& naam, QWidget* scherm, const Opening& opening, const std::function<void()>& neem)
{
    scherm->setProperty(kGeopendDoor, openerVan(opening));
    if (neem)
        neem();
    return toon(naam, scherm, false, opening);
}

namespace {

constexpr const char* kVraagTochSluiten
    = "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?";
// Set on a screen whose typed input the user let go in the action under way: the close
// that follows, and a screen that takes it along as it closes, do not ask again.
constexpr const char* kInvoerVervalt = "tkrInvoerVervalt";

// Whether the screen says it cannot close now (a mail form while its mail is sent).
bool isBezig(const QWidget* scherm)
{
    const auto* vraag = dynamic_cast<const SluitVraag*>(scherm);
    return vraag && !vraag->MagNuSluiten();
}

// Whether the loaded screen would refuse its close now (a SluitWeigering that says so, with
// its reason in the banner).
bool weigert(QWidget* scherm)
{
    auto* weigering = dynamic_cast<SluitWeigering*>(scherm);
    return weigering && isGeladen(scherm) && weigering->WeigertSluiten();
}

// The screen shown, also when a refused unload hid it, in front of the others.
void toonVoor(QWidget* scherm)
{
    module1ext::SchermVenster(scherm)->show();
    module1ext::ZetVenstervoor(scherm);
}

// A composing screen holding text the user typed and did not store or send, which no answer
// in the action under way has let go yet. A busy one is not asked about: it says it is busy.
bool houdtGetypteInvoer(const QWidget* scherm)
{
    const auto* invoer = dynamic_cast<const HeeftOngeslagenInvoer*>(scherm);
    return invoer && invoer->NietOpgeslagen() && !scherm->property(kInvoerVervalt).toBool()
        && !isBezig(scherm);
}

// What the user typed in a loaded screen is not dropped without a question: a screen
// that holds typed input not stored is shown and `vraag` is asked. True when it may go;
// the answer then holds for the rest of the action.
bool MagInvoerVervallen(const std::string& naam, QPointer<QWidget>& scherm, const Opening& opening,
    const std::string& vraag, InvoerAntwoorden& antwoorden)
{
    if (!scherm || !houdtGetypteInvoer(scherm))
        return true;
    // Shown to be asked about, it gives the keys back where the user typed in it.
    if (QWidget* plek = scherm->focusWidget())
        ui::FocusGaatTerugNaar(plek);
    toon(naam, scherm, false, opening);
    if (ui::MsgBox(vraag, ui::vbYesNo | ui::vbQuestion, {}, scherm) != ui::vbYes)
        return false;
    if (scherm)
        antwoorden.LaatGaan(scherm);
    return true;
}

} // namespace

struct InvoerAntwoorden::Gelaten {
    std::vector<QPointer<QWidget>> schermen;
};

InvoerAntwoorden::InvoerAntwoorden()
    : gelaten_(std::make_unique<Gelaten>())
{
}

InvoerAntwoorden::~InvoerAntwoorden()
{
    for (const QPointer<QWidget>& w : gelaten_->schermen)
        if (w)
            w->setProperty(kInvoerVervalt, QVariant());
}

void InvoerAntwoorden::LaatGaan(QWidget* scherm)
{
    if (scherm->property(kInvoerVervalt).toBool())
        return;
    scherm->setProperty(kInvoerVervalt, true);
    gelaten_->schermen.emplace_back(scherm);
}

namespace {

// How the screens stood as an action that may close them began: their order, the control
// that had the focus last in each, and the screen the user worked in. A question on the way
// moves the focus, and a stop gives the user back where he was.
class SchermStand {
public:
    SchermStand()
    {
        if (auto* vlak = HuidigeOmgeving().werkvlak)
            for (QMdiSubWindow* sub : vlak->subWindowList(QMdiArea::StackingOrder))
                if (QWidget* w = sub->widget(); isGeladen(w))
                    schermen_.push_back({ w, w->focusWidget() });
        actief_ = schermVan(QApplication::focusWidget());
        if (auto* vlak = HuidigeOmgeving().werkvlak; !actief_ && vlak && vlak->activeSubWindow())
            actief_ = schermVan(vlak->activeSubWindow()->widget());
    }

    // Nothing closed: the screens in view that something came forward over (the home screen
    // for a click on it) stand in their order again, and the one that stopped the action in
    // front of them.
    void ZetTerugNaStop(QWidget* gestopt) const
    {
        ZetInVolgorde(gestopt);
        ZetVoor(gestopt);
    }

    // The screens in view, but `behalve`, over the home screen in the order they had.
    void ZetInVolgorde(const QWidget* behalve) const
    {
        for (const Plek& p : schermen_)
            if (p.scherm && p.scherm != behalve && !IsHoofdscherm(p.scherm->objectName().toStdString())
                && !p.scherm->isHidden() && !module1ext::SchermVenster(p.scherm)->isHidden())
                module1ext::SchermVenster(p.scherm)->raise();
    }

    // The screen that stopped the action shown in front (a home screen stays behind the
    // others), and the keys where the user was: in it, or in the screen it opened (its pick
    // list) that he worked in, on the control that had the focus there.
    void ZetVoor(QWidget* gestopt) const
    {
        if (!gestopt || !isGeladen(gestopt))
            return;
        const bool thuis = IsHoofdscherm(gestopt->objectName().toStdString());
        QWidget* scherm = gestopt;
        if (actief_ && isGeladen(actief_) && (thuis || geopendDoor(actief_, gestopt)))
            scherm = actief_;
        else if (thuis)
            return; // the user was nowhere: no screen comes forward over the others
        QWidget* plek = nullptr;
        for (const Plek& p : schermen_)
            if (p.scherm == scherm)
                plek = p.focus;
        const auto bruikbaar = [&] { return plek && schermVan(plek) == scherm && plek->isEnabled(); };
        // Shown without passing the keys through its first control when they go back where
        // the user was: that control's entry (a grid that opens its editor afresh) would undo
        // the typing he goes on with.
        const bool terug = bruikbaar() && plek->isVisibleTo(module1ext::SchermVenster(scherm));
        if (terug)
            ui::FocusGaatTerugNaar(plek);
        if (!thuis) {
            toon(gestopt->objectName().toStdString(), gestopt, false, Opening {}, !terug);
            module1ext::SchermVenster(gestopt)->raise();
        }
        if (!bruikbaar() || !plek->isVisible()) {
            if (terug && !thuis)
                geefFocus(gestopt);
            return;
        }
        if (scherm != gestopt)
            module1ext::SchermVenster(scherm)->raise();
        module1ext::ZetVenstervoor(plek);
        plek->setFocus(Qt::OtherFocusReason);
    }

private:
    struct Plek {
        QPointer<QWidget> scherm;
        QPointer<QWidget> focus;
    };
    std::vector<Plek> schermen_; // the last in front
    QPointer<QWidget> actief_;
};

} // namespace

bool MogenSchermenSluiten(const std::vector<QWidget*>& schermen, InvoerAntwoorden& antwoorden)
{
    const SchermStand stand;
    // A question answered may close other screens: each is watched from before the first.
    const std::vector<QPointer<QWidget>> bewaakt(schermen.begin(), schermen.end());
    // A screen that would refuse its close stops the action before anything is asked; the
    // newest first, so that a screen refuses before the home screen says the same of it.
    for (auto w = bewaakt.rbegin(); w != bewaakt.rend(); ++w) {
        if (weigert(*w)) {
            stand.ZetTerugNaStop(*w);
            return false;
        }
    }
    for (QPointer<QWidget> w : bewaakt) {
        if (!w || !isGeladen(w))
            continue;
        if (MagInvoerVervallen(w->objectName().toStdString(), w, Opening {}, kVraagTochSluiten, antwoorden))
            continue;
        stand.ZetTerugNaStop(w);
        return false;
    }
    return true;
}

bool MogenSchermenSluiten(InvoerAntwoorden& antwoorden)
{
    std::vector<QWidget*> schermen;
    for (const QPointer<QWidget>& w : geladenSchermen())
        schermen.push_back(w);
    return MogenSchermenSluiten(schermen, antwoorden);
}

bool ProbeerSchermTeSluiten(const std::string& naam)
{
    return ProbeerSchermTeSluiten(GeladenScherm(naam));
}

QWidget* ToonNieuwScherm(const std::string& naam, const Opening& opening, const SchermMaker& maak)
{
    if (QPointer<QWidget> oud = GeladenScherm(naam)) {
        const SchermStand stand;
        // One that would refuse its close stays as it is, in front, with its own reason.
        if (weigert(oud)) {
            stand.ZetVoor(oud);
            return oud && isGeladen(oud) ? oud.data() : nullptr;
        }
        InvoerAntwoorden antwoorden;
        if (!MagInvoerVervallen(naam, oud, opening, kVraagOpnieuwOpenen, antwoorden)) {
            stand.ZetVoor(oud);
            return oud && isGeladen(oud) ? oud.data() : nullptr;
        }
        if (oud && !ProbeerSchermTeSluiten(oud)) {
            // A busy one says so once it is in front, so that the opener's focus leaving does
            // not take the banner away; any other gave its reason as it refused.
            QWidget* w = toon(naam, oud, false, opening);
            if (isBezig(w))
                ToonBezigScherm(w,
                    "Dit scherm is nog bezig en kan uw nieuwe keuze nu niet overnemen. Kies opnieuw als het klaar is.");
            return w;
        }
        // The close of the one it replaces may have brought the home screen forward over the
        // screens in view (its opener): they stand in their order again, the new one over them.
        QWidget* w = maakScherm(naam, maak, opening);
        if (!w)
            return nullptr;
        toon(naam, w, true, opening);
        stand.ZetInVolgorde(w);
        module1ext::SchermVenster(w)->raise();
        return w;
    }
    QWidget* w = maakScherm(naam, maak, opening);
    return w ? toon(naam, w, true, opening) : nullptr;
}

QWidget* ToonSchermVoor(const std::string& naam, std::string_view opdracht, bool eerstOntladen)
{
    return ToonScherm(naam, Opening { .opdracht = std::string(opdracht) }, eerstOntladen);
}

QWidget* ToonSchermMetTerug(const std::string& naam, std::string_view opdracht, std::string_view terug)
{
    return ToonScherm(naam, Opening { .opdracht = std::string(opdracht), .terug = std::string(terug) });
}

std::string OpdrachtVan(const QWidget* scherm)
{
    return scherm ? scherm->property(kOpdracht).toString().toStdString() : std::string();
}

bool IngangGelopen()
{
    return ingangGelopen();
}

bool ProbeerSchermTeSluiten(QWidget* scherm)
{
    if (!isGeladen(scherm))
        return true;
    // Whoever closes a screen holding what the user typed asks first; on Nee it stays, in
    // front, and the caller goes no further.
    QPointer<QWidget> w = scherm;
    const SchermStand stand;
    InvoerAntwoorden antwoorden;
    if (!MagInvoerVervallen(scherm->objectName().toStdString(), w, Opening {}, kVraagTochSluiten, antwoorden)) {
        stand.ZetVoor(w);
        return false;
    }
    if (!w)
        return true;
    QWidget* venster = module1ext::SchermVenster(scherm);
    if (!venster->close()) {
        // A screen that refused stands in front as it was, also when the one that closes it
        // had hidden it first, with the reason its close gave in the banner.
        stand.ZetVoor(w);
        return false;
    }
    ruimOp(scherm, venster);
    return true;
}

bool WeigerBijBezigScherm()
{
    QWidget* bezig = BezigScherm();
    if (bezig)
        ToonBezigScherm(bezig, "Dit scherm is nog bezig. Kies het menu opnieuw als het klaar is.");
    return bezig != nullptr;
}

QWidget* BezigScherm()
{
    for (const QPointer<QWidget>& w : geladenSchermen())
        if (isBezig(w))
            return w;
    return nullptr;
}

bool IsBezig(const std::string& naam)
{
    QWidget* scherm = GeladenScherm(naam);
    return scherm && isBezig(scherm);
}

bool HoudtGetypteInvoer(const std::string& naam)
{
    QWidget* scherm = GeladenScherm(naam);
    return scherm && houdtGetypteInvoer(scherm);
}

void ZetBezigSchermVoor()
{
    if (QWidget* bezig = BezigScherm())
        toonVoor(bezig);
}

void ToonBezigScherm(QWidget* scherm, const std::string& melding)
{
    if (!scherm)
        return;
    QTimer::singleShot(0, scherm, [w = QPointer<QWidget>(scherm)] {
        if (w)
            toonVoor(w);
    });
    shell::Mededeling(melding, Rood, Wit);
    if (auto* vraag = dynamic_cast<SluitVraag*>(scherm))
        vraag->BijKlaar([melding] {
            if (Hoofdvenster().PanelText(3) == melding)
                shell::VerwijderMededeling();
        });
}

bool MagSchermVerlaten()
{
    const std::string product = shell::Schakelaar();
    if (product == schermnaam::Boekhouding && WerkstationModus == 0) {
        ToonScherm(schermnaam::LogIn);
        return false;
    }
    // An administration an opening left closed (another program replaces it, or its lock
    // file cannot be used) refuses every entry with the reason.
    if (product == schermnaam::Boekhouding && !db::DatabaseConnectie().isOpen()
        && !module1ext::WaaromNietGeopend().empty()) {
        shell::Mededeling(module1ext::WaaromNietGeopend(), Rood, Wit);
        return false;
    }
    // A booking year that is no date refuses at once: nothing closes, nothing is shown.
    if (product == schermnaam::Boekhouding
        && (!IsDatum(Staat().BoekjaarTot) || !IsDatum(Staat().BoekjaarVan)))
        return false;
    // A screen that cannot close now (a mail form while its mail is sent) holds the entry:
    // the reset would only hide it, busy and with the keys. It comes to the front instead,
    // once the menu that chose the entry has given the focus back, and nothing closes.
    if (WeigerBijBezigScherm())
        return false;
    // A screen that keeps the administration closed while it is open (the backup screen
    // after a backup) opens it again as it closes: the screens close before the checks
    // that follow, so that the entry finds the administration as it will be once it runs.
    if (!db::DatabaseConnectie().isOpen() && !module1ext::SluitOpenSchermen())
        return false;
    bool mag = true;
    if (product == schermnaam::Boekhouding) {
        if (regelHalfIngevoerd()) {
            shell::Mededeling("U kunt het boekingenscherm niet midden in een regel verlaten.", Rood, Wit);
            mag = false;
        } else if (!OpenDagboekverschil().isZero()) {
            shell::Mededeling(
                "Het dagboeksaldo is niet 0. U moet voor het afsluiten het dagboeksaldo 0 maken.", Rood, Wit);
            mag = false;
        }
        auto& h = HuidigeOmgeving();
        if (h.databaseIsGoed && !h.databaseIsGoed())
            mag = false;
        db::Connection& c = db::DatabaseConnectie();
        if (!c.isOpen() || !db::AdministrationLock::isHeld(c.path())) {
            // Why an opening left it closed, where one did.
            const std::string& reden = module1ext::WaaromNietGeopend();
            shell::Mededeling(reden.empty()
                    ? "Open de nu nog gesloten administratie. Ga naar Instellingen, Kies Administratie."
                    : reden,
                Rood, Wit);
            mag = false;
        }
    }
    berichtenEenmaal();
    if (!db::DatabaseConnectie().isOpen() && !module1ext::SluitOpenSchermen())
        return false;
    return mag;
}

} // namespace tkr::menu

namespace tkr::module1ext {

using namespace menu;

namespace {

// A working screen that the reset closes: not a home screen, and not one that cannot close
// now (in view it keeps the keys; hidden, it would keep them unseen). A screen hidden by a
// screen it opened (the invoice browser under its preview) goes with it, so that no screen
// is left holding what the next entry or administration replaces.
bool SluitBijReset(const QPointer<QWidget>& w)
{
    if (!w || !isGeladen(w))
        return false;
    const std::string naam = w->objectName().toStdString();
    return naam != "MDIForm1" && !IsHoofdscherm(naam) && !menu::isBezig(w);
}

} // namespace

bool SluitOpenSchermen()
{
    // Every screen it closes is asked before anything closes: one that would refuse its close
    // stops it, and what the user typed and did not store goes only after a question. On a
    // stop or a Nee nothing closes, that screen stands in front and the caller goes no
    // further. The answers hold for this reset only.
    InvoerAntwoorden antwoorden;
    std::vector<QWidget*> teSluiten;
    for (const QPointer<QWidget>& w : geladenSchermen())
        if (SluitBijReset(w))
            teSluiten.push_back(w);
    if (!MogenSchermenSluiten(teSluiten, antwoorden))
        return false;
    ingangGelopen() = false;
    // A screen that refuses its close stops the reset, as a Nee does: it stands in front with
    // its reason, and the caller goes no further.
    if (!ProbeerSchermTeSluiten(schermnaam::FactuurenArtikelen))
        return false;
    RegelNummer = 0;
    // The newest first, so that a screen that shows its opener again as it closes (the
    // preview its invoice browser) finds the opener still loaded, which then goes too. A
    // screen such a close made anew goes in the next round.
    for (int ronde = 0; ronde < 3; ++ronde) {
        std::vector<QPointer<QWidget>> schermen = geladenSchermen();
        if (std::none_of(schermen.begin(), schermen.end(), SluitBijReset))
            break;
        std::reverse(schermen.begin(), schermen.end());
        for (QPointer<QWidget>& w : schermen) {
            if (SluitBijReset(w)) {
                module1ext::SchermVenster(w)->hide();
                if (!ProbeerSchermTeSluiten(w))
                    return false;
                MousewheelExt::OntkoppelMuiswiel();
                berichtenEenmaal();
            }
            if (!ProbeerSchermTeSluiten(schermnaam::RelatiesMenu))
                return false;
        }
    }
    // The one it kept stands in front, also of the home screen a click on it raised.
    ZetBezigSchermVoor();
    KolomIndex = 0;
    int getoond = 0;
    module1ext::ToonTijdelijkeMededeling(0.15f, "Even geduld alstublieft...", getoond);
    shell::VerwijderMededeling();
    return true;
}

} // namespace tkr::module1ext

namespace tkr::menu {

bool KiesMenu(const std::string& naam)
{
    const MenuIngang* e = ZoekIngang(naam);
    if (!e || e->soort == Soort::Streep || !doelBestaat(*e))
        return false;
    switch (e->voorloop) {
    case Voorloop::ControleEnReset:
        if (!MagSchermVerlaten() || !module1ext::SluitOpenSchermen())
            return false;
        break;
    case Voorloop::Reset:
        if (!module1ext::SluitOpenSchermen())
            return false;
        break;
    case Voorloop::Geen:
        break;
    case Voorloop::KiesAdministratie:
        return kiesAdministratie(*e);
    }
    try {
        if (e->vlaggen & BerichtenEerst)
            berichtenEenmaal();
        if ((e->vlaggen & EerstOntladen) && e->scherm && !ProbeerSchermTeSluiten(e->scherm))
            return false;
        if (e->code)
            ingangGelopen() = true;
        auto& h = HuidigeOmgeving();
        if ((e->vlaggen & AlsKlantGekozen) && !(h.klantGekozen && h.klantGekozen()))
            return true;
        if (e->scherm)
            ToonScherm(e->scherm, OpeningVan(*e));
        if (e->actie)
            acties().at(e->actie)(*e);
        if (e->vlaggen & BannerRekeningKiezen) {
            shell::Mededeling(
                "Selecteer in het scherm een RekeningNummer en druk op de Enter-toets.", Groen, Zwart);
            berichtenEenmaal();
        }
        if ((e->vlaggen & FocusHoofdvenster) && h.venster)
            h.venster->activateWindow();
    } catch (const std::exception&) {
        if (!(e->vlaggen & FoutenGenegeerd))
            throw;
    }
    return true;
}

bool KiesRelatieIngang(int knop)
{
    int i = 3;
    for (const MenuIngang& e : MenuIngangen()) {
        if (e.soort != Soort::Ingang)
            continue;
        if (i == knop)
            return KiesMenu(e.naam);
        if (++i > 17)
            break;
    }
    return false;
}

void KoppelMenus(QWidget* wortel)
{
    // A main window that starts has run no entry yet.
    ingangGelopen() = false;
    for (QAction* a : wortel->findChildren<QAction*>()) {
        const std::string naam = a->objectName().toStdString();
        const MenuIngang* e = ZoekIngang(naam);
        if (!e || e->soort == Soort::Streep || heeftKinderen(naam))
            continue;
        QObject::connect(a, &QAction::triggered, a, [naam] { KiesMenu(naam); });
        gekoppeld().emplace_back(a);
    }
    WerkMenuStatusBij();
}

void WerkMenuStatusBij()
{
    auto& lijst = gekoppeld();
    std::erase_if(lijst, [](const QPointer<QAction>& a) { return a.isNull(); });
    for (auto& a : lijst)
        if (const MenuIngang* e = ZoekIngang(a->objectName().toStdString()))
            a->setEnabled(ontwerpAan(e->ontwerp) && doelBestaat(*e));
}

void MaakConversieDBFnaarMDBZichtbaar()
{
    if (QAction* a = menuActie("mnuInstellingenConvertDBFtoMDB"))
        a->setVisible(true);
    for (const char* naam : { "mnuInstellingenWoordenBoek", "mnuInstellingenTestDirectories" })
        if (QAction* a = menuActie(naam))
            a->setVisible(false);
    // The dictionary tool is offered on the computer that keeps the dictionary's input.
    std::error_code ec;
    if (QAction* a = menuActie("mnuInstellingenWoordenBoek"))
        a->setVisible(std::filesystem::is_directory(App::Path() + "/document/websites/woordenboekinput", ec));
}

void MaakResolveIPnaarHostNameZichtbaar()
{
    if (QAction* a = menuActie("mnuInstellingenResolve"))
        a->setVisible(false);
}

std::optional<OpenDagboek> OpenDagboekstand()
{
    for (const QPointer<QWidget>& w : geladenSchermen())
        if (const auto* scherm = dynamic_cast<const BoektOpDagboek*>(w.data()))
            return OpenDagboek { scherm->Dagboek(), scherm->Dagboekverschil() };
    return std::nullopt;
}

Money OpenDagboekverschil()
{
    const std::optional<OpenDagboek> open = OpenDagboekstand();
    return open ? open->verschil : Money();
}

} // namespace tkr::menu
