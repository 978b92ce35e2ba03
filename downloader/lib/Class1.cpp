// The resource-to-disk class: resources of the library written to files,
// pictures loaded from them, temporary file names and the standard error box.
#include "downloader/lib/Library.h"

#include <QImage>
#include <QString>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tkr::downloader {

namespace {

// The error numbers the class gives back, as the run time numbers them.
constexpr int32_t ErrOverflow = 6;
constexpr int32_t ErrDiskFull = 61;
constexpr int32_t ErrPermissionDenied = 70;
constexpr int32_t ErrPathFileAccess = 75;
constexpr int32_t ErrPathNotFound = 76;
constexpr int32_t ErrResourceNotFound = 326;
constexpr int32_t ErrInvalidPicture = 481;

// Maps an errno to the number this class reports. Several causes share one number: a missing
// folder and a path part that is no folder both give 76, and an errno without its own case, such
// as EIO, gives 75.
int32_t errorNumber(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return ErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrPermissionDenied;
    case ENOSPC:
        return ErrDiskFull;
    default:
        return ErrPathFileAccess;
    }
}

class Picture final : public UnknownObject<IPicture> {
public:
    explicit Picture(QImage image)
        : UnknownObject({ IID_IPicture })
        , image_(std::move(image))
    {
    }
    HRESULT get_Width(int32_t* p) override { return p ? (*p = image_.width(), S_OK) : E_POINTER; }
    HRESULT get_Height(int32_t* p) override { return p ? (*p = image_.height(), S_OK) : E_POINTER; }
    HRESULT get_Image(QImage* p) override { return p ? (*p = image_, S_OK) : E_POINTER; }

private:
    QImage image_;
};

// The first three characters of a UTF-8 text.
std::string firstCharacters(const std::string& text, int count)
{
    // end moves past one lead byte and then past its continuation bytes (10xxxxxx), so a character
    // is not cut in half. With count 1, "éa" gives the two bytes of "é"; a text shorter than count
    // comes back whole.
    size_t end = 0;
    for (int n = 0; end < text.size() && n < count; ++n) {
        ++end;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
    }
    return text.substr(0, end);
}

// The name <path>/<prefix><hex number>.TMP; with number 0 a free number is
// chosen and the file made empty. Returns the number used, 0 on failure.
uint32_t makeTempFileName(
    const std::string& path, const std::string& prefix, uint16_t unique, std::string& name)
{
    auto nameFor = [&](uint32_t n) {
        // Callers pass at most 0xFFFF, so four hex digits and the closing NUL fit in the buffer;
        // 255 with prefix "~rs" gives "~rsFF.TMP".
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", n);
        return (std::filesystem::path(path) / (firstCharacters(prefix, 3) + hex + ".TMP")).string();
    };
    // A number given by the caller only forms the name: no file is made, and an existing one is
    // not looked for.
    if (unique != 0) {
        name = nameFor(unique);
        return unique;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // Clock and process id only spread the starting points; O_EXCL below is what makes the choice
    // unique. Each round goes one number further. After 65535 comes 65536, whose low 16 bits are
    // 0; that round is skipped, since 0 means failure to the caller, and the search goes on at 1.
    uint32_t n = static_cast<uint32_t>((now ^ ::getpid()) & 0xFFFF);
    for (int tries = 0; tries < 65535; ++tries, n = (n & 0xFFFF) + 1) {
        if ((n & 0xFFFF) == 0)
            continue;
        const std::string candidate = nameFor(n & 0xFFFF);
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            name = candidate;
            return n & 0xFFFF;
        }
        if (errno != EEXIST)
            return 0;
    }
    return 0;
}

class Class1 final : public DispatchObject<_Class1> {
public:
    Class1()
        : DispatchObject(IID__Class1,
            { { "LoadPictureResource", 0x60030000 }, { "SaveResItemToDisk", 0x60030001 },
                { "GetTempFile", 0x60030002 }, { "StripTerminator", 0x60030003 },
                { "ErrHandler", 0x60030005 } })
    {
    }

    // Writes the resource to a file with SaveResItemToDisk and lets QImage read that file. A
    // failed save still returns S_OK, with *pResult null, so a caller must test the picture as
    // well as the HRESULT; a file that QImage cannot read gives error 481. After a successful load
    // the file is removed, also when the caller named it in TempFile.
    HRESULT LoadPictureResource(int32_t ResourceID, const std::string& sResourceType,
        const std::string* TempFile, IPicture** pResult) override
    {
        if (!pResult)
            return E_POINTER;
        *pResult = nullptr;
        std::string file;
        if (TempFile) {
            file = *TempFile;
        } else {
            VARIANT_BOOL made = VARIANT_FALSE;
            GetTempFile("", "~rs", 0, &file, &made);
        }
        // SaveResItemToDisk takes 16 bits; without this check the cast below would turn 65537 into
        // resource 1.
        if (ResourceID < -32768 || ResourceID > 32767)
            return ErrorResult(ErrOverflow);
        int32_t written = 0;
        SaveResItemToDisk(static_cast<int16_t>(ResourceID), sResourceType, file, &written);
        if (written != 0)
            return S_OK;
        QImage image;
        if (!image.load(QString::fromStdString(file)))
            return ErrorResult(ErrInvalidPicture); // the file stays for the caller to look at
        std::error_code ec;
        std::filesystem::remove(file, ec);
        *pResult = new Picture(std::move(image));
        return S_OK;
    }

    // The destination is replaced as a whole: the resource goes to a new
    // file beside it, which then takes the destination's name.
    HRESULT SaveResItemToDisk(int16_t iResourceNum, const std::string& sResourceType,
        const std::string& sDestFileName, int32_t* pResult) override
    {
        if (!pResult)
            return E_POINTER;
        const Resource* resource = FindResource(iResourceNum, sResourceType);
        if (!resource) {
            *pResult = ErrResourceNotFound;
            return S_OK;
        }
        if (sDestFileName.empty()) {
            *pResult = ErrPathNotFound;
            return S_OK;
        }
        // The temporary file lies in the destination's folder because rename cannot cross file
        // systems. mkstemp replaces the six X's in place, so temp then holds the real name.
        std::string temp = sDestFileName + ".XXXXXX";
        const int fd = ::mkstemp(temp.data());
        if (fd < 0) {
            *pResult = errorNumber(errno);
            return S_OK;
        }
        int err = 0;
        size_t done = 0;
        while (done < resource->size && err == 0) {
            const ssize_t n = ::write(fd, resource->data + done, resource->size - done);
            // A write broken off by a signal before any byte went out is repeated. A write of 0
            // bytes counts as EIO, since otherwise the loop might not end; a short write just
            // moves done forward.
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                err = n < 0 ? errno : EIO;
            else
                done += static_cast<size_t>(n);
        }
        // mkstemp makes the file accessible to its owner alone; the mode is set before the rename,
        // so that the destination appears with 0644 at once.
        if (err == 0 && ::fchmod(fd, 0644) != 0)
            err = errno;
        if (::close(fd) != 0 && err == 0)
            err = errno;
        if (err == 0 && std::rename(temp.c_str(), sDestFileName.c_str()) != 0)
            err = errno;
        if (err != 0)
            ::unlink(temp.c_str());
        *pResult = err == 0 ? 0 : errorNumber(err);
        return S_OK;
    }

    HRESULT GetTempFile(const std::string& strDestPath, const std::string& lpPrefixString, int16_t wUnique,
        std::string* lpTempFilename, VARIANT_BOOL* pResult) override
    {
        if (!lpTempFilename || !pResult)
            return E_POINTER;
        std::string path = strDestPath;
        if (path.empty()) {
            std::error_code ec;
            path = std::filesystem::temp_directory_path(ec).string();
            if (ec || path.empty()) {
                *pResult = VARIANT_FALSE;
                return S_OK;
            }
        }
        std::string name;
        // The 16 bits are taken over unchanged: -1 becomes 65535 and gives a name ending in
        // FFFF.TMP. When no free number is found, name stays empty and the caller gets an empty
        // name with VARIANT_FALSE.
        const uint32_t used = makeTempFileName(path, lpPrefixString, static_cast<uint16_t>(wUnique), name);
        *pResult = used > 0 ? VARIANT_TRUE : VARIANT_FALSE;
        std::string stripped;
        StripTerminator(name, &stripped);
        *lpTempFilename = stripped;
        return S_OK;
    }

    HRESULT StripTerminator(const std::string& strString, std::string* pResult) override
    {
        if (!pResult)
            return E_POINTER;
        const size_t nul = strString.find('\0');
        if (nul == std::string::npos) {
            *pResult = strString;
            return S_OK;
        }
        // The limit applies to the position of the NUL counted from 1: at index 32766 it is
        // accepted, at 32767 the call ends in error 6. A text without a NUL has returned above,
        // whatever its length.
        if (nul + 1 > 32767)
            return ErrorResult(ErrOverflow);
        *pResult = strString.substr(0, nul);
        return S_OK;
    }

    HRESULT ErrHandler(std::string* loc, std::string* num, std::string* dscr) override
    {
        if (!loc || !num || !dscr)
            return E_POINTER;
        ShowMessage("There was an Error\r\n\r\nError Location  " + *loc + "\r\nError Number    " + *num
                + "\r\nDescription     " + *dscr + "\r\n",
            "Warning - Error", BoxIcon::None);
        return S_OK;
    }

protected:
    // Runs a member by its number, after checking the argument count. The numbers must stay equal
    // to those in the constructor's name table; 0x60030004 is in neither and ends in
    // DISP_E_MEMBERNOTFOUND.
    HRESULT CallMember(int32_t dispId, Call& call) override
    {
        switch (dispId) {
        case 0x60030000:
            if (call.isBetween(DISPATCH_METHOD, 2, 3)) {
                std::optional<std::string> temp;
                // The optional third argument may be text, used as the file name, or a number,
                // used as its decimal text: 12 names the file "12".
                if (call.args.size() == 3)
                    temp = std::holds_alternative<std::string>(call.args[2])
                        ? call.text(2)
                        : std::to_string(call.integer(2));
                IPicture* picture = nullptr;
                const HRESULT hr
                    = LoadPictureResource(call.integer(0), call.text(1), temp ? &*temp : nullptr, &picture);
                call.result = static_cast<IUnknown*>(picture);
                return hr;
            }
            return DISP_E_BADPARAMCOUNT;
        case 0x60030001:
            if (call.is(DISPATCH_METHOD, 3)) {
                const int32_t number = call.integer(0);
                if (number < -32768 || number > 32767)
                    return ErrorResult(ErrOverflow);
                int32_t result = 0;
                const HRESULT hr
                    = SaveResItemToDisk(static_cast<int16_t>(number), call.text(1), call.text(2), &result);
                call.result = result;
                return hr;
            }
            return DISP_E_BADPARAMCOUNT;
        case 0x60030002:
            if (call.is(DISPATCH_METHOD, 4)) {
                VARIANT_BOOL made = VARIANT_FALSE;
                const HRESULT hr = GetTempFile(call.text(0), call.text(1),
                    static_cast<int16_t>(call.integer(2)), call.ref<std::string*>(3), &made);
                call.result = made != VARIANT_FALSE;
                return hr;
            }
            return DISP_E_BADPARAMCOUNT;
        case 0x60030003:
            if (call.is(DISPATCH_METHOD, 1)) {
                std::string stripped;
                const HRESULT hr = StripTerminator(call.text(0), &stripped);
                call.result = stripped;
                return hr;
            }
            return DISP_E_BADPARAMCOUNT;
        case 0x60030005:
            if (call.is(DISPATCH_METHOD, 3)) {
                std::string loc = call.text(0), num = call.text(1), dscr = call.text(2);
                return ErrHandler(&loc, &num, &dscr);
            }
            return DISP_E_BADPARAMCOUNT;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }
};

} // namespace

// Class1 is local to this unit, so other code gets its instances here and uses them through their
// interfaces.
IUnknown* CreateClass1()
{
    return static_cast<_Class1*>(new Class1());
}

} // namespace tkr::downloader
