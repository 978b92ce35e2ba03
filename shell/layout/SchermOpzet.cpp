/*
 * Starts, places and dresses the screens that stand as sub-windows in the main window, and finds
 * their controls by name and accelerator. Moves go through SchermVenster, so that the sub-window
 * moves and not the screen inside it. PasSchermGrootteAan places a screen by the main window's
 * state, gives its controls the font size of the home screen's date box and then has long captions
 * fitted; the size is copied only if the home screen handed over that box with ZetDatumvakVanThuis
 * first.
 */
#include "shell/layout/SchermOpzet.h"

#include "common/state/SharedState.h"
#include "grid/GridHost.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "shell/layout/TekstInpassen.h"
#include "shell/layout/Werkvlak.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>

namespace tkr::module1ext {
namespace {

// The running home screen's date box, as the home screen handed it when it loaded.
QPointer<QWidget>& datumvakVanThuis()
{
    // Becomes null by itself when the box is destroyed, so a closed home screen leaves no dangling
    // pointer.
    static QPointer<QWidget> vak;
    return vak;
}

void centreer(QWidget* scherm)
{
    QWidget* venster = SchermVenster(scherm);
    QWidget* ouder = venster->parentWidget();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(venster); sub && sub->mdiArea())
        ouder = sub->mdiArea()->viewport();
    if (!ouder)
        return;
    venster->move((ouder->width() - venster->width()) / 2, (ouder->height() - venster->height()) / 2);
}

enum class Staat { Normaal, Geminimaliseerd, Gemaximaliseerd };
Staat vensterStaat()
{
    auto* v = shell::HuidigeOmgeving().venster;
    if (!v)
        return Staat::Normaal;
    // Asked before isMaximized, because Qt can report a minimised window as maximised too.
    if (v->isMinimized())
        return Staat::Geminimaliseerd;
    return v->isMaximized() ? Staat::Gemaximaliseerd : Staat::Normaal;
}

} // namespace

std::string BasisNaam(const QWidget* b)
{
    // Only a closing "(n)" or "_n" counts as an index; digits joined to the name stay, so "Text1"
    // is returned whole.
    static const QRegularExpression index(R"(^(.*?)(?:\((\d+)\)|_(\d+))$)");
    auto m = index.match(b->objectName());
    return (m.hasMatch() ? m.captured(1) : b->objectName()).toStdString();
}

int ArrayIndex(const QWidget* b)
{
    static const QRegularExpression index(R"(^(.*?)(?:\((\d+)\)|_(\d+))$)");
    auto m = index.match(b->objectName());
    if (!m.hasMatch())
        return -1;
    // The bracket form fills group 2 and the underscore form group 3; the other one is empty.
    return (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)).toInt();
}

QWidget* SchermVenster(QWidget* scherm)
{
    // Looks at the direct parent only, so pass the screen itself, not a control on it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(scherm->parentWidget()))
        return sub;
    return scherm;
}

void ZetVenstervoor(QWidget* besturing)
{
    for (QWidget* w = besturing; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            if (sub->mdiArea() && sub->mdiArea()->activeSubWindow() != sub)
                sub->mdiArea()->setActiveSubWindow(sub);
            return;
        }
}

void ZetMiddenOver(QWidget* scherm, QWidget* besturing)
{
    QWidget* onder = besturing;
    while (onder && !qobject_cast<QMdiSubWindow*>(onder))
        onder = onder->parentWidget();
    QWidget* eigen = scherm ? SchermVenster(scherm) : nullptr;
    // SchermVenster returns the screen itself when no sub-window holds it; there is then nothing
    // to centre.
    if (!onder || !eigen || eigen == scherm)
        return;
    eigen->move(onder->x() + (onder->width() - eigen->width()) / 2,
        onder->y() + (onder->height() - eigen->height()) / 2);
}

void InitialiseerScherm(GridHost* scherm, const RasterRegels& regels)
{
    if (!scherm)
        return;
    scherm->Scherm()->setProperty("KeyPreview", true);
    // The flags in RasterStaat are numbers: -1 for true, 0 for false.
    auto vlag = [](bool aan) -> int16_t { return aan ? -1 : 0; };
    RasterStaat& s = scherm->Bewerkstaat();
    s.Modus = regels.bewerking;
    s.KeuzeKolom = regels.keuzeKolom;
    s.ZoekenAan = vlag(regels.zoekenAan);
    s.CelBewerken = vlag(regels.celBewerken);
    s.KolomWisselen = vlag(regels.kolomWisselen);
    s.ZoekTekst.clear();
    s.EersteKolom = regels.eersteKolom;
    s.EnterNaarScherm = vlag(regels.enterNaarScherm);
    s.KlikKiestRij = vlag(regels.klikKiestRij);
}

void ZetDatumvakVanThuis(QWidget* datumvak)
{
    datumvakVanThuis() = datumvak;
}

void PasSchermGrootteAan(QWidget* scherm, SchermPlaats plaats)
{
    Registry& reg = Registry::Instance();
    reg.RegGet("SchermGrootte");
    // Text that is no number also reads as 0, so it is replaced by "9" just like an empty setting.
    // This and the size factor are set even when `scherm` is null.
    if (reg.setting().empty() || std::atof(reg.setting().c_str()) == 0)
        reg.RegSave("SchermGrootte", "9");
    tkr::Staat().SchermFactor = 1;
    if (!scherm)
        return;
    const bool hoofdscherm = plaats == SchermPlaats::Hoofdscherm;
    // Splash, Blijft and Midden differ only in a maximised main window. In a normal one all three
    // go to the home screen's corner, and in a minimised one nothing moves.
    switch (vensterStaat()) {
    case Staat::Normaal:
        if (!hoofdscherm)
            PlaatsSchermBijHoofdscherm(scherm);
        break;
    case Staat::Geminimaliseerd:
        break;
    case Staat::Gemaximaliseerd:
        if (hoofdscherm)
            SchermVenster(scherm)->move(0, 0);
        else if (plaats == SchermPlaats::Splash)
            SchermVenster(scherm)->move(ui::TwipsNaarPixels(500), ui::TwipsNaarPixels(500));
        else if (plaats != SchermPlaats::Blijft)
            centreer(scherm);
        break;
    }
    // The home screen stops here: it keeps its own font and its captions are not fitted by this
    // call.
    if (hoofdscherm)
        return;
    QWidget* thuis = shell::Hoofdscherm();
    QWidget* datum = datumvakVanThuis();
    // The box must lie on the current home screen; one handed over by another screen sets no font.
    if (thuis && datum && thuis->isAncestorOf(datum)) {
        const double grootte = datum->font().pointSizeF() * tkr::Staat().SchermFactor;
        for (QWidget* b : scherm->findChildren<QWidget*>()) {
            // Starting from the control's own font keeps its family and weight; only the size
            // changes. This comes before PasTekstenIn, which measures captions at the font they
            // have by then.
            QFont f = b->font();
            f.setPointSizeF(grootte);
            b->setFont(f);
        }
    }
    // The boxes are laid out for the designed font: a caption too long for its box at the
    // screen's font gets a smaller one.
    PasTekstenIn(scherm);
}

void CentreerScherm(QWidget* scherm)
{
    // Centres only in a maximised main window; in a normal one the screen takes the home screen's
    // corner. Fonts are left alone.
    switch (vensterStaat()) {
    case Staat::Normaal:
        PlaatsSchermBijHoofdscherm(scherm);
        break;
    case Staat::Gemaximaliseerd:
        centreer(scherm);
        break;
    case Staat::Geminimaliseerd:
        break;
    }
}

void PlaatsSchermBijHoofdscherm(QWidget* scherm)
{
    QWidget* thuis = shell::Hoofdscherm();
    if (!thuis || !scherm)
        return;
    SchermVenster(scherm)->move(SchermVenster(thuis)->pos());
}

void ZetTabStopsUit(QWidget* scherm)
{
    static const char* namen[] = { "Text1", "Text2", "Text3", "ListView1", "ListView2", "ListView3",
        "ListView4", "ListView5", "MaskEdBox1" };
    for (QWidget* b : scherm->findChildren<QWidget*>()) {
        const std::string basis = BasisNaam(b);
        // Compares the name without its index, so "Text1(0)" and "Text1_3" both match but "Text10"
        // does not. With ClickFocus the Tab key skips the control while the mouse can still enter
        // it.
        if (std::any_of(std::begin(namen), std::end(namen), [&](const char* n) { return basis == n; }))
            b->setFocusPolicy(Qt::ClickFocus);
    }
}

void ZetTabStopAan(QWidget* scherm)
{
    for (QWidget* b : scherm->findChildren<QWidget*>())
        if (BasisNaam(b) == "Text1")
            b->setFocusPolicy(Qt::StrongFocus);
}

void WisSchermPositie(QWidget*)
{
    // The four values carry no screen name: one set serves all screens, and the parameter is
    // unused.
    for (const char* naam : { "FormTop", "FormLeft", "FormHeight", "FormWidth" })
        Registry::Instance().RegSave(naam, "0");
}

void KiesKnopMetSneltoets(int16_t& toetsCode, QWidget* besturing)
{
    // Unchanged, 45 and 46 would be read below as the characters "-" and ".". The new code stays
    // with the caller even when no button matches.
    if (toetsCode == 45)
        toetsCode = 73;
    else if (toetsCode == 46)
        toetsCode = 86;
    // Climbs to the screen just inside the sub-window, so that buttons outside the control's own
    // container are found too.
    QWidget* scherm = besturing;
    while (scherm->parentWidget() && !qobject_cast<QMdiSubWindow*>(scherm->parentWidget()))
        scherm = scherm->parentWidget();
    std::vector<QAbstractButton*> knoppen;
    for (auto* k : scherm->findChildren<QAbstractButton*>())
        if (BasisNaam(k) == "Command1")
            knoppen.push_back(k);
    // Makes the lowest index win when two buttons share a letter; a button without an index counts
    // as -1 and comes first.
    std::stable_sort(knoppen.begin(), knoppen.end(),
        [](QAbstractButton* a, QAbstractButton* b) { return ArrayIndex(a) < ArrayIndex(b); });
    const QChar toets = QChar(static_cast<char16_t>(toetsCode)).toUpper();
    for (QAbstractButton* k : knoppen) {
        const QString tekst = k->text();
        const qsizetype amp = tekst.indexOf('&');
        // A caption without "&" answers to its first letter; one that ends in "&" yields no letter
        // and is skipped.
        const QString letter = amp >= 0 ? tekst.mid(amp + 1, 1) : tekst.left(1);
        if (letter.isEmpty() || letter.at(0).toUpper() != toets)
            continue;
        // A hidden or disabled match does not end the search; a later button with the same letter
        // can still take the key.
        if (k->isHidden() || !k->isEnabled())
            continue;
        // Zero tells the caller that the key is used up. The button gets the focus but is not
        // clicked here.
        toetsCode = 0;
        k->setFocus();
        return;
    }
}

QPushButton* KnopMetSneltoets(const std::vector<QPushButton*>& knoppen, int letter)
{
    for (QPushButton* k : knoppen) {
        const QString t = k ? k->text() : QString();
        const qsizetype amp = t.indexOf('&');
        // Unlike KiesKnopMetSneltoets, a caption without "&" does not match. Only the caption's
        // letter is raised to upper case, so passing 'o' (111) would miss "&Ok", which gives 79.
        if (amp >= 0 && amp + 1 < t.size() && t.at(amp + 1).toUpper().unicode() == letter && k->isVisible()
            && k->isEnabled())
            return k;
    }
    return nullptr;
}

} // namespace tkr::module1ext
