#pragma once
// Repair of the open database: an integrity check and a clean copy into a work file,
// which replaces the database file only after it passed its own check. The old file is
// kept beside the new one.
#include <filesystem>
#include <string>

namespace tkr::module1ext {

struct HerstelUitslag {
    bool gelukt = false;
    std::filesystem::path bewaard; // the old file, kept beside the repaired one
    std::string fout; // why the repair failed
};

// Copies `bestand` cleanly into `werkbestand`, checks the copy, keeps the old file beside
// it and puts the copy in its place in one step. On failure `bestand` is left as it was.
HerstelUitslag HerstelBestand(const std::filesystem::path& bestand, const std::filesystem::path& werkbestand);

// The name under which the old file is kept: "<file>.oud", or "<file>.oud2" ... when taken.
std::filesystem::path BewaarNaam(const std::filesystem::path& bestand);

// Repairs the database of the running product when its connection has become unusable.
void HerstelDatabase();

} // namespace tkr::module1ext
