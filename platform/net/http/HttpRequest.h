#pragma once
// One HTTPS GET over libcurl. Only https:// addresses are fetched, and the server's
// certificate is verified against the system's trusted certificates, or against the
// certificate file named in the request. The body is handed over in chunks as it
// arrives, so a large file is never held in memory.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tkr::net {

struct HttpAntwoord {
    bool gelukt = false; // the transfer ran to its end without an error
    long status = 0; // the HTTP status, 0 when no response came
    std::optional<int64_t> lengte; // the Content-Length header, when sent
    int64_t ontvangen = 0; // body bytes handed to the data callback
    std::string fout; // what went wrong, empty when it succeeded
};

class HttpRequest {
public:
    // Time-outs in milliseconds: connecting (name resolution included), and the whole
    // transfer (0: no limit on the whole).
    long verbindTijdMs = 10000;
    long totaalTijdMs = 0;
    // A transfer that moves fewer than 1 byte per second for this long is stopped.
    long stilTijdMs = 60000;
    // A file of trusted certificates (PEM) to use instead of the system's; empty: the system's.
    std::string certificaten;

    // Called once, when the status line and headers are in; false stops the transfer.
    std::function<bool(long status, std::optional<int64_t> lengte)> bijStart;
    // Called for each chunk of the body; false stops the transfer.
    std::function<bool(const char* data, std::size_t n)> bijData;

    // Fetches `url`. An address that is not https:// is refused without a connection.
    HttpAntwoord Get(const std::string& url);

    // Fetches a short text whole (at most `maxBytes`).
    HttpAntwoord GetTekst(const std::string& url, std::string& tekst, std::size_t maxBytes = 65536);
};

} // namespace tkr::net
