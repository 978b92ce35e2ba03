/*
 * Sends one ICMP echo request to an IPv4 address and reports the answer in an EchoReply. It uses
 * the datagram ICMP socket of Linux, which needs no raw-socket privilege but may be refused by the
 * system; EchoAvailable finds that out by opening one and closing it. SendEcho opens its own
 * socket for each call, and on a failure or timeout it returns the reply as it was initialised.
 */
#include "output/mail/Ping.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace tkr::mail {

bool EchoAvailable()
{
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

EchoReply SendEcho(const std::string& address, int timeoutMs)
{
    EchoReply r;
    sockaddr_in to {};
    to.sin_family = AF_INET;
    // Takes a dotted IPv4 address only; a host name has to be resolved before the call.
    if (inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1)
        return r;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (fd < 0)
        return r;
    // 32 bytes of payload, each 1-255.
    static std::mt19937 gen { std::random_device {}() };
    // Zero is left out so that the first NUL in an answer cannot belong to an intact payload;
    // dataMatch compares only what stands before it.
    std::uniform_int_distribution<int> byte(1, 255);
    std::string payload;
    for (int i = 0; i < 32; ++i)
        payload += static_cast<char>(byte(gen));
    std::string packet(sizeof(icmphdr), '\0');
    icmphdr hdr {};
    hdr.type = ICMP_ECHO;
    hdr.un.echo.sequence = htons(1);
    std::memcpy(packet.data(), &hdr, sizeof hdr); // the kernel fills the id and checksum
    packet += payload;
    auto start = std::chrono::steady_clock::now();
    if (::sendto(fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) <= 0) {
        ::close(fd);
        return r;
    }
    pollfd p { fd, POLLIN, 0 };
    if (::poll(&p, 1, timeoutMs) > 0) {
        char buf[278];
        sockaddr_in from {};
        socklen_t len = sizeof from;
        ssize_t n = ::recvfrom(fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
        // This kind of socket delivers the ICMP header first, without an IP header. A message of
        // at least that size counts as answered, while success also asks for the echo reply type.
        if (n >= static_cast<ssize_t>(sizeof(icmphdr))) {
            r.answered = true;
            r.roundTripMs = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - start)
                                                 .count());
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
            r.from = text;
            icmphdr got {};
            std::memcpy(&got, buf, sizeof got);
            r.success = got.type == ICMP_ECHOREPLY;
            std::string data(buf + sizeof(icmphdr), static_cast<std::size_t>(n) - sizeof(icmphdr));
            r.dataSize = static_cast<int>(data.size());
            std::size_t nul = data.find('\0');
            r.echoedNulAfterFirst = nul != std::string::npos && nul > 0;
            r.dataMatch = data.substr(0, nul) == payload;
        }
    }
    ::close(fd);
    return r;
}

} // namespace tkr::mail
