#include "service/customers/screens/frmKlantenNew.h"

#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/Ontwerp.h"
#include "schermnamen/Service.h"
#include "service/customers/KlantenOverzicht.h"
#include "service/home/ServicePlanning.h"
#include "service/home/Weergave.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Kolommen.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>
#include <exception>

namespace tkr::service {

namespace {

using lijsten::Uitlijning;
using ui::Soort;

constexpr lijsten::Kolom kKlantenKolommen[] = {
    // Wide enough for "10.001" and the head at our font; Plaats gives up what it takes.
    { "Nummer", 900, Uitlijning::Rechts, 6 },
    { "Planweek", 1000, Uitlijning::Links, 11 },
    { "Naam", 3500, Uitlijning::Links, 40 },
    { "Straat", 3500, Uitlijning::Links, 40 },
    { "Postcode", 1000, Uitlijning::Links, 8 },
    { "Plaats", 3300, Uitlijning::Links, 30 },
    { "ID", 1, Uitlijning::Links, 0 },
};

constexpr int kKlantenBreedte = 13800;
constexpr int kKlantenHoogte = 7500;
constexpr int kKlantenRasterBreedte = static_cast<int>(lijsten::TotaleBreedte(kKlantenKolommen) * 1.02);
constexpr int kKlantenRasterHoogte = kKlantenHoogte - 800;
constexpr int kKlantenKnopTop = 6720;
constexpr int kKlantenZoekHoogte = 285;

constexpr ui::Besturing kKlantenBesturingen[] = {
    { Soort::Eigen, "MSHFlexGrid1", -1, 0, 0, kKlantenRasterBreedte, kKlantenRasterHoogte },
    { Soort::Knop, "Command1", 0, 0, kKlantenKnopTop, 1215, 255, "InVoeren" },
    { Soort::Knop, "Command1", 1, 2400, kKlantenKnopTop, 1215, 255, "Wijzigen" },
    { Soort::Knop, "Command1", 2, 4920, kKlantenKnopTop, 1215, 255, "Planning" },
    { Soort::Knop, "Command1", 3, 7560, kKlantenKnopTop, 1215, 255, "VerWijderen" },
    { Soort::Knop, "Command1", 4, 10080, kKlantenKnopTop, 1215, 255, "Afsluiten" },
    { Soort::Tekstvak, "Text1", 0, 0, kKlantenKnopTop, 900, kKlantenZoekHoogte, "", false },
    { Soort::Tekstvak, "Text1", 1, 900, kKlantenKnopTop, 1000, kKlantenZoekHoogte, "", false },
    { Soort::Tekstvak, "Text1", 2, 1900, kKlantenKnopTop, 3500, kKlantenZoekHoogte, "", false },
    { Soort::Tekstvak, "Text1", 3, 5400, kKlantenKnopTop, 3500, kKlantenZoekHoogte, "", false },
    { Soort::Tekstvak, "Text1", 4, 8900, kKlantenKnopTop, 1000, kKlantenZoekHoogte, "", false },
    { Soort::Tekstvak, "Text1", 5, 9900, kKlantenKnopTop, 3300, kKlantenZoekHoogte, "", false },
};

constexpr ui::SchermOntwerp kKlantenOntwerp { schermnaam::KlantenOverzicht, "Relatie Overzicht",
    kKlantenBreedte, kKlantenHoogte, kKlantenBesturingen, /*zonderVensterknoppen=*/true };

bool isLetter(int code)
{
    return code >= 'A' && code <= 'Z';
}

bool isCijfer(int code)
{
    return code >= '0' && code <= '9';
}

} // namespace

frmKlantenNew::frmKlantenNew(QWidget* parent)
    : QWidget(parent)
{
    const ui::Besturingen b = ui::BouwScherm(
        this, kKlantenOntwerp, [](const ui::Besturing&, QWidget* ouder) { return new FlexGrid(ouder); });
    MSHFlexGrid1 = b.Neem<FlexGrid>("MSHFlexGrid1");
    const auto knoppen = b.Knoppen(this, 5, [this](int i) { Command1_KeyDown(i, vk::Enter); });
    std::copy(knoppen.begin(), knoppen.end(), knoppen_.begin());
    // Only "Afsluiten" can be pressed: the list adds, changes and deletes nothing itself.
    for (int i = 0; i < 4; ++i)
        knoppen_[static_cast<size_t>(i)]->setEnabled(false);
    for (int i = 0; i < 6; ++i) {
        Text1Vak[static_cast<size_t>(i)] = b.Neem<QLineEdit>("Text1", i);
        Text1Vak[static_cast<size_t>(i)]->installEventFilter(this);
    }
    MSHFlexGrid1->installEventFilter(this);
    MSHFlexGrid1->viewport()->installEventFilter(this);
}

frmKlantenNew::~frmKlantenNew() = default;

void frmKlantenNew::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    geladen_ = true;
    Form_Load();
}

void frmKlantenNew::Form_Load()
{
    Staat().HuidigeMenuknop = menuknop::KlantenScherm;
    module1ext::HerstelHuidigeKlant();
    // A click on a row shows that customer and leaves the list open (the last value 0), so
    // that the user can click one customer after another; Enter is what closes the list.
    module1ext::InitialiseerScherm(this, -1, -1, 0, "", -1, "", 0, -1, 0);
    KlantenRijen rijen;
    try {
        rijen = LeesKlantenLijst();
    } catch (const std::exception& e) {
        Hoofdvenster().Mededeling(e.what(), Rood, Wit, 0);
    }
    InitialiseerRaster();
    Gedeeld().AantalKlanten = TelKlanten(Gedeeld().AantalKlanten);
    MSHFlexGrid1->setRedraw(false);
    clsmshflexgrid->LaadGevondenGegevens(rijen);
    clsmshflexgrid->MoveToCell(clsFlexgridTest::RijInBeeld);
    MSHFlexGrid1->setRedraw(true);
    MSHFlexGrid1->setFocus();
}

void frmKlantenNew::InitialiseerRaster()
{
    if (!clsmshflexgrid)
        clsmshflexgrid = std::make_unique<clsFlexgridTest>();
    clsmshflexgrid->FlexGridControl(MSHFlexGrid1);
    if (QWidget* vak = clsmshflexgrid->EditBox())
        vak->installEventFilter(this);
    lijsten::ZetKolommen(*MSHFlexGrid1, kKlantenKolommen);
    MSHFlexGrid1->setRow(1);
    if (KolomIndex > static_cast<int64_t>(std::size(kKlantenKolommen)) - 1)
        KolomIndex = 0;
}

std::string frmKlantenNew::HuidigNummer() const
{
    if (MSHFlexGrid1->Row() < 1 || MSHFlexGrid1->Row() >= MSHFlexGrid1->Rows())
        return {};
    return MSHFlexGrid1->TextMatrix(MSHFlexGrid1->Row(), 0);
}

void frmKlantenNew::MSHFlexGrid1_KeyDown(int& keyCode, int /*shift*/)
{
    if (keyCode == vk::F1) {
        shell::ToonSchermHelp(this);
        return;
    }
    if (keyCode >= vk::PageUp && keyCode <= vk::Down)
        Staat().CelBewerken = -1;
    if ((keyCode == 190 || isLetter(keyCode) || isCijfer(keyCode) || keyCode == vk::Backspace)
        && Staat().CelBewerken == -1) {
        Staat().ZoekTekst.clear();
        Staat().CelBewerken = 0;
    }
    keyCode = vk::ZonderNumeriekBlok(keyCode);
    if (keyCode != vk::Enter || !clsmshflexgrid)
        return;
    // Enter: the customer of the row goes to the home screen as by a click, and the list closes.
    KolomIndex = 0;
    MSHFlexGrid1->setCol(0);
    clsmshflexgrid->fg_EnterCell();
    MSHFlexGrid1_MouseUp(0, 0, 0, MSHFlexGrid1->RowHeight(0));
    if (!clsmshflexgrid->FlexGridControl())
        return;
    int esc = vk::Escape;
    clsmshflexgrid->Tb_KeyDown(esc, 0);
}

void frmKlantenNew::MSHFlexGrid1_MouseUp(int /*button*/, int /*shift*/, double /*x*/, double y)
{
    Staat().HuidigeMenuknop.clear();
    if (QWidget* kaart = menu::GeladenScherm(schermnaam::KlantKaart))
        menu::OntlaadScherm(kaart);
    if (y < MSHFlexGrid1->RowHeight(0))
        return;
    KiesKlantUitLijst(HuidigNummer());
}

void frmKlantenNew::Command1_KeyDown(int index, int toets)
{
    if (toets != vk::Enter || index != 4)
        return;
    VerlaatKlantenLijst(HuidigNummer());
    menu::OntlaadScherm(this);
    module1ext::HerstelMachineNummer();
    if (ServiceThuisOmgeving* thuis = ServiceThuis())
        thuis->FocusNaOverzicht();
}

void frmKlantenNew::ToonZoekVakken()
{
    int links = MSHFlexGrid1->x();
    for (int i = 0; i < 6; ++i) {
        QLineEdit* vak = Text1Vak[static_cast<size_t>(i)];
        const int breedte = MSHFlexGrid1->ColWidth(i);
        vak->setGeometry(links, vak->y(), breedte, vak->height());
        links += breedte;
        vak->show();
        vak->raise();
    }
    Text1Vak[2]->setFocus();
}

void frmKlantenNew::Zoek()
{
    if (!clsmshflexgrid)
        return;
    auto tekst = [this](int i) { return Text1Vak[static_cast<size_t>(i)]->text().toStdString(); };
    clsmshflexgrid->ZoekStringAdvanced(tekst(0), tekst(1), tekst(2), tekst(3), tekst(4), tekst(5));
}

bool frmKlantenNew::ZoekVakToets(int index, QEvent* event)
{
    const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
    if (code == vk::Escape) {
        MSHFlexGrid1->setEnabled(true);
        MSHFlexGrid1->setFocus();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        if (code != vk::Enter)
            return false;
        Zoek();
        MSHFlexGrid1->setEnabled(false);
        return true;
    }
    if (isLetter(code) || isCijfer(code) || code == vk::Backspace) {
        Zoek();
        if (clsmshflexgrid)
            clsmshflexgrid->fg_EnterCell();
        Text1Vak[static_cast<size_t>(index)]->setFocus();
        MSHFlexGrid1->setEnabled(false);
        return true;
    }
    return false;
}

bool frmKlantenNew::eventFilter(QObject* object, QEvent* event)
{
    const auto type = event->type();
    if (object == MSHFlexGrid1->viewport()) {
        if (type == QEvent::MouseButtonPress) {
            Staat().HuidigeMenuknop.clear();
            Staat().BewerkModus.clear();
        } else if (type == QEvent::MouseButtonRelease) {
            const auto* muis = static_cast<QMouseEvent*>(event);
            MSHFlexGrid1_MouseUp(0, 0, muis->position().x(),
                muis->position().y() + MSHFlexGrid1->horizontalHeader()->height());
        }
        return QWidget::eventFilter(object, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QWidget::eventFilter(object, event);
    const auto* toets = static_cast<QKeyEvent*>(event);
    const int code = vk::keyCode(*toets);
    if (type == QEvent::KeyPress) {
        // The screen's own keys come first, whichever control has the focus.
        if (code == vk::F1) {
            shell::ToonSchermHelp(this);
            return true;
        }
        if (code == vk::F3) {
            ToonZoekVakken();
            return true;
        }
        const bool zonderCtrl = !(toets->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (isLetter(code) && zonderCtrl && MSHFlexGrid1->Col() == 0 && clsmshflexgrid
            && clsmshflexgrid->FlexGridControl()) {
            // A letter in the number column looks the customer up by name.
            bool aflopend = true;
            clsmshflexgrid->SortCol(2, aflopend);
            MSHFlexGrid1->setCol(2);
        }
    }
    for (int i = 0; i < 6; ++i)
        if (object == Text1Vak[static_cast<size_t>(i)])
            return ZoekVakToets(i, event) || QWidget::eventFilter(object, event);
    if (type == QEvent::KeyPress)
        for (int i = 0; i < 5; ++i)
            if (object == knoppen_[static_cast<size_t>(i)] && code == vk::Enter) {
                Command1_KeyDown(i, code);
                return true;
            }
    return QWidget::eventFilter(object, event);
}

void frmKlantenNew::Unload()
{
    QMetaObject::invokeMethod(
        this, [this] { menu::OntlaadScherm(this); }, Qt::QueuedConnection);
}

void frmKlantenNew::closeEvent(QCloseEvent* event)
{
    if (!gesloten_) {
        gesloten_ = true;
        Hoofdvenster().VerwijderMededeling();
        SluitKlantenLijst(HuidigNummer());
        if (ServiceThuisOmgeving* thuis = ServiceThuis())
            thuis->FocusOpKlantRaster();
    }
    QWidget::closeEvent(event);
}

void RegistreerKlantenSchermen()
{
    menu::RegistreerScherm(schermnaam::KlantenOverzicht, [] { return new frmKlantenNew; });
}

} // namespace tkr::service
