#pragma once
// The administration the booking-file benchmarks work on.
#include <filesystem>
#include <string>

namespace tkrbench {

// Makes `bestand` as a new administration with `regels` booking lines over five
// journals and 500 debtors, dated over 2023 and 2024, and leaves the program's
// connection open on it with 2024 as the booking year.
void MaakBenchAdministratie(const std::filesystem::path& bestand, int regels);

// Adds `regels` booking lines (numbers 1 ..) over the five journals, from `eersteDag`
// ("yyyy-mm-dd") over `dagen` days, and the 500 debtors, to the administration the
// program's connection has open.
void VulBenchAdministratie(int regels, const std::string& eersteDag, int dagen);

// Leaves the program's connection open on `bestand`, made first as above when it does
// not exist; an empty `bestand` is a new file in the temporary folder, named after
// `naam` and the process. A kept file of an earlier build gets the indexes of this one.
// Returns the file.
std::filesystem::path OpenBenchAdministratie(std::filesystem::path bestand, const std::string& naam, int regels);

} // namespace tkrbench
