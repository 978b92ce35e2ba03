/*
 * Wraps the resolver's two lookups with a start check and user messages sent through the
 * ShowMessage callback, which may be unset. A resolver that does not start gives a message and an
 * empty text. An address must be in dotted form before its name is looked up, and an empty result
 * means no answer, so callers test for it.
 */
#include "output/mail/clsResolve.h"

#include "output/mail/HostLookup.h"

namespace tkr::mail {

std::string NaamOplosser::HostNaarAdres(const std::string& host)
{
    return LookupIPv4(host);
}

std::string NaamOplosser::AdresNaarHost(const std::string& adres)
{
    return LookupHostName(adres);
}

NaamOplosser& SysteemOplosser()
{
    static NaamOplosser systeem;
    return systeem;
}

void clsResolve::message(const std::string& text)
{
    if (ShowMessage)
        ShowMessage(text);
}

std::string clsResolve::GetIPFromHostName(const std::string& sHostName)
{
    if (!oplosser_.StartSocketLibrary()) {
        message("Failed to open Socket.");
        return {};
    }
    return oplosser_.HostNaarAdres(sHostName);
}

std::string clsResolve::GetHostNameFromIP(const std::string& sIPAddress)
{
    if (!oplosser_.StartSocketLibrary()) {
        message("Failed to open Socket");
        return {};
    }
    if (!IsDottedIPv4(sIPAddress)) {
        message("Invalid IP address");
        return {};
    }
    std::string name = oplosser_.AdresNaarHost(sIPAddress);
    if (name.empty())
        message("Call to gethostbyaddr failed.");
    return name;
}

} // namespace tkr::mail
