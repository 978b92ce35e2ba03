/*
 * Builds the folder path from the environment afresh on each call, without creating the folder.
 */
#include "platform/app/App.h"

#include <cstdlib>
#include <unistd.h>

namespace tkr::App {

namespace {
std::string env(const char* name)
{
    // Unset becomes empty, so Path() falls back the same way for both.
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}
} // namespace

std::string Path()
{
    std::string home = env("TKR_HOME");
    if (!home.empty())
        return home;
    std::string data = env("XDG_DATA_HOME");
    if (data.empty())
        data = env("HOME") + "/.local/share";
    return data + "/telkaro";
}

std::string ComputerName()
{
    // The last byte stays zero, so a truncated name still ends properly.
    char buffer[512] = {};
    if (gethostname(buffer, sizeof buffer - 1) != 0)
        return {};
    return buffer;
}

} // namespace tkr::App
