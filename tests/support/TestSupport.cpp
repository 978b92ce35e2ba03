/*
 * Gives tests temporary folders, file access, child processes with captured output, and
 * replacement xdg-open and lp scripts. NepBureaublad builds on the rest: its scripts and their log
 * live in a TempDir, writeFile makes the scripts and readFile reads the log back. It changes PATH
 * for the whole process, so nested objects must end in reverse order.
 */
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace tkrtest {

TempDir::TempDir()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "tkrtest-XXXXXX").string();
    // Fills in the XXXXXX in place while it makes the folder, hence the writable string.
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // The error_code form does not throw, so a failed removal cannot end the process from a
    // destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path sourceDir()
{
    if (const char* s = std::getenv("TKR_SOURCE_DIR"))
        return s;
    return std::filesystem::current_path();
}

std::filesystem::path fixture(const std::string& relative)
{
    return sourceDir() / "tests" / "fixtures" / relative;
}

int runProgram(const std::vector<std::string>& argv, std::string* output, const std::string& stdinText)
{
    int outPipe[2];
    int inPipe[2];
    if (pipe(outPipe) != 0 || pipe(inPipe) != 0)
        return -1;
    pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outPipe[1], 1);
        dup2(outPipe[1], 2);
        close(outPipe[0]);
        close(outPipe[1]);
        close(inPipe[0]);
        close(inPipe[1]);
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; 127 is also the shell's status for a command not found.
        _exit(127);
    }
    // While the parent held this end open, the read loop below would never see the end of the
    // output.
    close(outPipe[1]);
    close(inPipe[0]);
    if (!stdinText.empty()) {
        ssize_t off = 0;
        while (off < static_cast<ssize_t>(stdinText.size())) {
            ssize_t n = write(inPipe[1], stdinText.data() + off, stdinText.size() - off);
            if (n <= 0)
                break;
            off += n;
        }
    }
    // Tells the child its input is complete, also when `stdinText` is empty.
    close(inPipe[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    while ((n = read(outPipe[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    close(outPipe[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (output)
        *output = out;
    // A child ended by a signal gives -1, as a failed pipe or fork does.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool haveProgram(const std::string& name)
{
    std::string out;
    // The name goes in as $0 and not as part of the command, so the shell does not interpret its
    // characters.
    return runProgram({ "sh", "-c", "command -v \"$0\"", name }, &out) == 0;
}

NepBureaublad::NepBureaublad(int status)
    : oudPath_(std::getenv("PATH") ? std::getenv("PATH") : "")
{
    setenv("PATH", (bin_.path().string() + ":" + oudPath_).c_str(), 1);
    Zet(status);
}

NepBureaublad::~NepBureaublad()
{
    setenv("PATH", oudPath_.c_str(), 1);
}

void NepBureaublad::Zet(int status)
{
    for (const char* programma : { "xdg-open", "lp" }) {
        const std::string voor = std::string(programma) == "lp" ? "lp:" : "";
        // Each argument gets a line of its own: lp with -n and 2 logs "lp:-n" and "lp:2".
        writeFile(bin_.path() / programma,
            "#!/bin/sh\nfor a in \"$@\"; do printf '" + voor + "%s\\n' \"$a\" >> '" + Log().string()
                + "'; done\nexit " + std::to_string(status) + "\n");
        std::filesystem::permissions(bin_.path() / programma, std::filesystem::perms::owner_all);
    }
}

std::vector<std::string> NepBureaublad::Aanroepen() const
{
    std::vector<std::string> regels;
    const std::string alles = std::filesystem::exists(Log()) ? readFile(Log()) : "";
    // Only text closed by a newline counts as a line.
    for (std::size_t b = 0, e; (e = alles.find('\n', b)) != std::string::npos; b = e + 1)
        regels.push_back(alles.substr(b, e - b));
    return regels;
}

} // namespace tkrtest
