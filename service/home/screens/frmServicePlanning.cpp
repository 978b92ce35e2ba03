#include "service/home/screens/frmServicePlanning.h"

#include "common/routines/Module1ext.h"
#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "output/preview/ServiceUitvoer.h"
#include "platform/app/App.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/printer/Printer.h"
#include "platform/settings/Registry.h"
#include "platform/shell/ShellExecute.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "service/home/Bedrijfsgegevens.h"
#include "service/home/Opstart.h"
#include "service/home/Weergave.h"
#include "service/home/screens/TerugNaarThuis.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/Sessie.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/MenuTabel.h"
#include "shell/menu/Menus.h"
#include "shell/ui/Thuisvenster.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace tkr::service {

namespace {

frmServicePlanning* instantie = nullptr;

// The screens that open over the home screen, by name: the register their makers are
// kept in, to be made with the loaded home screen's hand-back.
// What the home screen hands the screens over it.
Thuis thuisVan(frmServicePlanning* s)
{
    if (!s)
        return {};
    // Both reach the screen only while it is the loaded home screen: it stops being that
    // as its destructor begins.
    const QPointer<frmServicePlanning> t(s);
    return { [t](ThuisTerug wat) {
                if (t && instantie == t)
                    t->Terug(wat);
            },
        [t]() -> ServiceActieOmgeving* { return t && instantie == t ? t.data() : nullptr; } };
}

using ui::Soort;

// Places in twips on the screen; the controls of the customer frame (at 240, 240) and of
// the machine frame (at 8880, 360) stand at the frame's place plus their own.
constexpr ui::Besturing kServiceThuisBesturingen[] = {
    { Soort::Label, "Frame1", -1, 240, 240, 7575, 8295 },
    { Soort::Label, "Frame2", -1, 8880, 360, 5940, 8655 },
    { Soort::Eigen, "MSHFlexGrid1", -1, 480, 1080, 6000, 6615 },
    { Soort::Label, "Label3", 1, 480, 7680, 4695, 255, "", false },
    { Soort::Label, "Label3", 0, 495, 7680, 4695, 255, "", false },
    { Soort::Knop, "Command2", 0, 480, 7920, 1200, 495, "Klant    Bellen" },
    { Soort::Knop, "Command2", 1, 1680, 7920, 1200, 495, "Klant     Mailen" },
    { Soort::Knop, "Command2", 2, 2880, 7920, 1200, 495, "Rapport    Opmaken" },
    { Soort::Knop, "Command2", 3, 4080, 7920, 1200, 495, "Service    Invoeren" },
    { Soort::Knop, "Command2", 4, 5280, 7920, 1200, 495, "Agenda    Invoeren" },
    { Soort::Label, "Image1", 0, 11520, 360, 3270, 1065 },
    { Soort::Label, "Image1", 1, 11520, 360, 3270, 1065, "", false },
    { Soort::Eigen, "DTPicker1", -1, 12240, 1440, 2415, 345 },
    { Soort::Eigen, "MSHFlexGrid2", -1, 8880, 1920, 5940, 4815 },
    { Soort::Eigen, "ListView2", -1, 8880, 6840, 5940, 795 },
    { Soort::Label, "Label3", 2, 8880, 7800, 3735, 255, "De aankoopdatum voor deze machine is verlopen !",
        false },
    { Soort::Knop, "Command1", 0, 8880, 8040, 1200, 495, "Volgende Machine" },
    { Soort::Knop, "Command1", 1, 10080, 8040, 1200, 495, "Vorige     Machine" },
    { Soort::Knop, "Command1", 2, 11280, 8040, 1200, 495, "Voer In    Machine" },
    { Soort::Knop, "Command1", 3, 12480, 8040, 1200, 495, "Wijzig      Machine" },
    { Soort::Knop, "Command1", 4, 13560, 8040, 1200, 495, "VerWijder Machine" },
    { Soort::Eigen, "ListView1", -1, 480, 8760, 14295, 1335 },
    { Soort::Voortgang, "ProgressBar1", -1, 3600, 9120, 6255, 375, "", false },
    { Soort::Eigen, "RichTextBox1", -1, 1320, 360, 1215, 615, "", false },
    { Soort::Eigen, "Text1", 0, 0, 0, 100, 100, "", false },
    { Soort::Tekstvak, "Text1", 1, 0, 0, 100, 100 },
};

constexpr ui::SchermOntwerp kServiceThuisOntwerp { schermnaam::ServicePlanning, "", 15120, 10095,
    kServiceThuisBesturingen, true };

const char* const kKlantKoppen[kKlantRijen] = { "Relatienummer", "Naam", "Bezoekadres", "Postcode",
    "WoonPlaats", "Provincie", "Land", "Telefoonnummer 1", "Telefoonnummer 2", "Facturatie", "ContactPersoon",
    "Afdeling", "Mobiele Telefoon 1", "Mobiele Telefoon 2", "Email", "InternetAdres", "FactuurAdres",
    "PC FactuurAdres", "Plaats FactuurAdres", "BankNummer", "GiroNummer", "KvKNummer", "BetalingsWijze",
    "BTW-Nummer", "Branche", "Aantal Machines", "Opmerkingen" };

const char* const kMachineKoppen[kMachineRijen] = { "Soort Machine", "Merk Machine", "Type Machine",
    "SerieNummer", "Locatie", "Leverancier", "Verkoper", "Aankoopbedrag", "Datum Aankoop", "Datum Levering",
    "Service/GarantiePlan", "Garantie Tot", "Type Water", "Z.A.D.A. System", "Hardheid in (Dh)",
    "Hardheid uit (Dh)", "Spoel/vultijd", "Aantal Spoelingen", "Laatste Bezoek", "Planweek Machine" };

struct Kop {
    const char* tekst;
    int breedte; // twips
};
const Kop kHistorieKoppen[] = { { "Datum", 1100 }, { "Monteur", 875 }, { "SB", 600 }, { "ST", 600 },
    { "LV", 600 }, { "AS", 600 }, { "GAR", 600 }, { "FIL", 600 }, { "DSF", 600 }, { "ZOUT", 750 },
    { "Opmerkingen", 6150 }, { "Nota Nr", 950 }, { "ServHisID", 1 } };
const Kop kMachineRegelKoppen[]
    = { { "Nr", 385 }, { "Machinegegevens", 2450 }, { "PlanWeek Klant", 1600 }, { "Garantie tot", 1200 } };

constexpr long kGroen = 32768; // QBColor(2)
// Where the "SMS" entry sends its test message.
constexpr const char* kSmsTestNummer = "0612345678";
constexpr long kVastGrijs = 0xC0C0C0;
constexpr long kBlauw = 0xFF0000;

int px(int twips)
{
    return ui::TwipsNaarPixels(twips);
}

// A button's caption in two lines, as the narrow buttons show it: broken at its widest
// gap ("Voer In    Machine"), or at its one blank.
QString tweeRegels(const char* opschrift)
{
    const QString s = QString::fromUtf8(opschrift);
    int begin = -1, lengte = 0;
    for (int i = 0; i < s.size();) {
        if (s[i] != ' ') {
            ++i;
            continue;
        }
        int j = i;
        while (j < s.size() && s[j] == ' ')
            ++j;
        if (j - i > lengte) {
            begin = i;
            lengte = j - i;
        }
        i = j;
    }
    return begin < 0 ? s : s.left(begin) + "\n" + s.mid(begin + lengte);
}

void kleurCel(FlexGrid* g, int r, int c, long achter, long voor)
{
    const int oudR = g->Row(), oudC = g->Col();
    g->setRow(r);
    g->setCol(c);
    g->setCellBackColor(achter);
    g->setCellForeColor(voor);
    g->setRow(oudR);
    g->setCol(oudC);
}

} // namespace

frmServicePlanning* frmServicePlanning::Instantie()
{
    return instantie;
}

frmServicePlanning::frmServicePlanning(QWidget* parent)
    : QWidget(parent)
    , logica_(std::make_unique<ServicePlanning>(*this))
    , acties_(std::make_unique<ServiceActies>(*this))
{
    // The lists and dialogues made from now on hand back to this screen (HuidigThuis).
    instantie = this;
    const ui::Besturingen b
        = ui::BouwScherm(this, kServiceThuisOntwerp, [](const ui::Besturing& r, QWidget* ouder) -> QWidget* {
              const std::string naam = r.naam;
              if (naam == "MSHFlexGrid1" || naam == "MSHFlexGrid2")
                  return new FlexGrid(ouder);
              if (naam == "ListView1" || naam == "ListView2")
                  return new QTreeWidget(ouder);
              if (naam == "DTPicker1")
                  return new QDateEdit(ouder);
              return new QTextEdit(ouder);
          });
    MSHFlexGrid1 = b.Neem<FlexGrid>("MSHFlexGrid1");
    MSHFlexGrid2 = b.Neem<FlexGrid>("MSHFlexGrid2");
    ListView1 = b.Neem<QTreeWidget>("ListView1");
    ListView2 = b.Neem<QTreeWidget>("ListView2");
    for (int i = 0; i < 5; ++i) {
        Command1[i] = b.Neem<QPushButton>("Command1", i);
        Command2[i] = b.Neem<QPushButton>("Command2", i);
    }
    for (int i = 0; i < 3; ++i)
        Label3[i] = b.Neem<QLabel>("Label3", i);
    Image1 = { b.Neem<QLabel>("Image1", 0), b.Neem<QLabel>("Image1", 1) };
    Frame = { b.Neem<QLabel>("Frame1"), b.Neem<QLabel>("Frame2") };
    Text1_0 = b.Neem<QTextEdit>("Text1", 0);
    Text1_1 = b.Neem<QLineEdit>("Text1", 1);
    DTPicker1 = b.Neem<QDateEdit>("DTPicker1");
    ProgressBar1 = b.Neem<QProgressBar>("ProgressBar1");
    RichTextBox1 = b.Neem<QTextEdit>("RichTextBox1");
    Frame[0]->lower();
    Frame[1]->lower();
    for (QLabel* l : Label3) {
        l->setAutoFillBackground(true);
        l->setStyleSheet("background-color: #ff0000; color: white;");
    }
    for (QLabel* l : Image1) {
        l->setFrameShape(QFrame::Box);
        l->setAlignment(Qt::AlignCenter);
        l->setText("Zeptaris");
        l->setStyleSheet("color: #1f4e79; font: bold 20pt 'Liberation Sans';");
    }
    QFont knopLetter("Liberation Sans");
    knopLetter.setPointSizeF(8.25);
    knopLetter.setBold(true);
    for (int i = 0; i < 5; ++i) {
        for (QPushButton* k : { Command1[i], Command2[i] }) {
            k->setFont(knopLetter);
            k->setEnabled(false);
        }
        Command1[i]->setText(tweeRegels(kServiceThuisBesturingen[16 + i].opschrift));
        Command2[i]->setText(tweeRegels(kServiceThuisBesturingen[5 + i].opschrift));
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { logica_->Command1_Click(i); });
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { logica_->Command2_Click(i); });
    }
    // The screen sees every key before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    ZetServiceThuis(this);
    Form_Load();
}

frmServicePlanning::~frmServicePlanning()
{
    // The program ends or the screen goes: a call up is hung up, not left on the line.
    acties_->BeeindigGesprek({}, false);
    if (instantie == this) {
        instantie = nullptr;
    }
    if (ServiceThuis() == this)
        ZetServiceThuis(nullptr);
    if (Hoofdvenster().Voortgangsbalk() == ProgressBar1)
        Hoofdvenster().ZetVoortgangsbalk(nullptr);
    shell::HuidigeOmgeving().klantGekozen = nullptr;
    shell::HuidigeOmgeving().boekhoudingMenuAan = nullptr;
}

void frmServicePlanning::Form_Load()
{
    ProgressBar1->setVisible(false);
    Hoofdvenster().ZetVoortgangsbalk(ProgressBar1);
    if (thuis::Werkblad()) {
        thuis::NeemHoofdvensterOver(Product::Service, " Zeptaris  2010");
        if (QAction* boekhouding = thuis::Menu("mnuBoekhouding"))
            boekhouding->setEnabled(false);
        shell::HuidigeOmgeving().boekhoudingMenuAan = [] { return false; };
        shell::HuidigeOmgeving().klantGekozen = [this] { return !KlantWaarde(0).empty(); };
        thuis::ToonMenuItems();
    }
    Staat().ProgrammaVersie = std::to_string(App::Major) + std::to_string(App::Minor);
    ListViewColumnHeaders();
    // The first start on a new program folder makes the service database.
    try {
        MaakServiceDatabaseAlsNieuw();
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(
            std::string("De database kon niet worden gemaakt: ") + e.what(), Rood, Wit, 0);
    }
    try {
        module1ext::OpenDatabase();
    } catch (const std::exception& e) {
        Hoofdvenster().SetPanelText(2, "Er is nog geen administratie actief.");
        Hoofdvenster().Mededeling(
            std::string("De database kon niet worden geopend: ") + e.what(), Rood, Wit, 0);
    }
    MaakServiceMappen();
    if (auto* venster = qobject_cast<QMainWindow*>(thuis::Venster())) {
        QFont f = venster->statusBar()->font();
        f.setPointSize(10);
        venster->statusBar()->setFont(f);
    }
    ZetBelKnopTekst(kBelKnopBellen);
    Command2[1]->setText("Klant\nMailen");
    ZetKlantRasterOp();
    ZetMachineRasterOp();
    PlaatsOpmerkingVakken();
    HaalBedrijfsGegevensOP();
    // The date picker shows today, in Dutch, and takes no typing.
    QFont datumLetter = DTPicker1->font();
    datumLetter.setPointSize(10);
    datumLetter.setItalic(false);
    DTPicker1->setFont(datumLetter);
    DTPicker1->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
    DTPicker1->setDisplayFormat("dddd dd-MM-yyyy");
    DTPicker1->setDate(QDate::currentDate());
    DTPicker1->setReadOnly(true);
    DTPicker1->setFocusPolicy(Qt::NoFocus);
    module1ext::ZetDatumvakVanThuis(DTPicker1);
    logica_->MaakSchermLeeg();

    if (QMdiArea* werkblad = thuis::Werkblad())
        connect(werkblad, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            if (sub && sub->widget() == this)
                QMetaObject::invokeMethod(
                    this, [this] { Form_Activate(); }, Qt::QueuedConnection);
        });
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
    // A service database that the engine found damaged is repaired once the window stands,
    // with its question over it.
    QTimer::singleShot(0, this, [] { module1ext::HerstelAlsBeschadigd(); });
}

void frmServicePlanning::Form_Activate()
{
    MarkeerRij(MSHFlexGrid1, -1);
    Text1_0->setFixedHeight(MSHFlexGrid1->RowHeight(0));
    Text1_0->setVisible(false);
    Text1_1->clear();
    std::error_code ec;
    const std::string notities = NotitiePad(App::Path(), HuidigeSessie().Klant().Nummer());
    const bool metNotities = !notities.empty() && std::filesystem::exists(notities, ec);
    Text1_1->setStyleSheet(
        metNotities ? "background-color: #0000ff; border: none;" : "background-color: white; border: none;");
    Text1_1->setVisible(true);
    Text1_1->raise();
    KleurOpmerking(!KlantWaarde(kOpmerkingRij).empty());
    MSHFlexGrid1->setRow(0);
    MarkeerRij(MSHFlexGrid1, 0);
    // A press on one of its buttons that brought the screen forward is the user's click:
    // the focus taken to the grid before the release would cancel it.
    const auto knoppen = findChildren<QAbstractButton*>();
    if (std::any_of(knoppen.begin(), knoppen.end(), [](const QAbstractButton* k) { return k->isDown(); }))
        return;
    if (QMdiArea* werkblad = thuis::Werkblad())
        if (QMdiSubWindow* actief = werkblad->activeSubWindow(); actief && actief->widget() == this)
            MSHFlexGrid1->setFocus();
}

void frmServicePlanning::ListViewColumnHeaders()
{
    auto zetOp = [](QTreeWidget* lijst, const Kop* koppen, int aantal) {
        QFont f = lijst->font();
        f.setPointSize(10);
        lijst->setFont(f);
        lijst->setRootIsDecorated(false);
        lijst->setAllColumnsShowFocus(true);
        lijst->setSelectionBehavior(QAbstractItemView::SelectRows);
        lijst->setColumnCount(aantal);
        QStringList koppenTekst;
        for (int i = 0; i < aantal; ++i)
            koppenTekst << QString::fromUtf8(koppen[i].tekst);
        lijst->setHeaderLabels(koppenTekst);
        for (int i = 0; i < aantal; ++i)
            lijst->setColumnWidth(i, std::max(1, px(koppen[i].breedte)));
    };
    zetOp(ListView1, kHistorieKoppen, 13);
    zetOp(ListView2, kMachineRegelKoppen, 4);
    int totaal = 0;
    for (const Kop& k : kHistorieKoppen)
        totaal += k.breedte;
    ListView1->resize(px(static_cast<int>(totaal * 1.021)), ListView1->height());
    ListView1->setSortingEnabled(false);
    ListView2->header()->setSectionsClickable(true);
    connect(ListView2->header(), &QHeaderView::sectionClicked, this, [this](int kolom) {
        if (kolom == 2)
            logica_->PlanWeekKolomKlik();
    });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { HistorieKlik(); });
}

void frmServicePlanning::ZetKlantRasterOp()
{
    auto zetOp = [this](FlexGrid* g, const char* const* koppen, int rijen) {
        g->setRows(rijen);
        g->setCols(2);
        g->setFixedRows(0);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setGridLines(0);
        g->setScrollBars(0);
        g->setBorderStyle(0);
        QFont f("Liberation Sans");
        f.setPointSize(11);
        g->setFont(f);
        g->setColWidth(0, px(3100));
        g->setColWidth(1, px(2800));
        g->setSelectionMode(QAbstractItemView::NoSelection);
        // A click gives the grid the focus and moves its current row, as the keys do.
        g->setFocusPolicy(Qt::StrongFocus);
        for (int r = 0; r < rijen; ++r) {
            g->setRowHeight(r, px(235));
            g->setTextMatrix(r, 0, koppen[r]);
            g->setTextMatrix(r, 1, "");
            kleurCel(g, r, 0, kVastGrijs, 0);
            kleurCel(g, r, 1, Wit, 0);
        }
        g->setRow(0);
        g->setCol(1);
        // The grid tells a move by the user's keys or mouse; a move from code is silent.
        g->EnterCell = [this, g] { MarkeerRij(g, g->Row()); };
    };
    zetOp(MSHFlexGrid1, kKlantKoppen, kKlantRijen);
    MSHFlexGrid1->Click = [this] { KlantRasterKlik(MSHFlexGrid1->MouseRow(), MSHFlexGrid1->MouseCol()); };
    zetOp(MSHFlexGrid2, kMachineKoppen, kMachineRijen);
    MSHFlexGrid2->LostFocus = [this] { MSHFlexGrid2_LostFocus(); };
    MSHFlexGrid2->Click = [this] {
        logica_->HerstelHuidigeKlant();
        MarkeerRij(MSHFlexGrid1, -1);
    };
}

void frmServicePlanning::ZetMachineRasterOp()
{
    // Both grids are set up together (ZetKlantRasterOp); nothing else to do.
}

void frmServicePlanning::PlaatsOpmerkingVakken()
{
    const QRect raster = MSHFlexGrid1->geometry();
    const int hoog = MSHFlexGrid1->RowHeight(kOpmerkingRij);
    int boven = 0;
    for (int r = 0; r < kOpmerkingRij; ++r)
        boven += MSHFlexGrid1->RowHeight(r);
    const int links = raster.left() + MSHFlexGrid1->ColWidth(0);
    const int breed = MSHFlexGrid1->ColWidth(1);
    Text1_0->setGeometry(links, raster.top() + boven, breed, hoog);
    Text1_0->setReadOnly(true);
    Text1_0->setFrameShape(QFrame::NoFrame);
    Text1_1->setGeometry(links + breed / 2, raster.top() + boven, breed / 2, hoog);
    Text1_1->setReadOnly(true);
    Text1_1->setFocusPolicy(Qt::NoFocus);
    Text1_1->setFrame(false);
}

// The caption cell of the current row green; the grid's other caption cells grey.
void frmServicePlanning::MarkeerRij(FlexGrid* g, int rij)
{
    int& vorige = g == MSHFlexGrid1 ? vorigeKlantRij_ : vorigeMachineRij_;
    if (g == MSHFlexGrid1 && vorige != rij) {
        // Leaving a row: the telephone rows are remembered for the call.
        if (vorige == 7 || vorige == 8 || vorige == 9 || vorige == 12 || vorige == 13)
            gekozenRegel_ = vorige;
        else if (vorige != 0)
            gekozenRegel_ = 0;
    }
    if (vorige >= 0 && vorige < g->Rows())
        kleurCel(g, vorige, 0, kVastGrijs, 0);
    if (rij >= 0) {
        kleurCel(g, rij, 0, kGroen, Wit);
        vorige = rij;
    }
}

void frmServicePlanning::KlantRasterKlik(int rij, int kolom)
{
    if (rij == kOpmerkingRij) {
        if (kolom != 1)
            return;
        const bool tekst = !data::Trim(HuidigeSessie().Klant().Opmerkingen()).empty()
            && !KlantWaarde(kOpmerkingRij).empty();
        Text1_0->setPlainText(QString::fromStdString(KlantWaarde(kOpmerkingRij)));
        Text1_0->setFixedHeight(MSHFlexGrid1->RowHeight(0) * (tekst ? 3 : 1));
        Text1_0->setVisible(true);
        Text1_0->raise();
        return;
    }
    if (rij == 7 || rij == 8 || rij == 9 || rij == 12 || rij == 13)
        gekozenRegel_ = rij;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(App::Path()) / "Files", ec);
    Text1_0->setVisible(false);
    if (rij == 14) {
        // The e-mail row hands its address to the clipboard.
        ZetKlembord(KlantWaarde(14));
    }
}

void frmServicePlanning::HistorieKlik()
{
    logica_->NeemGetoondeKlant();
    if (MachineKnopAan(3))
        if (QMenu* m = thuis::MenuGroep("mnuListViewMenu"))
            m->popup(QCursor::pos());
}

void frmServicePlanning::SetFocusNaSluitenOverzichten()
{
    if (ListView1->topLevelItemCount() == 0) {
        MSHFlexGrid1->setFocus();
        return;
    }
    ListView1->setFocus();
    ListView1->setCurrentItem(ListView1->topLevelItem(0));
    ListView1->scrollToItem(ListView1->topLevelItem(0));
}

void frmServicePlanning::HaalBedrijfsGegevensOP()
{
    // The firm's own data is read where it is printed; at start only the database folder
    // loses a trailing slash.
    if (HuidigeDatabaseDir.size() > 1 && HuidigeDatabaseDir.back() == '/')
        HuidigeDatabaseDir.pop_back();
}

// ---- what the notices of the other service screens bring

void frmServicePlanning::ZetBruikbaar(bool aan)
{
    setEnabled(aan);
    if (aan)
        module1ext::SchermVenster(this)->setEnabled(true);
}

void frmServicePlanning::FocusOpKlantRaster()
{
    MSHFlexGrid1->setRow(0);
    MSHFlexGrid1->setCol(0);
    MSHFlexGrid1->setFocus();
}

void frmServicePlanning::VerbergKlantMeldingen()
{
    if (Label3[1] && !Label3[1]->text().startsWith("Het nummer"))
        Label3[1]->hide();
    if (Label3[0])
        Label3[0]->hide();
}

// ---- the controls for the logic

std::string frmServicePlanning::KlantWaarde(int rij) const
{
    return MSHFlexGrid1->TextMatrix(rij, 1);
}

void frmServicePlanning::ZetKlantWaarde(int rij, const std::string& waarde)
{
    MSHFlexGrid1->setTextMatrix(rij, 1, waarde);
}

void frmServicePlanning::ToonMachineRaster(const std::array<std::string, kMachineRijen>& rijen)
{
    for (int rij = 0; rij < kMachineRijen; ++rij)
        MSHFlexGrid2->setTextMatrix(rij, 1, rijen[static_cast<size_t>(rij)]);
}

void frmServicePlanning::KleurOpmerking(bool metOpmerking)
{
    kleurCel(MSHFlexGrid1, kOpmerkingRij, 1, metOpmerking ? Rood : Wit, metOpmerking ? Rood : Zwart);
    Text1_0->setVisible(false);
}

bool frmServicePlanning::MachineKnopAan(int index) const
{
    return Command1[index]->isEnabled();
}

bool frmServicePlanning::ActieKnopAan(int index) const
{
    return Command2[index]->isEnabled();
}

void frmServicePlanning::ZetMachineKnop(int index, bool aan)
{
    Command1[index]->setEnabled(aan);
}

void frmServicePlanning::ZetActieKnop(int index, bool aan)
{
    Command2[index]->setEnabled(aan);
}

void frmServicePlanning::ToonGarantieMelding(const std::string& tekst)
{
    Label3[2]->setText(QString::fromStdString(tekst));
    Label3[2]->setVisible(!tekst.empty());
    // Sized to its text: 83 twips a character, or what the text needs in this font.
    if (!tekst.empty())
        Label3[2]->resize(std::max(px(83 * static_cast<int>(tekst.size())),
                              Label3[2]->fontMetrics().horizontalAdvance(Label3[2]->text()) + 6),
            Label3[2]->height());
}

void frmServicePlanning::ZetMachineRegel(const std::array<std::string, 4>& regel)
{
    ListView2->clear();
    auto* item = new QTreeWidgetItem(ListView2);
    for (int i = 0; i < 4; ++i)
        item->setText(i, QString::fromStdString(regel[i]));
    ListView2->setCurrentItem(item);
}

std::array<std::string, 4> frmServicePlanning::MachineRegel() const
{
    std::array<std::string, 4> regel;
    if (QTreeWidgetItem* item = ListView2->topLevelItem(0))
        for (int i = 0; i < 4; ++i)
            regel[i] = item->text(i).toStdString();
    return regel;
}

void frmServicePlanning::MaakLijstenLeeg()
{
    ListView1->clear();
    ListView2->clear();
}

void frmServicePlanning::ZetHistorie(const std::vector<HistorieRegel>& regels)
{
    ListView1->clear();
    for (const auto& regel : regels) {
        auto* item = new QTreeWidgetItem(ListView1);
        for (int i = 0; i < 13; ++i)
            item->setText(i, QString::fromStdString(regel[i]));
    }
    PasHistorieKolommenAan();
}

void frmServicePlanning::PasHistorieKolommenAan()
{
    // A column is as wide as designed, or as its texts need (the ID column stays hidden).
    for (int i = 0; i < 12; ++i) {
        ListView1->resizeColumnToContents(i);
        ListView1->setColumnWidth(i, std::max(px(kHistorieKoppen[i].breedte), ListView1->columnWidth(i)));
    }
}

int frmServicePlanning::GekozenHistorie() const
{
    QTreeWidgetItem* item = ListView1->currentItem();
    return item && item->isSelected() ? ListView1->indexOfTopLevelItem(item) : -1;
}

void frmServicePlanning::KiesHistorie(int index)
{
    if (QTreeWidgetItem* item = ListView1->topLevelItem(index)) {
        ListView1->setCurrentItem(item);
        item->setSelected(true);
    }
}

HistorieRegel frmServicePlanning::HistorieRegelVan(int index) const
{
    HistorieRegel regel;
    if (QTreeWidgetItem* item = ListView1->topLevelItem(index))
        for (int i = 0; i < 13; ++i)
            regel[i] = item->text(i).toStdString();
    return regel;
}

void frmServicePlanning::VerwijderMededeling()
{
    Hoofdvenster().VerwijderMededeling();
}

void frmServicePlanning::ToonPopup(const std::string& groep, int xTwips)
{
    if (QMenu* m = thuis::MenuGroep(groep))
        m->popup(mapToGlobal(QPoint(px(xTwips), 0)));
}

bool frmServicePlanning::KiesMenu(const std::string& naam)
{
    return menu::KiesMenu(naam);
}

void frmServicePlanning::VoerActieUit(int index)
{
    acties_->VoerActieUit(index);
}

void frmServicePlanning::SendSMS(const std::string& MobileNumber, const std::string& Message)
{
    acties_->SendSMS(MobileNumber, Message);
}

void frmServicePlanning::ZetBelKnopTekst(const std::string& tekst)
{
    belKnop_ = tekst;
    QString opschrift = QString::fromStdString(tekst);
    opschrift.replace("\r\n", "\n");
    Command2[0]->setText(opschrift);
}

void frmServicePlanning::ToonMelding(int label, const std::string& tekst, int twipsPerTeken)
{
    QLabel* l = Label3[label];
    l->setText(QString::fromStdString(tekst));
    // As wide as its characters at the given twips, or as the text needs in this font.
    l->resize(std::max(px(twipsPerTeken * static_cast<int>(tekst.size())),
                  l->fontMetrics().horizontalAdvance(l->text()) + 6),
        l->height());
    l->setVisible(true);
    l->raise();
}

void frmServicePlanning::VerbergMelding(int label)
{
    Label3[label]->setVisible(false);
}

void frmServicePlanning::KlantKolomNul()
{
    const QSignalBlocker stil(MSHFlexGrid1);
    MSHFlexGrid1->setCol(0);
}

void frmServicePlanning::OpmerkingEenRegel()
{
    Text1_0->setFixedHeight(MSHFlexGrid1->RowHeight(0));
}

int frmServicePlanning::MarkeerBelRegel()
{
    // The chosen row and the row the user stands on keep their mark; every other caption
    // cell loses it, also a number row marked for an earlier call, so that only a number
    // the user chose can be dialled. The chosen row becomes the current one.
    const int huidig = MSHFlexGrid1->Row();
    for (int r = 0; r < kKlantRijen; ++r)
        if (r != huidig && r != gekozenRegel_)
            kleurCel(MSHFlexGrid1, r, 0, kVastGrijs, 0);
    if (huidig != 7 && huidig != 8 && huidig != 12 && huidig != 13)
        kleurCel(MSHFlexGrid1, huidig, 0, kVastGrijs, 0);
    {
        const QSignalBlocker stil(MSHFlexGrid1);
        MSHFlexGrid1->setRow(gekozenRegel_);
    }
    kleurCel(MSHFlexGrid1, gekozenRegel_, 0, kGroen, Wit);
    vorigeKlantRij_ = gekozenRegel_;
    int rij = 0;
    for (int r : { 7, 8, 12, 13 })
        if (MSHFlexGrid1->CellBackColorAt(r, 0) == kGroen)
            rij = r;
    return rij;
}

ModemInstelling frmServicePlanning::LeesModemInstelling()
{
    modem_ = Telefoon::LeesModem(modem_);
    return modem_;
}

std::string frmServicePlanning::ModemApparaat()
{
    Registry::Instance().RegGet("ModemApparaat");
    return Registry::Instance().setting();
}

bool frmServicePlanning::probeerSchermTeSluiten(const std::string& naam)
{
    return menu::ProbeerSchermTeSluiten(naam);
}

void frmServicePlanning::NotitieVakBlauw()
{
    Text1_1->setStyleSheet("background-color: #0000ff; border: none;");
    Text1_1->raise();
}

std::string frmServicePlanning::NotitieVakTekst() const
{
    return Text1_1->text().toStdString();
}

void frmServicePlanning::Text1_Click(int index)
{
    if (index == 1) {
        NotitiesKlik(*this);
        return;
    }
    Text1_0->setFixedHeight(MSHFlexGrid1->RowHeight(0) * 3);
    Text1_0->setVisible(false);
    MSHFlexGrid1->setFocus();
}

void frmServicePlanning::MSHFlexGrid2_LostFocus()
{
    const QSignalBlocker stil(MSHFlexGrid2);
    MSHFlexGrid2->setCol(0);
    kleurCel(MSHFlexGrid2, MSHFlexGrid2->Row(), 0, kVastGrijs, 0);
}

void frmServicePlanning::ToonScherm(const std::string& naam)
{
    if (!menu::SchermBestaat(naam))
        return;
    // Made anew; one holding typed input asks first, and on Nee (or a refused close) stands
    // in front as it is.
    if (!menu::ProbeerSchermTeSluiten(naam))
        return;
    menu::ToonScherm(naam);
}

void frmServicePlanning::ToonKaart(schermnaam::Deur<lijsten::Bewerking> kaart, lijsten::Bewerking modus)
{
    // Made anew in the mode asked, also when it was loaded.
    menu::ToonScherm(kaart, {}, modus);
}

bool frmServicePlanning::SluitOpenSchermen()
{
    // A screen that cannot close now (a mail form while its mail is sent) holds the buttons
    // and keys that close the screens as it holds the menu's entries: it says so, and nothing
    // closes or opens.
    return !menu::WeigerBijBezigScherm() && module1ext::SluitOpenSchermen();
}

bool frmServicePlanning::VraagJaNee(const std::string& vraag, const std::string& titel)
{
    return ui::MsgBox(vraag, ui::vbYesNo, titel) == ui::vbYes;
}

void frmServicePlanning::SluitProgramma()
{
    if (QWidget* venster = thuis::Venster())
        venster->close();
}

std::string frmServicePlanning::OpmerkingTekst() const
{
    return Text1_0->toPlainText().toStdString();
}

void frmServicePlanning::ZetKlantRij(int rij)
{
    MSHFlexGrid1->setRow(rij);
    MarkeerRij(MSHFlexGrid1, rij);
    update();
}

void frmServicePlanning::PrintKlantenkaart()
{
    // The machine frame beside the customer frame, on white, without the lists and pictures.
    QWidget* machineDeel[] = { Frame[1], MSHFlexGrid2, ListView2, Label3[2], Image1[0], Image1[1],
        Command1[0], Command1[1], Command1[2], Command1[3], Command1[4] };
    const int verschuiving = px(7575 + 300) - Frame[1]->x();
    for (QWidget* w : { static_cast<QWidget*>(ListView1), static_cast<QWidget*>(ListView2),
             static_cast<QWidget*>(Image1[0]), static_cast<QWidget*>(Image1[1]) })
        w->setVisible(false);
    // White behind the screen and both frames, for the paper.
    QWidget* achtergronden[] = { this, Frame[0], Frame[1] };
    std::vector<std::pair<QPalette, bool>> oud;
    for (QWidget* w : achtergronden) {
        oud.emplace_back(w->palette(), w->autoFillBackground());
        QPalette wit = w->palette();
        wit.setColor(QPalette::Window, Qt::white);
        w->setPalette(wit);
        w->setAutoFillBackground(true);
    }
    for (QWidget* w : machineDeel)
        w->move(w->x() + verschuiving, w->y());
    Printer& printer = Printer::Huidig();
    const int stand = printer.Orientation();
    printer.Orientation(2);
    try {
        Preview::PrintFormulier(this);
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("Het formulier kon niet worden afgedrukt.", Rood, Wit, 0);
    }
    // The landscape page belongs to this print alone.
    printer.Orientation(stand);
    for (QWidget* w : machineDeel)
        w->move(w->x() - verschuiving, w->y());
    for (size_t i = 0; i < oud.size(); ++i) {
        achtergronden[i]->setPalette(oud[i].first);
        achtergronden[i]->setAutoFillBackground(oud[i].second);
    }
    ListView1->setVisible(true);
    ListView2->setVisible(true);
    Image1[0]->setVisible(true);
    ListView1->setFocus();
}

bool frmServicePlanning::OpenBestand(const std::string& pad)
{
    return Shell::Open(pad);
}

void frmServicePlanning::ZetKlembord(const std::string& tekst)
{
    if (QClipboard* k = QApplication::clipboard()) {
        k->clear();
        k->setText(QString::fromStdString(tekst));
    }
}

std::string frmServicePlanning::LaatsteKlant()
{
    Registry::Instance().RegGet("BedrijfsNrZEPT");
    return BedrijfsNrZEPT;
}

std::string frmServicePlanning::ProgrammaMap() const
{
    return App::Path();
}

// ---- keys and clicks

void frmServicePlanning::Form_KeyDown(int toets)
{
    logica_->Form_KeyDown(toets, db::DatabaseConnectie().isOpen());
}

bool frmServicePlanning::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* e = static_cast<QKeyEvent*>(event);
        const int code = vk::keyCode(*e);
        // Keys with Ctrl or Alt are the menus' and the controls', not the screen's letters.
        if (code != 0 && !(vk::shiftState(*e) & 6)) {
            Form_KeyDown(code);
            // The customer grid's arrows page through the machines.
            if (object == MSHFlexGrid1 && (code == vk::Right || code == vk::Left)
                && HuidigeSessie().Klant().AantalMachines() > 1)
                logica_->Command1_Click(code == vk::Right ? 0 : 1);
            // Letters, Enter and Esc are the screen's; the arrows move in the grids.
            if (code == vk::Enter || code == vk::Escape || (code >= 'A' && code <= 'Z') || code == vk::F1
                || code == vk::F4 || code == vk::Right || code == vk::Left)
                return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress && object == Text1_1) {
        Text1_Click(1);
        return true;
    } else if (event->type() == QEvent::MouseButtonPress
        && (object == Text1_0 || object == Text1_0->viewport())) {
        Text1_Click(0);
        return true;
    } else if (event->type() == QEvent::MouseButtonPress && (object == Frame[0] || object == Frame[1])) {
        if (!MachineKnopAan(3))
            logica_->NeemGetoondeKlant();
    }
    return QWidget::eventFilter(object, event);
}

void frmServicePlanning::keyPressEvent(QKeyEvent* e)
{
    const int code = vk::keyCode(*e);
    if (code == 0 || (vk::shiftState(*e) & 6)) {
        QWidget::keyPressEvent(e);
        return;
    }
    Form_KeyDown(code);
    e->accept();
}

void frmServicePlanning::Bijwerken(const AdministratieWijziging& w)
{
    // A customer picked in a list: it shows with its first machine; one stored on its card:
    // the customer grid shows it anew; one deleted: the screen is emptied. A visit stored:
    // the history is read anew. The current machine or its plan weeks changed: the machine
    // grid is drawn from the file, and a machine added or removed elsewhere brings the
    // count, the buttons and the history.
    if (w.Betreft(Wijziging::Klant) && !logica_->MeldtKlant())
        logica_->ToonGekozenKlant();
    if (w.Betreft(Wijziging::KlantOpgeslagen))
        logica_->ToonOpgeslagenKlant();
    if (w.Betreft(Wijziging::KlantVerwijderd))
        logica_->MaakSchermLeeg();
    if (w.Betreft(Wijziging::BezoekOpgeslagen))
        logica_->BezoekOpgeslagen();
    if (w.Betreft(Wijziging::KlantPlanWeken))
        logica_->ToonKlantPlanWeken();
    if (w.Betreft(Wijziging::Machine))
        logica_->VolgMachineAantal();
    if (w.Betreft(Wijziging::Machine) || w.Betreft(Wijziging::PlanWeek))
        ToonMachineRaster(logica_->MachineGewijzigd());
}

void frmServicePlanning::Terug(ThuisTerug wat)
{
    // The lists over this screen: the customer they picked gives way to the shown one, a
    // double-click shows the machines from the first one, and the focus comes back here.
    switch (wat) {
    case ThuisTerug::LijstGeopend:
        logica_->HerstelHuidigeKlant();
        break;
    case ThuisTerug::RijGekozen:
        logica_->KeuzeInLijst();
        break;
    case ThuisTerug::KlantenKlaar:
        logica_->NeemGetoondeKlant();
        break;
    case ThuisTerug::DubbelKlik:
        logica_->Command1_Click(1);
        break;
    case ThuisTerug::Gesloten:
        FocusOpKlantRaster();
        break;
    case ThuisTerug::Verlaten:
        SetFocusNaSluitenOverzichten();
        break;
    case ThuisTerug::RapportGesloten:
        ZetKlantRij(7);
        break;
    case ThuisTerug::StamgegevensOpen:
        VerbergKlantMeldingen();
        break;
    case ThuisTerug::Bezet:
        ZetBruikbaar(false);
        break;
    case ThuisTerug::Vrij:
        ZetBruikbaar(true);
        break;
    }
}

Thuis HuidigThuis()
{
    return thuisVan(instantie);
}

void RegistreerOverThuis(const std::string& naam, OverThuisMaker maker)
{
    if (!maker) {
        menu::RegistreerScherm(naam, menu::SchermMaker {});
        return;
    }
    menu::RegistreerScherm(
        naam, menu::SchermMaker([maker](const menu::Opening& o) { return maker(o, HuidigThuis()); }));
}

void frmServicePlanning::mousePressEvent(QMouseEvent* e)
{
    if (db::DatabaseConnectie().isOpen())
        logica_->NeemGetoondeKlant();
    QWidget::mousePressEvent(e);
}

void RegistreerServiceSchermen()
{
    menu::RegistreerScherm(schermnaam::ServicePlanning, [] { return new frmServicePlanning; });
    menu::RegistreerActie(menu::kActieKlantenkaart, [](const menu::MenuIngang&) {
        if (auto* s = frmServicePlanning::Instantie())
            s->Logica()->AfdrukkenKlantenkaart();
    });
    menu::RegistreerActie(menu::kActieNAWKlembord, [](const menu::MenuIngang&) {
        if (auto* s = frmServicePlanning::Instantie())
            s->Logica()->SelecteerNAWGegevens();
    });
    // The "SMS" entry is disabled in the menu's design; it sends a test message.
    menu::RegistreerActie(menu::kActieSMSTest, [](const menu::MenuIngang&) {
        if (auto* s = frmServicePlanning::Instantie())
            s->SendSMS(kSmsTestNummer, "test");
    });
    menu::RegistreerActie("ServHServicerapport", [](const menu::MenuIngang&) {
        if (auto* s = frmServicePlanning::Instantie())
            s->Logica()->OpenServiceRapport();
    });
    // The same pop-up's "Wijzigen" and "VerWijderen": the selected line becomes the visit in
    // hand, which the service entry changes or deletes.
    auto opRegel = [](lijsten::Bewerking modus) {
        return [modus](const menu::MenuIngang&) {
            auto* s = frmServicePlanning::Instantie();
            if (!s || !s->SluitOpenSchermen() || !s->Logica()->KiesGekozenBezoek())
                return;
            menu::ToonScherm(schermnaam::ServiceInvoerIn, {}, modus);
        };
    };
    menu::RegistreerActie("ServHisWijzigen", opRegel(lijsten::Bewerking::Wijzigen));
    menu::RegistreerActie("ServHisVerwijderen", opRegel(lijsten::Bewerking::Verwijderen));
}

} // namespace tkr::service
