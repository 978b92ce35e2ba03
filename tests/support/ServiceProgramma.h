#pragma once
// The screen-test fixture of ZEPT2010: the real program on a new service database with
// its home screen shown (no DEMO), and what the service screen tests read of it.
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "service/home/screens/frmServicePlanning.h"
#include "tests/support/SchermTest.h"

#include <QString>
#include <filesystem>
#include <string>

namespace tkrtest {

class ServiceProgramma : public Programma {
public:
    ServiceProgramma()
        : Programma(Zept())
    {
    }

    // The open service database and its file.
    static tkr::db::Connection& Db() { return tkr::db::DatabaseConnectie(); }
    std::filesystem::path DatabaseBestand() const
    {
        return ProgrammaMap() / "ZeptDatabase" / (std::string("Zept") + tkr::db::kDatabaseExtension);
    }
    // The first value a statement gives, as text.
    static std::string Tekst(const std::string& sql, const tkr::db::Params& p = {})
    {
        return Db().scalar(sql, p).toText();
    }

    // The home screen, and column 1 of its customer grid (or of its machine grid).
    tkr::service::frmServicePlanning* Thuis() const
    {
        return qobject_cast<tkr::service::frmServicePlanning*>(Scherm("frmServicePlanning"));
    }
    std::string ThuisCel(int rij, const char* raster = "MSHFlexGrid1") const
    {
        return Cel("frmServicePlanning", rij, 1, raster);
    }

    // A visit for the machine shown, by keys: S on the home screen, the date and the
    // mechanic typed; a service visit ("S.B.") confirms the plan weeks the plan-week entry
    // offers, another visit is "nagekeken". False when the entry did not open, or is still
    // open after its store.
    bool TypBezoek(const QString& datum, const QString& monteur, bool servicebeurt)
    {
        Thuis()->MSHFlexGrid1->setFocus();
        Wacht();
        Toets(Qt::Key_S);
        Wacht();
        if (!Scherm("frmServiceIVW"))
            return false;
        Toets(Qt::Key_Up);
        Typ(datum);
        Toets(Qt::Key_Return);
        Typ(monteur);
        Toets(Qt::Key_Return);
        if (servicebeurt) {
            Toets(Qt::Key_Return); // S.B.
            for (int i = 0; i < 7; ++i)
                Toets(Qt::Key_Down);
            for (int i = 0; i < 4; ++i)
                Toets(Qt::Key_Return); // on to the invoice number, the store button twice
            if (!Scherm("frmPlanWeek"))
                return false;
            for (int i = 0; i < 3; ++i)
                Toets(Qt::Key_Return);
        } else {
            Toets(Qt::Key_Down);
            Toets(Qt::Key_Return);
            for (int i = 0; i < 6; ++i)
                Toets(Qt::Key_Down);
            Typ("nagekeken");
            for (int i = 0; i < 4; ++i)
                Toets(Qt::Key_Return);
        }
        Wacht();
        return !Scherm("frmServiceIVW");
    }
};

} // namespace tkrtest
