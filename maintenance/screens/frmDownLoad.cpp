/*
 * Checks the maker's server for a newer version of the running program, downloads it, puts it in
 * place of the program file and starts it. The check runs on the interface thread with short
 * limits, whereas the transfer runs on a thread of its own that reaches the screen only through
 * queued calls. SetFormState decides by a mode name which controls show, and most steps end in a
 * call to it. Two things govern a transfer: a stop flag shared with its thread, and
 * downloadLoopt_, which tells the screen whether progress still counts. The program folder and the
 * way to end the program are process-wide settings, the first of which must be in place before the
 * screen is made.
 */
#include "maintenance/screens/frmDownLoad.h"

#include "schermnamen/Onderhoud.h"
#include "downloader/lib/ComponentRegistry.h"
#include "platform/app/App.h"
#include "platform/locale/Locale.h"
#include "platform/net/http/HttpRequest.h"
#include "platform/settings/Registry.h"
#include "platform/shell/ShellExecute.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace tkr::onderhoud {

namespace {

using ui::Soort;

// The maker's web server unless the settings name another.
constexpr const char* kStandaardServer = "https://www.telkaro.nl";

// The three version labels lie on the same spot, as do the three read links and the three download
// links, so one of each set is meant to show at a time. Label2 starts there too, which is why
// showing it goes with hiding the version labels.
constexpr ui::Besturing kDownLoadBesturingen[] = {
    { Soort::Label, "lblMessaage", -1, 120, 120, 5700, 255 },
    { Soort::Eigen, "picDownLoad", -1, 120, 420, 5325, 1215 },
    { Soort::Eigen, "Image2", -1, 5880, 420, 765, 585 },
    { Soort::Label, "Label1", -1, 5580, 1080, 1215, 255, "Downloading...", false },
    { Soort::Eigen, "Image1", -1, 5640, 1380, 630, 225 },
    { Soort::Label, "Label2", -1, 120, 1740, 5415, 975 },
    { Soort::Label, "Label3", -1, 120, 2460, 5415, 255, "", false },
    { Soort::Label, "lblMajorVersion", -1, 120, 1740, 3900, 255, "", false },
    { Soort::Label, "lblMinorVersion", -1, 120, 1740, 5415, 255, "", false },
    { Soort::Label, "lblRevisionVersion", -1, 120, 1740, 3900, 255, "", false },
    { Soort::Label, "Label4", -1, 4020, 1740, 1500, 255, " is beschikbaar !!!", false },
    { Soort::Label, "lblReadMajorFeatures", -1, 120, 2040, 1815, 255, "Lees Details Online", false },
    { Soort::Label, "lblReadMinorFeatures", -1, 120, 2040, 1815, 255, "Lees Details Online", false },
    { Soort::Label, "lblReadRevisionFeatures", -1, 120, 2040, 1815, 255, "Lees Details Online", false },
    { Soort::Label, "lblDownLoadMajor", -1, 2100, 2040, 3000, 255, "Download Update (Niet Gratis)", false },
    { Soort::Label, "lblDownLoadMinor", -1, 2100, 2040, 3000, 255, "Download Update (niet gratis)", false },
    { Soort::Label, "lblDownLoadRevision", -1, 2100, 2040, 3000, 255, "Download Update (Gratis)", false },
    { Soort::Label, "lblDownLoadProgress", -1, 120, 2400, 5415, 255, "", false },
    { Soort::Voortgang, "ProgressBar1", -1, 120, 2700, 6555, 255, "", false },
    { Soort::Knop, "cmdHelp", -1, 120, 3120, 1335, 375, "&Help" },
    { Soort::Knop, "cmdCheckForUpdates", -1, 1560, 3120, 2055, 375, "&Check for Updates" },
    { Soort::Knop, "cmdCancel", -1, 3720, 3120, 1335, 375, "A&fbreken" },
    { Soort::Knop, "cmdExit", -1, 5160, 3120, 1515, 375, "&Afsluiten" },
};

constexpr ui::SchermOntwerp kDownLoadOntwerp { schermnaam::DownLoad, "TKR2010 Versie Checker", 6795, 3645,
    kDownLoadBesturingen, true };

constexpr const char* kGeenUpdate = "U heeft de laatste versie, er is geen update beschikbaar.";
// Used both for a failed transfer and for a failed replacement; in either case the old program is
// still the one in use.
constexpr const char* kNietGeinstalleerd
    = "The download could not be installed; the program has not been replaced.";

// One folder for the whole process, created at first use. Empty means the folder of the running
// executable, see Form_Load.
std::string& ProgrammaMap()
{
    static std::string map;
    return map;
}

// What ends the program after an update. Empty means that InstallAndRestart ends the process
// itself.
std::function<void()>& Beeindiger()
{
    static std::function<void()> f;
    return f;
}

// RegGet leaves its result in the registry object, so it is read before another key is asked for.
// An empty value counts as not set and gives the default.
std::string Instelling(const char* sleutel, const std::string& standaard)
{
    Registry& r = Registry::Instance();
    r.RegGet(sleutel);
    return r.setting().empty() ? standaard : r.setting();
}

// The error box of the support library; the same box of our own when the library is
// not registered.
void ErrHandler(std::string loc, std::string num, std::string dscr)
{
    // The library takes the three texts by address, so the function works on its own copies. The
    // object is released before returning, and the box below serves only when none could be made.
    downloader::_Class1* c = nullptr;
    if (components::CreateObject(downloader::GuidText(downloader::CLSID_Class1), downloader::IID__Class1,
            reinterpret_cast<void**>(&c))
            == downloader::S_OK
        && c) {
        c->ErrHandler(&loc, &num, &dscr);
        c->Release();
        return;
    }
    ui::MsgBox("There was an Error\r\n\r\nError Location  " + loc + "\r\nError Number    " + num
            + "\r\nDescription     " + dscr + "\r\n",
        ui::vbOKOnly, "Warning - Error");
}

// The computer screen with arrow and globe from the support library (resource 101).
QPixmap LibraryPicture()
{
    // Gives an empty pixmap when the library, the resource or the image is missing, so the caller
    // needs no error path.
    downloader::_Class1* c = nullptr;
    if (components::CreateObject(downloader::GuidText(downloader::CLSID_Class1), downloader::IID__Class1,
            reinterpret_cast<void**>(&c))
            != downloader::S_OK
        || !c)
        return {};
    QPixmap beeld;
    downloader::IPicture* p = nullptr;
    // The image is turned into a pixmap before the picture is released, and the object that loaded
    // it goes last.
    if (c->LoadPictureResource(101, "Custom", nullptr, &p) == downloader::S_OK && p) {
        QImage img;
        if (p->get_Image(&img) == downloader::S_OK)
            beeld = QPixmap::fromImage(img);
        p->Release();
    }
    c->Release();
    return beeld;
}

// Draws a gradient from green at the top to yellow at the bottom. The size is at least one pixel
// each way, because a painter cannot start on an empty pixmap.
QPixmap Verloop(int breedte, int hoogte)
{
    QPixmap pm(std::max(1, breedte), std::max(1, hoogte));
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(0, 200, 0));
    g.setColorAt(1, QColor(255, 255, 0));
    p.fillRect(pm.rect(), g);
    return pm;
}

// Draws a globe with a ring, centred across the width and two pixels from the top. For 50 by 40
// pixels the diameter is 36, the left edge 7 and the top 2.
QPixmap Wereldbol(int breedte, int hoogte)
{
    QPixmap pm(std::max(1, breedte), std::max(1, hoogte));
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = std::min(pm.width(), pm.height()) - 4;
    const QRect bol((pm.width() - d) / 2, 2, d, d);
    p.setBrush(QColor(70, 130, 220));
    p.setPen(QColor(20, 60, 140));
    p.drawEllipse(bol);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(230, 180, 0), 2));
    // Qt counts arc angles in sixteenths of a degree, so 360 * 16 is the full ring. It sticks out
    // three pixels on either side of the globe.
    p.drawArc(bol.adjusted(-3, d / 3, 3, -d / 3), 0, 360 * 16);
    return pm;
}

// Makes a label look like a link and lets Tab reach it, which the Enter and Space handling in
// eventFilter depends on. Only the hand cursor is optional.
void MaakLink(QLabel* l, bool hand)
{
    QFont f("Arial");
    f.setPointSizeF(9.75);
    f.setBold(true);
    f.setUnderline(true);
    l->setFont(f);
    l->setStyleSheet("color: blue;");
    l->setFocusPolicy(Qt::TabFocus);
    if (hand)
        l->setCursor(Qt::PointingHandCursor);
}

} // namespace

// Must be called before a screen is made, since Form_Load reads the folder during construction.
void frmDownLoad::ZetProgrammaMap(std::string map)
{
    ProgrammaMap() = std::move(map);
}

// Read only at the end of an installation, so it may be set while the screen is already open.
void frmDownLoad::ZetBeeindig(std::function<void()> beeindig)
{
    Beeindiger() = std::move(beeindig);
}

frmDownLoad::frmDownLoad(QWidget* parent)
    : QWidget(parent)
{
    // The picture areas have no standard control. Each becomes a label that scales its pixmap, so
    // Timer1_Timer can stretch Image1 by resizing it.
    const ui::Besturingen b
        = ui::BouwScherm(this, kDownLoadOntwerp, [](const ui::Besturing&, QWidget* ouder) {
              auto* l = new QLabel(ouder);
              l->setScaledContents(true);
              return l;
          });
    // The white of the palette shows only when the widget fills its own background.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    lblMessaage = b.Neem<QLabel>("lblMessaage");
    Label1 = b.Neem<QLabel>("Label1");
    Label2 = b.Neem<QLabel>("Label2");
    Label3 = b.Neem<QLabel>("Label3");
    Label4 = b.Neem<QLabel>("Label4");
    lblMajorVersion = b.Neem<QLabel>("lblMajorVersion");
    lblMinorVersion = b.Neem<QLabel>("lblMinorVersion");
    lblRevisionVersion = b.Neem<QLabel>("lblRevisionVersion");
    lblReadMajorFeatures = b.Neem<QLabel>("lblReadMajorFeatures");
    lblReadMinorFeatures = b.Neem<QLabel>("lblReadMinorFeatures");
    lblReadRevisionFeatures = b.Neem<QLabel>("lblReadRevisionFeatures");
    lblDownLoadMajor = b.Neem<QLabel>("lblDownLoadMajor");
    lblDownLoadMinor = b.Neem<QLabel>("lblDownLoadMinor");
    lblDownLoadRevision = b.Neem<QLabel>("lblDownLoadRevision");
    lblDownLoadProgress = b.Neem<QLabel>("lblDownLoadProgress");
    picDownLoad = b.Neem<QLabel>("picDownLoad");
    Image1 = b.Neem<QLabel>("Image1");
    Image2 = b.Neem<QLabel>("Image2");
    ProgressBar1 = b.Neem<QProgressBar>("ProgressBar1");
    cmdHelp = b.Neem<QPushButton>("cmdHelp");
    cmdCheckForUpdates = b.Neem<QPushButton>("cmdCheckForUpdates");
    cmdCancel = b.Neem<QPushButton>("cmdCancel");
    cmdExit = b.Neem<QPushButton>("cmdExit");

    for (QLabel* rood : { Label2, Label4, lblMajorVersion, lblMinorVersion, lblRevisionVersion })
        rood->setStyleSheet("color: red;");
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* l : { lblReadMajorFeatures, lblReadMinorFeatures, lblDownLoadMajor, lblDownLoadMinor })
        MaakLink(l, true);
    for (QLabel* l : { lblReadRevisionFeatures, lblDownLoadRevision })
        MaakLink(l, false);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setStyleSheet("QProgressBar { background: rgb(252, 234, 56); }"
                                "QProgressBar::chunk { background: rgb(0, 252, 64); }");

    // The timer belongs to the screen and is deleted with it, so it cannot fire on a screen that
    // is gone.
    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(cmdCheckForUpdates, &QPushButton::clicked, this, [this] { cmdCheckForUpdates_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // The screen sees every key first.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Comes last because it uses the controls, the timer and the pictures set up above.
    Form_Load();
}

// The flag is owned jointly with the transfer's thread, which can therefore still read it after
// the screen is gone.
frmDownLoad::~frmDownLoad()
{
    // A transfer that outlives its screen is stopped.
    if (stop_)
        *stop_ = true;
}

// Works out the product, the server and the program folder, in that order of need: WaardenVan
// takes all three, so the settings are read before it.
void frmDownLoad::Form_Load()
{
    // The product from the main window's caption.
    Product product {};
    const QWidget* hoofd = shell::HuidigeOmgeving().venster;
    const std::string titel = hoofd ? ui::S(hoofd->windowTitle()) : std::string();
    server_ = Instelling("UpdateServer", kStandaardServer);
    certificaten_ = Instelling("UpdateCertificaten", {});
    const std::string map
        = ProgrammaMap().empty() ? ui::S(QCoreApplication::applicationDirPath()) : ProgrammaMap();
    // When the title names no product, the comma expression picks Boekhouding and yields true. The
    // values are therefore filled in either case.
    if (ProductVanTitel(titel, product) || (product = Product::Boekhouding, true))
        waarden_ = WaardenVan(product, map, server_);
    setWindowTitle(ui::Q(waarden_.schermTitel));
    SetFormState("FormLoad");
}

// Sets the focus at the first showing only; a later showing leaves it where the user had it.
void frmDownLoad::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!geladen_) {
        geladen_ = true;
        cmdCheckForUpdates->setFocus();
    }
}

// Puts the controls in the state named by the text. An unknown name changes nothing and gives no
// message, so a misspelt one goes unnoticed.
void frmDownLoad::SetFormState(const std::string& mode)
{
    auto toon = [](std::initializer_list<QWidget*> ws, bool aan) {
        for (QWidget* w : ws)
            w->setVisible(aan);
    };
    if (mode == "FormLoad") {
        ini_ = std::make_unique<HaalwerkIni>(App::Path() + "/Haalwerk.ini");
        // This state can come back through cmdCancel_Click, so the library picture is loaded only
        // while there is none.
        if (picDownLoad->pixmap().isNull())
            picDownLoad->setPixmap(LibraryPicture());
        const std::string vandaag = VandaagTekst();
        lastChecked_ = ini_->LastChecked(vandaag);
        lastUpdated_ = ini_->LastUpdated(vandaag);
        Label3->hide();
        ini_->SaveFirstLoad();
        image1Hoogte_ = Image1->height();
        lblMessaage->setText(ui::Q(waarden_.gebruiktTekst + std::to_string(App::Major) + "."
            + std::to_string(App::Minor) + "." + std::to_string(App::Revision)));
        Timer1->stop();
        toon({ ProgressBar1, Image1, Label1, lblMinorVersion, lblMajorVersion, lblRevisionVersion,
                 lblReadMinorFeatures, lblReadMajorFeatures, lblDownLoadProgress, lblDownLoadMinor,
                 lblDownLoadMajor },
            false);
        Image1->setPixmap(Verloop(Image1->width(), Image1->height()));
        Image2->setPixmap(Wereldbol(Image2->width(), Image2->height()));
    } else if (mode == "NewRevisionVersionAvailable" || mode == "NewMinorVersionAvailable"
        || mode == "NewMajorVersionAvailable") {
        // The letters after "New" tell the modes apart: R is a revision, M followed by i is minor,
        // and what remains is major. A new mode name starting with "New" must keep these positions
        // distinct.
        const bool rev = mode[3] == 'R', min = mode[3] == 'M' && mode[4] == 'i';
        QLabel* versie = rev ? lblRevisionVersion : min ? lblMinorVersion : lblMajorVersion;
        QLabel* lees = rev ? lblReadRevisionFeatures : min ? lblReadMinorFeatures : lblReadMajorFeatures;
        QLabel* haal = rev ? lblDownLoadRevision : min ? lblDownLoadMinor : lblDownLoadMajor;
        toon({ versie, lees }, true);
        // Once a version is found, the check button is off and the download link takes over.
        cmdCheckForUpdates->setEnabled(false);
        haal->show();
    } else if (mode == "DownLoadOnStart") {
        toon({ ProgressBar1, Image1 }, true);
        Timer1->start();
        lblDownLoadProgress->show();
    } else if (mode == "DownLoadInterrupted") {
        Timer1->stop();
        ProgressBar1->setValue(0);
        ProgressBar1->hide();
        setWindowTitle("Program update incomplete");
        // A version found earlier gets its download link back, so the transfer can be started
        // again without a new check.
        if (controle_.minorGevonden)
            toon({ lblMinorVersion, lblReadMajorFeatures, lblDownLoadMinor }, true);
        if (controle_.majorGevonden) {
            toon({ lblReadMajorFeatures, lblDownLoadMajor }, true);
            toon({ lblDownLoadProgress, Label1, Image1 }, false);
        }
    }
}

// Makes two requests one after the other: the first tells whether the server answers, the second
// fetches the version text. Both block the screen until they return.
void frmDownLoad::cmdCheckForUpdates_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Whether the maker's web server can be reached at all.
    net::HttpRequest probe;
    probe.certificaten = certificaten_;
    probe.verbindTijdMs = 10000;
    probe.totaalTijdMs = 40000;
    // The contents of the page do not matter, so the first piece of data is refused. Only the
    // status is used, and 0 is taken as no connection.
    probe.bijData = [](const char*, size_t) { return false; };
    const net::HttpAntwoord p = probe.Get(server_ + "/Boekhoudprogramma");
    QApplication::restoreOverrideCursor();
    if (p.status == 0)
        ui::MsgBox(
            "An internet connection could not be established, connect to the internet befoe proceeding",
            ui::vbExclamation, "Internet connection unavailable", this);

    net::HttpRequest verzoek;
    verzoek.certificaten = certificaten_;
    // Much tighter limits than for the probe, as the screen stands still meanwhile: one second to
    // connect, one second of silence, four seconds in all.
    verzoek.verbindTijdMs = 1000;
    verzoek.stilTijdMs = 1000;
    verzoek.totaalTijdMs = 4000;
    std::string tekst;
    const net::HttpAntwoord a = verzoek.GetTekst(waarden_.versieUrl, tekst);
    Label2->hide();
    // An answer such as 404 ends here with a text on the screen. Status 0, no answer at all, falls
    // through to the message box below.
    if (a.status != 0 && a.status != 200) {
        Label2->setText("De website kan het versienummer niet vinden.");
        Label2->show();
        return;
    }
    if (!a.gelukt) {
        ui::MsgBox("The online site could reached, Check the URL and spelling and try again",
            ui::vbInformation, ui::S(QApplication::applicationName()), this);
        return;
    }
    const Versie lopend { App::Major, App::Minor, App::Revision };
    lastChecked_ = VandaagTekst();
    // The fetched text is compared with the running version. The kind of finding picks the label
    // and the state, and the same date goes to the check and to lastChecked_.
    const Bevinding b = controle_.Verwerk(tekst, lopend, waarden_, *ini_, lastChecked_);
    switch (b.soort) {
    case UpdateSoort::Revisie:
        // The text must be set before ZetLabel4Na, which measures it.
        lblRevisionVersion->setText(ui::Q(b.gevonden));
        ZetLabel4Na(lblRevisionVersion);
        SetFormState("NewRevisionVersionAvailable");
        return;
    case UpdateSoort::Minor:
        lblMinorVersion->setText(ui::Q(b.gevonden));
        ZetLabel4Na(lblMinorVersion);
        SetFormState("NewMinorVersionAvailable");
        return;
    case UpdateSoort::Major:
        // A major version leaves the switch by break, so the test for the no-update text still
        // follows; revision and minor return at once.
        SetFormState("NewMajorVersionAvailable");
        lblMajorVersion->setText(ui::Q(b.gevonden));
        ZetLabel4Na(lblMajorVersion);
        break;
    case UpdateSoort::Geen:
        break;
    }
    // The no-update text borrows the minor version's label, and the other two on that spot are
    // hidden.
    if (b.geenUpdateTekst) {
        lblMinorVersion->setText(kGeenUpdate);
        lblRevisionVersion->hide();
        lblMinorVersion->show();
        lblMajorVersion->hide();
    }
}

// Puts Label4 directly after the text of the given label, but no further than the label's right
// edge. With x 8 and width 260, a text of 180 pixels puts it at 188 and one of 300 at 268.
void frmDownLoad::ZetLabel4Na(QLabel* label)
{
    const int breedte = label->fontMetrics().horizontalAdvance(label->text());
    Label4->move(label->x() + std::min(breedte, label->width()), label->y());
    Label4->show();
}

void frmDownLoad::cmdHelp_Click()
{
    Label2->setText(ui::Q(waarden_.helpTekst));
    Label2->show();
    lblMajorVersion->hide();
    lblMinorVersion->hide();
    lblRevisionVersion->hide();
}

// Returns true only when the user agrees to stop. The interrupted state is shown after either
// answer; after a refusal downloadLoopt_ stays true, and the next chunk brings the progress
// controls back.
bool frmDownLoad::VraagStop()
{
    Label2->hide();
    Label3->hide();
    const int antwoord = ui::MsgBox("Stop program update ?", ui::vbInformation | ui::vbYesNo,
        ui::S(QApplication::applicationName()), this);
    SetFormState("DownLoadInterrupted");
    if (antwoord != ui::vbYes)
        return false;
    // Two steps are needed: the flag reaches the thread, and clearing downloadLoopt_ makes the
    // screen ignore chunks already queued.
    if (stop_)
        *stop_ = true;
    downloadLoopt_ = false;
    return true;
}

// With a transfer running this asks before stopping. Otherwise it goes back to the start state, or
// to the interrupted state after a minor version was found, which shows that version's links
// again.
void frmDownLoad::cmdCancel_Click()
{
    if (downloadLoopt_) {
        VraagStop();
        return;
    }
    Label2->hide();
    Label3->hide();
    SetFormState(controle_.minorGevonden ? "DownLoadInterrupted" : "FormLoad");
}

// During a transfer the screen closes only after a yes. BijAfsluiten is called only when no
// transfer is running.
void frmDownLoad::cmdExit_Click()
{
    if (downloadLoopt_) {
        if (VraagStop())
            Sluit();
        return;
    }
    controle_.BijAfsluiten(*ini_, VandaagTekst());
    Sluit();
}

// Closes the window that holds the screen rather than the screen itself, and does nothing when
// there is none.
void frmDownLoad::Sluit()
{
    if (QWidget* v = module1ext::SchermVenster(this))
        v->close();
}

// The three read links all lead here and open the server's start page.
void frmDownLoad::LeesDetails()
{
    Shell::Open(server_);
}

// Starts the transfer on a separate thread and returns at once. What the thread has to tell comes
// back through naarScherm, ending in DownloadKlaar.
void frmDownLoad::StartDownload()
{
    ProgressBar1->show();
    if (stop_)
        *stop_ = true; // a second click starts anew
    // Each transfer gets a flag of its own. Resetting the old one instead would set a thread going
    // again that had just been told to stop.
    stop_ = std::make_shared<std::atomic<bool>>(false);
    QPointer<frmDownLoad> zelf(this);
    // Widgets may be touched only on the interface thread, so the work is queued there. The
    // pointer is tested when the work runs, not when it is queued, because the screen can
    // disappear in between.
    auto naarScherm = [zelf](std::function<void(frmDownLoad&)> f) {
        QMetaObject::invokeMethod(
            qApp,
            [zelf, f = std::move(f)] {
                if (zelf)
                    f(*zelf);
            },
            Qt::QueuedConnection);
    };
    // The thread works on copies of these values, since it may outlive the screen and its members.
    const std::string url = waarden_.downloadUrl;
    // The folder comes from the download target and the file name from the program. With target
    // "/tmp/new/x" and program "/opt/app/prog" the file goes to "/tmp/new" under the name "prog".
    const std::string map = (std::filesystem::path(waarden_.downloadDoel).parent_path()).string();
    const std::string naam = std::filesystem::path(waarden_.programmaBestand).filename().string();
    const std::string certificaten = certificaten_;
    // The thread holds its own share of the flag, which keeps the plain pointer in volgen.stop
    // valid for the whole transfer. It is detached, so nothing waits for it and the flag is the
    // way to end it.
    std::thread([url, map, naam, certificaten, stop = stop_, naarScherm] {
        net::HttpRequest verzoek;
        verzoek.certificaten = certificaten;
        verzoek.verbindTijdMs = 60000;
        verzoek.stilTijdMs = 60000;
        DownloadVolgen volgen;
        volgen.stop = stop.get();
        volgen.bijStart = [&](long status, std::optional<int64_t> lengte) {
            // Without status 200 or a known length there is no progress to show. The failure
            // itself is reported at the end by DownloadKlaar.
            if (status != 200 || !lengte)
                return;
            naarScherm([l = *lengte](frmDownLoad& s) {
                s.lengte_ = l;
                // The progress bar counts in int, so larger sizes are cut off: 3000000000 bytes
                // becomes 2147483647. The value set for each chunk has the same limit.
                s.ProgressBar1->setMaximum(static_cast<int>(std::min<int64_t>(l, INT32_MAX)));
                s.SetFormState("DownLoadOnStart");
                // From here on Cancel and Exit ask before they do anything, and chunks are shown.
                s.downloadLoopt_ = true;
            });
        };
        volgen.bijChunk = [&](int64_t voor, int64_t na, int64_t lengte) {
            naarScherm([voor, na, lengte](frmDownLoad& s) {
                // Chunks still in the queue after a stop arrive here and are dropped, so they
                // cannot bring the progress controls back.
                if (!s.downloadLoopt_)
                    return;
                s.SetFormState("DownLoadOnStart");
                s.Timer1->setInterval(600);
                s.lblDownLoadProgress->setText(ui::Q(VoortgangTekst(voor, lengte, locale::DecimaalTeken)));
                s.ProgressBar1->setValue(static_cast<int>(std::min<int64_t>(na, INT32_MAX)));
                s.setWindowTitle(QString::number(Percentage(na, lengte)) + "% Percent complete");
            });
        };
        DownloadUitkomst u = DownloadNaarMap(verzoek, url, map, naam, volgen);
        // A stopped transfer reports nothing: the screen was already updated, is gone, or has
        // started a new one.
        if (u.fout == DownloadFout::Gestopt)
            return;
        naarScherm([u = std::move(u)](frmDownLoad& s) { s.DownloadKlaar(u); });
    }).detach();
}

// Runs on the interface thread when a transfer has ended by itself. Only a result without an error
// goes on to the installation.
void frmDownLoad::DownloadKlaar(const DownloadUitkomst& u)
{
    switch (u.fout) {
    case DownloadFout::Geen:
        break;
    case DownloadFout::Status:
    case DownloadFout::GeenLengte:
        // For these replies bijStart returned early and never switched to the progress state, so
        // there is none to undo.
        ErrHandler("Sub http_OnResponseStart ", "1", u.melding);
        return;
    case DownloadFout::Overdracht:
    case DownloadFout::Bestand:
    // StartDownload already holds back stopped transfers; the case is here to keep the switch
    // complete.
    case DownloadFout::Gestopt:
        SetFormState("DownLoadInterrupted");
        downloadLoopt_ = false;
        ui::MsgBox(kNietGeinstalleerd, ui::vbExclamation, ui::S(QApplication::applicationName()), this);
        return;
    }
    downloadLoopt_ = false;
    setWindowTitle("Download complete");
    ProgressBar1->hide();
    Timer1->stop();
    lblDownLoadProgress->hide();
    lastUpdated_ = VandaagTekst();
    // Written before the installation, because InstallAndRestart may end the process and not come
    // back.
    ini_->SaveLastUpdated(lastUpdated_);
    InstallAndRestart(u.bestand);
}

// Replaces the program file, starts the new program and ends this one. The order matters: this
// process ends only after the new one has started, so a failure leaves the user with a running
// program.
void frmDownLoad::InstallAndRestart(const std::string& bestand)
{
    std::string reden;
    if (!VervangProgramma(waarden_.programmaBestand, bestand, waarden_.backupBestand, reden)) {
        std::error_code ec;
        // The downloaded file is of no more use after a failed replacement. The error code keeps a
        // failed removal from throwing, so the message still appears.
        std::filesystem::remove(bestand, ec);
        SetFormState("DownLoadInterrupted");
        ui::MsgBox(kNietGeinstalleerd, ui::vbExclamation, ui::S(QApplication::applicationName()), this);
        return;
    }
    // The start is given the id of this process, which is still running at that moment. If it
    // fails, the file has already been replaced but this program stays open.
    if (!StartNaUpdate(waarden_.programmaBestand, static_cast<long>(::getpid()))) {
        ErrHandler("InstallAndRestart ", "2", "The new program could not be started.");
        return;
    }
    // Without a function to end the program, _Exit stops the process at once, without running
    // destructors or exit handlers. Anything that must be kept has to be written before this
    // point.
    if (Beeindiger())
        Beeindiger()();
    else
        std::_Exit(0);
}

// Lets the gradient bar grow and start over. Rounding aside, it goes from 225 twips in steps of
// 100 to 2025, which takes 18 ticks, and the next tick puts it back to its starting height. Label1
// shows while it grows and disappears for the tick of the reset.
void frmDownLoad::Timer1_Timer()
{
    if (Image1->height() <= ui::TwipsNaarPixels(2000)) {
        Image1->resize(Image1->width(), Image1->height() + ui::TwipsNaarPixels(100));
        Label1->show();
    } else {
        Image1->resize(Image1->width(), image1Hoogte_);
        Label1->hide();
    }
}

// Sees the events of every child widget, as the constructor installs it on all of them. This gives
// the links their behaviour and the screen its single-letter keys.
bool frmDownLoad::eventFilter(QObject* object, QEvent* event)
{
    auto* label = qobject_cast<QLabel*>(object);
    // The cast gives null for anything but a label, so the test on label must come first.
    const bool link = label
        && (label == lblReadMajorFeatures || label == lblReadMinorFeatures || label == lblReadRevisionFeatures
            || label == lblDownLoadMajor || label == lblDownLoadMinor || label == lblDownLoadRevision);
    auto volg = [&] {
        if (label == lblDownLoadMajor || label == lblDownLoadMinor || label == lblDownLoadRevision)
            StartDownload();
        else
            LeesDetails();
    };
    // A link is followed when the button is released. The event stops here and does not reach the
    // label.
    if (link && event->type() == QEvent::MouseButtonRelease) {
        volg();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(object, event);
    const int toets = vk::keyCode(*static_cast<QKeyEvent*>(event));
    if (toets == vk::Escape) {
        Sluit();
        return true;
    }
    // Each letter is the one underlined in the button's caption, such as F in "A&fbreken".
    QPushButton* doel = toets == 'A' ? cmdExit
        : toets == 'C'               ? cmdCheckForUpdates
        : toets == 'H'               ? cmdHelp
        : toets == 'F'               ? cmdCancel
                                     : nullptr;
    // A bare letter only moves the focus. With Alt it is left to Qt, which presses the button by
    // its underlined letter. The key is used up even when the button is disabled or hidden.
    if (doel && !(static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)) {
        if (doel->isEnabled() && doel->isVisible())
            doel->setFocus();
        return true;
    }
    if (toets == vk::Enter || toets == vk::Space) {
        // Enter does not press an ordinary button outside a dialog in Qt, so the click is made
        // here, for Space as well. Returning true keeps the button from handling the same key
        // again.
        if (auto* knop = qobject_cast<QPushButton*>(object)) {
            knop->click();
            return true;
        }
        if (link) {
            volg();
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

} // namespace tkr::onderhoud
