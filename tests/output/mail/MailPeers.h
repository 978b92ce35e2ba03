#pragma once
// Peers for the mail tests, all on 127.0.0.1: a background program (the real
// SMTP and DNS servers), a scripted SMTP server and a scripted DNS server
// that run on a thread of their own.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace mailtest {

using Replies = std::map<std::string, std::string>;

// A host name that fails without a query leaving the machine: the resolver
// refuses a label of more than 63 characters before asking any server.
inline const std::string kUnresolvable = std::string(64, 'h') + ".test";

// A program started with an argument vector; stopped and reaped on destruction.
class BackgroundProcess {
public:
    // With `withErrors` its standard error comes through readLine too.
    explicit BackgroundProcess(const std::vector<std::string>& argv, bool withErrors = false);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;
    bool started() const { return pid_ > 0; }
    // Whether it has ended (it is reaped then).
    bool ended();
    // What it wrote that nobody read yet, waiting at most timeoutMs for more.
    std::string rest(int timeoutMs);
    // The next line of its standard output, or "" after timeoutMs.
    std::string readLine(int timeoutMs);

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
};

// A port that was free a moment ago.
int freePort(bool udp);

// The time-out, in seconds, of a test whose server answers: no slow machine reaches it, so
// only a test about a time-out, which sets a short one of its own, waits one out.
inline constexpr int kAnsweringTimeout = 60;

// The mail client's store as an earlier send left it: the server on 127.0.0.1 at `port`,
// the sender, and `timeout` seconds for the connection and each message.
void storeMailServer(int port, const std::string& from, int timeout = kAnsweringTimeout);

// An SMTP server that answers each stage from a table. Stages: "GREETING",
// "EHLO", "HELO", "AUTH", "USER", "PASS", "MAIL", "RCPT", "DATA", "DOT",
// "QUIT"; a reply "DROP" closes the connection instead ("BODY" "DROP": closed
// after the first line of the message), a reply "ENDLESS" sends one line
// without end until the client closes. With byteByByte every
// reply goes out one byte per write. With a "POP3" entry it speaks POP3: that
// greeting, then "+OK" or the entry "POP3 <verb>" for each command.
class FakeSmtpServer {
public:
    FakeSmtpServer(std::map<std::string, std::string> replies, bool byteByByte = false, int port = 0);
    bool listening() const { return listen_ >= 0; }
    ~FakeSmtpServer();
    int port() const { return port_; }
    // Everything the client sent, over all connections.
    std::string received();
    int connections() const { return connections_; }

private:
    void run();
    void serve(int fd);
    std::string reply(const std::string& stage) const;
    void sendReply(int fd, const std::string& text);

    std::map<std::string, std::string> replies_;
    bool byteByByte_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ { false };
    std::atomic<int> connections_ { 0 };
    std::mutex mutex_;
    std::string received_;
    std::thread thread_;
};

// A UDP server that answers every datagram with the replies `answer` makes
// of it (none, one or several); it is told the port the query came from.
class FakeDnsServer {
public:
    using Answer = std::function<std::vector<std::string>(const std::string& query, int clientPort)>;
    explicit FakeDnsServer(Answer answer);
    ~FakeDnsServer();
    int port() const { return port_; }
    // Sends from another socket than the server's own.
    static void sendFromElsewhere(int toPort, const std::string& bytes);
    int queries() const { return queries_; }

private:
    void run();
    Answer answer_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ { false };
    std::atomic<int> queries_ { 0 };
    std::thread thread_;
};

} // namespace mailtest
