#pragma once
// Steps into a restore at the moment it checks its unpacked copy, when its work folder
// beside the administration is there and in use: in this program (the folder removed
// under it) or in another program (a restore stopped there, to go on or die).
#include "maintenance/backup/BackupEnRestore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace tkrtest {

// While it lives, `wat` runs with the work folder of every restore in this program that
// opens its unpacked copy, before the copy is checked; with `werkMap` ".backup-in-aanmaak",
// of every backup that opens the copy it makes there.
class BijControle {
public:
    explicit BijControle(
        std::function<void(const std::filesystem::path& werkMap)> wat, std::string werkMap = ".terugzetten")
    {
        actie() = std::move(wat);
        naam() = std::move(werkMap);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&BijControle::geopend));
    }
    ~BijControle()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&BijControle::geopend));
        actie() = nullptr;
    }
    BijControle(const BijControle&) = delete;
    BijControle& operator=(const BijControle&) = delete;

private:
    static std::function<void(const std::filesystem::path&)>& actie()
    {
        static std::function<void(const std::filesystem::path&)> f;
        return f;
    }
    static std::string& naam()
    {
        static std::string n;
        return n;
    }
    static int geopend(sqlite3* db, char**, const sqlite3_api_routines*)
    {
        const char* pad = sqlite3_db_filename(db, "main");
        const std::filesystem::path bestand = pad ? pad : "";
        if (actie() && bestand.parent_path().filename() == naam())
            actie()(bestand.parent_path());
        return SQLITE_OK;
    }
};

// A restore of `archief` into `databaseMap` run by another program (a child process),
// stopped as it checks its unpacked copy. Verder lets it go on, Sterf kills it; it is
// killed when this goes while it still runs.
class HerstelElders {
public:
    HerstelElders(const std::filesystem::path& archief, const std::filesystem::path& databaseMap)
    {
        if (pipe(pijp_) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            close(pijp_[0]);
            BijControle stop([](const std::filesystem::path&) { raise(SIGSTOP); });
            std::string fout;
            try {
                tkr::backup::ZetBackupTerug(archief, databaseMap);
            } catch (const std::exception& e) {
                fout = e.what();
            }
            [[maybe_unused]] const auto n = write(pijp_[1], fout.data(), fout.size());
            _exit(0);
        }
        close(pijp_[1]);
        int status = 0;
        gestopt_ = pid_ > 0 && waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
        klaar_ = !gestopt_; // it did not come as far as its check
    }
    ~HerstelElders()
    {
        if (pid_ > 0 && !klaar_)
            Sterf();
        if (pijp_[0] >= 0)
            close(pijp_[0]);
    }
    HerstelElders(const HerstelElders&) = delete;
    HerstelElders& operator=(const HerstelElders&) = delete;

    // The restore stands still at its check.
    bool gestopt() const { return gestopt_; }

    // Lets the restore go on to its end: what it failed on, empty when it succeeded.
    std::string Verder()
    {
        kill(pid_, SIGCONT);
        std::string fout;
        char buf[512];
        for (ssize_t n; (n = read(pijp_[0], buf, sizeof buf)) > 0;)
            fout.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid_, &status, 0);
        klaar_ = true;
        EXPECT_TRUE(WIFEXITED(status)) << "the restoring program broke off";
        return fout;
    }
    // The program that restores is killed where it stands.
    void Sterf()
    {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        klaar_ = true;
    }

private:
    int pijp_[2] = { -1, -1 };
    pid_t pid_ = -1;
    bool gestopt_ = false;
    bool klaar_ = false;
};

} // namespace tkrtest
