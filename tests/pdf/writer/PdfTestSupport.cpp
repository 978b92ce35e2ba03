/*
 * Makes small image files in memory for tests and checks finished PDFs with outside programs. The
 * image makers write their headers and pixels by hand, except the JPEG one, which leaves the
 * coding to cjpeg. The checks run qpdf, pdftoppm and pdfimages on a saved file and hand back text
 * or bytes, so a test compares results instead of handling exit codes. Rendered and extracted
 * images land in the folder of the PDF, so that folder must be writable and is best a temporary
 * one.
 */
#include "tests/pdf/writer/PdfTestSupport.h"

#include <fstream>
#include <sstream>

namespace pdftest {

using tkrtest::runProgram;

// An empty result means both programs accepted the file; otherwise it holds their exit codes and
// output, ready to show in a failed comparison. The page is rendered as well because a file with
// sound syntax can still fail to draw.
std::string outsideCheck(const std::filesystem::path& pdf, const std::string& password)
{
    std::string problems;
    std::string out;
    std::vector<std::string> args = { "qpdf", "--check" };
    if (!password.empty())
        args.push_back("--password=" + password);
    args.push_back(pdf.string());
    int rc = runProgram(args, &out);
    // The exit code alone is not enough: the output must also lack warnings and contain qpdf's
    // closing statement that it found no errors.
    if (rc != 0 || out.find("WARNING") != std::string::npos
        || out.find("No syntax or stream encoding errors") == std::string::npos)
        problems += "qpdf (" + std::to_string(rc) + "): " + out;
    std::string prefix = (pdf.parent_path() / "render").string();
    std::vector<std::string> render = { "pdftoppm", "-r", "20", "-png" };
    if (!password.empty()) {
        render.push_back("-upw");
        render.push_back(password);
    }
    render.push_back(pdf.string());
    render.push_back(prefix);
    // Emptied so that qpdf's text cannot be searched or reported as pdftoppm's.
    out.clear();
    rc = runProgram(render, &out);
    if (rc != 0 || out.find("Error") != std::string::npos)
        problems += "pdftoppm (" + std::to_string(rc) + "): " + out;
    return problems;
}

std::string decodedStream(const std::filesystem::path& pdf, int number)
{
    std::string out;
    runProgram(
        { "qpdf", "--show-object=" + std::to_string(number), "--filtered-stream-data", pdf.string() }, &out);
    return out;
}

// Finds the first occurrence of key and walks back to the object header before it. With "\n12 0
// obj" ahead of the key, the text between the newline and " 0 obj" gives 12. Returns 0, which is
// no valid object number, when the key is absent.
int objectWith(const std::string& file, const std::string& key)
{
    std::size_t at = file.find(key);
    if (at == std::string::npos)
        return 0;
    std::size_t obj = file.rfind(" 0 obj", at);
    std::size_t lineStart = file.rfind('\n', obj);
    return std::stoi(file.substr(lineStart + 1, obj - lineStart - 1));
}

namespace {

// Stores the low 16 bits, lowest byte first, as BMP and TGA headers need; b must already reach
// past at + 1.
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

// For up to 8 bits pixelsRgb holds palette indexes, otherwise 0xRRGGBB colours. With a compression
// other than 0 the pixels are ignored and encoded is appended as it is.
Bytes bmp(int width, int height, int bits, const std::vector<std::uint32_t>& pixelsRgb,
    const std::vector<std::uint32_t>& palette, int compression, const Bytes& encoded)
{
    const int entries = bits <= 8 ? (1 << bits) : 0;
    // The file header takes 14 bytes and the info header 40, then the full palette follows: at 4
    // bits that is 54 + 4 * 16 = 118. Entries the caller leaves out stay black.
    const std::size_t offset = 54 + 4 * entries;
    const int rowBytes = (width * bits + 7) / 8;
    // BMP rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and get a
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
                    // Keeps the top five bits of each colour, red highest: 0xFF0000 becomes
                    // 0x7C00.
                    std::uint32_t v = (((p >> 19) & 31) << 10) | (((p >> 11) & 31) << 5) | ((p >> 3) & 31);
                    row[x * 2] = v & 255;
                    row[x * 2 + 1] = v >> 8;
                } else {
                    int bit = x * bits;
                    // The leftmost pixel goes in the highest bits. At 4 bits, pixel 0 shifts by 4
                    // and pixel 1 by 0. An index must fit in bits, or it runs into its neighbour.
                    row[bit / 8] |= static_cast<std::uint8_t>(p << (8 - bits - bit % 8));
                }
            }
            b.insert(b.end(), row.begin(), row.end());
        }
    }
    // The file size can only be filled in once the rows or the encoded data are appended.
    put32(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

// The ID length and colour map fields stay zero, so body is read as pixel data straight after the
// 18 byte header.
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

// Returns nothing when cjpeg is not installed, which a caller can use to skip its test. JPEG loses
// detail even at quality 95, so decoded colours should be compared with some tolerance.
Bytes jpeg(int width, int height, const std::vector<std::uint32_t>& pixelsRgb, bool grey)
{
    if (!tkrtest::haveProgram("cjpeg"))
        return {};
    tkrtest::TempDir dir;
    std::ostringstream ppm;
    ppm << (grey ? "P5\n" : "P6\n") << width << " " << height << "\n255\n";
    for (auto p : pixelsRgb) {
        // A grey pixel is taken from the lowest byte only; the other two are ignored.
        if (grey) {
            ppm << static_cast<char>(p & 255);
        } else {
            ppm << static_cast<char>((p >> 16) & 255) << static_cast<char>((p >> 8) & 255)
                << static_cast<char>(p & 255);
        }
    }
    tkrtest::writeFile(dir / "in.ppm", ppm.str());
    runProgram(
        { "cjpeg", "-quality", "95", "-outfile", (dir / "out.jpg").string(), (dir / "in.ppm").string() });
    std::string data = tkrtest::readFile(dir / "out.jpg");
    return Bytes(data.begin(), data.end());
}

// Gives the raw samples of the first image on page 1, or nothing when pdfimages wrote no such
// .ppm; width and height are then left untouched.
Bytes extractedImage(const std::filesystem::path& pdf, int* width, int* height)
{
    std::string prefix = (pdf.parent_path() / "img").string();
    runProgram({ "pdfimages", "-f", "1", "-l", "1", pdf.string(), prefix });
    std::filesystem::path ppm = prefix + "-000.ppm";
    if (!std::filesystem::exists(ppm))
        return {};
    std::string data = tkrtest::readFile(ppm);
    std::istringstream in(data);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    // Exactly one whitespace byte separates the header from the samples. Skipping more could
    // swallow a first sample that looks like whitespace.
    in.get();
    if (width)
        *width = w;
    if (height)
        *height = h;
    std::size_t at = static_cast<std::size_t>(in.tellg());
    return Bytes(data.begin() + at, data.end());
}

} // namespace pdftest
