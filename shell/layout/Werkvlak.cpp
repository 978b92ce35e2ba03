/*
 * Gives the shell's screens one way to the main window: its banner, message boxes, help pages and
 * home screen. State lives in one shared Omgeving, whose filled hooks go before the built-in
 * behaviour. Both ToonSchermHelp overloads end in the topic table and then ToonHelp, which counts
 * each answer so that a caller can compare HelpAanroepen before and after a key press.
 */
#include "shell/layout/Werkvlak.h"

#include "common/state/MainWindowPort.h"
#include "platform/shell/HtmlHelp.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/Toepassing.h"
#include "schermnamen/Boekhouding.h"
#include "schermnamen/HelpOnderwerpen.h"
#include "schermnamen/Service.h"

#include <QMainWindow>
#include <QString>
#include <QWidget>

namespace tkr::shell {

// Made at the first call and shared from then on; callers get a reference, so a hook set through
// it holds for every later call.
Omgeving& HuidigeOmgeving()
{
    static Omgeving o;
    return o;
}

std::string Schakelaar()
{
    switch (Hoofdvenster().HuidigProduct()) {
    case Product::Boekhouding:
        return schermnaam::Boekhouding;
    case Product::Service:
        return schermnaam::ServicePlanning;
    case Product::Geen:
        break;
    }
    return {};
}

void Mededeling(const std::string& tekst, long achter, long voor)
{
    Hoofdvenster().Mededeling(tekst, achter, voor, 0);
}

void VerwijderMededeling()
{
    Hoofdvenster().VerwijderMededeling();
}

void Melding(const std::string& tekst, const std::string& titel)
{
    auto& o = HuidigeOmgeving();
    if (o.melding)
        o.melding(tekst, titel);
    else
        ui::MsgBox(tekst, ui::vbOKOnly, titel, o.venster);
}

namespace {
unsigned helpAanroepen = 0;
// The key press that opened a page: each handler that sees F1 on its way up asks for
// the page, and one press opens one.
uint64_t geholpenDruk = 0;
} // namespace

unsigned HelpAanroepen()
{
    return helpAanroepen;
}

void ToonHelp(const std::string& bestand, const std::string& onderwerp)
{
    const uint64_t druk = ui::ToetsDruk();
    // Press number 0 is never taken for a repeat. A repeated press returns before the count, so
    // HelpAanroepen stays as it was.
    if (druk != 0 && druk == geholpenDruk)
        return;
    geholpenDruk = druk;
    ++helpAanroepen;
    auto& o = HuidigeOmgeving();
    if (o.toonHelp)
        o.toonHelp(bestand, onderwerp);
    else
        help::ToonOnderwerp(bestand, onderwerp);
}

bool ToonSchermHelp(const std::string& scherm, const std::string& sleutel)
{
    const helponderwerp::Onderwerp* o = helponderwerp::Zoek(scherm, sleutel);
    if (!o)
        return false;
    // A null page means the screen has no topic, while an empty page text means the first page of
    // the book, chosen below.
    if (!o->pagina) {
        ++helpAanroepen;
        return false;
    }
    const std::string boek = o->boek                         ? o->boek
        : Hoofdvenster().HuidigProduct() == Product::Service ? helponderwerp::Service
                                                             : helponderwerp::Boekhouding;
    ToonHelp(boek, *o->pagina ? o->pagina : helponderwerp::EerstePagina(boek));
    return true;
}

bool ToonSchermHelp(const QWidget* scherm, const std::string& sleutel)
{
    return scherm && ToonSchermHelp(scherm->objectName().toStdString(), sleutel);
}

void ZetHelpSleutel(QWidget* scherm, const std::string& sleutel)
{
    scherm->setProperty("helpSleutel", QString::fromStdString(sleutel));
}

std::string HelpSleutel(const QWidget* scherm)
{
    return scherm ? scherm->property("helpSleutel").toString().toStdString() : std::string();
}

QWidget* Hoofdscherm()
{
    auto* v = HuidigeOmgeving().venster;
    const std::string tag = Schakelaar();
    // With Product::Geen the tag is empty, so there is no home screen to search for.
    if (!v || tag.empty())
        return nullptr;
    return v->findChild<QWidget*>(QString::fromStdString(tag));
}

} // namespace tkr::shell
