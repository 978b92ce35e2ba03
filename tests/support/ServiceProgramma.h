#pragma once
// The screen-test fixture of ZEPT2010: the real program on a new service database with
// its home screen shown (no DEMO), and what the service screen tests read of it.
#include "platform/db/Database.h"
#include "service/home/screens/frmServicePlanning.h"
#include "tests/support/SchermTest.h"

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
};

} // namespace tkrtest
