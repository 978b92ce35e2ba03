#pragma once
// The administration the booking-file benchmarks work on.
#include <filesystem>

namespace tkrbench {

// Makes `bestand` as a new administration with `regels` booking lines over five
// journals and 500 debtors, dated over 2023 and 2024, and leaves the program's
// connection open on it with 2024 as the booking year.
void MaakBenchAdministratie(const std::filesystem::path& bestand, int regels);

} // namespace tkrbench
