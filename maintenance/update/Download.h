#pragma once
// Fetching a new program file and putting it in place of the running one. The file is
// fetched into a new temporary file beside the program and accepted only with status
// 200 and exactly the announced number of bytes. The program file is then replaced in
// one rename, after the old one has been kept as the backup file, so the program file
// is at every moment either the old file or the new one, whole.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tkr::net {
class HttpRequest;
}

namespace tkr::onderhoud {

enum class DownloadFout {
    Geen,
    Status, // the server did not answer 200
    GeenLengte, // no Content-Length announced
    Overdracht, // the transfer broke off, or brought another number of bytes than announced
    Bestand, // the temporary file could not be made or written
    Gestopt, // stopped by the user
};

struct DownloadUitkomst {
    DownloadFout fout = DownloadFout::Geen;
    std::string melding; // what the transfer or the file system said
    std::string bestand; // the complete download (only when fout is Geen)
};

struct DownloadVolgen {
    // The response has started with this status and announced length.
    std::function<void(long status, std::optional<int64_t> lengte)> bijStart;
    // A chunk has arrived: the bytes received before it and after it, of the length.
    std::function<void(int64_t voor, int64_t na, int64_t lengte)> bijChunk;
    // Set from elsewhere to stop the transfer.
    const std::atomic<bool>* stop = nullptr;
};

// Fetches `url` into a new file in `map` (made when missing) whose name starts with
// `voorvoegsel`. On any failure the temporary file is removed again.
DownloadUitkomst DownloadNaarMap(net::HttpRequest& verzoek, const std::string& url, const std::string& map,
    const std::string& voorvoegsel, const DownloadVolgen& volgen);

// Puts `nieuw` in place of `programma`, keeping the old program as `backup` (an earlier
// backup is replaced). `nieuw` gets the permissions of the program file and must lie on
// the same file system. False, with the reason, when the program was not replaced.
bool VervangProgramma(
    const std::string& programma, const std::string& nieuw, const std::string& backup, std::string& reden);

// Starts the program with "/updaterestart" and the process number; false when it could
// not be started.
bool StartNaUpdate(const std::string& programma, long procesNummer);

// Percentage received, rounded to the nearest whole number with halves to the even one.
long Percentage(int64_t ontvangen, int64_t lengte);
// "Recieved 0,00 Kb of 1,50 Kb", in kilobytes of 1024 with two decimals and the given
// decimal separator.
std::string VoortgangTekst(int64_t ontvangen, int64_t lengte, const std::string& decimaalTeken);

} // namespace tkr::onderhoud
