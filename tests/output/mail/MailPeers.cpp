/*
 * Gives mail tests their local peers: a child process whose output can be read by line, a scripted
 * SMTP or POP3 server, and a scripted DNS server. Each server binds to loopback in its
 * constructor, then answers on its own thread until the destructor sets stop_ and joins it. The
 * SMTP server looks up its reply by stage name, in the test's map first and then in built-in
 * defaults, and keeps all it receives behind a mutex for the test to read. The DNS server leaves
 * every answer to a callback.
 */
#include "tests/output/mail/MailPeers.h"

#include "platform/settings/AppSettings.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mailtest {

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// With port 0 the kernel picks a free port, and getsockname writes the real number back into port.
// A failed bind returns -1 and sets port to 0.
int boundSocket(int type, int& port)
{
    int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a = loopback(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        close(fd);
        port = 0;
        return -1;
    }
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    return fd;
}

// A hangup or error also counts as readable, so the caller's next read reports it. Timeout and a
// failed poll both give false.
bool waitReadable(int fd, int timeoutMs)
{
    pollfd p { fd, POLLIN, 0 };
    return ::poll(&p, 1, timeoutMs) > 0;
}

} // namespace

BackgroundProcess::BackgroundProcess(const std::vector<std::string>& argv, bool withErrors)
{
    int pipeFd[2];
    if (pipe2(pipeFd, O_CLOEXEC) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        // dup2 leaves the copy without close-on-exec, so the started program keeps descriptors 0
        // to 2 while the original pipe ends close at exec.
        dup2(pipeFd[1], 1);
        int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, 0);
        dup2(withErrors ? 1 : devnull, 2);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails. _exit skips the exit handlers and stream flushing that
        // the child inherited from the test process.
        _exit(127);
    }
    // While the parent held the write end, reading would never see end of file after the child
    // exits.
    close(pipeFd[1]);
    out_ = pipeFd[0];
}

BackgroundProcess::~BackgroundProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Gives the child up to about two seconds to end after SIGTERM. Once this loop has reaped
        // it, the next waitpid returns -1 instead of 0, so SIGKILL goes only to a child that is
        // still running.
        for (int i = 0; i < 200 && waitpid(pid_, &status, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (waitpid(pid_, &status, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
    }
    if (out_ >= 0)
        close(out_);
}

bool BackgroundProcess::ended()
{
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_)
        pid_ = -1;
    return pid_ <= 0;
}

std::string BackgroundProcess::rest(int timeoutMs)
{
    std::string all;
    // The timeout starts anew for each line, so the whole call can take longer than timeoutMs.
    for (std::string line; !(line = readLine(timeoutMs)).empty();)
        all += line + "\n";
    // Text after the last newline never counts as a line for readLine, so it is fetched from the
    // buffer here.
    all += buffered_;
    buffered_.clear();
    return all;
}

std::string BackgroundProcess::readLine(int timeoutMs)
{
    // One deadline covers all reads of this call, so output trickling in without a newline can't
    // extend the wait. Bytes beyond the returned line stay in buffered_ for the next call.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        std::size_t nl = buffered_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return line;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || out_ < 0 || !waitReadable(out_, static_cast<int>(left.count())))
            return {};
        char buf[512];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n <= 0)
            return {};
        buffered_.append(buf, static_cast<std::size_t>(n));
    }
}

// The socket is closed before returning, so the port is no longer held when the caller gets its
// number.
int freePort(bool udp)
{
    int port = 0;
    int fd = boundSocket(udp ? SOCK_DGRAM : SOCK_STREAM, port);
    close(fd);
    return port;
}

// ------------------------------------------------------------------- SMTP

FakeSmtpServer::FakeSmtpServer(std::map<std::string, std::string> replies, bool byteByByte, int port)
    : replies_(std::move(replies))
    , byteByByte_(byteByByte)
    , port_(port)
{
    // Replaces a requested port 0 with the real one. If binding fails, no thread is started, which
    // is why the destructor checks joinable.
    listen_ = boundSocket(SOCK_STREAM, port_);
    if (listen_ < 0)
        return;
    ::listen(listen_, 4);
    thread_ = std::thread([this] { run(); });
}

FakeSmtpServer::~FakeSmtpServer()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (listen_ >= 0)
        close(listen_);
}

std::string FakeSmtpServer::received()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

// A stage found in neither map makes at() throw, so serve must not ask for a name without a
// default. Keys such as BODY and POP3 are looked up in replies_ directly.
std::string FakeSmtpServer::reply(const std::string& stage) const
{
    static const std::map<std::string, std::string> defaults = {
        { "GREETING", "220 fake.test ESMTP ready\r\n" },
        { "EHLO", "250-fake.test greets you\r\n250-SIZE 1000000\r\n250-AUTH PLAIN LOGIN\r\n250 HELP\r\n" },
        { "HELO", "250 fake.test\r\n" },
        { "AUTH", "334 VXNlcm5hbWU6\r\n" },
        { "USER", "334 UGFzc3dvcmQ6\r\n" },
        { "PASS", "235 2.7.0 Authentication successful\r\n" },
        { "MAIL", "250 2.1.0 Ok\r\n" },
        { "RCPT", "250 2.1.5 Ok\r\n" },
        { "DATA", "354 End data with <CR><LF>.<CR><LF>\r\n" },
        { "DOT", "250 2.0.0 Ok: queued\r\n" },
        { "QUIT", "221 2.0.0 Bye\r\n" },
    };
    auto it = replies_.find(stage);
    return it != replies_.end() ? it->second : defaults.at(stage);
}

void FakeSmtpServer::sendReply(int fd, const std::string& text)
{
    if (!byteByByte_) {
        ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        return;
    }
    int one = 1;
    // Without TCP_NODELAY the kernel could gather the single bytes into larger segments; the pause
    // after each byte also helps the client see the reply in pieces.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    for (char c : text) {
        ::send(fd, &c, 1, MSG_NOSIGNAL);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void FakeSmtpServer::run()
{
    while (!stop_) {
        // The 50 ms limit lets the loop notice stop_ without a client. Clients are served one at a
        // time, and others wait in the listen queue.
        if (!waitReadable(listen_, 50))
            continue;
        int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        ++connections_;
        serve(fd);
        close(fd);
    }
}

void FakeSmtpServer::serve(int fd)
{
    std::string buf;
    // The next line from the client; "" when it closed or went quiet.
    auto readLine = [&](std::string& line) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kAnsweringTimeout);
        for (;;) {
            // Only CR LF ends a line, and the surplus stays in buf: "EHLO a\r\nMA" yields "EHLO a"
            // and keeps "MA" until more arrives.
            std::size_t nl = buf.find("\r\n");
            if (nl != std::string::npos) {
                line = buf.substr(0, nl);
                buf.erase(0, nl + 2);
                return true;
            }
            if (stop_ || std::chrono::steady_clock::now() > deadline)
                return false;
            if (!waitReadable(fd, 50))
                continue;
            char tmp[4096];
            ssize_t n = ::recv(fd, tmp, sizeof tmp, 0);
            if (n <= 0)
                return false;
            // The test thread may call received() while this thread appends. buf is local to serve
            // and doesn't need the lock.
            std::lock_guard<std::mutex> lock(mutex_);
            received_.append(tmp, static_cast<std::size_t>(n));
            buf.append(tmp, static_cast<std::size_t>(n));
        }
    };
    // Sends the stage's reply; false when the stage drops the connection.
    auto answer = [&](const std::string& stage) {
        std::string r = reply(stage);
        if (r == "DROP")
            return false;
        if (r == "ENDLESS") {
            // The chunk has no line ending, so the client never gets a complete reply line.
            // Sending stops on stop_, on a send error or after 64 MiB, which is 4096 chunks of
            // 16388 bytes.
            const std::string chunk = "250 " + std::string(16 * 1024, 'x');
            for (std::size_t sent = 0; !stop_ && sent < (64u << 20); sent += chunk.size())
                if (::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) <= 0)
                    break;
            return false;
        }
        sendReply(fd, r);
        return true;
    };
    std::string line;
    // A POP3 entry in the map switches the whole connection to that protocol. Commands are matched
    // as sent, without upper-casing, and get "+OK" unless the map has an entry such as "POP3
    // QUIT".
    if (replies_.count("POP3")) {
        // The POP3 dialect: a greeting, then one reply per command.
        sendReply(fd, replies_.at("POP3"));
        while (readLine(line)) {
            std::string verb = line.substr(0, 4);
            auto it = replies_.find("POP3 " + verb);
            sendReply(fd, it != replies_.end() ? it->second : "+OK\r\n");
            if (verb == "QUIT")
                return;
        }
        return;
    }
    if (!answer("GREETING"))
        return;
    std::string authStage;
    while (readLine(line)) {
        std::string verb = line.substr(0, 4);
        for (auto& c : verb)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        std::string stage;
        // During a login the line is credentials, not a command, so it must be handled before the
        // verb is looked at. AUTH answered with 334 sets USER, the next line moves on to PASS, and
        // the one after that clears it. A USER reply other than 334 ends the login early, so the
        // next line is a command again.
        if (!authStage.empty()) {
            stage = authStage;
            authStage = authStage == "USER" ? "PASS" : "";
            if (stage == "USER" && reply("USER").rfind("334", 0) != 0)
                authStage.clear();
        } else if (verb == "EHLO" || verb == "HELO" || verb == "MAIL" || verb == "RCPT" || verb == "DATA"
            || verb == "QUIT" || verb == "AUTH") {
            stage = verb;
            if (verb == "AUTH" && reply("AUTH").rfind("334", 0) == 0)
                authStage = "USER";
        } else {
            stage = "UNKNOWN";
        }
        if (stage == "UNKNOWN") {
            sendReply(fd, "500 5.5.2 Error: command not recognized\r\n");
            continue;
        }
        if (!answer(stage))
            return;
        // The body is read only if DATA was answered with 354; after a refusal the next line is a
        // command. BODY set to DROP closes the connection after the first body line.
        if (stage == "DATA" && reply("DATA").rfind("354", 0) == 0) {
            if (replies_.count("BODY") && replies_.at("BODY") == "DROP") {
                readLine(line);
                return;
            }
            // A line holding a single dot ends the message. Body lines are not kept here, as
            // readLine has already added them to received_.
            while (readLine(line) && line != ".") { }
            if (!answer("DOT"))
                return;
        }
        if (stage == "QUIT")
            return;
    }
}

// -------------------------------------------------------------------- DNS

FakeDnsServer::FakeDnsServer(Answer answer)
    : answer_(std::move(answer))
{
    // Bound before the thread starts, so port_ is final once the constructor returns.
    fd_ = boundSocket(SOCK_DGRAM, port_);
    thread_ = std::thread([this] { run(); });
}

FakeDnsServer::~FakeDnsServer()
{
    stop_ = true;
    thread_.join();
    close(fd_);
}

void FakeDnsServer::run()
{
    while (!stop_) {
        if (!waitReadable(fd_, 50))
            continue;
        char buf[2048];
        sockaddr_in from {};
        socklen_t len = sizeof from;
        ssize_t n = ::recvfrom(fd_, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n <= 0)
            continue;
        ++queries_;
        // The callback runs on this thread with the raw query and the client's port. It may return
        // several datagrams, or none to leave the query unanswered.
        for (const auto& reply : answer_(std::string(buf, static_cast<std::size_t>(n)), ntohs(from.sin_port)))
            ::sendto(fd_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
    }
}

// The new socket has a port of its own, so the datagram reaches toPort from a different source
// port than the one the server answers from.
void FakeDnsServer::sendFromElsewhere(int toPort, const std::string& bytes)
{
    int port = 0;
    int fd = boundSocket(SOCK_DGRAM, port);
    sockaddr_in to = loopback(toPort);
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    close(fd);
}

// Settings are stored as text, hence to_string for the numbers. The one timeout is used for both
// connecting and waiting for messages.
void storeMailServer(int port, const std::string& from, int timeout)
{
    const std::string t = std::to_string(timeout);
    for (const auto& [name, value] :
        std::vector<std::pair<std::string, std::string>> { { "PersistentSettings", "-1" },
            { "RemoteHost", "127.0.0.1" }, { "RemotePort", std::to_string(port) }, { "From", from },
            { "ConnectTimeout", t }, { "MessageTimeout", t }, { "ConnectRetry", "1" } })
        tkr::settings::SaveSetting("Zendrix", "Settings", name, value);
}

} // namespace mailtest
