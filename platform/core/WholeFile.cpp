/*
 * Writes, flushes and checks the bytes in a sibling file before the rename puts them under the
 * target name, and removes that sibling when the writing or the renaming fails.
 */
#include "platform/core/WholeFile.h"

#include <fstream>
#include <system_error>

namespace tkr {

bool WriteWholeFile(const std::filesystem::path& target, const std::string& bytes)
{
    std::filesystem::path temp = target;
    // Appending to the full path keeps the directory, so the rename stays within it: "a/b.db"
    // gives "a/b.db.new".
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace tkr
