// The two programs start on a fresh machine and keep running, with their start-up done.
#include "tests/support/TestSupport.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

struct Started {
    bool running = false; // still running when the start-up was seen to be done
    std::string settings;
    bool demoOpen = false; // DEMO was held open (its lock file stood beside it)
};

// Starts the program with its own program and settings folders; 0 when it could not.
pid_t spawn(const char* program, const std::filesystem::path& home, const tkrtest::TempDir& config)
{
    std::vector<std::string> env = { "TKR_HOME=" + home.string(), "XDG_CONFIG_HOME=" + config.path().string(),
        "QT_QPA_PLATFORM=offscreen" };
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("TKR_HOME=", 0) != 0 && v.rfind("XDG_CONFIG_HOME=", 0) != 0
            && v.rfind("QT_QPA_PLATFORM=", 0) != 0 && v.rfind("TKR_HOSTED=", 0) != 0)
            env.push_back(v);
    }
    std::vector<char*> envp;
    for (auto& v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = { path.data(), nullptr };
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0)
        return 0;
    return pid;
}

// Starts the program, waits (bounded) until it made its program folder and `klaar` and
// saved `settings`, gives it a moment more, then checks it still runs and stops it.
Started start(const char* program, const std::filesystem::path& home, const tkrtest::TempDir& config,
    const std::string& settings, const std::filesystem::path& klaar)
{
    const pid_t pid = spawn(program, home, config);
    if (pid == 0)
        return {};
    const auto settingsFile = config.path() / "telkaro" / "Morvane.ini";
    Started result;
    int status = 0;
    bool exited = false;
    for (int i = 0; i < 300 && !exited; ++i) { // at most 30 seconds on a slow machine
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        exited = waitpid(pid, &status, WNOHANG) == pid;
        bool saved = settings.empty()
            || (std::filesystem::exists(settingsFile)
                && tkrtest::readFile(settingsFile).find(settings) != std::string::npos);
        if (!exited && std::filesystem::exists(home) && std::filesystem::exists(klaar) && saved) {
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            exited = waitpid(pid, &status, WNOHANG) == pid;
            result.running = !exited;
            result.demoOpen = std::filesystem::exists(home / "Database" / "DEMO" / "DEMO.db.lock");
            if (std::filesystem::exists(settingsFile))
                result.settings = tkrtest::readFile(settingsFile);
            break;
        }
    }
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    return result;
}

} // namespace

TEST(ProgramStart, BothProgramsStartOnAFreshMachine)
{
    struct Case {
        const char* program;
        const char* settings; // what the start-up saved
        bool demo; // the first start made the administration DEMO
    } cases[] = {
        { TKR2010_PATH, "DatabaseNaam=DEMO", true },
        { ZEPT2010_PATH, "", false }, // the service product saves nothing at start
    };
    for (const auto& c : cases) {
        tkrtest::TempDir dir;
        tkrtest::TempDir config;
        const auto home = dir.path() / "telkaro";
        // The service product has made its database once it is ready.
        Started s
            = start(c.program, home, config, c.settings, c.demo ? home : home / "ZeptDatabase" / "Zept.db");
        EXPECT_TRUE(s.running) << c.program;
        EXPECT_NE(s.settings.find(c.settings), std::string::npos) << c.program << "\n" << s.settings;
        EXPECT_EQ(std::filesystem::exists(home / "Database" / "DEMO" / "DEMO.db"), c.demo) << c.program;
        EXPECT_EQ(s.demoOpen, c.demo) << c.program;
        // The service product makes its own database on its first start.
        EXPECT_EQ(std::filesystem::exists(home / "ZeptDatabase" / "Zept.db"), !c.demo) << c.program;
    }
}

// Some program holds the administration open: its lock file cannot be locked alone.
bool openInEenProgramma(const std::filesystem::path& lockFile)
{
    const int fd = open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool gehouden = flock(fd, LOCK_EX | LOCK_NB) != 0;
    close(fd);
    return gehouden;
}

// Two programs on one administration: the second starts and works beside the first,
// and the administration counts as open until the last one ends.
TEST(ProgramStart, TwoProgramsMayHaveOneAdministrationOpen)
{
    tkrtest::TempDir dir;
    tkrtest::TempDir config;
    const auto home = dir.path() / "telkaro";
    const auto lockFile = home / "Database" / "DEMO" / "DEMO.db.lock";
    auto wachtOp = [](auto&& klaar) {
        for (int i = 0; i < 300 && !klaar(); ++i) // at most 30 seconds on a slow machine
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return klaar();
    };
    const pid_t eerste = spawn(TKR2010_PATH, home, config);
    ASSERT_NE(eerste, 0);
    ASSERT_TRUE(wachtOp([&] { return openInEenProgramma(lockFile); }));
    const pid_t tweede = spawn(TKR2010_PATH, home, config);
    ASSERT_NE(tweede, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int status = 0;
    EXPECT_EQ(waitpid(tweede, &status, WNOHANG), 0) << "the second program runs";
    kill(eerste, SIGKILL);
    waitpid(eerste, &status, 0);
    // A loaded machine may start the second program late: give it the time it needs.
    EXPECT_TRUE(wachtOp([&] { return openInEenProgramma(lockFile); })) << "still open in the second program";
    kill(tweede, SIGKILL);
    waitpid(tweede, &status, 0);
    EXPECT_FALSE(openInEenProgramma(lockFile));
}
