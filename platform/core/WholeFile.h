#pragma once
// Writing a file as a whole: the bytes go to a new file beside the old one, which is
// then renamed over it, so a failed write never leaves half a file behind.
#include <filesystem>
#include <string>

namespace tkr {

// False when the file could not be written; the old file is then as it was.
bool WriteWholeFile(const std::filesystem::path& target, const std::string& bytes);

} // namespace tkr
