// Keys typed ahead into a handler that lets the waiting events run: they wait until the
// handler is done and then go to the screen in front, so no handler meets its own work
// half changed by them.
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/ui/Toepassing.h"
#include "tests/support/SchermTest.h"

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tkr;

namespace {

bool inFront(tkrtest::Programma& p, const char* scherm)
{
    QWidget* s = p.Scherm(scherm);
    return s && p.Focus() && s->isAncestorOf(p.Focus());
}

} // namespace

TEST(Verkenning, HomeKeys)
{
    for (const char* toetsen : { "zk", "za", "zt", "zn", "zb", "zr", "zf" }) {
        tkrtest::Programma p;
        std::filesystem::create_directories(p.AdministratieMap() / "JANSEN");
        std::filesystem::copy_file(
            p.AdministratieMap() / "DEMO" / "DEMO.db", p.AdministratieMap() / "JANSEN" / "JANSEN.db");
        p.TypVooruit(toetsen);
        p.Wacht(50);
        std::string schermen;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName().startsWith("frm") && w->isVisible())
                schermen += w->objectName().toStdString() + " ";
        std::printf("%s: banner='%s' focus=%s open=%d schermen=%s\n", toetsen, p.Banner().c_str(),
            p.Focus() ? p.Focus()->objectName().toStdString().c_str() : "-", db::DatabaseConnectie().isOpen(),
            schermen.c_str());
    }
}
