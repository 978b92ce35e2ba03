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
    TelefoonboekOmgeving& o, std::function<ServiceActieOmgeving*()> thuis, std::string_view opdracht)
    : o_(o)
    , thuis_(std::move(thuis))
    , eigenIngang_(opdracht == kTelefoonboekOpdracht)
{
}

ServiceActieOmgeving* TelefoonboekLijst::thuis() const
{
    return thuis_ ? thuis_() : nullptr;
}

std::string TelefoonboekLijst::KnopBijOpenen() const
{
    ServiceActieOmgeving* t = thuis();
    return t && t->MSComm1().PortOpen() ? kBelKnopAfbreken : kNummerBellen;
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
    ServiceActieOmgeving* t = thuis();
    if (!t)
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
    SerialPort& poort = t->MSComm1();
    ModemInstelling modem;
    try {
        modem = OpenModemLijn(*t, poort);
        o_.ZetBelKnop(kBelKnopAfbreken);
        t->ZetBelKnopTekst(kBelKnopAfbreken);
        poort.Write(KiesOpdracht(*nummer, modem.voorCijfer));
    } catch (const SerialPortFout&) {
        return;
    }
    const std::string getoond = nummer->empty() ? std::string() : modem.voorCijfer + *nummer;
    t->ToonMelding(1, "Het nummer " + getoond + " wordt nu gebeld.", kTwipsPerTeken);
}

void TelefoonboekLijst::Ophangen()
{
    o_.ZetAfsluitenAan(false);
    ServiceActieOmgeving* t = thuis();
    if (!t) {
        // The line went with the home screen: there is no call left to hang up.
        if (eigenIngang_) {
            o_.ZetAfsluitenAan(true);
            o_.ZetBelKnop(kNummerBellen);
        }
        return;
    }
    SerialPort& poort = t->MSComm1();
    try {
        poort.Write("ATH\r");
    } catch (const SerialPortFout&) {
        // The line was closed elsewhere already.
    }
    if (poort.PortOpen()) {
        poort.Close();
        Hoofdvenster().Mededeling(kVerbindingVerbroken, Groen, Zwart, 0);
        t->ToonMelding(1, kVerbindingVerbroken, kTwipsPerTeken);
        // The wait lets other keys run: this screen and the home screen may be gone after
        // it, so each is asked for anew.
        const std::weak_ptr<int> scherm = leeft_;
        const std::function<ServiceActieOmgeving*()> naarThuis = thuis_;
        int getoond = 0;
        module1ext::ToonTijdelijkeMededeling(2.0F, kEvenGeduld, getoond);
        if (ServiceActieOmgeving* daarna = naarThuis ? naarThuis() : nullptr) {
            daarna->ZetBelKnopTekst(kBelKnopBellen);
            daarna->VerbergMelding(1);
        }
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
    ServiceActieOmgeving* t = thuis();
    if (!t || !t->MSComm1().PortOpen())
        return;
    t->MSComm1().Close();
    Hoofdvenster().Mededeling(kVerbindingVerbroken, Groen, Zwart, 0);
}

} // namespace tkr::service
