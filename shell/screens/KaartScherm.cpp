/*
 * Builds a card's widgets from its design table, then carries data both ways between them and the
 * logic object kaart_. Events of the boxes, buttons, list and overlay arrive in eventFilter, which
 * hands a box's text to the logic and calls the screen's virtual handlers; ToonVelden brings the
 * logic's texts and enabled states back. Focus moves wait in gevraagdeFocus_ until the event loop
 * or the next key press runs maakFocusAf, so a handler finishes before the focus changes under it.
 * Until kaart_ is set, the filter and ToonVelden do nothing of their own.
 */
#include "shell/screens/KaartScherm.h"

#include "common/state/MainWindowPort.h"
#include "platform/ui/Focuswissel.h"
#include "platform/ui/KeyEvent.h"
#include "platform/ui/MaskEdit.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Tekstvak.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace tkr::lijsten {

namespace {

// The controls of the design: per field its box and caption, then the others.
std::vector<ui::Besturing> besturingen(const KaartOntwerp& o)
{
    std::vector<ui::Besturing> b;
    for (size_t i = 0; i < o.velden.size(); ++i) {
        // Must stay a reference: the row below keeps the pointer from opschrift.c_str(), which
        // would dangle if it came from a copy made for this pass.
        const KaartVeld& v = o.velden[i];
        const int index = static_cast<int>(i);
        b.push_back({ ui::Soort::Tekstvak, "Text1", index, v.links, v.boven, v.breedte, v.hoogte });
        b.push_back({ ui::Soort::Label, "Label1", index, v.opschriftLinks, v.boven, v.opschriftBreedte, 255,
            v.opschrift.c_str() });
    }
    for (const KaartBesturing& k : o.overige)
        b.push_back(k.besturing);
    return b;
}

} // namespace

KaartScherm::KaartScherm(const KaartOntwerp& ontwerp, QWidget* parent)
    : QWidget(parent)
    , velden_(ontwerp.velden.begin(), ontwerp.velden.end())
{
    // The design is copied and pointed at velden_, so the caption pointers in the table refer to
    // strings this screen owns and not to the caller's.
    KaartOntwerp o = ontwerp;
    o.velden = velden_;
    const auto tabel = besturingen(o);
    const ui::SchermOntwerp scherm { o.naam, o.titel, o.breedte, o.hoogte, tabel,
        /*zonderVensterknoppen=*/true };
    const ui::Besturingen b = ui::BouwScherm(
        this, scherm, [](const ui::Besturing&, QWidget* ouder) { return new ui::MaskEdit(ouder); });
    // The tab order: every control with its place, fields and others mixed.
    std::multimap<int, QWidget*> volgorde;
    for (int i = 0; i < static_cast<int>(velden_.size()); ++i) {
        const KaartVeld& v = velden_[static_cast<size_t>(i)];
        auto* vak = b.Neem<QLineEdit>("Text1", i);
        // A length of 0 or less leaves the box at Qt's own limit.
        if (v.lengte > 0)
            vak->setMaxLength(v.lengte);
        vak->installEventFilter(this);
        // Qt emits textEdited for the user's edits and not for setText, so this reports typing to
        // the logic straight away. The index is captured by value because the loop variable is
        // gone by then.
        connect(vak, &QLineEdit::textEdited, this, [this, i](const QString& t) {
            if (kaart_)
                kaart_->zetTekst(i, t.toStdString());
        });
        Text1.push_back(vak);
        auto* label = b.Neem<QLabel>("Label1", i);
        // A label paints its Window colour only with this on; the marking in Markeer depends on
        // it.
        label->setAutoFillBackground(true);
        Label1.push_back(label);
        // Equal tab numbers keep their order of insertion in a multimap, so a field comes before
        // another control with the same number.
        volgorde.emplace(v.tab, vak);
    }
    for (const KaartBesturing& k : o.overige) {
        const ui::Besturing& r = k.besturing;
        const std::string naam = r.naam;
        QWidget* w = b(naam, r.index);
        if (naam == "Command1") {
            auto* knop = static_cast<QPushButton*>(w);
            const int i = r.index;
            // The rows may come in any index order. If index 2 comes first, the vector grows to 3
            // and slots 0 and 1 stay null until their own rows arrive, so the design has to fill
            // each index up to the highest.
            if (static_cast<int>(Command1.size()) <= i)
                Command1.resize(static_cast<size_t>(i) + 1);
            Command1[static_cast<size_t>(i)] = knop;
            knop->installEventFilter(this);
            connect(knop, &QPushButton::clicked, this, [this, i] {
                KnopToets(i, vk::Enter);
                // The button's action may have closed the card, and a closed card is not shown
                // again.
                if (kaart_ && !kaart_->gesloten())
                    ToonVelden();
            });
        } else if (naam == "Combo1") {
            Combo1 = static_cast<QComboBox*>(w);
            // This creates the list's edit line; before it lineEdit() is null and the filter below
            // could not be installed.
            Combo1->setEditable(true);
            Combo1->installEventFilter(this);
            Combo1->lineEdit()->installEventFilter(this);
        } else if (naam == "MaskEdBox1") {
            MaskEdBox1 = static_cast<ui::MaskEdit*>(w);
            if (r.index >= 0)
                MaskEdBox1->setObjectName(QString("MaskEdBox1_%1").arg(r.index));
            MaskEdBox1->installEventFilter(this);
            // The overlay appears over a masked field once that field gets the focus.
            MaskEdBox1->hide();
        }
        // Controls that take no focus, such as captions, stay out of the tab chain.
        if (w->focusPolicy() != Qt::NoFocus)
            volgorde.emplace(k.tab, w);
    }
    QWidget* vorige = nullptr;
    // Links neighbours pairwise: controls with tabs 0, 3 and 7 give the links 0 to 3 and 3 to 7,
    // so gaps in the numbers do no harm.
    for (const auto& [tab, w] : volgorde) {
        if (vorige)
            setTabOrder(vorige, w);
        vorige = w;
    }
}

KaartScherm::~KaartScherm() = default;

int KaartScherm::VeldVan(const QObject* object) const
{
    const auto it = std::find(Text1.begin(), Text1.end(), object);
    return it == Text1.end() ? -1 : static_cast<int>(it - Text1.begin());
}

bool KaartScherm::isKeuze(const QObject* object) const
{
    // Combo1 is null on a card without a list, so it is tested before its edit line is asked for.
    return Combo1 && (object == Combo1 || object == Combo1->lineEdit());
}

void KaartScherm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (geladen_)
        return;
    // Set before Laad, so that a show event arriving during the load does not start a second one.
    geladen_ = true;
    Laad();
}

void KaartScherm::ToonVelden()
{
    if (!kaart_)
        return;
    for (int i = 0; i < AantalVelden(); ++i) {
        QLineEdit* vak = Text1[static_cast<size_t>(i)];
        ui::ToonTekst(*vak, kaart_->tekst(i));
        vak->setEnabled(kaart_->aan(i));
    }
    // -1 means the card has no mode button; an index beyond the buttons makes at() throw.
    if (modusKnop_ >= 0)
        Command1.at(static_cast<size_t>(modusKnop_))->setEnabled(kaart_->modusKnopAan());
    ToonOverige();
}

void KaartScherm::ZetTitel(const std::string& titel)
{
    const QString t = QString::fromStdString(titel);
    setWindowTitle(t);
    if (QWidget* venster = module1ext::SchermVenster(this))
        venster->setWindowTitle(t);
}

void MeldingVenster(const std::string& tekst)
{
    ui::MsgBox(tekst);
}

void KaartScherm::VraagFocus(int doel)
{
    // Each request queues its own call, but the first to run makes all the moves waiting. After
    // requests for 2 and then 5 it tries both in that order, and the second call finds the list
    // empty.
    gevraagdeFocus_.push_back(doel);
    QMetaObject::invokeMethod(
        this, [this] { maakFocusAf(); }, Qt::QueuedConnection);
}

bool KaartScherm::maakFocusAf()
{
    if (gevraagdeFocus_.empty())
        return false;
    // Only the moves asked for until now: a focus handler that asks for another one gets
    // it after this, as it would from the event loop.
    const std::vector<int> doelen = std::exchange(gevraagdeFocus_, {});
    for (int doel : doelen)
        ZetFocus(doel);
    // True means moves were tried, not that the focus changed: ZetFocus passes over a disabled
    // field or an unknown target.
    return true;
}

bool KaartScherm::SluitKaart(bool later)
{
    if (!later)
        return menu::ProbeerSchermTeSluiten(this);
    // Closed once the key is done, as the last thing that key does: refused then, the card
    // stands in front as it was, with its reason, and nothing waits on the answer.
    QMetaObject::invokeMethod(
        this, [this] { (void)menu::ProbeerSchermTeSluiten(this); }, Qt::QueuedConnection);
    // False here says that the card is not gone yet; the outcome of the queued close is not
    // reported.
    return false;
}

void KaartScherm::ZetFocus(int doel)
{
    if (!kaart_ || kaart_->gesloten())
        return;
    // Refreshes the enabled states first, because a field that the logic has just opened must be
    // enabled before the test below.
    ToonVelden();
    if (ZetEigenFocus(doel))
        return;
    // Targets from kKnopDoel upwards are buttons: kKnopDoel + 2 gives Command1[2]. Lower numbers
    // make this negative and are taken as field indexes.
    const int knop = doel - kKnopDoel;
    if (knop >= 0 && knop < static_cast<int>(Command1.size()))
        Command1[static_cast<size_t>(knop)]->setFocus();
    else if (doel >= 0 && doel < AantalVelden() && Text1[static_cast<size_t>(doel)]->isEnabled())
        Text1[static_cast<size_t>(doel)]->setFocus();
}

void KaartScherm::Markeer(int veld, bool gemarkeerd, bool metVak)
{
    QLabel* label = Label1[static_cast<size_t>(veld)];
    // The unmarked colours come from the screen's own palette, so removing a mark needs no memory
    // of what the label had before.
    const QPalette standaard = palette();
    QPalette l = label->palette();
    // With a mark colour set only the caption changes, whatever metVak says, and its text is black
    // both marked and unmarked.
    if (markeerKleur_) {
        l.setColor(QPalette::Window, gemarkeerd ? *markeerKleur_ : standaard.color(QPalette::Button));
        l.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(l);
        return;
    }
    l.setColor(QPalette::Window,
        gemarkeerd ? standaard.color(QPalette::Highlight) : standaard.color(QPalette::Button));
    l.setColor(QPalette::WindowText,
        gemarkeerd ? standaard.color(QPalette::HighlightedText) : standaard.color(QPalette::WindowText));
    label->setPalette(l);
    if (!metVak)
        return;
    QLineEdit* vak = Text1[static_cast<size_t>(veld)];
    QPalette v = vak->palette();
    v.setColor(
        QPalette::Base, gemarkeerd ? standaard.color(QPalette::Highlight) : standaard.color(QPalette::Base));
    v.setColor(QPalette::Text,
        gemarkeerd ? standaard.color(QPalette::HighlightedText) : standaard.color(QPalette::Text));
    vak->setPalette(v);
}

void KaartScherm::PlaatsOverlay(int veld, const std::string& tekst)
{
    QLineEdit* vak = Text1[static_cast<size_t>(veld)];
    // Only the position is taken from the field; the overlay keeps its own size.
    MaskEdBox1->move(vak->x(), vak->y());
    MaskEdBox1->raise();
    MaskEdBox1->zetMasker(Veld(veld).masker);
    MaskEdBox1->show();
    MaskEdBox1->zetWaarde(tekst);
    // Comes last, so that OverlayFocus(true), reached through the event filter, finds the mask and
    // the text in place.
    MaskEdBox1->setFocus();
}

bool KaartScherm::knopEvent(int knop, QKeyEvent& event)
{
    const int code = vk::keyCode(event);
    // Tab, and a key without a code, go back to Qt, which moves the focus on Tab. Other keys are
    // taken, since a space would otherwise press the button and its click would run KnopToets
    // again as Enter.
    if (code == vk::Tab || code == 0)
        return false;
    KnopToets(knop, code);
    if (kaart_ && !kaart_->gesloten())
        ToonVelden();
    return true;
}

QPushButton* KaartScherm::knopMetAlt(const QKeyEvent& event) const
{
    const int letter = vk::keyCode(event);
    // Control is excluded because Windows reports AltGr as Control with Alt, and such a key types
    // a character. Alt with S goes on to the lookup; Alt with 5 gives null.
    if (!(event.modifiers() & Qt::AltModifier) || (event.modifiers() & Qt::ControlModifier) || letter < 'A'
        || letter > 'Z')
        return nullptr;
    return module1ext::KnopMetSneltoets(Command1, letter);
}

bool KaartScherm::eventFilter(QObject* object, QEvent* event)
{
    if (!kaart_)
        return QWidget::eventFilter(object, event);
    const int veld = VeldVan(object);
    // Valid only when veld is 0 or higher, as it indexes Text1 with it.
    auto neemTekst = [&] { kaart_->zetTekst(veld, Text1[static_cast<size_t>(veld)]->text().toStdString()); };
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Alt with a button's letter comes as a key (below), not as the button's own
        // shortcut, which would press it.
        if (knopMetAlt(static_cast<QKeyEvent&>(*event))) {
            // An accepted ShortcutOverride makes Qt deliver the key as an ordinary KeyPress, which
            // then reaches the case below.
            event->accept();
            return true;
        }
        break;
    case QEvent::FocusIn:
        // Keys back from a menu, a list, a question or another window never left the control.
        if (!ui::KrijgtFocus(object, *event))
            break;
        if (veld >= 0) {
            if (VeldKrijgtFocus(veld))
                return true;
        } else if (object == MaskEdBox1) {
            OverlayFocus(true);
        } else if (isKeuze(object) && KeuzeFocus(true, *event)) {
            return true;
        }
        break;
    case QEvent::FocusOut: {
        // The leave handlers wait while a menu, a list, a question or another window holds
        // the keys: they run once another control takes them, and not when they come back.
        QPointer<KaartScherm> zelf(this);
        // A leave handler can run after this function has returned, when the screen may be
        // destroyed or the card closed, so each one asks this first.
        const auto open = [zelf] { return zelf && zelf->kaart_ && !zelf->kaart_->gesloten(); };
        if (veld >= 0) {
            // The text is handed over at once, even when the leave handler itself has to wait.
            neemTekst();
            ui::VerliestFocus(object, *event, [zelf, open, veld](QEvent&) {
                if (open())
                    zelf->VeldVerliestFocus(veld);
            });
        } else if (object == MaskEdBox1) {
            ui::VerliestFocus(object, *event, [zelf, open](QEvent&) {
                if (open())
                    zelf->OverlayFocus(false);
            });
        } else if (isKeuze(object)) {
            // Shared, because a handler that runs later still writes to it. Its answer can stop
            // this event only if it ran during the call.
            auto genomen = std::make_shared<bool>(false);
            ui::VerliestFocus(object, *event, [zelf, open, genomen](QEvent& weg) {
                if (open())
                    *genomen = zelf->KeuzeFocus(false, weg);
            });
            if (*genomen)
                return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto& toets = static_cast<QKeyEvent&>(*event);
        if (maakFocusAf()) {
            // Typed ahead of a focus move: the key goes where the move put the cursor.
            QWidget* focus = QApplication::focusWidget();
            // If a handler in field 1 asked for field 2 and a 7 is typed before the move, the 7 is
            // sent on to field 2 and taken from field 1. The copy passes through this filter again
            // as a key of the new control.
            if (focus && focus != object && isAncestorOf(focus)) {
                QKeyEvent kopie(toets.type(), toets.key(), toets.modifiers(), toets.text(),
                    toets.isAutoRepeat(), static_cast<quint16>(toets.count()));
                QCoreApplication::sendEvent(focus, &kopie);
                return true;
            }
            // The handlers run by the move may have closed the card; the key is then dropped.
            if (kaart_->gesloten())
                return true;
        }
        if (QPushButton* knop = knopMetAlt(toets)) {
            if (veld >= 0)
                neemTekst();
            knop->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
        if (veld >= 0) {
            // This is the text before the key takes effect. When VeldToets returns false, the box
            // handles the key itself afterwards.
            neemTekst();
            return VeldToets(veld, toets);
        }
        if (object == MaskEdBox1)
            return OverlayToets(toets);
        if (isKeuze(object))
            return KeuzeToets(toets);
        for (size_t i = 0; i < Command1.size(); ++i)
            if (object == Command1[i])
                return knopEvent(static_cast<int>(i), toets) || QWidget::eventFilter(object, event);
        break;
    }
    case QEvent::KeyRelease: {
        const int code = vk::keyCode(static_cast<QKeyEvent&>(*event));
        if (veld >= 0) {
            // By now the box has handled the key press, so the logic gets the text with the typed
            // character in it.
            neemTekst();
            VeldLosgelaten(veld, code);
        } else if (object == MaskEdBox1) {
            OverlayLosgelaten(code);
        }
        break;
    }
    case QEvent::MouseButtonPress:
        // Runs before the box handles the click, which still reaches it afterwards.
        if (veld >= 0)
            VeldKlik(veld);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(object, event);
}

void KaartScherm::closeEvent(QCloseEvent* event)
{
    // The banner belongs to the main window and would outlast the card.
    if (wisBanner_)
        Hoofdvenster().VerwijderMededeling();
    QWidget::closeEvent(event);
}

} // namespace tkr::lijsten
