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

} // namespace tkrtest
