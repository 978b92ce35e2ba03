#pragma once
// The five action buttons under the customer grid of the service home screen, after
// their common start: call the customer by modem (and hang up), mail him, make a service
// report, enter a service visit, enter an agenda message. And the text message through
// the GSM modem on the same line.
#include "common/state/Bewerking.h"
#include "schermnamen/Deur.h"
#include "service/records/ServiceStamgegevens.h"

#include <chrono>
#include <optional>
#include <string>

namespace tkr {
class SerialPort;
} // namespace tkr

namespace tkr::service {

// The call button's caption while no call is up, and while one is.
inline constexpr const char* kBelKnopBellen = "Klant\r\nBellen";
inline constexpr const char* kBelKnopAfbreken = "Afbreken";
inline constexpr const char* kOngeldigTelefoonNummer = "Dit telefoonnummer bevat ongeldige tekens.";
inline constexpr const char* kVerbindingVerbroken = "De verbinding wordt nu verbroken.";
inline constexpr const char* kEvenGeduld = "Even geduld alstublieft...";

// A telephone number as the modem dials it: blanks, "-", "(", ")" and "/" left out.
// Nothing when it holds anything else than digits, "+", "*", "#" or "," (a ";", a line
// break or letters would reach the modem as commands).
std::optional<std::string> DraaiNummer(const std::string& nummer);
// The dial command for a number DraaiNummer gave: "ATDT" + prefix + number + CR; an
// empty number is dialled without the prefix.
std::string KiesOpdracht(const std::string& nummer, const std::string& voorCijfer);
// The message text without the characters that would end it or talk to the modem.
std::string SmsTekst(const std::string& bericht);

// What the actions need of the home screen and the program.
class ServiceActieOmgeving {
public:
    virtual ~ServiceActieOmgeving() = default;
    // Column 1 of the customer grid.
    virtual std::string KlantWaarde(int rij) const = 0;
    // The caption of the call button.
    virtual std::string BelKnopTekst() const = 0;
    virtual void ZetBelKnopTekst(const std::string& tekst) = 0;
    // The red message labels above the buttons (0 mail, 1 call): the text, as wide as its
    // characters times `twipsPerTeken`; and hiding them.
    virtual void ToonMelding(int label, const std::string& tekst, int twipsPerTeken) = 0;
    virtual void VerbergMelding(int label) = 0;
    // The customer grid's caption column becomes current; the remarks box one cell high.
    virtual void KlantKolomNul() = 0;
    virtual void OpmerkingEenRegel() = 0;
    // The number row to call is marked green among the caption cells; the row whose number
    // is dialled, the last green one of the rows 7, 8, 12 and 13, or 0 when none is.
    virtual int MarkeerBelRegel() = 0;
    // The chosen number row (7, 8, 9, 12, 13 or 0).
    virtual int GekozenRegel() const = 0;
    virtual void ZetGekozenRegel(int rij) = 0;
    // The modem row of the database (what cannot be read stays as it was last read).
    virtual ModemInstelling LeesModemInstelling() = 0;
    // The device that the settings name for the modem, or empty (by the port number).
    virtual std::string ModemApparaat() = 0;
    // The serial ports of the call and of the text messages.
    virtual SerialPort& MSComm1() = 0;
    virtual SerialPort& MSComm2() = 0;
    // Shows a screen anew (unloaded first when it is loaded); nothing when the program
    // has none of that name.
    virtual void ToonScherm(const std::string& naam) = 0;
    // The same for a card, made anew in the mode asked.
    virtual void ToonKaart(schermnaam::Deur<lijsten::Bewerking> kaart, lijsten::Bewerking modus) = 0;
    // Closes the loaded screen of that name; false when it stays (a refused close).
    [[nodiscard]] bool ProbeerSchermTeSluiten(const std::string& naam) { return probeerSchermTeSluiten(naam); }

protected:
    // The close behind ProbeerSchermTeSluiten(), which holds its answer.
    virtual bool probeerSchermTeSluiten(const std::string& naam) = 0;
};

// Opens `poort` on the modem: the port number and the outside-line prefix from the
// database, "9600,N,8,1", the device the settings name. Throws SerialPortFout when the
// line cannot be had (the port stays closed). The settings it opened with.
ModemInstelling OpenModemLijn(ServiceActieOmgeving& o, SerialPort& poort);

class ServiceActies {
public:
    explicit ServiceActies(ServiceActieOmgeving& o);

    // Index 0 call, 1 mail, 2 report, 3 service entry, 4 agenda entry.
    void VoerActieUit(int index);
    // The call button: dials while idle, hangs up while a call is up.
    void Bellen();
    // The screen that shows the call ends for `klant` (empty: for no customer), or
    // closes: a call up that was not made to `klant` is hung up ("ATH", the line closed,
    // the button and its notice back), without the wait of the button. `melden` tells
    // it in the banner, for a screen that stays.
    void BeeindigGesprek(const std::string& klant, bool melden);
    // Sends a text message through MSComm2 and tells the outcome in the banner.
    void SendSMS(const std::string& MobileNumber, const std::string& Message);

    // How long the text message waits for the modem's prompt and for its answer.
    std::chrono::milliseconds modemWachttijd { std::chrono::seconds(10) };

private:
    void Kiezen();
    void Ophangen();
    // "ATH" when the line is open, then the line closed.
    void SluitLijn();
    bool InGesprek() const;
    ModemInstelling OpenModem(SerialPort& poort);
    // Reads from the port until `klaar` holds for what came in, or the wait is over,
    // letting the screen work meanwhile.
    template <class Klaar> std::string LeesTot(SerialPort& poort, Klaar klaar);

    ServiceActieOmgeving& o_;
    // The customer whose number the call dialled; empty for a call the phone book made.
    std::string gesprekKlant_;
};

} // namespace tkr::service
