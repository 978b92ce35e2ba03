/*
 * Runs outside programs on PDFs and builds small picture files byte by byte for the tests to feed
 * in. The checking half goes through run, which hands back an exit code and the captured text;
 * qpdf and pdftoppm judge a file, while qpdf and pdfimages pull out a stream or an image for
 * comparison. The building half returns byte vectors: the headers are laid down first, then the
 * pixels, with little-endian numbers throughout. Callers supply pixels top row first, and each
 * format's row order is applied here.
 */
#include "tests/pdf/support/PdfTestSupport.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pdftest {

// Returns the exit code, 127 when the program could not be started, or -1 when it ended without
// exiting normally, for example by a signal. The argument vector needs at least the program name,
// which is looked up on PATH.
int run(const std::vector<std::string>& argv, std::string* output)
{
    // Process id plus counter gives each call its own capture file, even when test processes run
    // side by side.
    static int counter = 0;
    const auto capture = std::filesystem::temp_directory_path()
        / ("tkr_pdftest_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".out");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must follow the open of descriptor 1: stderr becomes a duplicate of it, so both streams
    // share one file offset and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    // The pointers refer into argv's own strings, so nothing is copied; the null entry added
    // afterwards marks the end of the list.
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = -1;
    if (rc == 0)
        waitpid(pid, &status, 0);
    if (output) {
        std::ifstream in(capture, std::ios::binary);
        output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::error_code ec;
    std::filesystem::remove(capture, ec);
    if (rc != 0)
        return 127;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string outsideCheck(const std::filesystem::path& pdf, const std::string& password, bool render)
{
    std::string problems;
    std::string out;
    std::vector<std::string> args = { "qpdf", "--check" };
    if (!password.empty())
        args.push_back("--password=" + password);
    args.push_back(pdf.string());
    int rc = run(args, &out);
    // The exit code alone does not decide: a warning, or the absence of qpdf's all-clear sentence,
    // also counts as a problem.
    if (rc != 0 || out.find("WARNING") != std::string::npos
        || out.find("No syntax or stream encoding errors") == std::string::npos)
        problems += "qpdf (" + std::to_string(rc) + "): " + out;
    if (!render)
        return problems;
    // The page images land beside the PDF. At 20 dpi they are tiny, as only the messages of the
    // rendering matter, not the pictures.
    std::string prefix = (pdf.parent_path() / "render").string();
    std::vector<std::string> pdftoppm = { "pdftoppm", "-r", "20", "-png" };
    if (!password.empty()) {
        pdftoppm.push_back("-upw");
        pdftoppm.push_back(password);
    }
    pdftoppm.push_back(pdf.string());
    pdftoppm.push_back(prefix);
    out.clear();
    rc = run(pdftoppm, &out);
    if (rc != 0 || out.find("Error") != std::string::npos)
        problems += "pdftoppm (" + std::to_string(rc) + "): " + out;
    return problems;
}

std::string decodedStream(const std::filesystem::path& pdf, int number)
{
    std::string out;
    // The exit code is dropped and stderr is captured too, so when qpdf fails the result holds its
    // message instead of stream data.
    run({ "qpdf", "--show-object=" + std::to_string(number), "--filtered-stream-data", pdf.string() }, &out);
    return out;
}

// Searches the raw bytes, so a key inside a compressed stream is not found. The key has to stand
// after an object header of generation 0; a missing key gives 0, which is never a usable object
// number.
int objectWith(const std::string& file, const std::string& key)
{
    std::size_t at = file.find(key);
    if (at == std::string::npos)
        return 0;
    // Walks back from the key to its header: in "\n12 0 obj\n<< /Key" obj is the space after 12
    // and lineStart the newline before it, which leaves "12".
    std::size_t obj = file.rfind(" 0 obj", at);
    std::size_t lineStart = file.rfind('\n', obj);
    return std::stoi(file.substr(lineStart + 1, obj - lineStart - 1));
}

namespace {

// Overwrites bytes in place, low byte first, so the vector must already reach at + 1. Bits above
// the sixteenth are dropped.
void put16(Bytes& b, std::size_t at, std::uint32_t v)
{
    b[at] = v & 255;
    b[at + 1] = (v >> 8) & 255;
}

void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

} // namespace

// Up to 8 bits, pixelsRgb holds palette indexes rather than colours. With a nonzero compression it
// is ignored and encoded is appended as it stands.
Bytes bmp(int width, int height, int bits, const std::vector<std::uint32_t>& pixelsRgb,
    const std::vector<std::uint32_t>& palette, int compression, const Bytes& encoded)
{
    // The table always has its full size, whatever the palette's length: 8 bits give 256 entries
    // and an offset of 54 + 1024 = 1078. Entries not supplied stay black.
    const int entries = bits <= 8 ? (1 << bits) : 0;
    const std::size_t offset = 54 + 4 * entries;
    const int rowBytes = (width * bits + 7) / 8;
    // BMP rows are padded to a multiple of four bytes: three pixels of 24 bits take 9 bytes and a
    // pitch of 12.
    const int pitch = (rowBytes + 3) / 4 * 4;
    Bytes b(offset, 0);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, static_cast<std::uint32_t>(offset));
    put32(b, 14, 40);
    put32(b, 18, width);
    put32(b, 22, height);
    put16(b, 26, 1);
    put16(b, 28, bits);
    put32(b, 30, compression);
    for (int i = 0; i < entries && i < static_cast<int>(palette.size()); ++i) {
        b[54 + 4 * i] = palette[i] & 255;
        b[54 + 4 * i + 1] = (palette[i] >> 8) & 255;
        b[54 + 4 * i + 2] = (palette[i] >> 16) & 255;
    }
    if (compression != 0) {
        b.insert(b.end(), encoded.begin(), encoded.end());
    } else {
        // Rows bottom first; pixelsRgb is given top row first.
        for (int r = height - 1; r >= 0; --r) {
            Bytes row(pitch, 0);
            for (int x = 0; x < width; ++x) {
                std::uint32_t p = pixelsRgb[static_cast<std::size_t>(r) * width + x];
                if (bits == 24 || bits == 32) {
                    int s = bits / 8;
                    row[x * s] = p & 255;
                    row[x * s + 1] = (p >> 8) & 255;
                    row[x * s + 2] = (p >> 16) & 255;
                    if (s == 4)
                        row[x * s + 3] = 0x7F;
                } else if (bits == 16) {
                    // Keeps the top five bits of each channel: 0xFF8000 becomes 31, 16, 0 and so
                    // 0x7E00.
                    std::uint32_t v = (((p >> 19) & 31) << 10) | (((p >> 11) & 31) << 5) | ((p >> 3) & 31);
                    row[x * 2] = v & 255;
                    row[x * 2 + 1] = v >> 8;
                } else {
                    int bit = x * bits;
                    // The leftmost pixel takes the highest bits: at 4 bits, pixel 0 is shifted by
                    // 4 and pixel 1 by 0. An index too large for its bits would spill into its
                    // neighbour.
                    row[bit / 8] |= static_cast<std::uint8_t>(p << (8 - bits - bit % 8));
                }
            }
            b.insert(b.end(), row.begin(), row.end());
        }
    }
    // Written last because the file size is known only once the pixels are in.
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

// The ID length and colour map fields stay zero, so a reader expects body to begin with pixel data
// right after the 18 bytes.
Bytes tga(int width, int height, int depth, int type, const Bytes& body, int descriptor)
{
    Bytes b(18, 0);
    b[2] = static_cast<std::uint8_t>(type);
    put16(b, 12, width);
    put16(b, 14, height);
    b[16] = static_cast<std::uint8_t>(depth);
    b[17] = static_cast<std::uint8_t>(descriptor);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

Bytes jpeg(int width, int height, const std::vector<std::uint32_t>& pixelsRgb, bool grey)
{
    if (!tkrtest::haveProgram("cjpeg"))
        return {};
    tkrtest::TempDir dir;
    std::ostringstream ppm;
    // A grey picture is written as P5 with one byte per pixel, the lowest of each value; cjpeg
    // goes by this magic, not by the .ppm name.
    ppm << (grey ? "P5\n" : "P6\n") << width << " " << height << "\n255\n";
    for (auto p : pixelsRgb) {
        if (grey) {
            ppm << static_cast<char>(p & 255);
        } else {
            ppm << static_cast<char>((p >> 16) & 255) << static_cast<char>((p >> 8) & 255)
                << static_cast<char>(p & 255);
        }
    }
    tkrtest::writeFile(dir / "in.ppm", ppm.str());
    run({ "cjpeg", "-quality", "95", "-outfile", (dir / "out.jpg").string(), (dir / "in.ppm").string() });
    std::string data = tkrtest::readFile(dir / "out.jpg");
    return Bytes(data.begin(), data.end());
}

Bytes gif(int width, int height, const std::vector<std::uint32_t>& palette,
    const std::vector<std::vector<std::uint8_t>>& frames, bool interlaced, const char* version,
    int background)
{
    int e = 0;
    // Finds the smallest table of 2 << e colours that holds the palette: five colours give e = 2,
    // a table of eight with three black fillers.
    while ((2 << e) < static_cast<int>(palette.size()))
        ++e;
    Bytes b(version, version + 6);
    auto w16 = [&](int v) {
        b.push_back(v & 255);
        b.push_back((v >> 8) & 255);
    };
    w16(width);
    w16(height);
    b.push_back(static_cast<std::uint8_t>(0x80 | e));
    b.push_back(static_cast<std::uint8_t>(background));
    b.push_back(0);
    for (int i = 0; i < (2 << e); ++i) {
        std::uint32_t c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
        b.push_back((c >> 16) & 255);
        b.push_back((c >> 8) & 255);
        b.push_back(c & 255);
    }
    // A graphic control extension with a transparent index and a comment.
    const Bytes extensions = { 0x21, 0xF9, 4, 1, 0, 0, 5, 0, 0x21, 0xFE, 3, 'a', 'b', 'c', 0 };
    b.insert(b.end(), extensions.begin(), extensions.end());
    // GIF allows no code size below 2, even for a two-colour table. The codes clear and clear + 1
    // lie just above the indexes and mean reset and end.
    const int m = std::max(2, e + 1);
    const int clear = 1 << m;
    for (const auto& frame : frames) {
        b.push_back(0x2C);
        w16(0);
        w16(0);
        w16(width);
        w16(height);
        b.push_back(interlaced ? 0x40 : 0);
        b.push_back(static_cast<std::uint8_t>(m));
        std::vector<int> order;
        if (interlaced) {
            // The four GIF passes; a height of 5 gives the row order 0, 4, 2, 1, 3.
            const int starts[4] = { 0, 4, 2, 1 }, steps[4] = { 8, 8, 4, 2 };
            for (int pass = 0; pass < 4; ++pass)
                for (int r = starts[pass]; r < height; r += steps[pass])
                    order.push_back(r);
        } else {
            for (int r = 0; r < height; ++r)
                order.push_back(r);
        }
        Bytes codes;
        std::uint32_t acc = 0;
        int bits = 0;
        // Packs codes of m + 1 bits, lowest bits first, and leaves fewer than eight bits waiting
        // in acc for the next code.
        auto put = [&](int code) {
            acc |= static_cast<std::uint32_t>(code) << bits;
            bits += m + 1;
            while (bits >= 8) {
                codes.push_back(acc & 255);
                acc >>= 8;
                bits -= 8;
            }
        };
        int sinceClear = 0;
        put(clear);
        for (int r : order) {
            for (int x = 0; x < width; ++x) {
                // A decoder adds a table entry for each code after the first and widens its codes
                // once the table fills. Resetting after clear - 3 indexes comes before that: with
                // m = 3 there are five indexes between resets, and the next free code is then 14,
                // still below 16.
                if (sinceClear == clear - 3) {
                    put(clear);
                    sinceClear = 0;
                }
                put(frame[static_cast<std::size_t>(r) * width + x]);
                ++sinceClear;
            }
        }
        put(clear + 1);
        if (bits > 0)
            codes.push_back(acc & 255);
        // Data goes out in blocks of at most 255 bytes, each led by its length: 256 bytes make
        // blocks of 255 and 1. The zero length after the loop ends the frame.
        for (std::size_t i = 0; i < codes.size(); i += 255) {
            std::size_t n = std::min<std::size_t>(255, codes.size() - i);
            b.push_back(static_cast<std::uint8_t>(n));
            b.insert(b.end(), codes.begin() + i, codes.begin() + i + n);
        }
        b.push_back(0);
    }
    b.push_back(0x3B);
    return b;
}

Bytes packedRows(int width, int height, int bits, const std::vector<std::uint8_t>& indexes)
{
    // Rows end on a whole byte with no padding to four: five pixels of 1 bit take one byte here
    // but four in bmp.
    const int rowBytes = (width * bits + 7) / 8;
    Bytes out;
    for (int r = height - 1; r >= 0; --r) {
        Bytes row(rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            int bit = x * bits;
            row[bit / 8] |= static_cast<std::uint8_t>(
                indexes[static_cast<std::size_t>(r) * width + x] << (8 - bits - bit % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes wmfRecord(int function, const std::vector<int>& params)
{
    Bytes r;
    // The size counts 16-bit words and includes its own two and the function's one, so two
    // parameters give 5 words, or 10 bytes.
    std::uint32_t words = 3 + static_cast<std::uint32_t>(params.size());
    for (int i = 0; i < 4; ++i)
        r.push_back((words >> (8 * i)) & 255);
    r.push_back(function & 255);
    r.push_back((function >> 8) & 255);
    // Parameters are stored in the order given; a negative one keeps its low 16 bits, so -1
    // becomes FF FF.
    for (int p : params) {
        r.push_back(p & 255);
        r.push_back((p >> 8) & 255);
    }
    return r;
}

// Beyond the fixed leading values the header fields stay zero, sizes and placeable box included.
// No end record is added, so a caller that wants one passes it last.
Bytes wmf(const std::vector<Bytes>& records, bool placeable)
{
    Bytes b;
    if (placeable) {
        b = { 0xD7, 0xCD, 0xC6, 0x9A };
        b.resize(22, 0);
    }
    Bytes header = { 1, 0, 9, 0, 0, 3 };
    header.resize(18, 0);
    b.insert(b.end(), header.begin(), header.end());
    for (const auto& r : records)
        b.insert(b.end(), r.begin(), r.end());
    return b;
}

Bytes extractedImage(const std::filesystem::path& pdf, int* width, int* height)
{
    std::string prefix = (pdf.parent_path() / "img").string();
    run({ "pdfimages", "-f", "1", "-l", "1", pdf.string(), prefix });
    // Only the first image of page 1 is read. Without a .ppm, as for a one-bit image that
    // pdfimages saves as PBM, the result is empty and width and height are left untouched.
    std::filesystem::path ppm = prefix + "-000.ppm";
    if (!std::filesystem::exists(ppm))
        return {};
    std::string data = tkrtest::readFile(ppm);
    std::istringstream in(data);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    // Exactly one whitespace byte separates the header from the pixels; skipping more could
    // swallow a pixel byte that looks like a space.
    in.get();
    if (width)
        *width = w;
    if (height)
        *height = h;
    std::size_t at = static_cast<std::size_t>(in.tellg());
    return Bytes(data.begin() + at, data.end());
}

} // namespace pdftest
