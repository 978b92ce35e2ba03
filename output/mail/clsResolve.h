#pragma once
// Host name to IPv4 address and back, telling the user by message when a
// lookup fails (the name-from-IP tool shows the result).
#include <functional>
#include <string>

namespace tkr::mail {

// What the lookups ask of the system: starting the socket library and the two
// lookups. The system's own resolver always starts; a test puts a stand-in in
// its place to see every way a lookup can end.
class NaamOplosser {
public:
    virtual ~NaamOplosser() = default;
    virtual bool StartSocketLibrary() { return true; }
    // The first IPv4 address of the host as address text; empty when none.
    virtual std::string HostNaarAdres(const std::string& host);
    // The name registered for a dotted IPv4 address; empty when none.
    virtual std::string AdresNaarHost(const std::string& adres);
};

// The system's resolver.
NaamOplosser& SysteemOplosser();

class clsResolve {
public:
    explicit clsResolve(NaamOplosser& oplosser = SysteemOplosser())
        : oplosser_(oplosser)
    {
    }

    // Shows a message box with the text; the screen that owns the object sets it.
    std::function<void(const std::string& text)> ShowMessage;

    std::string GetIPFromHostName(const std::string& sHostName);
    std::string GetHostNameFromIP(const std::string& sIPAddress);

private:
    void message(const std::string& text);
    NaamOplosser& oplosser_;
};

} // namespace tkr::mail
