/*
 * Runs an outside program and watches it briefly. Open and Print go through Start, which spawns
 * the child and polls it until it ends or the time is up. A child still running then goes on a
 * mutex-guarded list shared by all calls, and the next Start begins by reaping what has ended
 * there.
 */
#include "platform/shell/ShellExecute.h"

#include <chrono>
#include <filesystem>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace tkr::Shell {
namespace {

// Programs still running when Start stopped waiting; reaped on a later call.
std::mutex& lopendSlot()
{
    static std::mutex m;
    return m;
}
std::vector<pid_t>& lopend()
{
    static std::vector<pid_t> pids;
    return pids;
}

void RuimOp()
{
    std::lock_guard lock(lopendSlot());
    auto& pids = lopend();
    // With WNOHANG waitpid gives 0 while the child still runs, so just those stay; a reaped pid or
    // an error (-1) drops the entry.
    std::erase_if(pids, [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

} // namespace

bool Start(const std::string& program, const std::string& argument, int wachtMs)
{
    RuimOp();
    std::vector<char*> argv { const_cast<char*>(program.c_str()), const_cast<char*>(argument.c_str()),
        nullptr };
    posix_spawn_file_actions_t acties;
    posix_spawn_file_actions_init(&acties);
    // Flags 0 means read-only: the child reads end-of-file instead of the program's own input.
    posix_spawn_file_actions_addopen(&acties, 0, "/dev/null", 0, 0);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), &acties, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acties);
    if (rc != 0)
        return false;
    const auto einde = std::chrono::steady_clock::now() + std::chrono::milliseconds(wachtMs);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (r < 0)
            return false;
        if (std::chrono::steady_clock::now() >= einde)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::lock_guard lock(lopendSlot());
    lopend().push_back(pid);
    return true;
}

bool Open(const std::string& path)
{
    // An absolute path starts with "/", so a file named "-x" is not read as an option.
    return Start("xdg-open", std::filesystem::absolute(path).string(), 3000);
}

bool Print(const std::string& path)
{
    return Start("lp", std::filesystem::absolute(path).string(), 10000);
}

} // namespace tkr::Shell
