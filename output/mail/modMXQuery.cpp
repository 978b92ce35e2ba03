/*
 * Finds the mail server for a domain by sending a DNS MX question over UDP to the machine's
 * configured name servers. QueryMailExchanger drives the work: FindNameServers reads the resolver
 * settings when no servers are known, askServer exchanges one datagram with one server, and
 * PickBestExchanger turns the reply into a list sorted by preference. Results stay in the object's
 * members, so each new query overwrites those of the previous one. An empty result means that no
 * exchanger was found, while MXQueryError reports missing servers, an unusable domain or failed
 * exchanges.
 */
#include "output/mail/modMXQuery.h"

#include "output/mail/HostLookup.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sstream>
#include <sys/socket.h>
#include <unistd.h>

namespace tkr::mail {

namespace {

// Reads two bytes in network order, high byte first: 01 2C gives 300. There is no bounds check, so
// the caller must ensure that pos + 1 lies inside the string. The casts keep bytes above 127 from
// turning negative.
std::uint16_t be16(const std::string& s, std::size_t pos)
{
    return static_cast<std::uint16_t>(
        (static_cast<unsigned char>(s[pos]) << 8) | static_cast<unsigned char>(s[pos + 1]));
}

std::uint16_t randomId()
{
    static std::mt19937 gen { std::random_device {}() };
    return static_cast<std::uint16_t>(std::uniform_int_distribution<int>(0, 65535)(gen));
}

// Closes the descriptor on every way out.
struct FdGuard {
    // Negative when socket() failed, in which case there is nothing to close. Copying the guard
    // would close the same descriptor twice.
    int fd;
    ~FdGuard()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

// Puts a length byte before each label, so "mail.nl" becomes 4, "mail", 2, "nl". The closing zero
// byte of the name is not written here; BuildMxQuery supplies it.
std::string EncodeLabels(const std::string& domain)
{
    std::string out;
    std::string label;
    auto flush = [&] {
        out += static_cast<char>(static_cast<unsigned char>(label.size() & 0xFF));
        out += label;
        label.clear();
    };
    for (char c : domain) {
        if (c == '.')
            flush();
        else
            label += c;
    }
    flush();
    return out;
}

std::string BuildMxQuery(std::uint16_t id, const std::string& domain)
{
    std::string q;
    q += static_cast<char>(id >> 8);
    q += static_cast<char>(id & 0xFF);
    // Flags 0x0100 ask for recursion, followed by one question and zero for the other three record
    // counts. The explicit length is needed because the literal contains zero bytes, at which a
    // plain C string would end.
    q += std::string("\x01\x00\x00\x01\x00\x00\x00\x00\x00\x00", 10);
    q += EncodeLabels(domain);
    // The first zero ends the name; then come type 15 (MX) and class 1 (Internet).
    q += std::string("\x00\x00\x0F\x00\x01", 5);
    return q;
}

// The top bit of the third byte marks a response. Requiring the full 12-byte header here also lets
// callers read the answer count at offset 6 without another check.
bool IsReplyTo(const std::string& reply, std::uint16_t id)
{
    return reply.size() >= 12 && be16(reply, 0) == id && (static_cast<unsigned char>(reply[2]) & 0x80);
}

// Reads a possibly compressed name starting at pos and appends it, with dots, to name. Both pos
// and name change only on success.
bool ReadDnsName(const std::string& reply, std::size_t& pos, std::string& name)
{
    std::size_t p = pos;
    std::size_t after = 0; // where the caller continues once a pointer was taken
    bool jumped = false;
    int hops = 0;
    std::string out;
    for (;;) {
        if (p >= reply.size())
            return false;
        unsigned len = static_cast<unsigned char>(reply[p]);
        if (len == 0) {
            if (!jumped)
                after = p + 1;
            break;
        }
        if ((len & 0xC0) == 0xC0) {
            // The hop limit ends a chain of pointers that refer to each other, which would
            // otherwise loop forever.
            if (p + 1 >= reply.size() || ++hops > 16)
                return false;
            // Only the first pointer decides where the record continues; later ones lie elsewhere
            // in the message.
            if (!jumped)
                after = p + 2;
            jumped = true;
            // The lower 14 bits are an offset from the start of the message: C0 0C points to 12,
            // just past the header.
            p = ((len & 0x3F) << 8) | static_cast<unsigned char>(reply[p + 1]);
            continue;
        }
        if (len > 63 || p + 1 + len > reply.size())
            return false;
        if (!out.empty())
            out += '.';
        out.append(reply, p + 1, len);
        if (out.size() > 255)
            return false;
        p += 1 + len;
    }
    name += out;
    pos = after;
    return true;
}

namespace {

// Steps through the answers with pos on the low byte of each record's TYPE. The fixed steps rely
// on every owner name being a two-byte pointer. Returns false when the data runs out or a name is
// malformed.
bool walkExchangers(const std::string& reply, int answerCount, std::vector<MXRecord>& list, std::string& best)
{
    list.clear();
    best.clear();
    std::size_t pos = 12;
    std::string question;
    if (!ReadDnsName(reply, pos, question))
        return false;
    // QTYPE, QCLASS, the first answer's compressed owner name and the high
    // byte of its TYPE.
    pos += 7;
    std::uint16_t bestPref = 0;
    for (int left = answerCount; left > 0; --left) {
        if (pos >= reply.size())
            return false;
        // A record of another type ends the walk without an error, keeping the exchangers read so
        // far.
        if (static_cast<unsigned char>(reply[pos]) != 15)
            break;
        pos += 9; // TYPE low byte, CLASS, TTL, RDLENGTH
        if (pos + 2 > reply.size())
            return false;
        std::uint16_t pref = be16(reply, pos);
        pos += 2;
        std::string exchange;
        if (!ReadDnsName(reply, pos, exchange))
            return false;
        std::string trimmed = exchange;
        trimmed.erase(0, trimmed.find_first_not_of(' '));
        // A name that is empty or only spaces, such as the bare root, is no usable host and is
        // left out.
        if (!trimmed.empty()) {
            // The lowest preference wins, and the strict comparison keeps the first among equals:
            // 20, 10, 10 picks the second record. The stable sort below keeps the same order, so
            // best matches the head of the list.
            if (list.empty() || pref < bestPref) {
                best = exchange;
                bestPref = pref;
            }
            list.push_back(MXRecord { exchange, pref });
        }
        pos += 3; // the next record's owner name and the high byte of its TYPE
    }
    std::stable_sort(list.begin(), list.end(),
        [](const MXRecord& a, const MXRecord& b) { return a.Preference < b.Preference; });
    return true;
}

} // namespace

bool PickBestExchanger(
    const std::string& reply, int answerCount, std::vector<MXRecord>& list, std::string& best)
{
    // A reply that breaks its own bounds yields nothing at all.
    bool ok = walkExchangers(reply, answerCount, list, best);
    // The walk fills the list as it goes, so a break in the third record would otherwise leave two
    // entries behind.
    if (!ok) {
        list.clear();
        best.clear();
    }
    return ok;
}

ResolverConfig ParseResolvConf(const std::string& text)
{
    ResolverConfig cfg;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        if (!(words >> key) || key[0] == '#' || key[0] == ';')
            continue;
        std::string value;
        if (key == "nameserver" && words >> value) {
            // Only dotted IPv4 addresses are kept, since askServer uses an IPv4 socket.
            if (IsDottedIPv4(value))
                cfg.NameServers.push_back(value);
        } else if ((key == "domain" || key == "search") && words >> value) {
            // The last of the two in the file holds, as for the resolver.
            cfg.Domain = value;
        }
    }
    return cfg;
}

// Created on first use and shared by all callers, including its result members.
modMXQuery& modMXQuery::shared()
{
    static modMXQuery instance;
    return instance;
}

std::string modMXQuery::HostNameFromAddress(const std::string& address)
{
    return LookupHostName(address);
}

// Fills the server list, LocalDomain and BaseDomain from the resolver file. A file that cannot be
// opened counts as empty and leaves no servers.
void modMXQuery::FindNameServers()
{
    std::ifstream f(ResolvConfPath);
    std::stringstream ss;
    if (f)
        ss << f.rdbuf();
    ResolverConfig cfg = ParseResolvConf(ss.str());
    NameServers = cfg.NameServers;
    NameServerCount = static_cast<int>(NameServers.size());
    LocalDomain = cfg.Domain;
    std::string domain = cfg.Domain;
    // Without a configured domain, the first server's host name stands in: "ns1.example.org" gives
    // LocalDomain "example.org".
    if (domain.empty() && NameServerCount > 0) {
        domain = HostNameFromAddress(NameServers[0]);
        std::size_t dot = domain.find('.');
        LocalDomain = dot == std::string::npos ? std::string() : domain.substr(dot + 1);
    }
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(domain);
    while (std::getline(in, part, '.'))
        parts.push_back(part);
    // getline yields no empty part after a final dot, so it is added by hand.
    if (!domain.empty() && domain.back() == '.')
        parts.emplace_back();
    // Keeps the last two parts: "mail.sub.example.org" gives "example.org". A name with fewer
    // parts is used whole.
    BaseDomain = parts.size() < 2 ? domain : parts[parts.size() - 2] + "." + parts.back();
}

// Sends one query to one server and waits for its answer; reply is set only when the outcome is
// Reply. A socket that cannot be created is also reported as NoAddress, so the caller moves on to
// the next server.
modMXQuery::Outcome modMXQuery::askServer(
    const std::string& server, const std::string& domain, std::string& reply)
{
    std::string address = IsDottedIPv4(server) ? server : LookupIPv4(server);
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(DnsPort));
    if (address.empty() || inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1)
        return Outcome::NoAddress;
    FdGuard sock { ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0) };
    if (sock.fd < 0)
        return Outcome::NoAddress;
    std::uint16_t id = randomId();
    std::string query = BuildMxQuery(id, domain);
    ssize_t sent
        = ::sendto(sock.fd, query.data(), query.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    if (sent <= 0)
        return Outcome::SendFailed;
    // One deadline covers the whole wait, so ignored datagrams and interrupted polls cannot extend
    // it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ReceiveTimeoutMs);
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return Outcome::ReceiveFailed;
        pollfd p { sock.fd, POLLIN, 0 };
        int n = ::poll(&p, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Outcome::ReceiveFailed;
        char buf[2048];
        sockaddr_in from {};
        socklen_t fromLen = sizeof from;
        ssize_t got = ::recvfrom(sock.fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (got <= 0)
            continue; // an error notice of an earlier datagram, or an empty one
        // Only the server we asked, answering this query, is heard.
        if (from.sin_family != AF_INET || from.sin_addr.s_addr != to.sin_addr.s_addr
            || from.sin_port != to.sin_port)
            continue;
        std::string candidate(buf, static_cast<std::size_t>(got));
        if (!IsReplyTo(candidate, id))
            continue;
        reply = std::move(candidate);
        return Outcome::Reply;
    }
}

std::string modMXQuery::QueryMailExchanger(const std::string& domain)
{
    std::string wanted = domain;
    for (;;) {
        ExchangerCount = 0;
        BestExchanger.clear();
        ExchangerList.clear();
        // Servers once found are kept, so later changes to the resolver file are not noticed while
        // the count is above zero.
        if (NameServerCount == 0)
            FindNameServers();
        if (NameServerCount == 0)
            throw MXQueryError("No DNS entries found, MX Query cannot contine.");
        std::string d = wanted.empty() ? LocalDomain : wanted;
        if (d.size() < 5)
            throw MXQueryError("No Valid Domain Specified");
        QueryDomain = d;

        // The servers are asked in order until one gives a usable reply.
        std::string error;
        bool answered = false;
        int answers = 0;
        for (const auto& server : NameServers) {
            std::string reply;
            Outcome o = askServer(server, QueryDomain, reply);
            if (o == Outcome::NoAddress)
                continue;
            if (o == Outcome::SendFailed) {
                error = "Problem sending MX query";
                continue;
            }
            if (o == Outcome::ReceiveFailed) {
                error = "Problem receiving MX query";
                continue;
            }
            answers = be16(reply, 6);
            if (answers != 0) {
                // Parsing into locals keeps the members empty when this server's reply turns out
                // to be malformed.
                std::vector<MXRecord> list;
                std::string best;
                if (!PickBestExchanger(reply, answers, list, best)) {
                    // A reply that breaks its own bounds is no reply.
                    error = "Problem receiving MX query";
                    continue;
                }
                ExchangerList = std::move(list);
                ExchangerCount = static_cast<int>(ExchangerList.size());
                BestExchanger = best;
            }
            // A reply with zero answers also counts, so the remaining servers are not asked.
            answered = true;
            break;
        }
        if (!answered) {
            // No error text means every server ended in NoAddress, which gives an empty result
            // instead of an exception. Otherwise the last error recorded is thrown.
            if (error.empty())
                return {};
            throw MXQueryError(error);
        }
        if (answers != 0)
            return BestExchanger;

        // No answer: walk up towards the base domain.
        std::size_t at = BaseDomain.empty() ? std::string::npos : QueryDomain.find(BaseDomain);
        std::size_t dot = QueryDomain.find('.');
        if (at == std::string::npos || at == 0 || dot == std::string::npos)
            return {};
        wanted = QueryDomain.substr(dot + 1);
    }
}

} // namespace tkr::mail
