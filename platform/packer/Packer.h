#pragma once
// The packer: ordinary ZIP archives, written and read in-process. An archive is
// written beside its final name and renamed into place only once it is complete
// and flushed, then opened again and checked; unpacking checks every entry's
// checksum. Every failure is a PackerError.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tkr::packer {

class PackerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How far reading or unpacking is: the bytes read of all the entries concerned, of
// their total (their unpacked sizes), at every block of 64 KB.
using Progress = std::function<void(uint64_t done, uint64_t total)>;

struct Entry {
    std::string name;
    uint64_t size = 0;
};

class Packer {
public:
    // Packs `files`, each under its own file name, into a new archive `archive`
    // (deflated). An archive of that name is replaced only by a complete one; on
    // failure (a full disk, a missing file) nothing is left at `archive` but what was
    // there before. Afterwards the archive is checked to hold every file with its size.
    static void pack(const std::filesystem::path& archive, const std::vector<std::filesystem::path>& files);

    // The entries of the archive, each read through once so that a damaged archive
    // (bad structure or checksum) throws here and not halfway through unpacking.
    static std::vector<Entry> entries(const std::filesystem::path& archive, const Progress& progress = {});

    // The entries of the archive as its directory lists them, without reading them: a
    // damaged directory throws here, a damaged entry only when it is unpacked.
    static std::vector<Entry> list(const std::filesystem::path& archive);

    // Whether each unpacked file is flushed to disk before extract returns, or left to
    // the caller (who changes it further and flushes it once when done).
    enum class Flush { EachFile, ByCaller };

    // Unpacks the entries `names` (each a plain file name, see isPlainName) into the
    // existing folder `folder`, each written out (and flushed, see Flush). Each entry's
    // size and checksum are checked as it is read. Throws when an entry is missing or
    // damaged; files already written then stay for the caller.
    static void extract(const std::filesystem::path& archive, const std::vector<std::string>& names,
        const std::filesystem::path& folder, const Progress& progress = {}, Flush flush = Flush::EachFile);

    // A name that stays inside its folder: not empty, no "/" or "\", no NUL, not "."
    // or "..".
    static bool isPlainName(std::string_view name);
};

} // namespace tkr::packer
