/*
 * Wraps the system resolver without keeping state; a failed lookup gives an empty string, not an
 * exception.
 */
#include "output/mail/HostLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tkr::mail {

bool IsDottedIPv4(const std::string& text)
{
    in_addr a {};
    return inet_pton(AF_INET, text.c_str(), &a) == 1;
}

std::string LookupIPv4(const std::string& hostName)
{
    if (hostName.empty())
        return {};
    addrinfo hints {};
    // Restricting the answer to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* res = nullptr;
    if (getaddrinfo(hostName.c_str(), nullptr, &hints, &res) != 0 || !res)
        return {};
    char buf[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr, buf, sizeof buf);
    freeaddrinfo(res);
    return buf;
}

std::string LookupHostName(const std::string& address)
{
    sockaddr_in sa {};
    sa.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &sa.sin_addr) != 1)
        return {};
    char host[NI_MAXHOST] = {};
    // NI_NAMEREQD makes a missing name an error; without it the numeric address would come back as
    // if it were a name.
    if (getnameinfo(reinterpret_cast<sockaddr*>(&sa), sizeof sa, host, sizeof host, nullptr, 0, NI_NAMEREQD)
        != 0)
        return {};
    return host;
}

std::string LocalHostName()
{
    // The last byte stays zero, so even a cut-off name is terminated.
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0)
        return {};
    return buf;
}

} // namespace tkr::mail
