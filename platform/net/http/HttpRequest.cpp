/*
 * Runs one blocking HTTPS GET through libcurl and reports the outcome in the returned value. Get
 * sets up a Transfer on its stack, and curl_easy_perform calls Schrijf for each body chunk;
 * Schrijf announces the response through MeldStart and then passes the bytes to bijData. Either
 * callback can stop the transfer by returning false, which gestopt records so that Get can tell a
 * stop from a network failure.
 */
#include "platform/net/http/HttpRequest.h"

#include <curl/curl.h>
#include <mutex>
#include <strings.h>

namespace tkr::net {
namespace {

void InitOnce()
{
    static std::once_flag vlag;
    std::call_once(vlag, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    HttpRequest* verzoek = nullptr;
    CURL* curl = nullptr;
    HttpAntwoord* antwoord = nullptr;
    bool gestart = false;
    bool gestopt = false;
};

// The status and length are known once the first body byte comes, or at the end for
// an empty body.
bool MeldStart(Transfer& t)
{
    if (t.gestart)
        return true;
    // Set before bijStart is called, so that callback runs at most once for a transfer.
    t.gestart = true;
    long status = 0;
    curl_easy_getinfo(t.curl, CURLINFO_RESPONSE_CODE, &status);
    t.antwoord->status = status;
    // libcurl reports -1 for an unknown length, which leaves lengte empty; a stated length of 0 is
    // kept as 0.
    curl_off_t lengte = -1;
    if (curl_easy_getinfo(t.curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &lengte) == CURLE_OK && lengte >= 0)
        t.antwoord->lengte = static_cast<int64_t>(lengte);
    if (t.verzoek->bijStart && !t.verzoek->bijStart(status, t.antwoord->lengte)) {
        t.gestopt = true;
        return false;
    }
    return true;
}

size_t Schrijf(char* data, size_t grootte, size_t aantal, void* gebruiker)
{
    auto& t = *static_cast<Transfer*>(gebruiker);
    const size_t n = grootte * aantal;
    if (!MeldStart(t))
        return CURL_WRITEFUNC_ERROR;
    t.antwoord->ontvangen += static_cast<int64_t>(n);
    if (t.verzoek->bijData && !t.verzoek->bijData(data, n)) {
        t.gestopt = true;
        return CURL_WRITEFUNC_ERROR;
    }
    return n;
}

} // namespace

HttpAntwoord HttpRequest::Get(const std::string& url)
{
    HttpAntwoord antwoord;
    if (url.size() < 8 || strncasecmp(url.c_str(), "https://", 8) != 0) {
        antwoord.fout = "Only https:// addresses are fetched: " + url;
        return antwoord;
    }
    InitOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        antwoord.fout = "The transfer could not be set up.";
        return antwoord;
    }
    Transfer t { this, curl, &antwoord };
    char foutTekst[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!certificaten.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, certificaten.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, verbindTijdMs);
    if (totaalTijdMs > 0)
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, totaalTijdMs);
    if (stilTijdMs > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // Rounded up to whole seconds: 1500 becomes 2, and 1 becomes 1 rather than 0, which would
        // switch the limit off.
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, (stilTijdMs + 999) / 1000);
    }
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, foutTekst);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Schrijf);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);

    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        // An empty body never reaches Schrijf, so the start is announced here and can still be
        // refused. An HTTP error such as 404 also counts as gelukt; callers look at status for
        // that.
        if (MeldStart(t))
            antwoord.gelukt = true;
        else
            antwoord.fout = "The transfer was stopped.";
    } else if (t.gestopt) {
        antwoord.fout = "The transfer was stopped.";
    } else {
        antwoord.fout = foutTekst[0] ? foutTekst : curl_easy_strerror(rc);
        if (!t.gestart) {
            long status = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
            antwoord.status = status;
        }
    }
    curl_easy_cleanup(curl);
    return antwoord;
}

HttpAntwoord HttpRequest::GetTekst(const std::string& url, std::string& tekst, std::size_t maxBytes)
{
    tekst.clear();
    auto eerder = bijData;
    bijData = [&](const char* data, std::size_t n) {
        // A chunk that would pass maxBytes is refused whole: with 65530 bytes held and a limit of
        // 65536, 10 more stop the transfer and tekst keeps the 65530.
        if (tekst.size() + n > maxBytes)
            return false;
        tekst.append(data, n);
        return true;
    };
    HttpAntwoord a = Get(url);
    bijData = std::move(eerder);
    return a;
}

} // namespace tkr::net
