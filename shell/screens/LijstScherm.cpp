#include "shell/screens/LijstScherm.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "grid/GridStatus.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/flexgrid/KeyTextBox.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/Menus.h"
#include "shell/screens/Werk.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace tkr::lijsten {

void Groen(const std::string& tekst, int beep)
{
    Hoofdvenster().Mededeling(tekst, tkr::Groen, Zwart, beep);
}

void WisBanner()
{
    Hoofdvenster().VerwijderMededeling();
}

namespace {

bool isAltLetter(const QKeyEvent& e)
{
    const int code = vk::keyCode(e);
    return (e.modifiers() & Qt::AltModifier) && !(e.modifiers() & Qt::ControlModifier) && code >= 'A'
        && code <= 'Z';
}

class Gebeurtenisfilter : public QObject {
public:
    Gebeurtenisfilter(QObject* ouder, std::function<bool(QEvent*)> filter)
        : QObject(ouder)
        , filter_(std::move(filter))
    {
    }
    bool eventFilter(QObject* /*doel*/, QEvent* e) override { return filter_(e); }

private:
    std::function<bool(QEvent*)> filter_;
};

} // namespace

LijstScherm::LijstScherm(const ui::SchermOntwerp& ontwerp, int knoppen, const menu::Opening& opening,
    QWidget* parent, const std::function<QWidget*(const ui::Besturing&, QWidget*)>& maak)
    : QWidget(parent)
    , opener_(opening.terugFocus ? opening.terugFocus : QApplication::focusWidget())
{
    const ui::Besturingen b = ui::BouwScherm(this, ontwerp, [&maak](const ui::Besturing& r, QWidget* ouder) {
        return maak && std::string_view(r.naam) != "MSHFlexGrid1" ? maak(r, ouder) : new FlexGrid(ouder);
    });
    MSHFlexGrid1 = b.Neem<FlexGrid>("MSHFlexGrid1");
    raster_ = std::make_unique<FlexRaster>(*MSHFlexGrid1, clsmshflexgrid, Bewerkstaat(),
        FlexRasterOpties { .houdEenRij = true, .focus = [this] { GridFocus(); } });
    knoppen_ = b.Knoppen(this, knoppen, [this](int i) { Command1_KeyDown(i, vk::Enter); });
    ZetOpdracht(opening.opdracht);
}

void LijstScherm::ZetOpdracht(std::string_view opdracht)
{
    opdracht_ = opdracht;
    werk_ = WerkVoor(opdracht);
}

LijstScherm::~LijstScherm()
{
    delete altFilter_;
    // The screen's own members are gone by now, and a grid's row source reads them: every
    // grid of the screen lets go of its source and paints no more before the grid editor
    // and the grids themselves go.
    for (FlexGrid* grid : findChildren<FlexGrid*>()) {
        grid->setUpdatesEnabled(false);
        grid->setRowSource(grid->FixedRows(), 0, {});
    }
}

void LijstScherm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!geladen_) {
        geladen_ = true;
        Laad();
        // Alt with a button's letter in the screen's other controls (a box, a list) goes to
        // that button as from the grid, before the control takes the key as its own.
        altFilter_ = new Gebeurtenisfilter(this, [this](QEvent* e) { return NaarKnopMetAlt(e); });
        for (QWidget* w : findChildren<QWidget*>())
            if (w != MSHFlexGrid1 && !(clsmshflexgrid && w == clsmshflexgrid->EditBox())
                && std::find(knoppen_.begin(), knoppen_.end(), w) == knoppen_.end())
                w->installEventFilter(altFilter_);
    }
}

void LijstScherm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (terugNaarOpener_)
        menu::GeefFocusTerugNaSluiten(opener_);
}

bool LijstScherm::TabRondRasterEnKnoppen(
    const QObject* waar, const QKeyEvent& toets, std::initializer_list<int> knoppen)
{
    if ((toets.key() != Qt::Key_Tab && toets.key() != Qt::Key_Backtab)
        || (toets.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const bool vooruit = toets.key() == Qt::Key_Tab && !(toets.modifiers() & Qt::ShiftModifier);
    std::vector<QWidget*> ring { MSHFlexGrid1 };
    for (int knop : knoppen)
        if (Knop(knop)->isEnabled())
            ring.push_back(Knop(knop));
    const bool inRaster = waar == MSHFlexGrid1 || (clsmshflexgrid && waar == clsmshflexgrid->EditBox());
    const auto hier = inRaster ? ring.begin() : std::find(ring.begin(), ring.end(), waar);
    if (hier == ring.end())
        return false;
    const auto n = static_cast<std::ptrdiff_t>(ring.size());
    const auto volgende = ((hier - ring.begin()) + (vooruit ? 1 : n - 1)) % n;
    if (volgende == 0)
        GridFocus();
    else
        ring[static_cast<std::size_t>(volgende)]->setFocus(vooruit ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool LijstScherm::NaarKnopMetAlt(QEvent* e)
{
    if ((e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
        || !isAltLetter(*static_cast<QKeyEvent*>(e)))
        return false;
    const int letter = vk::keyCode(*static_cast<QKeyEvent*>(e));
    if (e->type() == QEvent::ShortcutOverride ? KnopMetSneltoets(letter) == nullptr
                                              : !KiesKnopMetSneltoets(letter))
        return false;
    e->accept();
    return true;
}

bool LijstScherm::event(QEvent* e)
{
    // A control made after the load passes Alt with a letter up to the screen unanswered.
    return NaarKnopMetAlt(e) || QWidget::event(e);
}

void LijstScherm::Unload()
{
    // The unload is the last thing what asked for it does: refused, the screen stands in
    // front as it was, with its reason, and nothing waits on the answer.
    QMetaObject::invokeMethod(
        this, [this] { (void)Sluit(); }, Qt::QueuedConnection);
}

bool LijstScherm::sluitScherm()
{
    return menu::ProbeerSchermTeSluiten(this);
}

void LijstScherm::RichtRasterIn(std::span<const Kolom> kolommen)
{
    if (!clsmshflexgrid)
        clsmshflexgrid = std::make_unique<GridEditor>();
    clsmshflexgrid->FlexGridControl(MSHFlexGrid1);
    ZetKolommen(*MSHFlexGrid1, kolommen);
    MSHFlexGrid1->setRow(1);
    MSHFlexGrid1->setCol(0);
    if (KeyTextBox* vak = clsmshflexgrid->EditBox()) {
        vak->installEventFilter(this);
        if (voorvertoond_ != vak) {
            voorvertoond_ = vak;
            auto editor = vak->KeyPress;
            vak->KeyPress = [this, editor](int& teken) {
                Form_KeyPress(teken);
                if (teken != 0 && editor)
                    editor(teken);
            };
        }
    }
    MSHFlexGrid1->installEventFilter(this);
}

void LijstScherm::Command1_KeyDown(int index, int toets)
{
    if (toets != vk::Enter)
        return;
    if (index != kVerwijderKnop)
        TrekVerwijderingIn();
    if (knopTabel_)
        knopTabel_(index, Knop(index)->text().toStdString());
}

LijstScherm::Verwijdering LijstScherm::VerwijderTweeStaps(const std::string& sleutel,
    const std::optional<std::string>& waarom, const std::string& vraag,
    const std::function<void()>& verwijder)
{
    if (waarom) {
        // A refused delete ends the delete: the cursor moves over the rows again.
        teVerwijderen_.reset();
        Bewerkstaat().Modus = Bewerking::Geen;
        Groen(*waarom);
        return Verwijdering::Geweigerd;
    }
    if (teVerwijderen_ != sleutel) {
        teVerwijderen_ = sleutel;
        Groen(vraag);
        return Verwijdering::Gevraagd;
    }
    teVerwijderen_.reset();
    verwijder();
    WisBanner();
    VerwijderRij(Rij());
    Bewerkstaat().Modus = Bewerking::Geen;
    GridFocus();
    return Verwijdering::Verwijderd;
}

QPushButton* LijstScherm::KnopMetSneltoets(int letter) const
{
    return module1ext::KnopMetSneltoets(knoppen_, letter);
}

bool LijstScherm::KiesKnopMetSneltoets(int letter)
{
    QPushButton* k = KnopMetSneltoets(letter);
    // As a shortcut: the button shows that it has the focus.
    if (k)
        k->setFocus(Qt::ShortcutFocusReason);
    return k != nullptr;
}

void LijstScherm::VulRijen(const std::vector<std::vector<std::string>>& rijen)
{
    raster_->VulRijen(rijen);
}

std::string LijstScherm::Cel(int rij, int kolom) const
{
    if (rij < 1 || rij >= MSHFlexGrid1->Rows())
        return {};
    return raster_->Cel(rij, kolom);
}

void LijstScherm::ZetCel(int rij, int kolom, const std::string& tekst)
{
    raster_->ZetCel(rij, kolom, tekst);
}

void LijstScherm::ZetCelEnVak(int rij, int kolom, const std::string& tekst)
{
    raster_->ZetCelEnVak(rij, kolom, tekst);
}

int LijstScherm::Rij() const
{
    return MSHFlexGrid1->Row();
}

int LijstScherm::Kol() const
{
    return MSHFlexGrid1->Col();
}

void LijstScherm::VerwijderRij(int rij)
{
    raster_->VerwijderRij(rij);
}

void LijstScherm::NeemFocusNaOpener(std::weak_ptr<const void> opener)
{
    QPointer<LijstScherm> zelf(this);
    QMetaObject::invokeMethod(
        this,
        [zelf, opener = std::move(opener)] {
            if (!zelf || opener.expired() || !zelf->isVisible())
                return;
            // Before the activation, which gives the list's last focused control the focus.
            zelf->Bewerkstaat().Modus = Bewerking::Geen;
            zelf->Bewerkstaat().CelBewerken = 0;
            QWidget* venster = module1ext::SchermVenster(zelf);
            venster->raise();
            module1ext::ZetVenstervoor(venster);
            zelf->GridFocus();
        },
        Qt::QueuedConnection);
}

void LijstScherm::GridFocus()
{
    if (MSHFlexGrid1->hasFocus() || !isVisible() || !window()->isVisible()) {
        // The load runs before the sub-window shows: the editor takes the grid's focus
        // once the screen is on view.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (MSHFlexGrid1->hasFocus())
                    MSHFlexGrid1->clearFocus();
                MSHFlexGrid1->setFocus();
            },
            Qt::QueuedConnection);
        return;
    }
    MSHFlexGrid1->setFocus();
}

bool LijstScherm::eventFilter(QObject* object, QEvent* event)
{
    const bool inRaster0 = object == MSHFlexGrid1 || (clsmshflexgrid && object == clsmshflexgrid->EditBox());
    if (inRaster0 && event->type() == QEvent::KeyRelease) {
        // The release of a key pressed on another screen (the one that opened this
        // screen with that key) is not a key of this screen.
        const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
        if (!ingedrukt_.erase(code))
            return true;
    }
    if (inRaster0 && event->type() == QEvent::KeyPress)
        ingedrukt_.insert(vk::keyCode(*static_cast<QKeyEvent*>(event)));
    if (event->type() == QEvent::ShortcutOverride
        && (inRaster0 || std::find(knoppen_.begin(), knoppen_.end(), object) != knoppen_.end())
        && isAltLetter(*static_cast<QKeyEvent*>(event))
        && KnopMetSneltoets(vk::keyCode(*static_cast<QKeyEvent*>(event)))) {
        // Alt with a letter in the grid or on a button comes here as a key (below), not as
        // the button's own shortcut: it moves the focus to the button and presses nothing.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int code = vk::keyCode(*static_cast<QKeyEvent*>(event));
        for (size_t i = 0; i < knoppen_.size(); ++i) {
            if (object != knoppen_[i])
                continue;
            if (code == vk::Enter || code == vk::Space) {
                Command1_KeyDown(static_cast<int>(i), vk::Enter);
                return true;
            }
            if (code == vk::Escape) {
                EscOpKnop();
                return true;
            }
            if (code == vk::F1 && ToonSchermHelp())
                return true;
            AndereToetsOpKnop();
            // An accelerator letter (Insert counts as I, Delete as V) moves to its button.
            const int letter = code == vk::Insert ? 'I' : code == vk::Delete ? 'V' : code;
            if (KiesKnopMetSneltoets(letter))
                return true;
        }
        const bool inRaster
            = object == MSHFlexGrid1 || (clsmshflexgrid && object == clsmshflexgrid->EditBox());
        // A letter typed in the grid is text (a search, a cell); with Alt it moves to the
        // button of that accelerator, whatever is edited and whatever the screen does with
        // the letter itself.
        if (inRaster && isAltLetter(*static_cast<QKeyEvent*>(event)) && KiesKnopMetSneltoets(code))
            return true;
        if (inRaster && VoorToets(code))
            return true;
        if (inRaster && code == vk::F1 && ToonSchermHelp())
            return true;
        if (sneltoetsen_ && inRaster && Bewerkstaat().Modus == Bewerking::Geen
            && (code == vk::Insert || code == vk::Delete)) {
            KiesKnopMetSneltoets(code == vk::Insert ? 'I' : 'V');
            return true;
        }
    }
    return QWidget::eventFilter(object, event);
}

bool LijstScherm::ToonSchermHelp(const std::string& sleutel) const
{
    return shell::ToonSchermHelp(objectName().toStdString(), sleutel);
}

void LijstSchermPoort::ZetRij(int rij)
{
    s_.MSHFlexGrid1->setRow(rij);
}

void LijstSchermPoort::ZetKol(int kolom)
{
    s_.MSHFlexGrid1->setCol(kolom);
}

int LijstSchermPoort::Rijen() const
{
    return s_.MSHFlexGrid1->Rows();
}

int LijstSchermPoort::Kolommen() const
{
    return s_.MSHFlexGrid1->Cols();
}

void LijstSchermPoort::EnterCell()
{
    s_.LijstRaster().BetreedCel();
}

void LijstSchermPoort::NieuweRegel()
{
    s_.LijstRaster().NieuweRegel();
}

void LijstSchermPoort::SelecteerAlles()
{
    s_.clsmshflexgrid->SelecteerAlles(*s_.MSHFlexGrid1);
}

void LijstSchermPoort::Fout(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, 0);
}

void LijstSchermPoort::FocusOpKnop(int knop)
{
    s_.Knop(knop)->setFocus();
}

void LijstSchermPoort::ZetKnopAan(int knop, bool aan)
{
    s_.Knop(knop)->setEnabled(aan);
}

} // namespace tkr::lijsten
