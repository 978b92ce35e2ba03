#include "shell/layout/Werkvlak.h"

#include "common/state/MainWindowPort.h"
#include "platform/shell/HtmlHelp.h"
#include "platform/ui/MsgBox.h"

#include <QMainWindow>
#include <QWidget>

namespace tkr::shell {

Omgeving& HuidigeOmgeving()
{
    static Omgeving o;
    return o;
}

std::string Schakelaar()
{
    return Hoofdvenster().Tag();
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
} // namespace

unsigned HelpAanroepen()
{
    return helpAanroepen;
}

void ToonHelp(const std::string& bestand, const std::string& onderwerp)
{
    ++helpAanroepen;
    auto& o = HuidigeOmgeving();
    if (o.toonHelp)
        o.toonHelp(bestand, onderwerp);
    else
        help::ToonOnderwerp(bestand, onderwerp);
}

void ZetZonderHelpOnderwerp(QWidget* scherm)
{
    scherm->setProperty("zonderHelpOnderwerp", true);
}

bool ZonderHelpOnderwerp(const QWidget* scherm)
{
    return scherm && scherm->property("zonderHelpOnderwerp").toBool();
}

QWidget* Hoofdscherm()
{
    auto* v = HuidigeOmgeving().venster;
    const std::string tag = Schakelaar();
    if (!v || tag.empty())
        return nullptr;
    return v->findChild<QWidget*>(QString::fromStdString(tag));
}

} // namespace tkr::shell
