// TKR2010 and ZEPT2010: one program that opens the bookkeeping or the service home screen.
#include "app/Programma.h"
#include "output/mail/AfdrukKopieMap.h"
#include "platform/app/App.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Toepassing.h"
#include "schermnamen/Boekhouding.h"
#include "schermnamen/Service.h"
#include "shell/ui/MDIForm1.h"

#include <QApplication>
#include <filesystem>
#include <system_error>

// The bookkeeping program starts on its home screen; the service program's build names
// its own.
#ifndef TKR_START_SCHERM
#define TKR_START_SCHERM tkr::schermnaam::Boekhouding
#define TKR_BOEKHOUDING
#endif

int main(int argc, char** argv)
{
    tkr::ui::Toepassing app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(TKR_PROGRAMMA));
    tkr::ui::LaadQtVertaling();
    std::error_code ec;
    std::filesystem::create_directories(tkr::App::Path(), ec);
    // The copies of printed documents that a program stopped while mailing left behind.
    tkr::mail::RuimVerlatenAfdrukKopieenOp();
#ifdef TKR_BOEKHOUDING
    tkr::programma::MaakDemoBijEersteStart();
#endif

    tkr::programma::RegistreerSchermen();
    tkr::MDIForm1 hoofdvenster(TKR_START_SCHERM);
    hoofdvenster.Start();
    return app.exec();
}
