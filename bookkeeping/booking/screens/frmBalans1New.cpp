#include "bookkeeping/booking/screens/frmBalans1New.h"

#include "bookkeeping/accounts/KeuzeDoel.h"
#include "bookkeeping/accounts/screens/RekeningSchermen.h"
#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/relations/screens/RelatieLijstScherm.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Boekhouding.h"
#include "schermnamen/Boeking.h"
#include "schermnamen/Grootboek.h"
#include "schermnamen/Overzichten.h"
#include "schermnamen/Relaties.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/TekstInpassen.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/FlexRaster.h"
#include "shell/screens/Kolommen.h"
#include "shell/screens/Werk.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <utility>

namespace tkr::boeking {

namespace {

using ui::Soort;

// The grid's columns.
using lijsten::Uitlijning;
constexpr lijsten::Kolom kBalansKolommen[kAantalKolommen] = {
    { "O", 10, Uitlijning::Rechts, 5 },
    { "Reken", 800, Uitlijning::Rechts, 5 },
    { "Naam Rekening", 2600, Uitlijning::Links, 30 },
    { "Relat", 800, Uitlijning::Rechts, 5 },
    { "Doknr", 900, Uitlijning::Rechts, 6 },
    { "KP", 500, Uitlijning::Rechts, 2 },
    { "Datum", 1150, Uitlijning::Rechts, 11 },
    { "Bedrag", 1300, Uitlijning::Rechts, 11 },
    { "BTW", 800, Uitlijning::Rechts, 1 },
    { "BTWBed", 1300, Uitlijning::Rechts, 11 },
    { "Omschrijving", 4100, Uitlijning::Links, 30 },
    { "ID", 10, Uitlijning::Links, 4 },
};

// The search layout: the found lines with their journal.
constexpr lijsten::Kolom kBalansZoekKolommen[kAantalKolommen] = {
    { "O", 80, Uitlijning::Rechts, 0 },
    { "Dagboek", 1150, Uitlijning::Links, 0 },
    { "Reken", 900, Uitlijning::Rechts, 5 },
    { "Naam Rekening", 2250, Uitlijning::Links, 30 },
    { "Doknr", 1000, Uitlijning::Rechts, 6 },
    { "KP", 500, Uitlijning::Rechts, 2 },
    { "Datum", 1250, Uitlijning::Rechts, 10 },
    { "Bedrag", 1400, Uitlijning::Rechts, 11 },
    { "BTW", 750, Uitlijning::Rechts, 1 },
    { "BTWBed", 1050, Uitlijning::Rechts, 11 },
    { "Omschrijving", 3700, Uitlijning::Links, 30 },
    { "ID", 10, Uitlijning::Links, 4 },
};

// The columns of the list views: header, width in twips, right-aligned.
struct LijstKolom {
    const char* kop;
    int breedte;
    bool rechts;
};
constexpr LijstKolom kBalansPostenKolommen[] = { { "O", 10, false }, { "FactuurNr", 1300, false },
    { "Omschrijving", 4000, false }, { "Bedrag", 1600, true }, { "Datum", 1200, false },
    { "Betaald", 1500, true }, { "Datum", 1200, false }, { "Saldo", 1600, true }, { "Relatie", 10, true } };
constexpr LijstKolom kBalansBoekingenKolommen[]
    = { { "DagBoek", 1500, false }, { "RegelNr", 1000, true }, { "Relatie", 1000, true },
          { "Bkst", 1700, true }, { "Datum", 1500, false }, { "Bedrag", 1700, true }, { "", 4800, false } };
constexpr LijstKolom kBalansRelatieKolommen[] = { { "KlantNr", 800, false }, { "Sleutel", 1800, false },
    { "Naam", 2800, false }, { "Adres", 2300, false }, { "PC en Plaats", 3000, false } };
constexpr LijstKolom kBalansGekozenKolommen[] = { { "FactuurNr", 1300, false }, { "Betreft", 4000, false },
    { "Bedrag", 1800, true }, { "Datum", 1200, false }, { "Bedrag", 1800, true }, { "Datum", 1200, false },
    { "Saldo", 1500, true } };
constexpr LijstKolom kBalansSaldoKolommen[] = { { "DagBoek", 3500, false }, { "RegelNr", 1500, true } };

struct LijstOpmaak {
    const LijstKolom* kolommen;
    int aantal;
};
constexpr LijstOpmaak kBalansLijsten[7]
    = { {}, {}, { kBalansPostenKolommen, 9 }, { kBalansBoekingenKolommen, 7 }, { kBalansRelatieKolommen, 5 },
          { kBalansGekozenKolommen, 7 }, { kBalansSaldoKolommen, 2 } };

constexpr int balansRasterBreedte()
{
    return 240 + lijsten::TotaleBreedte(kBalansKolommen);
}
constexpr int kBalansRasterHoogte = 5045;

// The screen as the layout arranges it for booking (menuknop::Boeken): the grid 5045 high,
// the lists under it, the labels and the close button on the bottom line.
constexpr ui::Besturing kBalansBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, balansRasterBreedte(), kBalansRasterHoogte },
    { Soort::Eigen, "ListView", 2, 0, kBalansRasterHoogte + 375, balansRasterBreedte(), 1980, "", false },
    { Soort::Eigen, "ListView", 3, 0, kBalansRasterHoogte, balansRasterBreedte(), 2350, "", false },
    { Soort::Eigen, "ListView", 4, 0, kBalansRasterHoogte, balansRasterBreedte(), 375, "", false },
    { Soort::Eigen, "ListView", 5, 0, kBalansRasterHoogte + 375, balansRasterBreedte(), 375, "", false },
    { Soort::Eigen, "ListView", 6, 0, kBalansRasterHoogte + 100, 5000, 1050, "", false },
    { Soort::Label, "Label1", 0, 0, 7420, 2500, 255 },
    { Soort::Label, "Label1", 1, 2600, 7420, 1935, 255 },
    { Soort::Label, "Label1", 2, 4600, 7420, 3200, 255, "", false },
    { Soort::Label, "Label1", 3, 7920, 7420, 4000, 255 },
    { Soort::Label, "Label3", -1, 0, 7420, 1155, 255, "", false },
    { Soort::Tekstvak, "Text3", -1, 1200, 7420, 1300, 255, "", false },
    { Soort::Knop, "Command1", 0, 12720, 7400, 1050, 260, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, 12840, 7920, 975, 255, "&Invoeren", false },
    { Soort::Knop, "Command1", 2, 12840, 7920, 975, 255, "&Verwijderen", false },
};

constexpr ui::SchermOntwerp kBalansOntwerp { schermnaam::Balans1, "BoekingenOverzichtScherm",
    static_cast<int>(balansRasterBreedte() * 1.02), 8175, kBalansBesturingen, true };

const char* const kBalansKeuzeLijsten[]
    = { schermnaam::Grootboeken, schermnaam::GrootboekGroepen, schermnaam::Debiteuren,
          schermnaam::Crediteuren, schermnaam::SubAdministraties, schermnaam::KostenPlaatsen };

std::optional<relaties::RelatieSoort> relatieLijst(Kiezer kiezer)
{
    switch (kiezer) {
    case Kiezer::Debiteuren:
        return relaties::RelatieSoort::Debiteur;
    case Kiezer::Crediteuren:
        return relaties::RelatieSoort::Crediteur;
    case Kiezer::SubAdministraties:
        return relaties::RelatieSoort::SubAdministratie;
    default:
        return std::nullopt;
    }
}

int geselecteerd(QTreeWidget* lijst)
{
    QTreeWidgetItem* item = lijst->currentItem();
    return item ? lijst->indexOfTopLevelItem(item) : -1;
}

} // namespace

// The main window's banner, the picker lists, the labels and the lists of the screen.
class SchermOmgeving : public BoekOmgeving {
public:
    explicit SchermOmgeving(frmBalans1New& s)
        : s_(s)
    {
    }
    void Mededeling(const std::string& tekst, long achtergrond, long voorgrond, bool beep) override
    {
        Hoofdvenster().Mededeling(tekst, achtergrond, voorgrond, beep ? 1 : 0);
    }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
    std::string Banner() const override { return Hoofdvenster().PanelText(3); }
    void TijdelijkeMededeling(const std::string& tekst) override
    {
        Mededeling(tekst, Groen, Zwart, false);
        QTimer::singleShot(1000, &s_, [tekst] {
            if (Hoofdvenster().PanelText(3) == tekst)
                Hoofdvenster().VerwijderMededeling();
        });
    }
    void ToonKeuzeLijst(Kiezer kiezer, int toets) override;
    bool sluitScherm(const std::string& scherm) override { return menu::ProbeerSchermTeSluiten(scherm); }
    void ZetLabel(int index, const std::string& tekst) override
    {
        QLabel* l = s_.Label1[static_cast<size_t>(index)];
        l->setText(QString::fromStdString(tekst));
        if (index == 2)
            l->setVisible(!tekst.empty());
    }
    void ZetRegelTelling(int64_t aantal) override { MeldWijziging({ Wijziging::Boekingsregels, aantal }); }
    void OpenZoekvak(const std::string& opschrift, const std::string& tekst) override
    {
        s_.Label3Label->setText(QString::fromStdString(opschrift));
        s_.Label3Label->show();
        s_.Label3Label->raise();
        s_.Text3Vak->setText(QString::fromStdString(tekst));
        s_.Text3Vak->show();
        s_.Text3Vak->raise();
        s_.Label1[2]->show();
        s_.Text3Vak->setFocus();
    }
    bool ZoekvakOpen() const override { return s_.Text3Vak->isVisible(); }
    void SluitZoekvak() override
    {
        s_.Text3Vak->hide();
        s_.Label3Label->hide();
        s_.GeefRasterFocus();
    }
    void GeefZoekvakFocus() override { s_.Text3Vak->setFocus(); }
    void ZoekLayout(bool aan) override { s_.MaakGridOp(aan); }
    void ToonLijst(
        int lijst, const std::vector<std::vector<std::string>>& rijen, const std::string& kop) override
    {
        QTreeWidget* l = s_.ListView[static_cast<size_t>(lijst)];
        l->clear();
        if (lijst == kLijstRekeningBoekingen)
            l->headerItem()->setText(6, QString::fromStdString(kop));
        const LijstOpmaak& opmaak = kBalansLijsten[lijst];
        for (const auto& rij : rijen) {
            auto* item = new QTreeWidgetItem;
            for (size_t k = 0; k < rij.size() && k < static_cast<size_t>(opmaak.aantal); ++k) {
                item->setText(static_cast<int>(k), QString::fromStdString(rij[k]));
                if (opmaak.kolommen[k].rechts)
                    item->setTextAlignment(static_cast<int>(k), Qt::AlignRight | Qt::AlignVCenter);
            }
            l->addTopLevelItem(item);
        }
        s_.PasLijstHoogteAan(lijst);
        l->show();
        l->raise();
    }
    void VerbergLijst(int lijst) override { s_.ListView[static_cast<size_t>(lijst)]->hide(); }
    bool LijstZichtbaar(int lijst) const override
    {
        return s_.ListView[static_cast<size_t>(lijst)]->isVisible();
    }
    void GeefLijstFocus(int lijst, int rij) override
    {
        QTreeWidget* l = s_.ListView[static_cast<size_t>(lijst)];
        if (rij >= 0 && rij < l->topLevelItemCount()) {
            l->setCurrentItem(l->topLevelItem(rij));
            l->scrollToItem(l->currentItem());
        }
        l->setFocus();
    }
    void GeefRasterFocus() override
    {
        // The grid, or the grid editor's edit box over it, may have it already.
        QWidget* focus = QApplication::focusWidget();
        const bool raster
            = focus == s_.MSHFlexGrid1 || (s_.clsmshflexgrid && focus == s_.clsmshflexgrid->EditBox());
        if (!raster)
            s_.GeefRasterFocus();
    }
    void Help(const std::string& onderwerp) override { shell::ToonHelp("VUDAZOZ.chm", onderwerp); }

private:
    frmBalans1New& s_;
};

// The booking line that a relation list answers while it is this screen's picker.
// The line of the grid as the relation, account and cost-centre lists answer it: each
// answer is taken as if typed in its field, and the line goes on with the next field.
class SchermKeuzeDoel : public relaties::RelatieKeuzeDoel, public grootboek::BoekingsRegelDoel {
public:
    explicit SchermKeuzeDoel(frmBalans1New& s)
        : s_(s)
    {
    }
    std::string Rekening() const override { return s_.editor().Rekening(); }
    void ZetRekening(const std::string& reken, const std::string& naam) override
    {
        s_.editor().ZetRekening(reken, naam);
    }
    void ZetRegelRekening(const std::string& reken) override { s_.editor().ZetRegelRekening(reken); }
    void ZetRelatieSoort(const std::string& letter) override { s_.editor().ZetRelatieSoort(letter); }
    int64_t Relatie() const override { return s_.editor().Relatie(); }
    void ZetRelatie(int64_t nummer, const RelatieRecord& relatie) override
    {
        s_.editor().RelatieGekozen(nummer, relatie);
    }
    void GaVerderNaAntwoord() override { s_.GeefRasterFocus(); }
    void GaTerugNaarRelatie() override
    {
        s_.editor().TerugNaarRelatie();
        s_.GeefRasterFocus();
    }
    // The line editor's copy of the line is left as it was when the list opened.
    void HerstelRegel() override { }
    RasterStaat* Bewerkstaat() override { return &s_.Bewerkstaat(); }
    // Both pickers ask which journal the line is booked in.
    std::string DagboekSoort() const override { return s_.editor().Dagboek().soort; }

    bool NeemRekeningOver(const std::string& reken, const std::string& naam) override
    {
        if (!s_.editor().RekeningGekozen(reken, naam))
            return false;
        s_.GeefRasterFocus();
        return true;
    }
    void HerstelRekening(const std::string& reken) override { s_.editor().HerstelRekening(reken); }
    void NeemKostenPlaatsOver(const std::string& code) override
    {
        s_.editor().KostenPlaatsGekozen(code);
        s_.GeefRasterFocus();
    }
    void KeuzeGesloten(int kolom) override
    {
        s_.editor().GaVerderIn(kolom);
        s_.GeefRasterFocus();
    }

private:
    frmBalans1New& s_;
};

// The picker answers the screen's line: the screen hands itself to the list it opens.
void SchermOmgeving::ToonKeuzeLijst(Kiezer kiezer, int toets)
{
    // After the key that opens it, the grid editor gives the grid the focus again; the
    // list takes it back once that has run.
    QWidget* lijst = nullptr;
    if (const auto soort = relatieLijst(kiezer)) {
        lijst = relaties::ToonRelatieKiezer(*soort, toets, s_.keuzeDoel_, 0, true);
    } else if (kiezer == Kiezer::Grootboek) {
        // A typed character starts the list's search; otherwise it seeks the account
        // the line holds.
        lijst = grootboek::ToonRekeningKiezer(
            s_.keuzeDoel_, toets, toets != 0 ? 0 : s_.editor_->RekeningVoorLijst(), true);
    } else if (kiezer == Kiezer::KostenPlaatsen) {
        lijst = grootboek::ToonKostenPlaatsKiezer(s_.keuzeDoel_, true);
    }
    if (lijst)
        s_.PlaatsKeuzeLijst(kiezer, lijst);
}

frmBalans1New::frmBalans1New(const menu::Opening& opening, const OverzichtOpening& overzicht, QWidget* parent)
    : QWidget(parent)
    , werk_(lijsten::WerkVoor(opening.opdracht))
{
    const ui::Besturingen b
        = ui::BouwScherm(this, kBalansOntwerp, [](const ui::Besturing& r, QWidget* ouder) -> QWidget* {
              if (std::string(r.naam) == "MSHFlexGrid1")
                  return new FlexGrid(ouder);
              auto* lijst = new QTreeWidget(ouder);
              lijst->setRootIsDecorated(false);
              lijst->setFocusPolicy(Qt::ClickFocus);
              return lijst;
          });
    MSHFlexGrid1 = b.Neem<FlexGrid>("MSHFlexGrid1");
    for (int i = 2; i <= 6; ++i) {
        QTreeWidget* l = b.Neem<QTreeWidget>("ListView", i);
        ListView[static_cast<size_t>(i)] = l;
        const LijstOpmaak& opmaak = kBalansLijsten[i];
        QStringList koppen;
        for (int k = 0; k < opmaak.aantal; ++k)
            koppen << opmaak.kolommen[k].kop;
        l->setHeaderLabels(koppen);
        for (int k = 0; k < opmaak.aantal; ++k)
            l->setColumnWidth(k, ui::TwipsNaarPixels(opmaak.kolommen[k].breedte));
        QFont f = l->font();
        f.setPointSize(11);
        l->setFont(f);
        l->header()->setStretchLastSection(false);
        l->header()->setMinimumSectionSize(0);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    ListView[kLijstRelatie]->setHeaderHidden(true);
    for (int i : { kLijstRelatie, kLijstGekozenPost, kLijstSaldo }) {
        ListView[static_cast<size_t>(i)]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        ListView[static_cast<size_t>(i)]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    ListView[kLijstSaldo]->setAutoFillBackground(false);
    ListView[kLijstSaldo]->setStyleSheet("QTreeWidget { background: palette(window); }");
    for (int i = 0; i < 4; ++i) {
        Label1[static_cast<size_t>(i)] = b.Neem<QLabel>("Label1", i);
        Label1[static_cast<size_t>(i)]->setFocusPolicy(Qt::NoFocus);
    }
    Label3Label = b.Neem<QLabel>("Label3");
    Label3Label->setAutoFillBackground(true);
    Text3Vak = b.Neem<QLineEdit>("Text3");
    const auto knoppen = b.Knoppen(nullptr, 3, [this](int i) { Command1_KeyDown(i, vk::Enter); });
    std::copy(knoppen.begin(), knoppen.end(), knoppen_.begin());
    raster_ = std::make_unique<lijsten::FlexRaster>(*MSHFlexGrid1, clsmshflexgrid, Bewerkstaat());
    omgeving_ = std::make_unique<SchermOmgeving>(*this);
    // The command the screen opens with, and the one of the mutation overview it returns
    // to, are the screen's own from here on: its editor keeps them.
    editor_ = std::make_unique<BoekingsEditor>(*raster_, *omgeving_, opening.opdracht, opening.terug);
    keuzeDoel_ = std::make_shared<SchermKeuzeDoel>(*this);
    editor_->ZetDagboek(overzicht.dagboek);
    if (overzicht.vanuitOverzicht)
        opening_ = overzicht;
    // The screen paints its own background: a label that changes with every stored line
    // is repainted over it, not over the window's frame and title bar beneath.
    setAutoFillBackground(true);
    // The screen sees every key before its controls.
    qApp->installEventFilter(this);
}

frmBalans1New::~frmBalans1New() = default;

void frmBalans1New::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    // The grid editor's settings: the VAT code offers its drop-down, Enter on a row that
    // is not being edited comes to the screen, which opens the line.
    module1ext::InitialiseerScherm(this, { .keuzeKolom = kBtwCode, .enterNaarScherm = true });
    Bewerkstaat().CelWijzigbaar = -1;
    Bewerkstaat().InvoerStap = 0;
    // The booking period and year stand apart at the right of the caption: the design's 95
    // blanks, or as many as the title bar holds at its font, so the dates read whole.
    setWindowTitle(QString::fromStdString(editor_->Opschrift(
        module1ext::BlanksInTitel(this, QString::fromStdString(editor_->Opschrift(0)), 95))));
    // The home screen waits while the journal is open.
    if (QWidget* thuis = menu::GeladenScherm(schermnaam::Boekhouding))
        thuis->setEnabled(false);
    module1ext::ZetTabStopsUit(this);
    Label1[0]->setText(QString::fromStdString(HuidigeDatabaseNaam));
    MaakGridOp(false);
    editor_->ToonDagboekRegels();
    MSHFlexGrid1->setRow(MSHFlexGrid1->Rows() - 1);
    MSHFlexGrid1->setCol(0);
    Bewerkstaat().HuidigeKolom = 0;
    Registry::Instance().RegGet("StandaardRekening");
    if (StandaardRekening.empty())
        StandaardRekening = "J";
    // The line an overview handed is taken by the load.
    const std::optional<OverzichtOpening> opening = std::exchange(opening_, std::nullopt);
    vanuitOverzicht_ = opening.has_value();
    // A ledger list that stays is in front with its reason and keeps the keys.
    if (opening && !editor_->GaNaarBoekingRegel(opening->regel.value_or(0)))
        return;
    // Opened on an overview's line, the cursor may leave the column it stands in.
    if (opening && opening->regel)
        Bewerkstaat().KolomWisselen = -1;
    GeefRasterFocus();
}

// The grid takes the focus once the events in hand have run, so that the editor puts
// its edit box on the current cell.
void frmBalans1New::GeefRasterFocus()
{
    QPointer<frmBalans1New> zelf(this);
    QMetaObject::invokeMethod(
        this,
        [zelf] {
            if (!zelf)
                return;
            zelf->MSHFlexGrid1->clearFocus();
            zelf->MSHFlexGrid1->setFocus();
        },
        Qt::QueuedConnection);
}

// A picker list is placed centred over the booking screen, the account list below the
// grid and the relation lists over it, once the events in hand have run (the list takes
// the focus then itself).
void frmBalans1New::PlaatsKeuzeLijst(Kiezer kiezer, QWidget* kiezerScherm)
{
    QPointer<frmBalans1New> zelf(this);
    QMetaObject::invokeMethod(
        this,
        [zelf, kiezer, l = QPointer<QWidget>(kiezerScherm)] {
            QWidget* lijst = l;
            if (!zelf || !lijst || !lijst->isVisible())
                return;
            QWidget* venster = module1ext::SchermVenster(lijst);
            QWidget* eigen = module1ext::SchermVenster(zelf);
            const int links = (eigen->width() - venster->width()) / 2 + eigen->x();
            const int hoogte = zelf->MSHFlexGrid1->height() + eigen->y();
            const int boven = kiezer == Kiezer::Grootboek ? hoogte + ui::TwipsNaarPixels(400)
                                                          : hoogte - ui::TwipsNaarPixels(3000);
            venster->move(std::max(links, 0), std::max(boven, 0));
            // A list left without a choice hands the account column back as it was
            // entered, with its column's format, so that the number typed next lands whole.
            QObject::connect(lijst, &QObject::destroyed, zelf, [zelf] {
                if (zelf && zelf->clsmshflexgrid && zelf->MSHFlexGrid1->Col() == boeking::kReken
                    && zelf->RegelHalfIngevoerd())
                    zelf->clsmshflexgrid->ZetCelOpmaak();
            });
        },
        Qt::QueuedConnection);
}

// The short lists (the relation, the chosen item, the account's totals) are as high as
// their rows need; the chosen item lies under the relation.
void frmBalans1New::PasLijstHoogteAan(int lijst)
{
    if (lijst != kLijstRelatie && lijst != kLijstGekozenPost && lijst != kLijstSaldo)
        return;
    QTreeWidget* l = ListView[static_cast<size_t>(lijst)];
    int hoogte = 2 * l->frameWidth() + (l->isHeaderHidden() ? 0 : l->header()->sizeHint().height());
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        hoogte += l->sizeHintForRow(0) > 0 ? l->sizeHintForRow(0) : l->fontMetrics().height() + 4;
    const int ontwerp = ui::TwipsNaarPixels(lijst == kLijstSaldo ? 1050 : 375);
    l->resize(l->width(), std::max(hoogte, ontwerp));
    QTreeWidget* relatie = ListView[kLijstRelatie];
    ListView[kLijstGekozenPost]->move(ListView[kLijstGekozenPost]->x(),
        relatie->y() + (relatie->isVisible() || lijst == kLijstRelatie ? relatie->height() : 0));
}

void frmBalans1New::bindGrid()
{
    if (!clsmshflexgrid)
        clsmshflexgrid = std::make_unique<GridEditor>();
    clsmshflexgrid->FlexGridControl(MSHFlexGrid1);
    // A click on the grid ends the line in progress (besides what the grid editor does).
    auto editorKlik = MSHFlexGrid1->Click;
    MSHFlexGrid1->Click = [this, editorKlik] {
        MSHFlexGrid1_Click();
        if (editorKlik)
            editorKlik();
    };
}

void frmBalans1New::MaakGridOp(bool zoeken)
{
    bindGrid();
    MSHFlexGrid1->setRows(1);
    const bool dagboeken = !zoeken && editor_->Opdracht() == menuknop::Grootboeken;
    std::array<lijsten::Kolom, kAantalKolommen> kolommen {};
    for (int k = 0; k < kAantalKolommen; ++k)
        kolommen[static_cast<size_t>(k)] = zoeken ? kBalansZoekKolommen[k] : kBalansKolommen[k];
    if (dagboeken) {
        // The journal definitions' layout shows the journal and the line.
        kolommen[kReken] = { "Dagboek", 1000, Uitlijning::Links, 0 };
        kolommen[kNaam] = { "Regel", 2300, Uitlijning::Rechts, 0 };
    }
    lijsten::ZetKolommen(*MSHFlexGrid1, kolommen);
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCellForeColor(0);
    MSHFlexGrid1->setCellBackColor(kCelAchtergrond);
    if (Bewerkstaat().HuidigeKolom > kAantalKolommen - 1)
        Bewerkstaat().HuidigeKolom = 0;
}

int frmBalans1New::cpZijSprong()
{
    return editor_->cpZijSprong();
}

void frmBalans1New::MSHFlexGrid1_KeyDown(int& keyCode, int)
{
    editor_->Toets(keyCode);
}

void frmBalans1New::MSHFlexGrid1_GotFocus()
{
    if (MSHFlexGrid1->Col() > 0)
        Bewerkstaat().CelWijzigbaar = -1;
    editor_->GridKrijgtFocus();
}

void frmBalans1New::MSHFlexGrid1_Click()
{
    editor_->Klik();
}

void frmBalans1New::VulCombo1(QComboBox& combo)
{
    const auto codes = editor_->BtwCodeKeuzes();
    if (!codes)
        return;
    combo.clear();
    for (const std::string& c : *codes)
        combo.addItem(QString::fromStdString(c));
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

void frmBalans1New::Combo1_KeyDown(int keyCode, int, QComboBox&)
{
    editor_->Combo1Toets(keyCode);
}

std::string frmBalans1New::BoekDagboekSoort()
{
    return editor_ ? editor_->Dagboek().soort : std::string();
}

const Boekingsdagboek& frmBalans1New::Dagboek() const
{
    return editor_->Dagboek();
}

Money frmBalans1New::Dagboekverschil() const
{
    return editor_->Dagboekverschil();
}

std::string frmBalans1New::BoekRelatieSoort()
{
    return editor_ ? editor_->RelatieSoort() : std::string();
}

std::optional<std::string> frmBalans1New::RekeningSoort(long long reken)
{
    return BoekingsEditor::SoortVanRekening(reken);
}

void frmBalans1New::Command1_Click(int index)
{
    Command1_KeyDown(index, vk::Enter);
}

void frmBalans1New::Command1_KeyDown(int, int toets)
{
    if (toets == vk::Enter) {
        if (Text3Vak->isVisible()) {
            Text3_KeyDown(vk::Escape);
            return;
        }
        if (editor_->ProbeerAfsluiten()) {
            mag_sluiten_ = true;
            Unload();
        }
    } else if (toets == vk::Escape) {
        Unload();
    }
}

// -------------------------------------------------- the go-to and search box

void frmBalans1New::Text3_GotFocus()
{
    const bool naarRegel = Label3Label->text() == "Naar regel: ";
    if (naarRegel) {
        Text3Vak->setMaxLength(7);
        if (data::LeesGeheel(data::Trim(Text3Vak->text().toStdString())))
            return;
        Text3Vak->clear();
    } else {
        Text3Vak->setMaxLength(10);
        Text3Vak->clear();
    }
    Bewerkstaat().CelBewerken = -1;
}

// Enter goes to the line or searches, Esc closes the box; digits start a new number.
void frmBalans1New::Text3_KeyDown(int toets)
{
    toets = vk::ZonderNumeriekBlok(toets);
    const std::string tekst = data::Trim(Text3Vak->text().toStdString());
    if (Label3Label->text() == "Naar regel: ") {
        if (toets == vk::Enter && !tekst.empty()) {
            if (const auto n = data::LeesGeheel(tekst)) {
                Text3Vak->hide();
                Label3Label->hide();
                editor_->GaNaarRegel(*n);
                GeefRasterFocus();
            } else {
                Text3Vak->clear();
            }
        } else if (toets == vk::Escape) {
            GeefRasterFocus();
            Label3Label->hide();
            Text3Vak->hide();
        } else if (toets >= '0' && toets <= '9') {
            if (Bewerkstaat().CelBewerken == -1) {
                Text3Vak->clear();
                Bewerkstaat().CelBewerken = 0;
            }
        } else if (toets >= 'A' && toets <= 'Z') {
            Text3Vak->clear();
        }
        return;
    }
    if (toets == vk::Enter && !tekst.empty()) {
        if (!editor_->Zoek(tekst))
            Bewerkstaat().CelBewerken = -1;
    } else if (toets == vk::Escape) {
        Label3Label->hide();
        Text3Vak->hide();
        Hoofdvenster().VerwijderMededeling();
        MaakGridOp(false);
        editor_->ToonDagboekRegels();
        GeefRasterFocus();
    } else if (toets == vk::Down && clsmshflexgrid) {
        GeefRasterFocus();
        clsmshflexgrid->Tb_KeyDown(vk::Down);
    }
}

// Go-to takes digits only; search searches as the text grows.
void frmBalans1New::Text3_KeyPress(int teken)
{
    if (Label3Label->text() == "Naar regel: ")
        return;
    Hoofdvenster().Mededeling("Even geduld alstublieft...", Groen, Zwart, 0);
    std::string tekst = Text3Vak->text().toStdString();
    if (teken == 8) {
        if (!tekst.empty())
            tekst.pop_back();
    } else {
        tekst += static_cast<char>(teken);
    }
    if (!editor_->Zoek(tekst))
        Bewerkstaat().CelBewerken = -1;
}

bool frmBalans1New::eventFilter(QObject* object, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::FocusIn && object == Text3Vak && ui::KrijgtFocus(object, *event))
        Text3_GotFocus();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QWidget::eventFilter(object, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    const int code = vk::keyCode(*ke);
    // The key preview: every key typed in a control of this screen, once.
    auto* w = qobject_cast<QWidget*>(object);
    if (type == QEvent::KeyPress && w && w == QApplication::focusWidget() && (w == this || isAncestorOf(w))) {
        editor_->FormToetsNeer(code);
        int teken = vk::asciiCode(*ke);
        if (teken != 0)
            editor_->FormToetsAan(teken);
    }
    if (object == Text3Vak && type == QEvent::KeyPress) {
        if (code == vk::Enter || code == vk::Escape || code == vk::Down) {
            Text3_KeyDown(code);
            return true;
        }
        Text3_KeyDown(code);
        const int teken = vk::asciiCode(*ke);
        const bool naarRegel = Label3Label->text() == "Naar regel: ";
        if (naarRegel && !(teken >= '0' && teken <= '9') && teken != 0)
            return true; // go-to takes digits only
        if (!naarRegel && teken != 0)
            Text3_KeyPress(teken);
        return QWidget::eventFilter(object, event);
    }
    for (int i = 2; i <= 6; ++i) {
        QTreeWidget* l = ListView[static_cast<size_t>(i)];
        if (object != l)
            continue;
        if (type == QEvent::KeyRelease && i == kLijstPosten && !ke->isAutoRepeat()) {
            editor_->PostenToetsLos(code, geselecteerd(l));
        } else if (type == QEvent::KeyPress) {
            const bool eigen = code == vk::Enter || code == vk::Escape || code == vk::F1 || code == vk::F5;
            if (i == kLijstPosten && eigen) {
                editor_->PostenToets(code, geselecteerd(l));
                return true;
            }
            if (i == kLijstRekeningBoekingen && (code == vk::Enter || code == vk::Escape)) {
                editor_->RekeningBoekingenToets(code);
                return true;
            }
            if (i == kLijstRelatie && code == vk::Enter) {
                editor_->RelatieRegelToets(code);
                return true;
            }
        }
    }
    if (type == QEvent::KeyPress) {
        for (int i = 0; i < 3; ++i) {
            if (object == knoppen_[static_cast<size_t>(i)] && (code == vk::Enter || code == vk::Escape)) {
                Command1_KeyDown(i, code);
                return true;
            }
        }
    }
    return QWidget::eventFilter(object, event);
}

void frmBalans1New::Unload()
{
    // The editor may be inside an event of the grid: the screen goes afterwards.
    QPointer<frmBalans1New> zelf(this);
    QMetaObject::invokeMethod(
        this,
        [zelf] {
            // The last thing the editor does: refused, the screen stands in front as it was.
            if (zelf)
                (void)menu::ProbeerSchermTeSluiten(zelf);
        },
        Qt::QueuedConnection);
}

bool frmBalans1New::WeigertSluiten()
{
    return !mag_sluiten_ && editor_->WeigertOntladen();
}

void frmBalans1New::closeEvent(QCloseEvent* event)
{
    // The close button has checked the balance already; every other way out checks the
    // journal difference.
    if (!mag_sluiten_ && !editor_->MagOntladen()) {
        if (QWidget* thuis = menu::GeladenScherm(schermnaam::Boekhouding))
            thuis->setEnabled(false);
        event->ignore();
        return;
    }
    mag_sluiten_ = false;
    terugNaOntladen();
    QWidget::closeEvent(event);
}

// The way back: the home screen works again, and a line changed for the mutation
// overview returns to the overview.
void frmBalans1New::terugNaOntladen()
{
    if (QWidget* thuis = menu::GeladenScherm(schermnaam::Boekhouding))
        thuis->setEnabled(true);
    Bewerkstaat().InvoerStap = 0;
    Bewerkstaat().Modus = lijsten::Bewerking::Geen;
    const bool overzicht = vanuitOverzicht_;
    const std::string& opdracht = editor_->Opdracht();
    if (overzicht && (opdracht.starts_with(menuknop::ReeksMutaties) || opdracht == menuknop::Boeken)) {
        if (opdracht == menuknop::Boeken)
            Bewerkstaat().ZoekenAan = -1;
        vanuitOverzicht_ = false;
        // The overview shows again under its own command.
        if (menu::GeladenScherm(schermnaam::MutatieOverZicht))
            menu::ToonSchermVoor(schermnaam::MutatieOverZicht, editor_->TerugOpdracht());
    } else if (!(opdracht == menuknop::Boeken && !overzicht)) {
        Bewerkstaat().Herkomst.clear();
        // One that stays stands in front as it was; the next one is not closed behind it.
        for (const char* scherm : { schermnaam::MutatieOverZicht, schermnaam::Grootboeken })
            if (!menu::ProbeerSchermTeSluiten(scherm))
                break;
    }
}

void RegistreerBoekingSchermen()
{
    menu::RegistreerScherm(schermnaam::Balans1OpRegel, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const OverzichtOpening& overzicht) { return new frmBalans1New(o, overzicht); });
}

} // namespace tkr::boeking
