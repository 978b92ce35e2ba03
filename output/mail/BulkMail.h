#pragma once
// The rules of the bulk-mail screen: one message sent a number of times, with a
// connection per copy or one connection for all copies. The recipients travel in the
// envelope only (blind copies): the To line holds the sender's own address, so no
// customer sees the addresses of the others. The screen lives in output/mail/screens.
#include "output/mail/clsSendMail.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tkr::mail {

// The boxes of the screen that a send reads.
struct BulkInvoer {
    std::string server, fromName, from, toName, to, subject, msg, attach;
    std::string aantal; // the count box as typed
    bool bulk = false; // "Bulk Send": one connection for all copies
};

// The count box's value: the whole number it begins with (blanks before it skipped),
// 0 when it begins with none; larger numbers stop at 2147483647.
int64_t AantalKopieen(const std::string& tekst);

// The recipient list without its empty entries: the overview list leaves a ";" behind
// the last address it writes, and the client refuses an empty address.
std::string ZonderLegeAdressen(const std::string& adressen);

// Whether the count box takes this typed character: the digits and Backspace.
bool AantalTekenToegestaan(char teken);

// A copy number or count as the screen writes it: a blank in front (the sign place).
std::string MetTekenPlaats(int64_t n);

// The subject of copy n: " (Message # " and the number behind the typed subject.
std::string KopieOnderwerp(const std::string& onderwerp, int64_t n);

// The closing report: " 3 Messages sent in 1,5 seconds." with the elapsed seconds as
// "#,##0.0" in the separators of the user's locale.
std::string TijdVerslag(int64_t aantal, double seconden, const std::string& decimaalTeken);

// The seconds since midnight, with fractions, by the local clock.
double SecondenSindsMiddernacht();

class BulkVerzending {
public:
    // `teller` shows the counter of the copy being sent; `klok` gives the seconds since
    // midnight.
    BulkVerzending(clsSendMail& client, std::function<void(const std::string&)> teller,
        std::function<double()> klok = SecondenSindsMiddernacht);

    // Sends every copy; a failure does not end the run. Returns the timing report when
    // no failure was reported during the run, nothing when nothing was to be sent or a
    // failure came.
    std::optional<std::string> Verstuur(const BulkInvoer& invoer, const std::string& decimaalTeken);
    // The client reported a failure (its SendFailed event).
    void MeldFout() { fout_ = true; }

private:
    void zetKopie(const BulkInvoer& invoer, int64_t n);

    clsSendMail& client_;
    std::function<void(const std::string&)> teller_;
    std::function<double()> klok_;
    bool fout_ = false;
};

} // namespace tkr::mail
