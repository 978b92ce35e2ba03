#pragma once
// Small helpers shared by the test executables.
#include <filesystem>
#include <string>
#include <vector>

namespace tkrtest {

// A fresh, empty folder that is removed again when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The checkout the tests were built from (fixtures live under tests/fixtures).
std::filesystem::path sourceDir();
std::filesystem::path fixture(const std::string& relative);

// Runs a program with an argument vector (no shell); returns its exit status,
// and its standard output and error together in `output`.
int runProgram(
    const std::vector<std::string>& argv, std::string* output = nullptr, const std::string& stdinText = {});

std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, const std::string& bytes);

// True when a program is on PATH (tests of outside tools skip without it).
bool haveProgram(const std::string& name);

// An xdg-open and an lp of our own first on PATH while the object lives: they write
// their arguments to a log ("lp:" before those of lp) and end with `status`.
class NepBureaublad {
public:
    explicit NepBureaublad(int status = 0);
    ~NepBureaublad();
    NepBureaublad(const NepBureaublad&) = delete;
    NepBureaublad& operator=(const NepBureaublad&) = delete;
    // Makes the programs anew, ending with `status`.
    void Zet(int status);
    // The log, and its lines: the files handed over, in order.
    std::filesystem::path Log() const { return bin_.path() / "aanroepen.log"; }
    std::vector<std::string> Aanroepen() const;

private:
    TempDir bin_;
    std::string oudPath_;
};

} // namespace tkrtest
