#include "output/mail/clsResolve.h"

#include "output/mail/HostLookup.h"

namespace tkr::mail {

void clsResolve::message(const std::string& text)
{
    if (ShowMessage)
        ShowMessage(text);
}

std::string clsResolve::GetIPFromHostName(const std::string& sHostName)
{
    return LookupIPv4(sHostName);
}

std::string clsResolve::GetHostNameFromIP(const std::string& sIPAddress)
{
    if (!IsDottedIPv4(sIPAddress)) {
        message("Invalid IP address");
        return {};
    }
    std::string name = LookupHostName(sIPAddress);
    if (name.empty())
        message("Call to gethostbyaddr failed.");
    return name;
}

} // namespace tkr::mail
