#include "overviews/screens/SchermOmgeving.h"

#include "shell/layout/SchermOpzet.h"
#include "schermnamen/Boeking.h"
#include "shell/menu/Menus.h"
#include "shell/screens/DagboekOverdracht.h"
#include "shell/screens/LijstScherm.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tkr::overzichten {

SchermOmgeving::SchermOmgeving(QWidget& scherm)
    : s_(scherm)
{
}

void SchermOmgeving::Groen(const std::string& tekst)
{
    lijsten::Groen(tekst);
}

void SchermOmgeving::WisBanner()
{
    lijsten::WisBanner();
}

bool SchermOmgeving::SchermBestaat(const std::string& naam)
{
    return menu::SchermBestaat(naam);
}

void SchermOmgeving::ToonScherm(const std::string& naam, bool fris)
{
    if (!sluitend_) {
        menu::ToonScherm(naam, fris);
        return;
    }
    QTimer::singleShot(0, qApp, [naam, fris] { menu::ToonScherm(naam, fris); });
}

void SchermOmgeving::ToonBoekingen(const Boekingsdagboek& dagboek)
{
    if (!sluitend_) {
        lijsten::ToonOpDagboek(schermnaam::Balans1, dagboek);
        return;
    }
    QTimer::singleShot(0, qApp, [dagboek] { lijsten::ToonOpDagboek(schermnaam::Balans1, dagboek); });
}

void SchermOmgeving::Verberg()
{
    module1ext::SchermVenster(&s_)->hide();
}

void SchermOmgeving::Sluit()
{
    sluitend_ = true;
    QTimer::singleShot(0, qApp, [s = QPointer<QWidget>(&s_)] {
        if (s)
            menu::OntlaadScherm(s);
    });
}

} // namespace tkr::overzichten
