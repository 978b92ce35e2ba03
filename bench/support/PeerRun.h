#pragma once
// What the comparison programs share: timing our code and an outside program
// on the same input, and printing the result as a table with the ratio.
#include <functional>
#include <string>
#include <vector>

namespace tkrbench {

// The shortest wall time, in seconds, of `runs` calls of f.
double best(int runs, const std::function<void()>& f);

// Runs a program (no shell) with its standard input from `stdinFile` (none when
// empty) and its output discarded, `environment` added to ours. Returns the
// wall time in seconds; throws std::runtime_error when it cannot be started or
// does not exit with status 0.
double runProgram(const std::vector<std::string>& argv, const std::string& stdinFile = {},
    const std::vector<std::string>& environment = {});
// The shortest wall time of `runs` runs.
double bestProgram(int runs, const std::vector<std::string>& argv, const std::string& stdinFile = {},
    const std::vector<std::string>& environment = {});

// Processor seconds (user and system) this process has used so far, and those of its
// children that have ended.
double processCpu();
double childrenCpu();

// Our code and an outside program run in turn, `runs` times, each run of ours beside one
// of the program's, so that a change in the machine's load weighs on both alike: the
// wall and processor seconds of each run and the ratios ours / the program's, pair by
// pair. With an empty `argv` only ours runs.
struct InTurn {
    std::vector<double> ours, oursCpu, peer, peerCpu, ratio, cpuRatio;
};
InTurn inTurn(int runs, const std::function<void()>& f, const std::vector<std::string>& argv,
    const std::string& stdinFile = {});

// True when a program is on PATH.
bool have(const std::string& program);

// One line of a comparison: the figures of ours and the peer and how they
// compare. `ratio` is the peer's time over ours for speed (above 1: ours is
// faster), or what the caller says it is.
struct Line {
    std::string what;
    std::string ours;
    std::string peer;
    double ratio = 0;
    std::string goal;
};
void printTable(const std::string& title, const std::string& ratioMeaning, const std::vector<Line>& lines);

std::string fixed(double v, int decimals);

// The two lines of an in-turn comparison, wall and processor time: the median (range) of
// ours and of the peer ("not installed" without one), the median ratio, and the goal with
// the range of the ratios after it.
std::vector<Line> inTurnLines(const InTurn& t, bool peer, const std::string& wall,
    const std::string& wallGoal, const std::string& cpu, const std::string& cpuGoal);

// The least, middle and greatest of a series of figures.
struct Spread {
    double min = 0, median = 0, max = 0;
};
Spread spread(std::vector<double> v);
// "median (min-max)", each times `scale`, with `decimals` decimals.
std::string range(const Spread& s, int decimals, double scale = 1);

// A memory figure of this process in MB, from /proc/self/status ("VmHWM" the peak,
// "VmRSS" what it holds now).
double procStatusMB(const char* field);
// The peak (VmHWM) starts again from what the process holds now.
void resetPeakMemory();

} // namespace tkrbench
