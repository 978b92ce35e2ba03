// TKR2010 and ZEPT2010: one program that opens the bookkeeping or the service home screen.
#include "admin/layout/AdministratieLayout.h"
#include "admin/screens/AdministratieSchermen.h"
#include "output/preview/frmPreview.h"
#include "platform/app/App.h"
#include "platform/db/Database.h"
#include "shell/ui/MDIForm1.h"

#include <QApplication>
#include <exception>
#include <filesystem>
#include <system_error>

#ifndef TKR_START_SCHERM
#define TKR_START_SCHERM "frmBoekhouding"
#endif

namespace {

// A program folder without an administrations folder is a first start: it begins with
// the administration DEMO. Later a missing DEMO is never made again behind the user's back.
void MaakDemoBijEersteStart()
{
    namespace fs = std::filesystem;
    const fs::path map = fs::path(tkr::App::Path()) / "Database";
    std::error_code ec;
    if (fs::exists(map, ec))
        return;
    fs::create_directories(map / "DEMO", ec);
    try {
        tkr::db::Connection c;
        tkr::admin::MaakAdministratieBestand(
            map / "DEMO" / (std::string("DEMO") + tkr::db::kDatabaseExtension), c);
    } catch (const std::exception&) {
        // The start goes on; the main window tells that there is no administration.
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(TKR_PROGRAMMA));
    std::error_code ec;
    std::filesystem::create_directories(tkr::App::Path(), ec);
    if (std::string(TKR_START_SCHERM) == "frmBoekhouding")
        MaakDemoBijEersteStart();

    tkr::admin::RegistreerAdministratieSchermen();
    tkr::Preview::RegistreerPreview();
    tkr::MDIForm1 hoofdvenster(TKR_START_SCHERM);
    hoofdvenster.Start();
    return app.exec();
}
