/*
 * Times a function in this process and an outside program in a child process, then turns the
 * seconds into table text. Wall time comes from a steady clock and processor time from counters of
 * the operating system, each figure being the difference of two readings. inTurn gathers the
 * series, spread reduces a series to three figures, and range, inTurnLines and printTable format
 * them. The counter for children grows once a child has been waited for, which runProgram does
 * before it returns.
 */
#include "bench/support/PeerRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace tkrbench {

namespace {
double now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

// When `runs` is 0 or less, f is not called and 1e30 comes back.
double best(int runs, const std::function<void()>& f)
{
    double shortest = 1e30;
    for (int i = 0; i < runs; ++i) {
        const double start = now();
        f();
        shortest = std::min(shortest, now() - start);
    }
    return shortest;
}

double runProgram(const std::vector<std::string>& argv, const std::string& stdinFile,
    const std::vector<std::string>& environment)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> envText;
    for (char** e = environ; *e; ++e)
        envText.emplace_back(*e);
    envText.insert(envText.end(), environment.begin(), environment.end());
    // The pointers are taken once envText is complete, since growing it would move the strings
    // they point into.
    std::vector<char*> env;
    for (auto& e : envText)
        env.push_back(e.data());
    env.push_back(nullptr);

    const double start = now();
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int in = stdinFile.empty() ? open("/dev/null", O_RDONLY) : open(stdinFile.c_str(), O_RDONLY);
        const int out = open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0)
            _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(out, 2);
        execvpe(args[0], args.data(), env.data());
        // _exit leaves the stdio buffers copied from the parent unflushed, so their text is not
        // written twice. A program that cannot be executed ends here, and the parent turns the 127
        // into an exception.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const double elapsed = now() - start;
    // `status` is the raw wait value: exit code 127 appears in the message as 32512.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(argv[0] + " failed with status " + std::to_string(status));
    return elapsed;
}

double bestProgram(int runs, const std::vector<std::string>& argv, const std::string& stdinFile,
    const std::vector<std::string>& environment)
{
    double shortest = 1e30;
    for (int i = 0; i < runs; ++i)
        shortest = std::min(shortest, runProgram(argv, stdinFile, environment));
    return shortest;
}

double processCpu()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double childrenCpu()
{
    rusage r {};
    getrusage(RUSAGE_CHILDREN, &r);
    // Seconds and microseconds are summed apart: 1.6 s user and 0.7 s system make 1 + 1.3 = 2.3.
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec)
        + static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

InTurn inTurn(int runs, const std::function<void()>& f, const std::vector<std::string>& argv,
    const std::string& stdinFile)
{
    InTurn t;
    for (int i = 0; i < runs; ++i) {
        const double cpu = processCpu();
        const double start = now();
        f();
        t.ours.push_back(now() - start);
        t.oursCpu.push_back(processCpu() - cpu);
        if (argv.empty())
            continue;
        const double kind = childrenCpu();
        t.peer.push_back(runProgram(argv, stdinFile));
        t.peerCpu.push_back(childrenCpu() - kind);
        t.ratio.push_back(t.ours.back() / t.peer.back());
        // The floor of 1 ms prevents a division by zero when the peer's measured processor time is
        // 0: ours at 0.5 s then gives 500.
        t.cpuRatio.push_back(t.oursCpu.back() / std::max(t.peerCpu.back(), 1e-3));
    }
    return t;
}

bool have(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
    return false;
}

std::string fixed(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Takes a copy, so sorting leaves the caller's run order alone. The series 1, 2, 4, 9 has median
// (2 + 4) / 2 = 3; an empty one gives zeros.
Spread spread(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return { v.front(), n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2, v.back() };
}

std::string range(const Spread& s, int decimals, double scale)
{
    return fixed(s.median * scale, decimals) + " (" + fixed(s.min * scale, decimals) + "-"
        + fixed(s.max * scale, decimals) + ")";
}

std::vector<Line> inTurnLines(const InTurn& t, bool peer, const std::string& wall,
    const std::string& wallGoal, const std::string& cpu, const std::string& cpuGoal)
{
    const auto line
        = [&](const std::string& what, const std::vector<double>& ours, const std::vector<double>& theirs,
              const std::vector<double>& ratio, std::string goal) {
              // Ratios 1.5, 1.6 and 1.9 with the goal "at most 2" give "at most 2 (1.60
              // (1.50-1.90))". Without a peer the goal stays as given.
              if (peer) {
                  if (!goal.empty())
                      goal += ' ';
                  goal += '(';
                  goal += range(spread(ratio), 2);
                  goal += ')';
              }
              return Line { what, range(spread(ours), 3) + " s",
                  peer ? range(spread(theirs), 3) + " s" : "not installed", spread(ratio).median, goal };
          };
    return { line(wall, t.ours, t.peer, t.ratio, wallGoal),
        line(cpu, t.oursCpu, t.peerCpu, t.cpuRatio, cpuGoal) };
}

void printTable(const std::string& title, const std::string& ratioMeaning, const std::vector<Line>& lines)
{
    std::printf("\n%s\n(ratio: %s)\n\n", title.c_str(), ratioMeaning.c_str());
    std::printf("| what | ours | peer | ratio | goal |\n|---|---|---|---|---|\n");
    for (const auto& l : lines)
        std::printf("| %s | %s | %s | %.2f | %s |\n", l.what.c_str(), l.ours.c_str(), l.peer.c_str(), l.ratio,
            l.goal.c_str());
    std::fflush(stdout);
}

double procStatusMB(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string regel;
    // The colon keeps a field from matching a longer name that starts with it. The kernel gives
    // kB, so 2048 kB returns 2; a field that is not found returns 0.
    const std::string naam = std::string(field) + ":";
    while (std::getline(in, regel))
        if (regel.rfind(naam, 0) == 0)
            return std::atof(regel.c_str() + naam.size()) / 1024.0;
    return 0;
}

void resetPeakMemory()
{
    // The temporary stream is flushed and closed at the end of this statement, so the write is
    // done before the function returns.
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace tkrbench
