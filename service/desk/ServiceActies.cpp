/*
 * Carries out the actions of the service desk: dialling and hanging up through a modem, opening
 * other screens, and sending text messages. The screen is reached through ServiceActieOmgeving,
 * and VoerActieUit picks the action by its index. Whether a call is going on is not kept in a
 * field but read from the caption of the call button, so changing that caption changes what
 * Bellen, InGesprek and BeeindigGesprek do. Phone numbers pass through DraaiNummer before they
 * become part of a modem command.
 */
#include "service/desk/ServiceActies.h"

#include "common/routines/Module1ext.h"
#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/serial/SerialPort.h"
#include "schermnamen/Service.h"
#include "schermnamen/Uitvoer.h"
#include "service/records/Sessie.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tkr::service {

namespace {

constexpr int kRijEmail = 14;

bool bevat(std::string_view tekst, std::string_view deel)
{
    return tekst.find(deel) != std::string_view::npos;
}

std::string klein(std::string tekst)
{
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // signed char beyond ASCII would give.
    std::transform(
        tekst.begin(), tekst.end(), tekst.begin(), [](unsigned char c) { return std::tolower(c); });
    return tekst;
}

void wacht(float seconden)
{
    int getoond = 0;
    module1ext::ToonTijdelijkeMededeling(seconden, kEvenGeduld, getoond);
}

} // namespace

// Drops the usual separators and refuses the number at the first other character: "(012) 34-56"
// gives "0123456", "12;34" gives nullopt. Empty input gives an empty string and not nullopt, a
// difference the callers rely on.
std::optional<std::string> DraaiNummer(const std::string& nummer)
{
    std::string uit;
    for (char c : nummer) {
        if (c == ' ' || c == '-' || c == '(' || c == ')' || c == '/')
            continue;
        if (!(c >= '0' && c <= '9') && c != '+' && c != '*' && c != '#' && c != ',')
            return std::nullopt;
        uit += c;
    }
    return uit;
}

// With prefix "0," and number "123" this gives ATDT0,123 and a carriage return. Without a number
// the prefix is left out as well.
std::string KiesOpdracht(const std::string& nummer, const std::string& voorCijfer)
{
    return "ATDT" + (nummer.empty() ? std::string() : voorCijfer + nummer) + "\r";
}

// At the modem's message prompt 0x1A sends the text and 0x1B cancels it, so neither may occur
// inside it. Line ends go too, without a space in their place: two lines "a" and "b" become "ab".
std::string SmsTekst(const std::string& bericht)
{
    std::string uit;
    for (char c : bericht)
        if (c != '\x1a' && c != '\x1b' && c != '\r' && c != '\n')
            uit += c;
    return uit;
}

ServiceActies::ServiceActies(ServiceActieOmgeving& o)
    : o_(o)
{
}

bool ServiceActies::InGesprek() const
{
    return o_.BelKnopTekst() == kBelKnopAfbreken;
}

// Mail and the report end a running call first: while InGesprek holds, Bellen takes the branch
// that hangs up. Actions 3 and 4 leave the call alone.
void ServiceActies::VoerActieUit(int index)
{
    switch (index) {
    case 0:
        Bellen();
        break;
    case 1:
        if (data::Trim(o_.KlantWaarde(kRijEmail)).empty()) {
            if (InGesprek())
                Bellen();
            o_.VerbergMelding(1);
            o_.ToonMelding(0, "Van deze klant is geen email-adres bekend.", 85);
            wacht(2);
            o_.VerbergMelding(0);
            Hoofdvenster().VerwijderMededeling();
            break;
        }
        if (InGesprek())
            Bellen();
        o_.ToonScherm(schermnaam::SendMail);
        break;
    case 2:
        if (InGesprek())
            Bellen();
        // The second screen is only tried when the first has closed; if either stays open, nothing
        // new is opened.
        if (!o_.ProbeerSchermTeSluiten(schermnaam::ServiceRapport)
            || !o_.ProbeerSchermTeSluiten(schermnaam::PreServiceRapport))
            break;
        // The entry of the report's data opens its page itself and stands in front of it.
        o_.ToonScherm(schermnaam::PreServiceRapport);
        break;
    case 3:
        o_.ToonKaart(schermnaam::ServiceInvoerIn, lijsten::Bewerking::Invoeren);
        break;
    case 4:
        o_.ToonScherm(schermnaam::AgendaInvoer);
        break;
    default:
        break;
    }
}

// The caption must equal kBelKnopAfbreken exactly to hang up, but only has to contain "bellen", in
// capitals or not, to dial. With another caption the press does nothing more.
void ServiceActies::Bellen()
{
    o_.OpmerkingEenRegel();
    const std::string knop = o_.BelKnopTekst();
    if (knop == kBelKnopAfbreken)
        Ophangen();
    else if (bevat(klein(knop), "bellen"))
        Kiezen();
}

// Port number, speed (9600 baud, no parity, 8 data bits, 1 stop bit) and device are set before the
// port is opened. Errors are left to the caller; the settings are returned because the caller
// needs their prefix for the command.
ModemInstelling OpenModemLijn(ServiceActieOmgeving& o, SerialPort& poort)
{
    const ModemInstelling modem = o.LeesModemInstelling();
    poort.CommPort(modem.poortNummer);
    poort.Settings("9600,N,8,1");
    poort.Apparaat(o.ModemApparaat());
    poort.Open();
    return modem;
}

ModemInstelling ServiceActies::OpenModem(SerialPort& poort)
{
    return OpenModemLijn(o_, poort);
}

void ServiceActies::Kiezen()
{
    SerialPort& poort = o_.MSComm1();
    try {
        o_.KlantKolomNul();
        // 0 means that no row was chosen; row 7 is then the one to dial.
        if (o_.GekozenRegel() == 0)
            o_.ZetGekozenRegel(7);
        const int rij = o_.MarkeerBelRegel();
        const std::string gekozen = rij == 0 ? std::string() : data::Trim(o_.KlantWaarde(rij));
        // A number that would carry commands to the modem is not dialled at all.
        const std::optional<std::string> nummer = DraaiNummer(gekozen);
        if (!nummer) {
            Hoofdvenster().Mededeling(kOngeldigTelefoonNummer, Rood, Wit, 1);
            return;
        }
        const ModemInstelling modem = OpenModem(poort);
        // Remembered so that BeeindigGesprek can tell whether the customer shown is still the one
        // being called.
        gesprekKlant_ = data::Trim(o_.KlantWaarde(0));
        // Set only after the modem has opened, so a port that fails to open leaves the button as
        // it was.
        o_.ZetBelKnopTekst(kBelKnopAfbreken);
        const std::string getoond = nummer->empty() ? std::string() : modem.voorCijfer + *nummer;
        poort.Write(KiesOpdracht(*nummer, modem.voorCijfer));
        if (!getoond.empty()) {
            o_.ToonMelding(1, "Het nummer " + getoond + " wordt nu gebeld.", 85);
        } else {
            o_.ToonMelding(1, " In deze textbox is geen telefoonnummer ingevoerd.", 76);
            poort.Close();
        }
        o_.ZetGekozenRegel(0);
    } catch (const std::exception& e) {
        o_.ToonMelding(1, e.what(), 76);
        wacht(1);
        o_.VerbergMelding(1);
    }
}

// Also forgets the customer of the call, even when the port is already closed. The port is closed
// whether or not the hang-up command could be written.
void ServiceActies::SluitLijn()
{
    SerialPort& poort = o_.MSComm1();
    gesprekKlant_.clear();
    if (!poort.PortOpen())
        return;
    try {
        poort.Write("ATH\r");
    } catch (const SerialPortFout&) {
        // The line is closed below all the same.
    }
    poort.Close();
}

// The caption changes back only after the message has stood for a second, so InGesprek remains
// true until then.
void ServiceActies::Ophangen()
{
    o_.KlantKolomNul();
    o_.VerbergMelding(1);
    SluitLijn();
    o_.ToonMelding(1, kVerbindingVerbroken, 85);
    Hoofdvenster().Mededeling(kVerbindingVerbroken, Groen, Zwart, 0);
    wacht(1);
    o_.ZetBelKnopTekst(kBelKnopBellen);
    o_.VerbergMelding(1);
    Hoofdvenster().VerwijderMededeling();
}

// Ends the call unless the given customer is the one being called. During a call with customer 10,
// "10" keeps the line open, while "11" or an empty string closes it. Unlike Ophangen, it does not
// wait.
void ServiceActies::BeeindigGesprek(const std::string& klant, bool melden)
{
    if (!InGesprek() || (!klant.empty() && klant == gesprekKlant_))
        return;
    SluitLijn();
    o_.ZetBelKnopTekst(kBelKnopBellen);
    o_.VerbergMelding(1);
    if (melden)
        Hoofdvenster().Mededeling(kVerbindingVerbroken, Groen, Zwart, 0);
}

// Reads in slices of 50 milliseconds and lets the window handle its events in between. It also
// returns when the time is up, with whatever came in, so the caller must test the text again. The
// steady clock keeps the limit right when the system time is changed.
template <class Klaar> std::string ServiceActies::LeesTot(SerialPort& poort, Klaar klaar)
{
    std::string gelezen;
    const auto einde = std::chrono::steady_clock::now() + modemWachttijd;
    while (!klaar(gelezen) && std::chrono::steady_clock::now() < einde) {
        gelezen += poort.Read(std::chrono::milliseconds(50));
        Hoofdvenster().DoEvents();
    }
    return gelezen;
}

void ServiceActies::SendSMS(const std::string& MobileNumber, const std::string& Message)
{
    // The number goes into a modem command: one with anything but a phone number's
    // characters is refused as the dial refuses it, before the modem is opened.
    const std::optional<std::string> nummer = DraaiNummer(MobileNumber);
    if (!nummer || nummer->empty()) {
        Hoofdvenster().Mededeling(kOngeldigTelefoonNummer, Rood, Wit, 1);
        return;
    }
    // Messages use a port object of their own, apart from the one that carries calls.
    SerialPort& poort = o_.MSComm2();
    bool verstuurd = false;
    try {
        const ModemInstelling modem = OpenModem(poort);
        Hoofdvenster().Mededeling(kEvenGeduld, Groen, Zwart, 0);
        poort.Write("AT + CMS = 1\r");
        // Puts the modem in text mode, so that the message can follow as plain characters.
        poort.Write("AT +CMGF=1\r");
        poort.Write("AT+CMGS=" + modem.voorCijfer + *nummer + "\r");
        // The text goes only once the modem asks for it; the answers to the first two
        // commands come before the prompt.
        const std::string voor = LeesTot(poort, [](const std::string& s) { return bevat(s, ">"); });
        if (bevat(voor, ">")) {
            // SmsTekst has taken 0x1A out of the message, so the one added here is the only one
            // and marks the end.
            poort.Write(SmsTekst(Message) + '\x1a');
            const std::string antwoord = LeesTot(poort, [](const std::string& s) {
                return bevat(s, "OK\r") || bevat(s, "ERROR") || bevat(s, "+CMGS");
            });
            // An error outweighs the rest: an answer holding both "ERROR" and "+CMGS" counts as
            // not sent, and so does silence until the time limit.
            verstuurd = !bevat(antwoord, "ERROR") && (bevat(antwoord, "OK\r") || bevat(antwoord, "+CMGS"));
        }
    } catch (const SerialPortFout&) {
        verstuurd = false;
    }
    // Reached after success, refusal and a port error alike, so the port does not stay open for
    // the next message.
    poort.Close();
    if (verstuurd)
        Hoofdvenster().Mededeling(
            "Het SMS-bericht is verstuurd naar telefoonnummer " + MobileNumber, Groen, Zwart, 0);
    else
        Hoofdvenster().Mededeling(
            "Het SMS-bericht is niet verstuurd naar telefoonnummer " + MobileNumber, Rood, Wit, 1);
}

} // namespace tkr::service
