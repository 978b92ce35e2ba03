#include "service/phonebook/TelefoonboekLijst.h"

#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/serial/SerialPort.h"
#include "service/desk/ServiceActies.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/Sessie.h"

#include <exception>
#include <optional>

namespace tkr::service {

namespace {

// The call label is as wide as its characters at this many twips.
constexpr int kTwipsPerTeken = 83;

} // namespace

std::vector<TelefoonboekRegel> LeesTelefoonboek()
{
    std::vector<TelefoonboekRegel> regels;
    try {
        TelefoonBoek boek;
        RecordRef rs = boek.GetTelefoonboek(0, Lijster::EigenBoek);
        if (!rs.IsOpen())
            return regels;
        for (; !rs->eof(); rs->moveNext())
            regels.push_back({ data::Tekst((*rs)["Naam"]), data::Tekst((*rs)["TelefoonNummer"]),
                data::Tekst((*rs)["Omschrijving"]) });
    } catch (const std::exception&) {
        regels.clear();
    }
    return regels;
}

TelefoonboekLijst::TelefoonboekLijst(
    TelefoonboekOmgeving& o, ServiceActieOmgeving* thuis, std::string_view opdracht)
    : o_(o)
    , thuis_(thuis)
    , eigenIngang_(opdracht == kTelefoonboekOpdracht)
{
}

std::string TelefoonboekLijst::KnopBijOpenen() const
{
    return thuis_ && thuis_->MSComm1().PortOpen() ? kBelKnopAfbreken : kNummerBellen;
}

void TelefoonboekLijst::BelKnop()
{
    const std::string knop = o_.BelKnop();
    if (knop == kBelKnopAfbreken)
        Ophangen();
    else if (tekst::LCase(knop).find("bellen") != std::string::npos)
        Kiezen();
}

void TelefoonboekLijst::Kiezen()
{
    if (!thuis_)
        return;
    // A number that would carry commands to the modem is not dialled, and nothing else
    // changes.
    const std::optional<std::string> nummer = DraaiNummer(data::Trim(o_.GekozenNummer()));
    if (!nummer) {
        Hoofdvenster().Mededeling(kOngeldigTelefoonNummer, Rood, Wit, 1);
        return;
    }
    o_.ZetAfsluitenAan(false);
    // A line that cannot be had, or a modem that takes nothing, ends the call without a
    // word; after the line opened, "Afbreken" stays so that the next press hangs up.
    SerialPort& poort = thuis_->MSComm1();
    ModemInstelling modem;
    try {
        modem = OpenModemLijn(*thuis_, poort);
        o_.ZetBelKnop(kBelKnopAfbreken);
        thuis_->ZetBelKnopTekst(kBelKnopAfbreken);
        poort.Write(KiesOpdracht(*nummer, modem.voorCijfer));
    } catch (const SerialPortFout&) {
        return;
    }
    const std::string getoond = nummer->empty() ? std::string() : modem.voorCijfer + *nummer;
    thuis_->ToonMelding(1, "Het nummer " + getoond + " wordt nu gebeld.", kTwipsPerTeken);
}

void TelefoonboekLijst::Ophangen()
{
    o_.ZetAfsluitenAan(false);
    if (!thuis_)
        return;
    SerialPort& poort = thuis_->MSComm1();
    try {
        poort.Write("ATH\r");
    } catch (const SerialPortFout&) {
        // The line was closed elsewhere already.
    }
    if (poort.PortOpen()) {
        poort.Close();
        Hoofdvenster().Mededeling(kVerbindingVerbroken, Groen, Zwart, 0);
        thuis_->ToonMelding(1, kVerbindingVerbroken, kTwipsPerTeken);
        // The wait lets other keys run: the screen may be gone after it, the home screen
        // stays.
        ServiceActieOmgeving* thuis = thuis_;
        const std::weak_ptr<int> scherm = leeft_;
        int getoond = 0;
        module1ext::ToonTijdelijkeMededeling(2.0F, kEvenGeduld, getoond);
        thuis->ZetBelKnopTekst(kBelKnopBellen);
        thuis->VerbergMelding(1);
        Hoofdvenster().VerwijderMededeling();
        if (scherm.expired())
            return;
        if (eigenIngang_)
            o_.ZetAfsluitenAan(true);
    }
    if (eigenIngang_)
        o_.ZetBelKnop(kNummerBellen);
}

void TelefoonboekLijst::Afsluiten()
{
    if (!thuis_ || !thuis_->MSComm1().PortOpen())
        return;
    thuis_->MSComm1().Close();
    Hoofdvenster().Mededeling(kVerbindingVerbroken, Groen, Zwart, 0);
}

} // namespace tkr::service
