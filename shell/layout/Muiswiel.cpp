/*
 * Sends wheel turns made over one hooked screen to its grid cursor or scroll bar. KoppelMuiswiel
 * keeps the screen and its way of taking the wheel in two function-local statics and installs a
 * filter on the application; the filter passes the turn to VerwerkMuiswiel and then decides
 * whether the control under the mouse still gets it. A grid screen also needs its editor set
 * through ZetRasterEditor, before or after hooking, because it is looked up at every turn.
 */
#include "shell/layout/Muiswiel.h"

#include "common/state/Bewerking.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace tkr::MousewheelExt {
namespace {

const char* kEditorEigenschap = "clsmshflexgrid";

QPointer<QWidget>& gekoppeld()
{
    static QPointer<QWidget> scherm;
    return scherm;
}

// How the hooked screen takes the wheel.
struct Koppeling {
    Wiel wiel = Wiel::Niets;
    bool eindigtBewerking = false;
    QPointer<QScrollBar> balk {};
};
Koppeling& koppeling()
{
    static Koppeling k;
    return k;
}

RasterEditor* editorVan(QWidget* scherm)
{
    // The property holds a bare void*, so it must have been stored from a RasterEditor* for this
    // cast to hold; it does not own the editor.
    QVariant v = scherm->property(kEditorEigenschap);
    return v.isValid() ? static_cast<RasterEditor*>(v.value<void*>()) : nullptr;
}

// Watches the wheel events of the whole program and takes those that land on the
// hooked screen; the filter never holds on to a closed screen (QPointer).
class Filter : public QObject {
public:
    bool eventFilter(QObject* doel, QEvent* e) override
    {
        if (e->type() != QEvent::Wheel)
            return false;
        QWidget* scherm = gekoppeld();
        auto* w = qobject_cast<QWidget*>(doel);
        if (!scherm || !w || (w != scherm && !scherm->isAncestorOf(w)))
            return false;
        int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
        VerwerkMuiswiel(delta);
        // The wheel moved the grid cursor or the scroll bar itself; the control
        // under the mouse must not scroll a second time.
        const Wiel wiel = koppeling().wiel;
        // A grid turn is swallowed even when VerwerkMuiswiel refused it because a line is being
        // edited; without an editor the event goes through.
        return wiel == Wiel::Voorbeeld || wiel == Wiel::Rapport
            || (wiel == Wiel::Raster && editorVan(scherm));
    }
};

void zorgVoorFilter()
{
    static Filter* filter = nullptr;
    if (!filter && qApp) {
        filter = new Filter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

void schuif(QScrollBar* balk, int nieuw)
{
    if (balk)
        balk->setValue(std::clamp(nieuw, balk->minimum(), balk->maximum()));
}

} // namespace

void ZetRasterEditor(QWidget* scherm, RasterEditor* editor)
{
    if (scherm)
        scherm->setProperty(kEditorEigenschap, editor ? QVariant::fromValue<void*>(editor) : QVariant());
}

void KoppelMuiswiel(QWidget* scherm, Wiel wiel, bool eindigtBewerking)
{
    OntkoppelMuiswiel();
    zorgVoorFilter();
    gekoppeld() = scherm;
    // The empty bar drops that of the previous screen, so the overload below sets its own bar
    // after this call.
    koppeling() = { wiel, eindigtBewerking, {} };
}

void KoppelMuiswiel(QWidget* scherm, Wiel wiel, QScrollBar* balk)
{
    KoppelMuiswiel(scherm, wiel);
    koppeling().balk = balk;
}

void OntkoppelMuiswiel()
{
    gekoppeld() = nullptr;
}

QWidget* GekoppeldScherm()
{
    return gekoppeld();
}

void VerwerkMuiswiel(int delta)
{
    QWidget* scherm = gekoppeld();
    if (!scherm)
        return;
    const Koppeling k = koppeling();
    // A grid screen that types or changes a line keeps its cursor where it is.
    if (RasterEditor* editor = editorVan(scherm)) {
        // Must precede the check below, which would otherwise refuse the turn.
        if (k.eindigtBewerking)
            editor->Modus() = lijsten::Bewerking::Geen;
        if (lijsten::Bewerkt(editor->Modus()))
            return;
    }
    if (k.wiel == Wiel::Rapport) {
        QScrollBar* balk = k.balk;
        if (!balk)
            return;
        if (delta < 0 && balk->value() < balk->maximum())
            schuif(balk, balk->value() + 250);
        else if (delta > 0 && balk->value() > balk->minimum())
            schuif(balk, balk->value() - 250);
    } else if (k.wiel == Wiel::Raster) {
        RasterEditor* editor = editorVan(scherm);
        if (!editor)
            return;
        // A turn acts as one arrow key, 38 up or 40 down, whatever the size of delta; the column
        // is put back afterwards in case the key handling moved it.
        int kolom = editor->Col();
        editor->SetCol(kolom);
        editor->SetBlnKeyCode(-1);
        if (delta > 0)
            editor->Tb_KeyDown(38, 0);
        else if (delta < 0)
            editor->Tb_KeyDown(40, 0);
        editor->SetCol(kolom);
        editor->SetBlnKeyCode(0);
        editor->Muis();
    } else if (k.wiel == Wiel::Voorbeeld) {
        QScrollBar* balk = k.balk;
        if (!balk)
            return;
        // The step keeps the sign of delta, so subtracting serves both ways: -120 gives -480 and
        // takes 1000 to 1480, while 120 at 300 would give -180 and stops at a minimum of 0.
        int stap = 4 * delta;
        if (delta > 0)
            schuif(balk, balk->value() - stap > balk->minimum() ? balk->value() - stap : balk->minimum());
        else if (delta < 0)
            schuif(balk, balk->value() - stap < balk->maximum() ? balk->value() - stap : balk->maximum());
    }
}

} // namespace tkr::MousewheelExt
