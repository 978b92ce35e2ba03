#pragma once
// A serial line with a modem on the other end, for the tests: socat joins two
// pseudo-terminals, <dir>/port (the side the program opens) and <dir>/modem, where
// tests/support/modem.py answers and logs every byte it receives. Without socat or
// python3 the modem is not there (Beschikbaar() false) and the tests skip.
#include "TestSupport.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tkrtest {

class NepModem {
public:
    NepModem()
    {
        if (!haveProgram("socat") || !haveProgram("python3"))
            return;
        const std::string port = Poort(), modem = (dir_ / "modem").string();
        socat_
            = start({ "socat", "-d", "-d", "pty,raw,echo=0,link=" + port, "pty,raw,echo=0,link=" + modem });
        if (!wachtOp([&] { return std::filesystem::exists(port) && std::filesystem::exists(modem); }))
            return;
        // Our own hold on the line keeps the pair up while the program opens and closes it.
        houvast_ = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        modemProces_ = start({ "python3", (sourceDir() / "tests/support/modem.py").string(), modem,
            (dir_ / "log").string(), (dir_ / "modus").string(), (dir_ / "klaar").string() });
        klaar_ = houvast_ >= 0 && wachtOp([&] { return std::filesystem::exists(dir_ / "klaar"); });
    }
    ~NepModem()
    {
        for (pid_t pid : { modemProces_, socat_ })
            if (pid > 0) {
                ::kill(pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
            }
        if (houvast_ >= 0)
            ::close(houvast_);
    }
    NepModem(const NepModem&) = delete;
    NepModem& operator=(const NepModem&) = delete;

    bool Beschikbaar() const { return klaar_; }
    // The device the program opens.
    std::string Poort() const { return (dir_ / "port").string(); }
    // How the modem answers: "ok", "stil" or "fout".
    void ZetModus(const std::string& modus) { writeFile(dir_ / "modus", modus); }
    // Every byte the modem received so far.
    std::string Log() const
    {
        std::error_code ec;
        return std::filesystem::exists(dir_ / "log", ec) ? readFile(dir_ / "log") : std::string();
    }
    // The log once it holds at least `aantal` bytes, or what it holds after `tijd`.
    std::string WachtOpLog(size_t aantal, std::chrono::milliseconds tijd = std::chrono::seconds(5)) const
    {
        wachtOp([&] { return Log().size() >= aantal; }, tijd);
        return Log();
    }
    void WisLog() const { writeFile(dir_ / "log", ""); }

private:
    template <class F> static bool wachtOp(F klaar, std::chrono::milliseconds tijd = std::chrono::seconds(5))
    {
        const auto einde = std::chrono::steady_clock::now() + tijd;
        while (!klaar()) {
            if (std::chrono::steady_clock::now() > einde)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }
    static pid_t start(const std::vector<std::string>& argv)
    {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> args;
            for (const auto& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            const int leeg = ::open("/dev/null", O_RDWR);
            ::dup2(leeg, 1);
            ::dup2(leeg, 2);
            ::execvp(args[0], args.data());
            ::_exit(127);
        }
        return pid;
    }

    TempDir dir_;
    pid_t socat_ = -1;
    pid_t modemProces_ = -1;
    int houvast_ = -1;
    bool klaar_ = false;
};

} // namespace tkrtest
