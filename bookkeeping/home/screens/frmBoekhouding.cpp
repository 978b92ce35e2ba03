#include "bookkeeping/home/screens/frmBoekhouding.h"

#include "admin/chooser/AdministratieKiezer.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "bookkeeping/settings/Kenmerken.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Boekhouding.h"
#include "schermnamen/Gereedschap.h"
#include "shell/checks/Boekjaar.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/TekstInpassen.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/ui/Thuisvenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace tkr::boekhouding {

namespace {

frmBoekhouding* instantie = nullptr;

using ui::Soort;

constexpr ui::Besturing kThuisBesturingen[] = {
    { Soort::Label, "Label6", 0, 0, 0, 6000, 420, "Boekhouding" },
    { Soort::Label, "Label6", 1, 6000, 0, 6000, 420, "" },
    { Soort::Label, "Label5", 0, 0, 5580, 6000, 420, "" },
    { Soort::Label, "Label5", 1, 6000, 5580, 6000, 420, "" },
    { Soort::Eigen, "MSHFlexGrid1", -1, 600, 900, 7200, 3600 },
    { Soort::Eigen, "DTPicker1", -1, 9000, 420, 3000, 330 },
    { Soort::Eigen, "RichTextBox1", -1, 0, 0, 100, 100, "", false },
    { Soort::Voortgang, "ProgressBar1", -1, 600, 4700, 7200, 255, "", false },
};

constexpr ui::SchermOntwerp kThuisOntwerp { schermnaam::Boekhouding, "", 12000, 6000, kThuisBesturingen,
    true };

QWidget* hoofdvenster()
{
    return thuis::Venster();
}

} // namespace

frmBoekhouding* frmBoekhouding::Instantie()
{
    return instantie;
}

frmBoekhouding::frmBoekhouding(QWidget* parent)
    : QWidget(parent)
    , logica_(std::make_unique<ThuisScherm>(*this))
{
    instantie = this;
    const ui::Besturingen b
        = ui::BouwScherm(this, kThuisOntwerp, [](const ui::Besturing& r, QWidget* ouder) -> QWidget* {
              const std::string naam = r.naam;
              if (naam == "MSHFlexGrid1")
                  return new FlexGrid(ouder);
              if (naam == "DTPicker1")
                  return new QDateEdit(ouder);
              return new QTextEdit(ouder);
          });
    MSHFlexGrid1 = b.Neem<FlexGrid>("MSHFlexGrid1");
    Label6 = { b.Neem<QLabel>("Label6", 0), b.Neem<QLabel>("Label6", 1) };
    Label5 = { b.Neem<QLabel>("Label5", 0), b.Neem<QLabel>("Label5", 1) };
    DTPicker1 = b.Neem<QDateEdit>("DTPicker1");
    RichTextBox1 = b.Neem<QTextEdit>("RichTextBox1");
    ProgressBar1 = b.Neem<QProgressBar>("ProgressBar1");
    // Long runs of other screens show their progress on it, over status panel 3.
    Hoofdvenster().ZetVoortgangsbalk(ProgressBar1);
    setAutoFillBackground(true);
    setStyleSheet("frmBoekhouding { background-color: #dfe8f0; }");
    for (QLabel* l : { Label6[0], Label6[1], Label5[0], Label5[1] }) {
        l->setAutoFillBackground(true);
        l->setStyleSheet("background-color: #1f4e79; color: white; font-weight: bold; padding-left: 8px;");
    }

    // The date picker shows today and takes no typing.
    // A Dutch program names the weekday in Dutch, whatever the machine's language.
    DTPicker1->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    DTPicker1->setDisplayFormat("dddd dd-MM-yyyy");
    DTPicker1->setDate(QDate::currentDate());
    DTPicker1->setReadOnly(true);
    DTPicker1->setFocusPolicy(Qt::NoFocus);
    // Every other screen takes the date box's font size for its controls.
    module1ext::ZetDatumvakVanThuis(DTPicker1);

    MSHFlexGrid1->setCols(1);
    MSHFlexGrid1->setRows(7);
    MSHFlexGrid1->setFixedRows(0);
    MSHFlexGrid1->setInputEnabled(false);
    MSHFlexGrid1->setStyleSheet("QTableView { background-color: white; color: black; }");
    MSHFlexGrid1->horizontalHeader()->hide();
    MSHFlexGrid1->verticalHeader()->hide();
    // A click on the background takes the keys only once the working screens have closed
    // (see mousePressEvent): given at the press, it would bring the home screen forward and
    // first in the order of Ctrl+Tab, also when a screen kept by the user stays.
    setFocusPolicy(Qt::TabFocus);

    // The load: the main window maximised with the bookkeeping menus and switch.
    if (QMdiArea* werkblad = thuis::Werkblad()) {
        thuis::NeemHoofdvensterOver(Product::Boekhouding, thuis::kBoekhoudingTitel);
        thuis::ToonMenuItems();
        connect(werkblad, &QMdiArea::subWindowActivated, this, [this, werkblad](QMdiSubWindow* sub) {
            if (!sub || sub->widget() != this)
                return;
            // A screen shown meanwhile (the settings of a new administration) keeps the
            // activation for itself; the home screen's turn comes when it is active again.
            QMetaObject::invokeMethod(
                this,
                [this, werkblad] {
                    QMdiSubWindow* actief = werkblad->activeSubWindow();
                    if (actief && actief->widget() == this)
                        Form_Activate();
                },
                Qt::QueuedConnection);
        });
    }
    MSHFlexGrid1->setTextMatrix(6, 0,
        Staat().AdministratieKenmerken.BTW ? "BTW-percentage afhankelijk van tabel"
                                           : "BTW-percentage afhankelijk van datum");
    logica_->Laad();
    AdministratieGegevens();
    module1ext::ControleerRekeningenHandler()
        = [this](int16_t code) { logica_->ControleerVoorBoekingen(code); };
    // The leave check of every menu action and the login ask the home screen.
    shell::HuidigeOmgeving().databaseIsGoed = [this] { return logica_->IsdeDatabaseGoed(); };
    shell::HuidigeOmgeving().startFormActivate = [this] { StartFormActivate(); };
    shell::HuidigeOmgeving().controleerOpnieuw = [this] { logica_->ControleerOpnieuw(); };
    shell::HuidigeOmgeving().meldNaControle = [this](const std::string& tekst) { logica_->MeldNaControle(tekst); };
    shell::HuidigeOmgeving().boekjaarTotalen = [] { return BerekenPeriodeCijfers({}); };
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

frmBoekhouding::~frmBoekhouding()
{
    if (instantie == this)
        instantie = nullptr;
    if (Hoofdvenster().Voortgangsbalk() == ProgressBar1)
        Hoofdvenster().ZetVoortgangsbalk(nullptr);
    shell::HuidigeOmgeving().databaseIsGoed = nullptr;
    shell::HuidigeOmgeving().startFormActivate = nullptr;
    shell::HuidigeOmgeving().controleerOpnieuw = nullptr;
    shell::HuidigeOmgeving().meldNaControle = nullptr;
    shell::HuidigeOmgeving().boekjaarTotalen = nullptr;
    module1ext::ControleerRekeningenHandler() = nullptr;
}

void frmBoekhouding::Form_Activate()
{
    logica_->Activeer();
    focusAlsActief();
}

void frmBoekhouding::focusAlsActief()
{
    // The keys come here while the home screen is the active screen.
    QMdiArea* werkblad = thuis::Werkblad();
    QMdiSubWindow* actief = werkblad ? werkblad->activeSubWindow() : nullptr;
    if (actief && actief->widget() == this)
        setFocus();
}

void frmBoekhouding::StartFormActivate()
{
    logica_->StartFormActivate();
    if (thuis::Venster())
        thuis::ZetTitel(thuis::Titel() + "  " + LoginNaam);
}

void frmBoekhouding::AdministratieGegevens()
{
    FlexGrid* g = MSHFlexGrid1;
    g->setVisible(false);
    const QRect r = g->geometry();
    g->setColWidth(0, r.width());
    g->setRowHeight(0, static_cast<int>(r.height() / 4.3));
    g->setRowHeight(1, ui::Twips(0, 0, 0, 100).height());
    for (int i = 2; i <= 6; ++i)
        g->setRowHeight(i, static_cast<int>(r.height() / 8.6));
    g->setScrollBars(0);
    g->setGridLines(0);
    g->setTextMatrix(0, 0, "Telkaro-2010  ");
    g->setTextMatrix(1, 0, std::string(200, '-'));
    // The fonts follow the grid's width: the title twice the size of the data rows. A
    // line too long for the grid at that size (a company name of 40 characters) makes
    // its rows smaller, so that every line can be read whole.
    const double breedte = r.width() * 1440.0 / ui::TwipsNaarPixels(1440);
    auto schrift = [&](int eerste, int laatste, double punten) {
        QFont f = g->font();
        f.setBold(true);
        f.setItalic(false);
        f.setPointSizeF(punten);
        // The rows as the lines of one text: its width is that of the widest row.
        QStringList rijen;
        for (int i = eerste; i <= laatste; ++i)
            rijen << QString::fromStdString(g->TextMatrix(i, 0));
        return module1ext::PassendeLetter(f, rijen.join('\n'), QSize(r.width() - 8, QWIDGETSIZE_MAX));
    };
    const QFont titel = schrift(0, 0, breedte / 225);
    const QFont regels = schrift(2, 6, breedte / 450);
    QFont streep = g->font();
    streep.setPointSize(11);
    for (int i = 0; i <= 6; ++i) {
        g->setCellFontAt(i, 0, i == 0 ? titel : i == 1 ? streep : regels);
        g->setCellAlignmentAt(i, 0, 0); // left, at the top
    }
    g->setVisible(true);
    g->setEnabled(false);
}

void frmBoekhouding::VulRaster(const std::array<std::string, 5>& regels)
{
    for (int i = 0; i < 5; ++i)
        MSHFlexGrid1->setTextMatrix(i + 2, 0, regels[i]);
    AdministratieGegevens();
}

void frmBoekhouding::Bijwerken(const AdministratieWijziging& wijziging)
{
    if (!MSHFlexGrid1)
        return;
    if (wijziging.Betreft(Wijziging::Administratie))
        VulRaster(ThuisRegels(true));
    else if (wijziging.Betreft(Wijziging::Kenmerken))
        VulRaster(ThuisRegels(false));
    // Bookings leave the company lines as they are: while the settings editor is open the
    // settings values hold what is typed there and not stored.
    else if (wijziging.Betreft(Wijziging::Grootboektotalen) && MSHFlexGrid1->Rows() > 5)
        MSHFlexGrid1->setTextMatrix(5, 0,
            wijziging.boekingsregels ? std::to_string(*wijziging.boekingsregels) + " boekingsregels"
                                     : BoekingsregelsRegel());
    else if (wijziging.Betreft(Wijziging::Boekingsregels) && wijziging.boekingsregels
        && MSHFlexGrid1->Rows() > 5)
        MSHFlexGrid1->setTextMatrix(5, 0, std::to_string(*wijziging.boekingsregels) + " boekingsregels");
}

void frmBoekhouding::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // In proportion to the main window: two bars nine tenths wide, the title bar at the top
    // and one at the bottom; the summary grid (a quarter of the main window's height, 35
    // percent of its width) stands on the lower bar with its right edge in line with the
    // bars, and the date picker sits under the title bar at that edge.
    QWidget* hoofd = thuis::Venster();
    const QSize vlak = hoofd ? hoofd->size() : size();
    const int hoog = Label6[0]->height();
    const int breed = static_cast<int>(width() * 0.9);
    const int links = std::max(0, (width() - breed) / 2 - ui::TwipsNaarPixels(200));
    Label6[0]->setGeometry(links, 0, breed / 2, hoog);
    Label6[1]->setGeometry(links + breed / 2, 0, breed - breed / 2, hoog);
    Label5[0]->setGeometry(links, height() - hoog, breed / 2, hoog);
    Label5[1]->setGeometry(links + breed / 2, height() - hoog, breed - breed / 2, hoog);
    const int rasterHoog = static_cast<int>(vlak.height() * 0.25);
    const int rasterBreed = static_cast<int>(vlak.width() * 0.35);
    MSHFlexGrid1->setGeometry(
        links + breed - rasterBreed, height() - hoog - rasterHoog, rasterBreed, rasterHoog);
    DTPicker1->move(links + breed - DTPicker1->width(), hoog);
    AdministratieGegevens();
}

void frmBoekhouding::Form_KeyDown(int toetsCode, int shift)
{
    logica_->Toets(toetsCode, shift);
}

void frmBoekhouding::keyPressEvent(QKeyEvent* e)
{
    const int code = vk::keyCode(*e);
    if (code == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    const int shift = vk::shiftState(*e);
    Form_KeyDown(code, shift);
    // With Ctrl or Alt held the key is no home key and goes on: an Alt letter opens the
    // bar's menu of that letter.
    if (shift & 6) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void frmBoekhouding::mousePressEvent(QMouseEvent* e)
{
    // A click on the background closes the working screens; typed input the user keeps
    // keeps them, and the click goes no further.
    if (!module1ext::SluitOpenSchermen()) {
        e->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    Hoofdvenster().VerwijderMededeling();
    if (!HuidigWachtwoord.empty())
        ToonScherm(schermnaam::Wachtwoord);
    QWidget::mousePressEvent(e);
}

void frmBoekhouding::closeEvent(QCloseEvent* e)
{
    // Typed input the user keeps keeps the program open.
    if (!logica_->MagSluiten() || !module1ext::SluitOpenSchermen()) {
        e->ignore();
        return;
    }
    e->accept();
}

bool frmBoekhouding::KiesMenu(const std::string& naam)
{
    return menu::KiesMenu(naam);
}

bool frmBoekhouding::MenuWerkt(const std::string& naam)
{
    const menu::MenuIngang* ingang = menu::ZoekIngang(naam);
    return ingang && menu::IngangKanLopen(*ingang);
}

void frmBoekhouding::ToonPopup(const std::string& groep, int xTwips)
{
    if (QMenu* m = thuis::MenuGroep(groep))
        m->popup(mapToGlobal(QPoint(ui::Twips(0, 0, xTwips, 0).width(), 0)));
}

void frmBoekhouding::ToonScherm(const std::string& naam)
{
    if (menu::SchermBestaat(naam))
        menu::ToonScherm(naam);
}

void frmBoekhouding::ToonSchermVoor(const std::string& naam, const std::string& opdracht)
{
    if (menu::SchermBestaat(naam))
        menu::ToonSchermVoor(naam, opdracht);
}

bool frmBoekhouding::IngangGelopen()
{
    return menu::IngangGelopen();
}

bool frmBoekhouding::SluitWerkSchermen()
{
    return module1ext::SluitOpenSchermen();
}

void frmBoekhouding::PasDatabaseAan()
{
    // A damaged database is repaired instead; the repair asks its question first and keeps
    // the window from input itself.
    if (module1ext::HerstelAlsBeschadigd()) {
        focusAlsActief();
        return;
    }
    // Only the program's own window takes no input meanwhile.
    QWidget* venster = hoofdvenster();
    if (venster)
        venster->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Terug {
        QWidget* v;
        frmBoekhouding* thuis;
        ~Terug()
        {
            QApplication::restoreOverrideCursor();
            if (v)
                v->setEnabled(true);
            thuis->focusAlsActief();
        }
    } terug { venster, this };
    admin::PasHuidigeDatabaseAan(menu::OpenDagboekverschil());
}

void frmBoekhouding::ZetMenuZichtbaar(const std::string& naam, bool zichtbaar)
{
    if (QAction* a = thuis::Menu(naam))
        a->setVisible(zichtbaar);
}

void frmBoekhouding::MaakOnderhoudZichtbaar()
{
    menu::MaakConversieDBFnaarMDBZichtbaar();
    menu::MaakResolveIPnaarHostNameZichtbaar();
}

void RegistreerBoekhoudingSchermen()
{
    menu::RegistreerScherm(schermnaam::Boekhouding, [] { return new frmBoekhouding; });
}

} // namespace tkr::boekhouding
