#include "service/overviews/screens/frmOverZichtenNew.h"

#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Service.h"
#include "schermnamen/Uitvoer.h"
#include "service/home/ServicePlanning.h"
#include "service/home/Weergave.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/Sessie.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include <array>
#include <exception>
#include <vector>

namespace tkr::service {

namespace {

using ui::Soort;

// The text colour of a row marked for output.
constexpr long kOverzichtMarkering = 0xFF0000;
constexpr int kOverzichtKnopTop = 6700;

// The screen of one kind: the grid as wide as the kind's columns, the window 1.03 times as
// wide. The buttons stand in the row from left to right, which is also their tab order.
const ui::SchermOntwerp& OverzichtOntwerp(OverzichtKind kind)
{
    struct Ontwerp {
        std::vector<ui::Besturing> besturingen;
        ui::SchermOntwerp ontwerp;
    };
    // A cache: each kind's design is built once and outlives the screens made from it.
    static std::array<std::unique_ptr<Ontwerp>, 8> ontwerpCache;
    auto& o = ontwerpCache[static_cast<size_t>(kind)];
    if (!o) {
        const int raster = OpmaakVan(kind).rasterBreedte;
        o = std::make_unique<Ontwerp>();
        o->besturingen = {
            { Soort::Eigen, "MSHFlexGrid1", -1, 120, 0, raster, 6600 },
            { Soort::Knop, "Command1", 3, 3600, kOverzichtKnopTop, 1215, 255, "Excel" },
            { Soort::Knop, "Command1", 0, 5040, kOverzichtKnopTop, 1215, 255, "&Word" },
            { Soort::Knop, "Command1", 1, 6480, kOverzichtKnopTop, 1215, 255, "&Afsluiten" },
            { Soort::Knop, "Command1", 2, 7800, kOverzichtKnopTop, 1215, 255, "&Email", false },
            { Soort::Tekstvak, "Text3", 0, 0, kOverzichtKnopTop, 855, 285 },
            { Soort::Tekstvak, "Text3", 1, 11040, kOverzichtKnopTop, 675, 285, "", false },
            { Soort::Tekstvak, "Text3", 2, 11760, kOverzichtKnopTop, 675, 285, "", false },
        };
        o->ontwerp
            = { schermnaam::ServiceOverzichten, "Overzichten", raster * 103 / 100, 7100, o->besturingen,
                  /*zonderVensterknoppen=*/true };
    }
    return o->ontwerp;
}

} // namespace

namespace {

// The kind the menu entry that opens the screen names.
OverzichtKind kindVan(const menu::Opening& opening)
{
    return OverzichtKindVan(opening.ook.overzichtSoort ? opening.ook.overzichtSoort : "");
}

} // namespace

frmOverZichtenNew::frmOverZichtenNew(const menu::Opening& opening, const Thuis& thuis, QWidget* parent)
    : LijstScherm(OverzichtOntwerp(kindVan(opening)), 4, opening, parent)
    , kind_(kindVan(opening))
    , thuis_(thuis.terug)
{
    ZetRegels({ .klantNummerPunt = true,
        .muisNaarScherm = SchermRegels::MuisNaarScherm::MetRegels,
        .regelsMarkeren = true,
        .geenWijzigKnopMelding = true });
    for (int i = 0; i < 3; ++i) {
        Text3[static_cast<size_t>(i)] = findChild<QLineEdit*>(QString("Text3_%1").arg(i));
        Text3[static_cast<size_t>(i)]->setEnabled(false);
    }
    ZetKnopTabel({
        { {}, 0, {}, [this] { WordUitvoer(); } },
        { {}, 1, {}, [this] { Afsluiten(); } },
        { {}, 2, {}, [this] { EmailAdressen(); } },
        { {}, 3, {}, [this] { ExcelUitvoer(); } },
    });
}

void frmOverZichtenNew::Laad()
{
    module1ext::InitialiseerScherm(this, { .zoekenAan = true, .kolomWisselen = true });
    ZetOpdracht(menuknop::ServiceOverzichten);
    Meld(thuis_, ThuisTerug::LijstGeopend);
    HuidigeSessie().ZetMachineNummer(0);
    Text3[0]->setVisible(kind_ != OverzichtKind::Machines);

    const OverzichtOpmaak opmaak = OpmaakVan(kind_);
    RichtRasterIn(opmaak.kolommen);
    // A mouse release on the grid reaches the editor, then this screen; a double-click
    // on the grid or on the editor's box closes the list.
    auto muis = MSHFlexGrid1->MouseUp;
    MSHFlexGrid1->MouseUp = [this, muis](int knop, int shift, double x, double y) {
        if (muis)
            muis(knop, shift, x, y);
        MSHFlexGrid1_MouseUp(knop, shift, x, y);
    };
    auto dubbel = MSHFlexGrid1->DblClick;
    MSHFlexGrid1->DblClick = [this, dubbel] {
        if (dubbel)
            dubbel();
        DubbelKlik();
    };
    if (KeyTextBox* vak = clsmshflexgrid->EditBox()) {
        auto vakDubbel = vak->DblClick;
        vak->DblClick = [this, vakDubbel] {
            if (vakDubbel)
                vakDubbel();
            DubbelKlik();
        };
    }
    if (Bewerkstaat().HuidigeKolom > static_cast<int64_t>(opmaak.kolommen.size()) - 1)
        Bewerkstaat().HuidigeKolom = 0;

    setWindowTitle(QString::fromStdString(OverzichtTitel(OverzichtNaam(kind_))));
    if (QWidget* venster = module1ext::SchermVenster(this); venster != this)
        venster->setWindowTitle(windowTitle());
    Knop(2)->setVisible(kind_ == OverzichtKind::Email);

    lijsten::Groen("Even geduld alstublieft...");
    MSHFlexGrid1->setRedraw(false);
    try {
        rijen_ = LeesOverzicht(kind_);
        lijsten::WisBanner();
    } catch (const std::exception& e) {
        rijen_ = {};
        Hoofdvenster().Mededeling(e.what(), Rood, Wit, 0);
    }
    VulRaster();
}

void frmOverZichtenNew::VulRaster()
{
    const int aantal = static_cast<int>(rijen_.aantal());
    MSHFlexGrid1->setRows(1 + std::max(1, aantal));
    if (aantal > 0)
        MSHFlexGrid1->setRowSource(1, aantal,
            { [this](int r, int k) { return k < rijen_.kolommen ? rijen_.cel(r, k) : std::string(); },
                nullptr });
    // Phone numbers and mail addresses show whole at our font.
    for (const HeleKolom& k : OpmaakVan(kind_).heel)
        lijsten::PasKolomAan(*MSHFlexGrid1, k.kolom, k.gevers);
    if (rijen_.totalen) {
        Text3[1]->setText(QString::number(rijen_.machines));
        Text3[2]->setText(QString::number(rijen_.bezoeken));
        Text3[1]->show();
        Text3[2]->show();
    }
    MSHFlexGrid1->setRedraw(true);
    clsmshflexgrid->MoveToCell(GridEditor::RijInBeeld);
    if (kind_ != OverzichtKind::Machines) {
        Text3[0]->show();
        Text3[0]->setText(QString::number(aantal));
    }
    GridFocus();
}

OverzichtRaster frmOverZichtenNew::Raster() const
{
    FlexGrid* g = MSHFlexGrid1;
    return { g->Rows(), [g](int r, int k) { return g->TextMatrix(r, k); },
        [g](int r) { return g->CellForeColorAt(r, g->Col()) == kOverzichtMarkering; } };
}

void frmOverZichtenNew::MSHFlexGrid1_MouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/)
{
    // A customer picked: the home screen goes to its first machine.
    Meld(thuis_, ThuisTerug::RijGekozen);
    KiesKlantUitOverzicht(kind_, Cel(Rij(), 0));
}

void frmOverZichtenNew::DubbelKlik()
{
    // The release before it picked the row; the list closes once the grid's event is over,
    // and the home screen shows the first machine again.
    QTimer::singleShot(0, this, [this] {
        const NaarThuis thuis = thuis_;
        if (Sluit())
            Meld(thuis, ThuisTerug::DubbelKlik);
    });
}

bool frmOverZichtenNew::VoorToets(int toets)
{
    if (toets == vk::F1) {
        if (kind_ != OverzichtKind::Onbekend)
            ToonSchermHelp();
        return true;
    }
    if (toets == vk::Tab) {
        // From the grid to the row of buttons, the leftmost first.
        Knop(3)->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

QProgressBar* frmOverZichtenNew::StartVoortgang()
{
    QProgressBar* balk = Hoofdvenster().Voortgangsbalk();
    if (!balk)
        return nullptr;
    Hoofdvenster().ZetVoortgangOpPanel3(*balk);
    balk->setMaximum(std::max(1, MSHFlexGrid1->Rows()));
    balk->setValue(0);
    balk->show();
    return balk;
}

void frmOverZichtenNew::WordUitvoer()
{
    QProgressBar* balk = StartVoortgang();
    auto stap = [balk] {
        if (!balk)
            return;
        balk->setValue(balk->value() + 1);
        if (balk->value() % 2000 == 0)
            balk->repaint();
    };
    std::string bedrijf;
    try {
        bedrijf = LeesEigenBedrijf().Naam;
    } catch (const std::exception&) {
        // Without its table the overview goes without the firm's name.
    }
    const std::string tekst = OverzichtTekst(kind_, Raster(), bedrijf, stap);
    // The rich text for the word processor, the plain text beside it; the word processor
    // opens the report only when both were written.
    if (Preview::SchrijfAfdrukRtf(tekst, 4.8) && Preview::SchrijfAfdrukTxt(tekst + "\r\n")) {
        lijsten::Groen("Het printen is nu klaar. U kunt nu weer verder werken met ZEPT2010.");
        Preview::OpenAfdrukRtf();
    }
    MSHFlexGrid1->setCol(0);
    GridFocus();
    if (balk)
        balk->hide();
}

void frmOverZichtenNew::ExcelUitvoer()
{
    QProgressBar* balk = StartVoortgang();
    auto stap = [balk] {
        if (balk)
            balk->setValue(balk->value() + 1);
    };
    // The separator is ";" whatever the locale's list separator is.
    if (Preview::SchrijfAfdrukCsv(OverzichtCsvRijen(kind_, Raster(), stap), ";"))
        Preview::OpenAfdrukCsv();
    if (balk)
        balk->hide();
}

void frmOverZichtenNew::EmailAdressen()
{
    if (kind_ != OverzichtKind::Email)
        return;
    lijsten::Groen("Even geduld alstublieft...De emailadressen worden opgezocht.");
    schermnaam::BulkMailAan aan;
    std::optional<std::string> fout;
    try {
        // The marks are read where they stand: the cursor stays on its row, for the next
        // mark the user makes.
        aan.adressen = VerzamelAdressen(Raster(), KlantEmailAdres);
    } catch (const db::DbError& e) {
        fout = e.what();
    }
    // The bulk mail opens with the addresses of the marked customers.
    QWidget* bulk = menu::ToonScherm(schermnaam::BulkMailMet, menu::Opening {}, aan);
    bulk_ = bulk;
    // Once the bulk mail is gone the list is in front again with its marks, not the home
    // screen.
    if (bulk)
        QObject::connect(bulk, &QObject::destroyed, this, [s = QPointer<frmOverZichtenNew>(this)] {
            QTimer::singleShot(0, s, [s] {
                if (s)
                    s->KomTerug();
            });
        });
    if (fout)
        Hoofdvenster().Mededeling(*fout, Rood, Wit, 0);
    else
        lijsten::Groen("U kunt nu de email opmaken en versturen.");
}

void frmOverZichtenNew::KomTerug()
{
    if (gesloten_ || !isVisible())
        return;
    module1ext::ZetVenstervoor(this);
    GridFocus();
}

void frmOverZichtenNew::Afsluiten()
{
    HuidigeSessie().HerstelMachineNummer();
    // The current customer is the one on the home screen again.
    const NaarThuis thuis = thuis_;
    Meld(thuis, ThuisTerug::KlantenKlaar);
    KlantHerkomst herkomst = HuidigeSessie().Herkomst();
    herkomst.overzichten = 0;
    HuidigeSessie().ZetHerkomst(herkomst);
    if (!Sluit())
        return;
    module1ext::HerstelMachineNummer();
    MeldGesloten(thuis, ThuisTerug::Verlaten);
    lijsten::WisBanner();
}

void frmOverZichtenNew::MeldGesloten(const NaarThuis& thuis, ThuisTerug wat) const
{
    if (!bulk_ || !bulk_->isVisible())
        Meld(thuis, wat);
}

void frmOverZichtenNew::closeEvent(QCloseEvent* event)
{
    if (!gesloten_) {
        gesloten_ = true;
        MeldGesloten(thuis_, ThuisTerug::Gesloten);
    }
    LijstScherm::closeEvent(event);
}

void RegistreerServiceOverzichten()
{
    RegistreerOverThuis(schermnaam::ServiceOverzichten,
        [](const menu::Opening& o, const Thuis& t) { return new frmOverZichtenNew(o, t); });
}

} // namespace tkr::service
