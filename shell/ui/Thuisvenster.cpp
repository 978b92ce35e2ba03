/*
 * Passes a home screen's requests on to the running main window, which each function looks up
 * again through MDIForm1::Instance. Without a main window the setters do nothing and the getters
 * return nullptr or an empty string.
 */
#include "shell/ui/Thuisvenster.h"

#include "shell/ui/MDIForm1.h"

#include <QGuiApplication>
#include <QScreen>

namespace tkr::thuis {

void NeemHoofdvensterOver(Product product, const std::string& titel)
{
    MDIForm1* w = MDIForm1::Instance();
    if (!w)
        return;
    // The maximised flag is added to the present state, so other state flags stay set.
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    if (QScreen* scherm = QGuiApplication::primaryScreen())
        w->setGeometry(scherm->availableGeometry());
    w->ZetProduct(product);
    w->Caption(titel);
    w->SetPanelText(1, MakerNotitie);
}

void ToonMenuItems()
{
    if (MDIForm1* w = MDIForm1::Instance())
        w->ToonMenuItems();
}

QWidget* Venster()
{
    // The conversion to QWidget keeps a null pointer null.
    return MDIForm1::Instance();
}

QMdiArea* Werkblad()
{
    MDIForm1* w = MDIForm1::Instance();
    return w ? w->Werkblad() : nullptr;
}

std::string Titel()
{
    MDIForm1* w = MDIForm1::Instance();
    return w ? w->Caption() : std::string();
}

void ZetTitel(const std::string& titel)
{
    if (MDIForm1* w = MDIForm1::Instance())
        w->Caption(titel);
}

QAction* Menu(const std::string& naam)
{
    MDIForm1* w = MDIForm1::Instance();
    return w ? w->Menu(naam) : nullptr;
}

QMenu* MenuGroep(const std::string& naam)
{
    MDIForm1* w = MDIForm1::Instance();
    return w ? w->MenuGroep(naam) : nullptr;
}

} // namespace tkr::thuis
