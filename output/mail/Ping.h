#pragma once
// One ICMP echo request to an IPv4 address, over the unprivileged ICMP
// datagram socket. Where the system refuses that socket, nothing answers.
#include <string>

namespace tkr::mail {

struct EchoReply {
    bool answered = false; // a reply came in time
    bool success = false; // the reply is an echo reply
    std::string from; // the replying address, dotted
    int roundTripMs = 0;
    int dataSize = 0; // bytes of echoed data
    bool dataMatch = false; // the echoed data equals what was sent
    bool echoedNulAfterFirst = false; // the echoed data holds a NUL after its first byte
};

EchoReply SendEcho(const std::string& address, int timeoutMs);
// False where the system gives this user no ICMP echo socket.
bool EchoAvailable();

} // namespace tkr::mail
