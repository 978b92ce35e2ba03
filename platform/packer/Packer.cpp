/*
 * Writes ZIP archives through libzip, and reads, checks and unpacks them. pack builds a temporary
 * file, flushes it, reads it back through checkedEntries and only then renames it over the target,
 * after which the folder is flushed. entries and extract read contents through readEntry, while
 * list looks at the directory alone. Problems go through fail and become a PackerError, and
 * ZipHandle discards an archive that is still open on the way out.
 */
#include "platform/packer/Packer.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace tkr::packer {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void fail(const std::string& what)
{
    throw PackerError(what);
}

std::string libzipError(zip_t* z)
{
    return zip_error_strerror(zip_get_error(z));
}

// A failed zip_open returns no archive to ask for its error, only a code, so the text is made from
// that code.
std::string openError(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

struct ZipCloser {
    // zip_discard closes without writing, so a half-built archive is dropped and a read-only one
    // is simply released.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

ZipHandle openForReading(const fs::path& archive)
{
    int code = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z)
        fail("Het archief " + archive.string() + " kan niet worden gelezen: " + openError(code));
    return ZipHandle(z);
}

// Flushes a file or folder to disk; a failure counts as a failed write.
void flushPath(const fs::path& p, bool folder)
{
    const int fd = ::open(p.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_WRONLY) | O_CLOEXEC);
    if (fd < 0)
        fail("Het bestand " + p.string() + " kan niet worden weggeschreven: " + std::strerror(errno));
    const int rc = ::fsync(fd);
    // close may change errno, so the value from fsync is kept first.
    const int err = errno;
    ::close(fd);
    // A failed fsync on a folder is passed over; for a folder only the open above can throw.
    if (rc != 0 && !folder)
        fail("Het bestand " + p.string() + " kan niet worden weggeschreven: " + std::strerror(err));
}

// Reads entry `index` to its end, handing each block to `sink`; libzip checks the
// checksum when the end is reached.
template <class Sink> void readEntry(zip_t* z, zip_uint64_t index, const std::string& name, Sink&& sink)
{
    zip_file_t* f = zip_fopen_index(z, index, 0);
    if (!f)
        fail("Het archief is beschadigd (" + name + "): " + libzipError(z));
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t n = zip_fread(f, buffer, sizeof buffer);
        if (n < 0) {
            // The text is copied before zip_fclose frees the error it comes from.
            const std::string why = zip_error_strerror(zip_file_get_error(f));
            zip_fclose(f);
            fail("Het archief is beschadigd (" + name + "): " + why);
        }
        if (n == 0)
            break;
        sink(buffer, static_cast<size_t>(n));
    }
    if (zip_fclose(f) != 0)
        fail("Het archief is beschadigd (" + name + ")");
}

// Every entry of an open archive, read through once.
std::map<std::string, std::pair<zip_uint64_t, uint64_t>> checkedEntries(
    zip_t* z, const Progress& progress = {})
{
    std::map<std::string, std::pair<zip_uint64_t, uint64_t>> found;
    const zip_int64_t count = zip_get_num_entries(z, 0);
    std::vector<zip_stat_t> stats(static_cast<size_t>(std::max<zip_int64_t>(count, 0)));
    uint64_t total = 0, done = 0;
    // The sizes are gathered first because progress needs the total before the first block is
    // read.
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t& st = stats[static_cast<size_t>(i)];
        zip_stat_init(&st);
        if (zip_stat_index(z, i, 0, &st) != 0)
            fail("Het archief is beschadigd: " + libzipError(z));
        total += st.size;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        const zip_stat_t& st = stats[static_cast<size_t>(i)];
        const std::string name = st.name ? st.name : "";
        uint64_t read = 0;
        readEntry(z, i, name, [&](const char*, size_t n) {
            read += n;
            // An entry that unpacks to more than its stated size has its progress capped at the
            // total and is refused below. With entries of 100 and 50 bytes, 20 bytes into the
            // second reports 120 of 150.
            if (progress)
                progress(std::min(done + read, total), total);
        });
        done += st.size;
        if (read != st.size)
            fail("Het archief is beschadigd (" + name + ")");
        // A name that occurs twice keeps the later entry.
        found[name] = { static_cast<zip_uint64_t>(i), st.size };
    }
    return found;
}

} // namespace

bool Packer::isPlainName(std::string_view name)
{
    // Only the whole names . and .. are refused, so ..x passes, while ../x fails on its slash.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos
        && name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void Packer::pack(const fs::path& archive, const std::vector<fs::path>& files)
{
    // libzip writes no file at all for an archive without entries.
    if (files.empty())
        fail("Er is niets om in te pakken.");
    std::map<std::string, uint64_t> expected;
    for (const auto& file : files) {
        std::error_code ec;
        const auto size = fs::file_size(file, ec);
        if (ec)
            fail("Het bestand " + file.string() + " kan niet worden gelezen: " + ec.message());
        // Entries are stored by file name alone, so a/x.txt and b/x.txt would collide and are
        // refused before anything is written.
        if (!expected.emplace(file.filename().string(), size).second)
            fail("Het bestand " + file.filename().string() + " staat twee keer in de lijst.");
    }

    // Written under a name of its own and renamed into place when complete, so that an
    // archive of the same name stays whole until the new one is.
    const fs::path part = archive.string() + ".deel";
    std::error_code ignored;
    fs::remove(part, ignored);
    int code = 0;
    zip_t* raw = zip_open(part.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!raw)
        fail("Het archief " + archive.string() + " kan niet worden aangemaakt: " + openError(code));
    ZipHandle z(raw);
    for (const auto& file : files) {
        // This only names the source; libzip reads the file when zip_close writes the archive, so
        // the files have to stay in place until then.
        zip_source_t* src = zip_source_file(z.get(), file.c_str(), 0, -1);
        if (!src)
            fail("Het bestand " + file.string() + " kan niet worden gelezen: " + libzipError(z.get()));
        const zip_int64_t index
            = zip_file_add(z.get(), file.filename().c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // A successful add hands src to the archive; after a failed one it still has to be freed
        // here.
        if (index < 0) {
            zip_source_free(src);
            fail("Het bestand " + file.string() + " kan niet worden ingepakt: " + libzipError(z.get()));
        }
        zip_set_file_compression(z.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 6);
    }
    if (zip_close(z.get()) != 0) {
        // After a failed zip_close the handle is still valid: the message is read from it first,
        // then reset discards it.
        const std::string why = libzipError(z.get());
        z.reset();
        fs::remove(part, ignored);
        fail("Het archief " + archive.string() + " kan niet worden geschreven: " + why);
    }
    // A successful zip_close has already freed the archive, so the handle lets go without
    // discarding it again.
    z.release();
    try {
        // Flushed before the rename, so that the final name does not appear ahead of the data it
        // stands for.
        flushPath(part, false);
        // The archive holds every file with its size, and each reads back with its checksum.
        ZipHandle check = openForReading(part);
        const auto found = checkedEntries(check.get());
        for (const auto& [name, size] : expected) {
            auto it = found.find(name);
            if (it == found.end() || it->second.second != size)
                fail("Het archief " + archive.string() + " mist " + name + " of het is onvolledig.");
        }
    } catch (...) {
        // Whatever went wrong, the temporary file is removed and the archive under the final name
        // has not been touched.
        fs::remove(part, ignored);
        throw;
    }
    std::error_code ec;
    fs::rename(part, archive, ec);
    if (ec) {
        fs::remove(part, ignored);
        fail("Het archief " + archive.string() + " kan niet worden geschreven: " + ec.message());
    }
    // Flushing the folder makes the rename itself last; a bare name such as x.zip has an empty
    // parent path and means the current folder.
    flushPath(archive.parent_path().empty() ? fs::path(".") : archive.parent_path(), true);
}

std::vector<Entry> Packer::entries(const fs::path& archive, const Progress& progress)
{
    ZipHandle z = openForReading(archive);
    std::vector<Entry> out;
    for (const auto& [name, where] : checkedEntries(z.get(), progress))
        out.push_back({ name, where.second });
    return out;
}

std::vector<Entry> Packer::list(const fs::path& archive)
{
    ZipHandle z = openForReading(archive);
    std::vector<Entry> out;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0)
            fail("Het archief is beschadigd: " + libzipError(z.get()));
        out.push_back({ st.name ? st.name : "", st.size });
    }
    // Sorted by name like entries, but a repeated name appears as often as the directory holds it.
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return out;
}

void Packer::extract(const fs::path& archive, const std::vector<std::string>& names, const fs::path& folder,
    const Progress& progress, Flush flush)
{
    ZipHandle z = openForReading(archive);
    std::vector<zip_int64_t> indexes;
    std::vector<uint64_t> sizes;
    uint64_t total = 0, done = 0;
    for (const auto& name : names) {
        // All names are checked and located before the first file is created, so a bad or missing
        // name leaves the folder as it was.
        if (!isPlainName(name))
            fail("De naam " + name + " in het archief wordt niet uitgepakt.");
        const zip_int64_t index = zip_name_locate(z.get(), name.c_str(), ZIP_FL_ENC_UTF_8);
        if (index < 0)
            fail("Het archief bevat " + name + " niet.");
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z.get(), static_cast<zip_uint64_t>(index), 0, &st) != 0)
            fail("Het archief is beschadigd (" + name + "): " + libzipError(z.get()));
        total += st.size;
        indexes.push_back(index);
        sizes.push_back(st.size);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const zip_int64_t index = indexes[i];
        const fs::path target = folder / name;
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0660);
        if (fd < 0)
            fail("Het bestand " + target.string() + " kan niet worden aangemaakt: " + std::strerror(errno));
        try {
            uint64_t written = 0;
            readEntry(z.get(), static_cast<zip_uint64_t>(index), name, [&](const char* data, size_t n) {
                written += n;
                // write may take less than it is given: if 40000 of 65536 bytes go, data moves up
                // 40000 and the loop writes the other 25536.
                while (n > 0) {
                    const ssize_t w = ::write(fd, data, n);
                    if (w < 0 && errno == EINTR)
                        continue;
                    if (w <= 0)
                        fail("Het bestand " + target.string()
                            + " kan niet worden geschreven: " + std::strerror(errno));
                    data += w;
                    n -= static_cast<size_t>(w);
                    done += static_cast<uint64_t>(w);
                }
                if (progress)
                    progress(std::min(done, total), total);
            });
            if (written != sizes[i])
                fail("Het archief is beschadigd (" + name + ")");
            if (flush == Flush::EachFile && ::fsync(fd) != 0)
                fail("Het bestand " + target.string()
                    + " kan niet worden geschreven: " + std::strerror(errno));
        } catch (...) {
            ::close(fd);
            throw;
        }
        // Outside the try block, so a failing close is not followed by a second one; close can
        // still report a write error that came late.
        if (::close(fd) != 0)
            fail("Het bestand " + target.string() + " kan niet worden geschreven: " + std::strerror(errno));
    }
    // The unpacked files may be new names in the folder, so the folder is flushed too for them to
    // last.
    if (flush == Flush::EachFile)
        flushPath(folder, true);
}

} // namespace tkr::packer
