#include "shell/ui/MDIForm1.h"

#include "common/routines/Module1ext.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "grid/GridHost.h"
#include "platform/settings/Registry.h"
#include "platform/shell/HtmlHelp.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Toepassing.h"
#include "platform/ui/Toetsenbord.h"
#include "platform/ui/WachtendeInvoer.h"
#include "schermnamen/Administratie.h"
#include "schermnamen/Boekhouding.h"
#include "schermnamen/Service.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/screens/Hulpschermen.h"
#include "shell/ui/AltToetsen.h"
#include "shell/ui/StatusPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <set>
#include <utility>

namespace tkr {

namespace {

MDIForm1* running = nullptr;

// The grid editor's view of the main window: its notices go to the banner.
class GridVensterVan : public GridHoofdvenster {
public:
    explicit GridVensterVan(MDIForm1& w)
        : w_(w)
    {
    }
    void Mededeling(const std::string& tekst, long achter, long voor, int beep) override
    {
        w_.Mededeling(tekst, achter, voor, beep);
    }
    void VerwijderMededeling() override { w_.VerwijderMededeling(); }
    std::string PaneelTekst() const override { return w_.PanelText(3); }
    Product HuidigProduct() const override { return w_.HuidigProduct(); }
    std::string Caption() const override { return w_.Caption(); }
    void SetFocus() override { w_.activateWindow(); }
    void MsgBox(const std::string& tekst) override { ui::MsgBox(tekst, ui::vbOKOnly, {}, &w_); }

private:
    MDIForm1& w_;
};

} // namespace

MDIForm1::MDIForm1(std::string startScherm)
    : startScherm_(std::move(startScherm))
{
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("MDIForm1"));
    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("Werkblad"));
    area_->viewport()->installEventFilter(this);
    setCentralWidget(area_);
    qApp->installEventFilter(this);

    QStatusBar* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    bar->setFixedHeight(ui::TwipsNaarPixels(375));
    setStatusBar(bar);
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new StatusPanel(i + 1, bar);
        panels_[i]->onClick = [this](int index) { StatusBar1_PanelClick(index); };
        bar->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    MaakMenus();
    ZetPanelBreedtes();
    running = this;
    InstalleerHoofdvenster(this);
    // The record classes' own messages (a key that is not there, a table that will not
    // open) come as a message box over the running screen.
    data::MeldingsVenster = [](const std::string& tekst) { ui::MsgBox(tekst); };
    gridVenster_ = std::make_unique<GridVensterVan>(*this);
    ZetGridHoofdvenster(gridVenster_.get());
    // A handler that could not finish says so on the banner; the screens stay as they are.
    ui::ZetFoutMelder([this](const std::string& tekst) { Mededeling(tekst, Rood, Wit, 0); });
    KoppelShell();
}

MDIForm1::~MDIForm1()
{
    // Screens may still talk to the main window while they go.
    area_->viewport()->removeEventFilter(this);
    delete area_;
    area_ = nullptr;
    if (running == this) {
        running = nullptr;
        InstalleerHoofdvenster(nullptr);
        data::MeldingsVenster = nullptr;
        ZetGridHoofdvenster(nullptr);
        ui::ZetFoutMelder(nullptr);
        shell::HuidigeOmgeving() = {};
    }
}

// The menu entries run through the shell's menu dispatch, which opens every screen the
// program registers.
void MDIForm1::KoppelShell()
{
    auto& omgeving = shell::HuidigeOmgeving();
    omgeving.venster = this;
    omgeving.werkvlak = area_;
    menu::RegistreerActie(menu::kActieAfsluiten, [this](const menu::MenuIngang&) { mnuAfsluiten_Click(); });
    RegistreerShellSchermen();
    menu::KoppelMenus(this);
    // The home screen never covers a screen that cannot close now (a mail form while it
    // sends): whatever brings it forward (a click on it, a screen that closes and gives it
    // the focus back) leaves the busy screen in front.
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
        if (!sub || !menu::IsHoofdscherm(ui::S(sub->objectName())) || !menu::BezigScherm())
            return;
        thuisVoorBezig_ = sub;
        ZetBezigSchermVoorThuis();
    });
}

namespace {

// Whether a button of the screen is pressed and not yet released.
bool KnopIngedrukt(const QWidget* scherm)
{
    if (!scherm)
        return false;
    const auto knoppen = scherm->findChildren<QAbstractButton*>();
    return std::any_of(knoppen.begin(), knoppen.end(), [](const QAbstractButton* k) { return k->isDown(); });
}

} // namespace

void MDIForm1::ZetBezigSchermVoorThuis()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Taken from a button of the home screen while it is held, the focus would undo
            // its click; the release asks again. The window system counts the mouse button as
            // up as soon as the release comes, also while the release itself still waits its
            // turn behind the press (a quick click): the button pressed is still down then.
            if (QGuiApplication::mouseButtons() != Qt::NoButton || KnopIngedrukt(thuisVoorBezig_))
                return;
            QPointer<QMdiSubWindow> thuis = std::exchange(thuisVoorBezig_, nullptr);
            // Still the one in front: nothing the click or the close opened stands over it.
            if (thuis && area_ && area_->activeSubWindow() == thuis)
                menu::ZetBezigSchermVoor();
        },
        Qt::QueuedConnection);
}

MDIForm1* MDIForm1::Instance()
{
    return running;
}

void MDIForm1::Start()
{
    MDIForm_Load();
    MDIForm_Initialize();
    show();
    // Without a window manager nothing hands the window the keyboard: Qt then counts no
    // window active and sends no focus-in, while the keys still arrive. The grid editor
    // hands the grid's focus to its edit box on that focus-in. The same goes for every
    // message box and dialog after it, and for the way back when one closes.
    activateWindow();
    ui::VolgToetsenbord(this);
    MDIForm_Activate();
}

void MDIForm1::MDIForm_Load()
{
    resize(ui::TwipsNaarPixels(11880), ui::TwipsNaarPixels(7740));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect s = screen->availableGeometry();
        move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
    }
    // The home screen's load decides the product: it writes the switch, the caption and
    // the menus before the window is first seen.
    ToonScherm(startScherm_);
}

void MDIForm1::MDIForm_Initialize()
{
    if (product_ == Product::Geen)
        return;
    if (QMdiSubWindow* home = GeladenScherm(shell::Schakelaar())) {
        home->hide();
        VulWerkblad(home);
        home->show();
    }
}

void MDIForm1::MDIForm_Activate()
{
    ZetPanelBreedtes();
}

void MDIForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        MDIForm_Activate();
}

void MDIForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    ZetPanelBreedtes();
}

bool MDIForm1::eventFilter(QObject* watched, QEvent* event)
{
    // F1 on a screen that showed no help page of its own shows the screen's topic from
    // the table of help topics (nothing for a screen without one).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && area_
        && !QApplication::activeModalWidget()) {
        QPointer<QMdiSubWindow> sub = area_->activeSubWindow();
        auto* doel = qobject_cast<QWidget*>(watched);
        const uint64_t druk = ui::ToetsDruk();
        if (sub && doel && (sub == doel || sub->isAncestorOf(doel)) && (druk == 0 || druk != f1Druk_)) {
            f1Druk_ = druk;
            // Once the press has been through the screen's own handlers, whatever they let
            // run meanwhile: a page shown for it by then is the one page of this press.
            const unsigned voor = shell::HelpAanroepen();
            ui::NaToetsDruk([sub, voor] {
                if (sub && sub->widget() && shell::HelpAanroepen() == voor)
                    shell::ToonSchermHelp(ui::S(sub->objectName()), shell::HelpSleutel(sub->widget()));
            });
        }
    }
    if (shell::AltToets(watched, event, qobject_cast<QMenuBar*>(menuWidget())))
        return true;
    if (thuisVoorBezig_ && event->type() == QEvent::MouseButtonRelease)
        ZetBezigSchermVoorThuis();
    if (area_ && event->type() == QEvent::Resize && watched == area_->viewport()) {
        for (QMdiSubWindow* sub : area_->subWindowList()) {
            if (menu::IsHoofdscherm(ui::S(sub->objectName())))
                VulWerkblad(sub);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MDIForm1::ZetPanelBreedtes()
{
    const int p1 = ui::TwipsNaarPixels(3200);
    const int p2 = ui::TwipsNaarPixels(4100);
    for (int i = 0; i < 2; ++i) {
        const int breedte = i == 0 ? p1 : p2;
        if (panels_[i]->minimumWidth() != breedte || panels_[i]->maximumWidth() != breedte)
            panels_[i]->setFixedWidth(breedte);
    }
    // Panel 3 takes the rest. It only has an upper bound: a lower one would hold the
    // status bar, and so the main window, at least as wide as it was.
    const int p3 = qMax(1, statusBar()->width() - p1 - p2 - ui::TwipsNaarPixels(100));
    panels_[2]->setMinimumWidth(1);
    if (panels_[2]->maximumWidth() != p3)
        panels_[2]->setMaximumWidth(p3);
}

void MDIForm1::VulWerkblad(QMdiSubWindow* scherm)
{
    scherm->setGeometry(area_->viewport()->rect());
}

// ---- menus ---------------------------------------------------------------------------

void MDIForm1::MaakMenus()
{
    using menu::MenuIngang;
    using menu::Ontwerp;
    std::set<std::string> ouders;
    for (const MenuIngang& m : menu::MenuIngangen()) {
        if (*m.groep)
            ouders.insert(m.groep);
    }
    for (const MenuIngang& m : menu::MenuIngangen()) {
        // The relation entry points are run by the side menu and the home keys only.
        if (m.soort == menu::Soort::Ingang)
            continue;
        // A pop-up group's hidden design only keeps it off the menu bar; the screens show it.
        const bool popup = !*m.groep && m.product == menu::Product::Popup;
        const bool opBalk = !*m.groep && !popup;
        QMenu* ouder = *m.groep ? groepen_.at(m.groep) : nullptr;
        QAction* action = nullptr;
        if (ouders.count(m.naam)) {
            QMenu* groep = new QMenu(QString::fromUtf8(m.tekst), this);
            groep->setObjectName(QString::fromUtf8(m.naam));
            groepen_[m.naam] = groep;
            action = groep->menuAction();
            if (ouder)
                ouder->addMenu(groep);
            else if (opBalk)
                menuBar()->addMenu(groep);
        } else if (m.soort == menu::Soort::Streep) {
            action = ouder->addSeparator();
        } else {
            action = new QAction(QString::fromUtf8(m.tekst), this);
            if (ouder)
                ouder->addAction(action);
            else if (opBalk)
                menuBar()->addAction(action);
        }
        action->setObjectName(QString::fromUtf8(m.naam));
        const bool verborgen
            = m.ontwerp == Ontwerp::Verborgen || m.ontwerp == Ontwerp::VerborgenUitgeschakeld;
        const bool uit = m.ontwerp == Ontwerp::Uitgeschakeld || m.ontwerp == Ontwerp::VerborgenUitgeschakeld;
        if (verborgen && !popup)
            action->setVisible(false);
        if (uit)
            action->setEnabled(false);
        menus_[m.naam] = action;
    }
}

QAction* MDIForm1::Menu(const std::string& name) const
{
    auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

QMenu* MDIForm1::MenuGroep(const std::string& name) const
{
    auto it = groepen_.find(name);
    return it == groepen_.end() ? nullptr : it->second;
}

void MDIForm1::ToonMenuItems()
{
    auto zet = [this](std::initializer_list<const char*> names, bool zichtbaar) {
        for (const char* n : names)
            Menu(n)->setVisible(zichtbaar);
    };
    if (product_ == Product::Boekhouding) {
        zet({ "mnuConversieDOSTabellen", "mnuProgramma", "mnuMailBoek", "mnuBoekhouding", "mnuRapportages",
                "mnuStamgegevens", "mnuRoutelijsten", "mnuAgenda", "mnuPlanning", "mnuTelefoonBoek",
                "mnuRelaties1", "mnuHelpmenuZEPT", "mnuOverzichten" },
            false);
        zet({ "mnuDagBoeken", "mnuMutaties", "mnuFacturen", "mnuGrootboek", "mnuRelaties2", "mnuStatistiek",
                "mnuPeriodeCijfers" },
            true);
        zet({ "mnuInstellingenZEPT" }, false);
        zet({ "mnuInstellingenTKR", "mnuHelpmenuTKR", "mnuTeleBanking", "mnuAfdrukken" }, true);
    } else if (product_ == Product::Service) {
        zet({ "mnuConversieDOSTabellen" }, false);
        zet({ "mnuProgramma", "mnuBoekhouding", "mnuMailBoek", "mnuRapportages", "mnuStamgegevens",
                "mnuRoutelijsten", "mnuAgenda", "mnuPlanning", "mnuRelaties1", "mnuTelefoonBoek",
                "mnuHelpmenuZEPT" },
            true);
        zet({ "mnuOverzichten", "mnuDagBoeken", "mnuMutaties", "mnuFacturen", "mnuGrootboek", "mnuRelaties2",
                "mnuStatistiek", "mnuPeriodeCijfers", "mnuBTW" },
            false);
        zet({ "mnuInstellingenZEPT" }, true);
        zet({ "mnuInstellingenTKR", "mnuHelpmenuTKR", "mnuTeleBanking", "mnuAfdrukken" }, false);
        Menu("mnuSMSTest")->setEnabled(false);
    }
}

// ---- banner and status bar -------------------------------------------------------------

std::string MDIForm1::Caption() const
{
    return ui::S(windowTitle());
}

void MDIForm1::Caption(const std::string& caption)
{
    setWindowTitle(ui::Q(caption));
}

StatusPanel* MDIForm1::Panel(int index) const
{
    return index >= 1 && index <= 3 ? panels_[index - 1] : nullptr;
}

std::string MDIForm1::PanelText(int index) const
{
    StatusPanel* p = Panel(index);
    return p ? p->Text() : std::string();
}

void MDIForm1::SetPanelText(int index, const std::string& text)
{
    if (StatusPanel* p = Panel(index))
        p->SetText(text);
}

void MDIForm1::PanelText(int Index, const std::string& aText, long bkColor, long fgColor, int lAlign)
{
    if (StatusPanel* p = Panel(Index))
        p->Paint(aText, ui::KleurVan(bkColor), ui::KleurVan(fgColor), lAlign);
}

void MDIForm1::Mededeling(
    const std::string& lcltekst, long lclachtergrondkleur, long lclvoorgrondkleur, int intbeep)
{
    panels_[2]->SetText(lcltekst);
    PanelText(3, lcltekst, lclachtergrondkleur, lclvoorgrondkleur, 0);
    if (intbeep == 1) {
        QApplication::beep();
        ++beeps_;
    }
}

void MDIForm1::VerwijderMededeling()
{
    std::optional<Rusttekst> rust = BepaalRusttekst(product_, panels_[2]->Text());
    if (!rust)
        return;
    if (!rust->panel2.empty())
        panels_[1]->SetText(rust->panel2);
    // The picture stays as painted: in the colours of a window in use, whatever state the
    // main window is in at this moment.
    panels_[2]->Paint(rust->panel3, palette().color(QPalette::Active, QPalette::Window),
        palette().color(QPalette::Active, QPalette::WindowText), 0);
}

void MDIForm1::StatusBar1_PanelClick(int)
{
    if (windowTitle().contains(QStringLiteral("boekhouden"), Qt::CaseInsensitive))
        Mededeling("Hier klikt u om meer informatie over een melding te vinden.", Groen, Zwart, 0);
}

void MDIForm1::DoEvents()
{
    ui::LaatGebeurtenissenLopen();
}

void MDIForm1::ZetVoortgangOpPanel3(QProgressBar& balk)
{
    QStatusBar* bar = statusBar();
    const QWidget* panel3 = panels_[2];
    if (balk.parentWidget() != bar)
        balk.setParent(bar);
    balk.setGeometry(panel3->mapTo(bar, QPoint(0, 0)).x(), ui::TwipsNaarPixels(50),
        qMax(0, panel3->width() - ui::TwipsNaarPixels(30)), qMax(0, bar->height() - ui::TwipsNaarPixels(65)));
    balk.raise();
}

void MDIForm1::ToonVoortgang(int promille)
{
    if (!getoondeVoortgang_) {
        QProgressBar* balk = voortgangsbalk_;
        if (!balk) {
            if (!eigenVoortgang_)
                eigenVoortgang_ = new QProgressBar(statusBar());
            balk = eigenVoortgang_;
        }
        ZetVoortgangOpPanel3(*balk);
        // The bar leaves the banner's text readable where the panel is wide enough.
        const QRect vak = balk->geometry();
        QFont letter(QStringLiteral("Arial"));
        letter.setPointSizeF(9.8);
        const int tekst = QFontMetrics(letter).horizontalAdvance(ui::Q(PanelText(3))) + 24;
        if (vak.width() - tekst >= vak.width() / 4)
            balk->setGeometry(vak.adjusted(tekst, 0, 0, 0));
        balk->setTextVisible(true);
        balk->setRange(0, 1000);
        balk->show();
        getoondeVoortgang_ = balk;
    }
    getoondeVoortgang_->setValue(std::clamp(promille, 0, 1000));
    // The window with its banner and the bar is painted at once. No other event runs
    // meanwhile: a screen's own handling (an activation that clears the banner, a timer)
    // would otherwise run in the middle of the run.
    repaint();
}

void MDIForm1::VerbergVoortgang()
{
    if (getoondeVoortgang_) {
        getoondeVoortgang_->hide();
        getoondeVoortgang_->reset();
        // Gone at once, also where more work follows before the next event.
        repaint();
    }
    getoondeVoortgang_ = nullptr;
}

// ---- screens ---------------------------------------------------------------------------

QMdiSubWindow* MDIForm1::GeladenScherm(const std::string& naam) const
{
    if (!area_)
        return nullptr;
    for (QMdiSubWindow* sub : area_->subWindowList()) {
        if (ui::S(sub->objectName()) == naam)
            return sub;
    }
    return nullptr;
}

QMdiSubWindow* MDIForm1::ToonScherm(const std::string& naam)
{
    QWidget* w = menu::ToonScherm(naam);
    return w ? qobject_cast<QMdiSubWindow*>(module1ext::SchermVenster(w)) : nullptr;
}

void MDIForm1::ToonAdministratieKiezer()
{
    if (menu::SchermBestaat(schermnaam::AdministratieKiezen)) {
        ToonScherm(schermnaam::AdministratieKiezen);
        return;
    }
    // No chooser in this build: say so, and that no administration is open.
    SetPanelText(2, "Er is nog geen administratie actief.");
    Mededeling("De database bestaat nog niet.", Groen, Zwart, 0);
}

void MDIForm1::ToonBoekhouding()
{
    ToonScherm(schermnaam::Boekhouding);
}

void MDIForm1::OpenScherm(const std::string& naam)
{
    if (menu::SchermBestaat(naam))
        ToonScherm(naam);
}

void MDIForm1::OpenSchermMet(const std::string& naam, const std::function<void()>& toon)
{
    if (menu::SchermBestaat(naam) && toon)
        toon();
}

// ---- shutdown --------------------------------------------------------------------------

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // Every child is asked before any closes: one that cannot close now (a mail being
    // sent) keeps the program running with all its screens, and is brought to the front.
    if (QWidget* bezig = menu::BezigScherm()) {
        event->ignore();
        // In front once the question that asked for the end has given the focus back, also
        // when an unload it refused before left it hidden.
        menu::ToonBezigScherm(
            bezig, "Dit scherm is nog bezig. Het programma kan pas worden afgesloten als het klaar is.");
        return;
    }
    // Every screen is asked before anything closes, whichever way the end came (the menu,
    // the window's close button, F4): one that would refuse its close, or a Nee to the
    // question about what the user typed and did not store, keeps the program running with
    // every screen.
    menu::InvoerAntwoorden antwoorden;
    if (!menu::MogenSchermenSluiten(antwoorden)) {
        event->ignore();
        return;
    }
    // The working screens go first, as the screen reset closes them; one that refuses its
    // close keeps the program running, in front with its reason, and the home screen stays.
    if (!module1ext::SluitOpenSchermen()) {
        event->ignore();
        return;
    }
    // Then the home screen.
    QList<QPointer<QWidget>> schermen;
    for (QMdiSubWindow* kind : area_->subWindowList())
        schermen.append(kind->widget());
    for (const QPointer<QWidget>& scherm : schermen) {
        if (scherm && !menu::ProbeerSchermTeSluiten(scherm)) {
            event->ignore();
            return;
        }
    }
    help::Gedeeld().HHClose();
    event->accept();
    EindeProces();
}

void MDIForm1::mnuAfsluiten_Click()
{
    // The same end as the window's close: a screen that cannot close now, keeps its typing
    // or refuses its close keeps the program running with every screen.
    close();
}

void MDIForm1::EindeProces()
{
    QCoreApplication::exit(0);
}

} // namespace tkr
