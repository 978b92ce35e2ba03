// The key fuzz's way through the X server: keys, clicks and the window manager's close sent
// with the XTest extension on a connection of its own, as a user's keyboard and mouse make
// them, and the screen read back for a picture of a failing step. Kept apart from the rest
// of the fuzz, whose toolkit headers do not mix with the X library's.
#include "tests/app/ToetsFuzzX.h"

#include <QImage>
#include <Qt>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace tkrtest::fuzz::x {

namespace {

Display* scherm = nullptr;

// A window that went before a request to it reached the server is no fault of the run.
int negeerFout(Display*, XErrorEvent*)
{
    return 0;
}

KeySym symboolVan(int toets)
{
    if (toets >= Qt::Key_A && toets <= Qt::Key_Z)
        return XK_a + (toets - Qt::Key_A);
    if (toets >= Qt::Key_0 && toets <= Qt::Key_9)
        return XK_0 + (toets - Qt::Key_0);
    if (toets >= Qt::Key_F1 && toets <= Qt::Key_F12)
        return XK_F1 + (toets - Qt::Key_F1);
    switch (toets) {
    case Qt::Key_Return:
        return XK_Return;
    case Qt::Key_Escape:
        return XK_Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return XK_Tab;
    case Qt::Key_Up:
        return XK_Up;
    case Qt::Key_Down:
        return XK_Down;
    case Qt::Key_Left:
        return XK_Left;
    case Qt::Key_Right:
        return XK_Right;
    case Qt::Key_PageUp:
        return XK_Prior;
    case Qt::Key_PageDown:
        return XK_Next;
    case Qt::Key_Home:
        return XK_Home;
    case Qt::Key_End:
        return XK_End;
    case Qt::Key_Insert:
        return XK_Insert;
    case Qt::Key_Delete:
        return XK_Delete;
    case Qt::Key_Backspace:
        return XK_BackSpace;
    case Qt::Key_Space:
        return XK_space;
    case Qt::Key_Comma:
        return XK_comma;
    case Qt::Key_Period:
        return XK_period;
    case Qt::Key_Minus:
        return XK_minus;
    case Qt::Key_Slash:
        return XK_slash;
    case Qt::Key_Shift:
        return XK_Shift_L;
    case Qt::Key_Control:
        return XK_Control_L;
    case Qt::Key_Alt:
        return XK_Alt_L;
    default:
        return NoSymbol;
    }
}

} // namespace

bool Open()
{
    if (!scherm) {
        scherm = XOpenDisplay(nullptr);
        XSetErrorHandler(negeerFout);
    }
    // A key held while the program works is not repeated: each key is pressed once.
    if (scherm)
        XAutoRepeatOff(scherm);
    int gebeurtenis = 0, fout = 0, groot = 0, klein = 0;
    return scherm && XTestQueryExtension(scherm, &gebeurtenis, &fout, &groot, &klein);
}

unsigned Toetscode(int toets)
{
    const KeySym s = symboolVan(toets);
    return scherm && s != NoSymbol ? XKeysymToKeycode(scherm, s) : 0;
}

void Toets(unsigned code, bool neer)
{
    XTestFakeKeyEvent(scherm, code, neer ? True : False, CurrentTime);
}

void Beweeg(int x, int y)
{
    XTestFakeMotionEvent(scherm, -1, x, y, CurrentTime);
}

void Knop(bool neer)
{
    XTestFakeButtonEvent(scherm, 1, neer ? True : False, CurrentTime);
}

int XInputCode()
{
    int code = 0, gebeurtenis = 0, fout = 0;
    return scherm && XQueryExtension(scherm, "XInputExtension", &code, &gebeurtenis, &fout) ? code : 0;
}

unsigned long Atoom(const char* naam)
{
    return XInternAtom(scherm, naam, False);
}

void SluitVenster(unsigned long venster)
{
    // As the close button of the window's frame asks it: the window manager is asked to
    // close the window, and sends the window its own request to close.
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = venster;
    e.xclient.message_type = XInternAtom(scherm, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; // from a pager or a user's click: the manager does as asked
    XSendEvent(scherm, DefaultRootWindow(scherm), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

void Merk(unsigned long venster, unsigned long atoom, long nummer)
{
    XEvent e {};
    e.xclient.type = ClientMessage;
    e.xclient.window = venster;
    e.xclient.message_type = atoom;
    e.xclient.format = 32;
    e.xclient.data.l[0] = nummer;
    XSendEvent(scherm, venster, False, NoEventMask, &e);
}

void Verstuur()
{
    if (scherm)
        XSync(scherm, False);
}

bool Schermafbeelding(const std::string& pad)
{
    if (!scherm)
        return false;
    const Window wortel = DefaultRootWindow(scherm);
    XWindowAttributes a {};
    if (!XGetWindowAttributes(scherm, wortel, &a))
        return false;
    XImage* beeld = XGetImage(scherm, wortel, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!beeld)
        return false;
    QImage uit(a.width, a.height, QImage::Format_RGB32);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            uit.setPixel(x, y, static_cast<QRgb>(XGetPixel(beeld, x, y)) | 0xff000000u);
    XDestroyImage(beeld);
    return uit.save(QString::fromStdString(pad));
}

} // namespace tkrtest::fuzz::x
