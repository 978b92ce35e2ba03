// The running program as one: every menu entry that is built opens its screen in the
// real main window as designed.
#include "platform/db/Database.h"
#include "platform/ui/Ontwerp.h"
#include "common/routines/Module1ext.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/SchermTest.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <iostream>
#include <set>

using namespace tkr;

namespace {

// Screens and actions that menu entries name but that are not built yet: their entries
// are disabled. A screen that gets built is taken off this list and is then run below.
const std::set<std::string> kNogNietGebouwd = {
#include "NogNietGebouwd.inc"
};

std::string doel(const menu::MenuIngang& e)
{
    return e.scherm ? e.scherm : e.actie ? e.actie : "";
}

bool heeftKinderen(const menu::MenuIngang& e)
{
    for (const auto& k : menu::MenuIngangen())
        if (std::string_view(k.groep) == e.naam)
            return true;
    return false;
}

} // namespace

TEST(ProgramScreens, EveryEnabledMenuEntryOpensItsScreenAtItsDesignedSizeWithTheFocus)
{
    tkrtest::Programma p;
    MDIForm1& w = p.Venster();
    QMdiArea* vlak = w.Werkblad();
    std::set<std::string> nietGebouwd;
    int geopend = 0;
    const menu::MenuIngang* afsluiten = nullptr;
    for (const menu::MenuIngang& e : menu::MenuIngangen()) {
        if (e.soort == menu::Soort::Streep || e.soort == menu::Soort::Ingang || heeftKinderen(e))
            continue;
        QAction* a = w.Menu(e.naam);
        ASSERT_NE(a, nullptr) << e.naam;
        const bool gebouwd
            = e.scherm ? menu::SchermBestaat(e.scherm) : !e.actie || menu::ActieBestaat(e.actie);
        if (!gebouwd) {
            nietGebouwd.insert(doel(e));
            EXPECT_FALSE(a->isEnabled()) << e.naam;
            continue;
        }
        // Hidden entries (which other screens run directly) and entries disabled by design.
        if (!a->isEnabled())
            continue;
        if (e.actie && std::string(e.actie) == menu::kActieAfsluiten) {
            afsluiten = &e;
            continue;
        }
        SCOPED_TRACE(e.naam);
        p.KiesMenu(e.naam);
        if (e.scherm) {
            QWidget* s = p.Scherm(e.scherm);
            ASSERT_NE(s, nullptr);
            ++geopend;
            auto* sub = qobject_cast<QMdiSubWindow*>(s->parentWidget());
            ASSERT_NE(sub, nullptr) << "a screen is a sub-window of the main window";
            EXPECT_TRUE(sub->isVisible());
            const QSize ontwerp = ui::OntwerpGrootte(s);
            ASSERT_TRUE(ontwerp.isValid()) << "the screen declares its designed size";
            EXPECT_EQ(s->size(), ontwerp);
            EXPECT_TRUE(vlak->viewport()->rect().contains(sub->geometry()))
                << "inside the work area: " << sub->geometry().x() << "," << sub->geometry().y() << " "
                << sub->width() << "x" << sub->height();
            QWidget* focus = QApplication::focusWidget();
            EXPECT_TRUE(focus && s->isAncestorOf(focus))
                << "focus on " << (focus ? focus->objectName().toStdString() : "nothing");
            menu::OntlaadScherm(s);
            p.Wacht();
        }
        if (!db::DatabaseConnectie().isOpen())
            module1ext::OpenDatabase();
    }
    EXPECT_GT(geopend, 0);
    EXPECT_EQ(nietGebouwd, kNogNietGebouwd) << "the list of screens not built yet is current";
    if (nietGebouwd != kNogNietGebouwd)
        for (const auto& d : nietGebouwd)
            std::cout << "    \"" << d << "\",\n";

    // "Afsluiten" ends the program.
    ASSERT_NE(afsluiten, nullptr);
    p.KiesMenu(afsluiten->naam);
    EXPECT_EQ(p.Beeindigd(), 1);
}
