#include "bookkeeping/relations/frmDebCreSubAdmNew.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace tkr::relaties {

namespace {

using ui::Soort;

struct VoorkeurKolom {
    const char* kop;
    int breedte;
};
constexpr VoorkeurKolom kVoorkeurKolommen[6] = { { "Nr", 0 }, { "Voorkeuren", 3050 }, { "Debiteuren", 1100 },
    { "Crediteuren", 1100 }, { "SubAdmin", 1100 }, { "ID", 1 } };

constexpr int voorkeurBreedte()
{
    int totaal = 0;
    for (const VoorkeurKolom& k : kVoorkeurKolommen)
        totaal += k.breedte;
    return static_cast<int>(totaal * 1.02);
}

constexpr int kVoorkeurRasterHoogte = 3920; // 14.5 rows of 270 twips
constexpr int kVoorkeurKnopTop = kVoorkeurRasterHoogte + 120;

constexpr ui::Besturing kVoorkeurBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, voorkeurBreedte(), kVoorkeurRasterHoogte },
    { Soort::Knop, "Command1", 0, voorkeurBreedte() - 2520, kVoorkeurKnopTop, 1215, 375, "&Afsluiten" },
    { Soort::Knop, "Command1", 1, voorkeurBreedte() - 1215, kVoorkeurKnopTop, 1215, 375, "&Wijzigen" },
};

constexpr ui::SchermOntwerp kVoorkeurOntwerp { "frmDebCreSubAdmNew",
    "Voorkeuren Relaties, Facturen en Boekingen", voorkeurBreedte() + 300, kVoorkeurKnopTop + 600,
    kVoorkeurBesturingen, true };

} // namespace

class frmDebCreSubAdmNew::Omgeving : public VoorkeurenOmgeving {
public:
    void Mededeling(const std::string& tekst) override { Hoofdvenster().Mededeling(tekst, Groen, Zwart, 0); }
    void VerwijderMededeling() override { Hoofdvenster().VerwijderMededeling(); }
};

frmDebCreSubAdmNew::frmDebCreSubAdmNew(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b = ui::BouwScherm(
        this, kVoorkeurOntwerp, [](const ui::Besturing&, QWidget* ouder) { return new FlexGrid(ouder); });
    MSHFlexGrid1 = b.Neem<FlexGrid>("MSHFlexGrid1");
    MSHFlexGrid1->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        auto* knop = b.Neem<QPushButton>("Command1", i);
        knop->installEventFilter(this);
        Command1[static_cast<size_t>(i)] = knop;
    }
    connect(Command1[0], &QPushButton::clicked, this, [this] { menu::OntlaadScherm(this); });
    connect(Command1[1], &QPushButton::clicked, this, [this] {
        voorkeuren_->Opslaan();
        Command1[1]->setEnabled(false);
        toon();
        MSHFlexGrid1->setFocus();
    });
    omgeving_ = std::make_unique<Omgeving>();
    voorkeuren_ = std::make_unique<RelatieVoorkeuren>(*omgeving_);
}

frmDebCreSubAdmNew::~frmDebCreSubAdmNew() = default;

void frmDebCreSubAdmNew::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    BewerkModus = "Wijzigen";
    MSHFlexGrid1->setFixedRows(1);
    MSHFlexGrid1->setFixedCols(0);
    MSHFlexGrid1->setCols(6);
    MSHFlexGrid1->setRows(RelatieVoorkeuren::kRijen + 1);
    for (int k = 0; k < 6; ++k) {
        MSHFlexGrid1->setTextMatrix(0, k, kVoorkeurKolommen[k].kop);
        MSHFlexGrid1->setColWidth(k, ui::TwipsNaarPixels(kVoorkeurKolommen[k].breedte));
        MSHFlexGrid1->setColAlignment(k, 1);
    }
    voorkeuren_->Laad();
    toon();
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCol(2);
    MSHFlexGrid1->setFocus();
}

void frmDebCreSubAdmNew::toon()
{
    for (int rij = 1; rij <= RelatieVoorkeuren::kRijen; ++rij) {
        MSHFlexGrid1->setTextMatrix(rij, 0, std::to_string(rij));
        MSHFlexGrid1->setTextMatrix(rij, 1, RelatieVoorkeuren::Omschrijving(rij));
        for (int k = 0; k < 3; ++k)
            MSHFlexGrid1->setTextMatrix(rij, k + 2, voorkeuren_->waarde(rij, k));
        MSHFlexGrid1->setTextMatrix(rij, 5, std::to_string(rij));
    }
}

void frmDebCreSubAdmNew::toets(QKeyEvent* event)
{
    const int code = vk::keyCode(*event);
    const int rij = MSHFlexGrid1->Row();
    const int kolom = MSHFlexGrid1->Col() - 2;
    switch (code) {
    case vk::Escape:
        menu::OntlaadScherm(this);
        return;
    case vk::F1:
        shell::ToonHelp("VUDAZOZ.chm", "VoorkeurenDCS.htm");
        return;
    case vk::Backspace:
        voorkeuren_->Wis(rij, kolom);
        toon();
        return;
    case vk::Enter: {
        if (kolom >= 0 && !voorkeuren_->Enter(rij, kolom))
            return; // the value is refused: the cursor stays
        Command1[1]->setEnabled(true);
        // Rows 1 to 4 go on to the right; the debtors-only rows go on to the next row.
        const bool volgendeRij = kolom >= 2 || (rij >= 5 && kolom >= 0);
        if (volgendeRij && rij < RelatieVoorkeuren::kRijen) {
            MSHFlexGrid1->setRow(rij + 1);
            MSHFlexGrid1->setCol(1);
        } else if (!volgendeRij) {
            MSHFlexGrid1->setCol(MSHFlexGrid1->Col() + 1);
        }
        toon();
        return;
    }
    default:
        break;
    }
    const QString tekst = event->text();
    if (tekst.size() != 1 || tekst[0].unicode() < ' ' || tekst[0].unicode() > 0x7E)
        return;
    if (kolom < 0) {
        omgeving_->Mededeling("U kunt de omschrijving niet wijzigen.");
        return;
    }
    if (voorkeuren_->Teken(rij, kolom, static_cast<char>(tekst[0].unicode()))) {
        Command1[1]->setEnabled(true);
        toon();
    }
}

bool frmDebCreSubAdmNew::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(object, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const int code = vk::keyCode(*k);
    if (object == MSHFlexGrid1) {
        if (code == vk::Up || code == vk::Down || code == vk::Left || code == vk::Right || code == vk::Tab) {
            // The hidden columns take no cursor.
            QWidget::eventFilter(object, event);
            if (code == vk::Left && MSHFlexGrid1->Col() <= 1)
                return true;
            if (code == vk::Right && MSHFlexGrid1->Col() >= 4)
                return true;
            return false;
        }
        toets(k);
        return true;
    }
    for (size_t i = 0; i < Command1.size(); ++i)
        if (object == Command1[i]) {
            if (code == vk::Escape) {
                menu::OntlaadScherm(this);
                return true;
            }
            if (code == vk::Enter) {
                Command1[i]->click();
                return true;
            }
            if (code == 'A' || code == 'W') {
                Command1[code == 'A' ? 0 : 1]->setFocus();
                return true;
            }
        }
    return QWidget::eventFilter(object, event);
}

void frmDebCreSubAdmNew::closeEvent(QCloseEvent* event)
{
    Hoofdvenster().VerwijderMededeling();
    BewerkModus.clear();
    QWidget::closeEvent(event);
}

} // namespace tkr::relaties
