#pragma once
// Finds the mail exchanger of a DNS domain with one MX query over UDP, and
// the host name of an IPv4 address. The name servers and the machine's own
// domain come from the resolver configuration (/etc/resolv.conf).
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tkr::mail {

// A failed lookup: number 20000, source "MXQuery", the description as text.
class MXQueryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    int Number() const { return 20000; }
    std::string Source() const { return "MXQuery"; }
};

struct MXRecord {
    std::string Name;
    std::uint16_t Preference = 0;
};

// The QNAME labels of a domain, without the final 0.
std::string EncodeLabels(const std::string& domain);
// The whole query datagram for the domain's MX records.
std::string BuildMxQuery(std::uint16_t id, const std::string& domain);
// True when the datagram is a response to the query with this id.
bool IsReplyTo(const std::string& reply, std::uint16_t id);
// Reads the name at pos and moves pos behind it. False when the name leaves
// the reply, holds a reserved label type, grows too long or follows more than
// 16 compression pointers.
bool ReadDnsName(const std::string& reply, std::size_t& pos, std::string& name);
// The walk over the answers: fills the exchanger list (sorted by preference)
// and the best exchanger. False for a reply that breaks its own bounds.
bool PickBestExchanger(
    const std::string& reply, int answerCount, std::vector<MXRecord>& list, std::string& best);

struct ResolverConfig {
    std::vector<std::string> NameServers; // IPv4 servers, in file order
    std::string Domain; // "domain", else the first "search" entry
};
ResolverConfig ParseResolvConf(const std::string& text);

class modMXQuery {
public:
    // The one instance the program uses.
    static modMXQuery& shared();

    // Where the name servers come from and how they are asked.
    std::string ResolvConfPath = "/etc/resolv.conf";
    int DnsPort = 53;
    int ReceiveTimeoutMs = 5000;

    // Found once per run (again while none were found).
    std::vector<std::string> NameServers;
    int NameServerCount = 0;
    std::string LocalDomain;
    std::string BaseDomain;

    // State of the last query.
    std::string QueryDomain;
    std::string BestExchanger;
    std::vector<MXRecord> ExchangerList;
    int ExchangerCount = 0;

    // The exchanger with the lowest preference, or empty. An empty domain
    // means LocalDomain. Throws MXQueryError.
    std::string QueryMailExchanger(const std::string& domain);
    static std::string HostNameFromAddress(const std::string& address);
    void FindNameServers();

private:
    enum class Outcome { Reply, NoAddress, SendFailed, ReceiveFailed };
    Outcome askServer(const std::string& server, const std::string& domain, std::string& reply);
};

} // namespace tkr::mail
