// The writer as a whole: creation and reset, the output file, indirect objects
// and the recorded errors.
#include "pdf/writer/PdfWriter.h"
#include "platform/core/Windows1252.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Creates and resets a PDF writer, opens its output file and frames the numbered objects that the
// other methods fill. The constructor runs Abort for the starting state, BeginDoc opens the file,
// and StartObj and EndObj then bracket each object written through WriteLine. Output passes
// through WriteBytes, which advances position_; StartObj turns that position into the object's
// entry in xref_, so bytes appended by another way would shift the offsets that follow. BeginDoc
// leaves its failures in the recorded error, while the write methods throw PdfError when no file
// is open.
extern char** environ;

namespace tkr {

PdfError::PdfError(std::int32_t number, const std::string& description)
    : std::runtime_error(description)
    , number_(number)
{
}

std::string pdferr::description(std::int32_t number)
{
    switch (number) {
    case InvalidCall:
        return "Invalid procedure call or argument";
    case Overflow:
        return "Overflow";
    case SubscriptOutOfRange:
        return "Subscript out of range";
    case DivisionByZero:
        return "Division by zero";
    case TypeMismatch:
        return "Type mismatch";
    case BadFileNumber:
        return "Bad file name or number";
    case FileNotFound:
        return "File not found";
    case PathFileAccess:
        return "Path/File access error";
    case PathNotFound:
        return "Path not found";
    case InvalidFormat:
        return "Invalid file format";
    default:
        return "Application-defined or object-defined error";
    }
}

std::string ansiFromUtf8(const std::string& utf8)
{
    return utf8ToWindows1252(utf8);
}

PdfWriter::PdfWriter()
    : random_(std::random_device {}())
{
    Abort();
}

PdfWriter::~PdfWriter()
{
    // EndDoc and Abort leave file_ null, so this closes just an output that was never finished.
    if (file_)
        std::fclose(file_);
}

std::string PdfWriter::randomTag()
{
    // The value stays below 2^24, so the hex part has at most six digits: 255 gives "AFF+". Font
    // and layer resource names begin with this tag, so it has to stay the same for one whole
    // document.
    std::uniform_int_distribution<std::uint32_t> dist(0, 16777215);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", dist(random_));
    return std::string("A") + buf + "+";
}

// Drops the current document and doubles as the initializer. An open file is closed without a
// cross-reference table, so what is already on disk stays there unfinished. BeginDoc does not call
// this, so a new member that holds document state has to be reset here, or it carries over into
// the next document.
void PdfWriter::Abort()
{
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    // Slot 0 stays blank so that an object's number is also its index; EndDoc writes the entry for
    // object 0 itself.
    xref_.assign(1, std::string());
    outputPath_.clear();
    fileSize_ = 0;
    position_ = 0;
    memoryFactor_ = 1;
    versionIncrement_ = 0;
    // 8192 equals none of the layouts EndDoc tests and has its lower bits clear, so by default no
    // layout, page mode or window option is written.
    viewerPrefs_ = 8192;

    title_ = "(senza titolo)";
    subject_.clear();
    keywords_.clear();
    author_ = "Telkaro";
    creator_ = "Telkaro 2010";
    producer_ = "Folvane Library 2016.1";
    {
        std::time_t now = std::time(nullptr);
        std::tm local {};
        localtime_r(&now, &local);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y%m%d%H%M%S", &local);
        // The local time with its offset from UTC, as "+hh'mm'" (summer time included).
        const long minuten = local.tm_gmtoff / 60;
        char offset[32];
        // The sign is printed apart, hence the absolute values: -12600 seconds are -210 minutes
        // and give "-03'30'". BuildXmpPacket cuts the date by fixed positions, so the width must
        // not change.
        std::snprintf(offset, sizeof offset, "%c%02ld'%02ld'", minuten < 0 ? '-' : '+', std::labs(minuten) / 60,
            std::labs(minuten) % 60);
        creationDate_ = std::string("D:") + buf + offset;
    }
    SetScale(0, 1.0f);
    SetPaperSize(0);

    rotationNew_ = rotationPage_ = 0;
    marginLeft_ = marginRight_ = marginTop_ = marginBottom_ = 0;
    clip_ = false;
    fileId_ = creationDate_;
    precision_ = 3;
    pdfa_ = false;
    pageOpen_ = objectOpen_ = tilingOpen_ = false;
    onPage_ = false;

    pageLabels_.clear();
    labelRanges_.clear();
    sources_.clear();
    currentSource_ = 0;
    pageAnnots_.clear();
    fields_.clear();
    fill_ = "#1 1 1";
    line_ = text_ = "#0 0 0";
    fillBase_.clear();
    lineBase_.clear();
    textBase_.clear();
    noFill_ = noLine_ = noText_ = false;
    uncolouredPattern_ = false;
    lineWidth_ = 0;
    x_ = y_ = 0;
    fontFamily_.clear();
    fontStyle_ = fontEncoding_ = 0;
    fontSize_ = 0;
    charSpacing_ = wordSpacing_ = 0;
    hScaling_ = 100;
    leading_ = 1.0f;
    fontEntries_.clear();
    fonts_.clear();
    fontCount_ = 0;
    fontTableBound_ = 0;

    errNumber_ = 0;
    extGStateEntries_.clear();
    alphaMarks_.assign(101, 0);
    alphaFillMarks_.assign(101, 0);
    alphaLineMarks_.assign(101, 0);
    blendMarks_.assign(16, 0);
    tilingName_.clear();
    tilingDict_.clear();
    patternEntries_.clear();
    xobjectEntries_.clear();
    highestObject_ = 0;
    pageCount_ = 0;
    currentPage_ = 0;
    pages_.clear();
    pageMap_.clear();
    pageTableBound_ = 0;
    pageBuffer_.clear();
    objectBuffer_.clear();
    tilingBuffer_.clear();
    stack_.clear();

    tag_ = randomTag();

    bookmarks_.clear();
    destinations_.clear();
    // The title is bookmark 0, so this has to follow the clearing of the list. SetDocProperty
    // renames that entry, and EndDoc writes outlines only when there are more entries than this
    // one.
    AddBookmark(title_, 0);

    textBoxBorder_ = 15;
    for (auto& s : scripts_)
        s.clear();
    reusables_.clear();
    protection_ = false;
    documentKey_.clear();
    imageCount_ = 0;
    images_.clear();
    forText_ = forImage_ = forEmbedded_ = FilterSetting {};
    fieldRefs_.clear();
    calcOrderRefs_.clear();
    embeddedFiles_.clear();
    attachedNames_.clear();
    layers_.clear();
}

void PdfWriter::RecordError(const std::string& memberName, const std::string& context, std::int32_t number,
    const std::string& description)
{
    // One error is kept at a time, and a later one replaces it. With a context, "File not found"
    // and "a.ttf" become "File not found - a.ttf".
    errNumber_ = number;
    errSource_ = "Folvane." + memberName;
    errDescription_ = context.empty() ? description : description + " - " + context;
}

// Returns the path even when the file could not be opened, so success shows only in the recorded
// error. An empty name is replaced by a random one in the current directory, such as "~0000FF.pdf"
// for 255.
std::string PdfWriter::BeginDoc(const std::string& strFileName)
{
    std::uniform_int_distribution<std::uint32_t> dist(0, 16777215);
    std::uint32_t number = dist(random_);
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    std::string path = strFileName;
    if (path.empty()) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "~%06X.pdf", number);
        path = buf;
    }
    outputPath_ = path;
    position_ = 0;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        std::int32_t n = errno == ENOENT || errno == ENOTDIR ? pdferr::PathNotFound : pdferr::PathFileAccess;
        RecordError("BeginDoc", path, n, pdferr::description(n));
    }
    try {
        // The version takes exactly the first eight bytes, which EndDoc may overwrite in place.
        // The four bytes above 127 make transfer programs treat the file as binary.
        WriteLine("%PDF-1.3\n%\xFF\xFF\xFF\xFF\n% Folvane Library 2016.1");
    } catch (const PdfError& e) {
        RecordError("BeginDoc", path, e.number(), e.what());
    }
    // Numbers 1 to 3 are set aside for the page tree and the two resource dictionaries that EndDoc
    // writes, so the first new object gets number 4.
    highestObject_ = 3;
    return path;
}

void PdfWriter::requireFile() const
{
    if (!file_)
        throw PdfError(pdferr::BadFileNumber, pdferr::description(pdferr::BadFileNumber));
}

void PdfWriter::WriteBytes(const char* data, std::size_t size)
{
    requireFile();
    if (size > 0 && std::fwrite(data, 1, size, file_) != size)
        throw PdfError(pdferr::PathFileAccess, pdferr::description(pdferr::PathFileAccess));
    position_ += static_cast<std::int64_t>(size);
}

void PdfWriter::WriteLine(const std::string& text)
{
    requireFile();
    WriteBytes(text.data(), text.size());
    WriteBytes("\n", 1);
}

// A number of 0 asks for a new object and receives the next free number through the reference. A
// number given by the caller is used as it is and raises highestObject_ if needed, so objects may
// be referred to before they are written and written in any order.
std::int32_t PdfWriter::StartObj(std::int32_t& number)
{
    requireFile();
    if (number == 0)
        number = highestObject_ + 1;
    if (number > highestObject_)
        highestObject_ = number;
    if (xref_.size() < static_cast<std::size_t>(highestObject_) + 1) {
        std::size_t bound = static_cast<std::size_t>(highestObject_);
        xref_.reserve(bound * memoryFactor_ / 5 + bound + 11);
        xref_.resize(bound + 1);
    }
    char entry[32];
    // The entry has 19 bytes, and EndDoc adds the line feed that brings it to the required 20.
    // Position 1234 gives "0000001234 00000 n" and a carriage return. The remainder keeps the
    // field at ten digits.
    std::snprintf(
        entry, sizeof entry, "%010lld 00000 n\r", static_cast<long long>(position_ % 10000000000LL));
    xref_[number] = entry;
    WriteLine(std::to_string(number) + " 0 obj");
    currentObject_ = number;
    return number;
}

void PdfWriter::EndObj()
{
    WriteLine("endobj");
}

std::int32_t PdfWriter::FileSize() const
{
    if (file_)
        return static_cast<std::int32_t>(position_);
    return static_cast<std::int32_t>(fileSize_);
}

void PdfWriter::SetMemoryUsage(std::int16_t Value)
{
    if (Value >= 1 && Value <= 10)
        memoryFactor_ = static_cast<std::uint8_t>(Value);
}

// Computes a bound only; the caller does the reserving. With a factor of 1 the first bound is 10,
// and a need of 11 then gives 2 + 11 + 10 = 23.
void PdfWriter::growTable(std::size_t needed, std::size_t& upperBound) const
{
    if (upperBound == 0)
        upperBound = static_cast<std::size_t>(memoryFactor_) * 10;
    if (upperBound < needed) {
        double grown = static_cast<double>(needed) * memoryFactor_ / 5.0;
        upperBound = static_cast<std::size_t>(std::nearbyint(grown)) + needed + 10;
    }
}

// True means that the viewer was started, not that it could show the file.
bool PdfWriter::OpenDoc()
{
    if (outputPath_.empty())
        return false;
    std::string path = std::filesystem::absolute(outputPath_).string();
    const char* argv[] = { "xdg-open", path.c_str(), nullptr };
    // The viewer starts in a process group of its own and is not waited for; a
    // thread of its own reaps it when it ends, so no finished process lingers.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, &attributes, const_cast<char**>(argv), environ);
    posix_spawnattr_destroy(&attributes);
    if (rc != 0)
        return false;
    // The process id is captured by value because the detached thread outlives this call. A wait
    // broken off by a signal is repeated.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    }).detach();
    return true;
}

} // namespace tkr
