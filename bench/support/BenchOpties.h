#pragma once
// The command-line options of the benchmark programs: each program names its options once,
// with where the value goes and, for a number, its least value.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <variant>

namespace tkrbench {

struct Optie {
    const char* naam; // "--runs"
    // A number, a text or a path takes the next argument; a flag stands alone.
    std::variant<int*, int64_t*, std::string*, std::filesystem::path*, bool*> doel;
    int64_t minimum = 1;
};

// Reads the arguments into the options. Anything else prints `gebruik` on stderr and gives
// false.
bool LeesOpties(int argc, char** argv, std::initializer_list<Optie> opties, const char* gebruik);

} // namespace tkrbench
