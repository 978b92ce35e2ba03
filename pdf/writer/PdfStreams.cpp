// The stream writer with its filter chain, and document protection with the
// standard security handler (RC4, 40 or 128 bits).
#include "pdf/writer/PdfWriter.h"

#include <cctype>

namespace tkr {

namespace pf = pdffilters;

namespace {

// Fills a short password up to 32 bytes and is also the plain text that SetProtection encrypts or
// hashes into the user value.
const unsigned char kPadding[32]
    = { 0x28, 0xBF, 0x4E, 0x5E, 0x4E, 0x75, 0x8A, 0x41, 0x64, 0x00, 0x4E, 0x56, 0xFF, 0xFA, 0x01, 0x08, 0x2E,
          0x2E, 0x00, 0xB6, 0xD0, 0x68, 0x3E, 0x80, 0x2F, 0x0C, 0xA9, 0xFE, 0x64, 0x53, 0x69, 0x7A };

// The whole pad is appended and the result cut at 32 bytes, so a 5-byte password keeps 27 pad
// bytes, an empty one is the pad alone, and a 40-byte one loses its last 8.
std::string padded(const std::string& password)
{
    std::string p = password + std::string(reinterpret_cast<const char*>(kPadding), 32);
    return p.substr(0, 32);
}

// Gives the 16 raw digest bytes, not hex text, so a result can serve directly as an RC4 key or be
// hashed again.
std::string md5Text(const std::string& bytes)
{
    try {
        auto d = pf::md5(bytes);
        return std::string(d.begin(), d.end());
    } catch (const std::overflow_error&) {
        throw PdfError(pdferr::Overflow, pdferr::description(pdferr::Overflow));
    }
}

// Makes the key of one extra RC4 round in the 128-bit scheme by folding the round number into
// every byte.
std::string xorKey(const std::string& key, int i)
{
    std::string k = key;
    for (auto& c : k)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ i);
    return k;
}

// The low byte holds the filter bits and the next four bits the level: 0x602 gives bits 2 and
// level 6.
FilterSetting settingOf(std::int32_t value)
{
    FilterSetting s;
    s.bits = static_cast<std::uint8_t>(value & 0xFF);
    s.level = static_cast<std::uint8_t>((value & 0xF00) / 256);
    return s;
}

} // namespace

void PdfWriter::SetCompression(std::int32_t ForText, std::int32_t ForImage, std::int32_t ForEmbeddedFile)
{
    forText_ = settingOf(ForText);
    forImage_ = settingOf(ForImage);
    forEmbedded_ = settingOf(ForEmbeddedFile);
}

void PdfWriter::WriteStream(PdfBytes data, std::int32_t objectNumber, const std::string& filterText,
    std::int32_t length1, StreamKind kind)
{
    // Finishes a dictionary the caller has left open: encode, encrypt, then write /Filter, /Length
    // and the closing ">>". The order matters because /Length must count the bytes as they finally
    // stand in the file.
    const FilterSetting& setting = kind == StreamKind::Image ? forImage_
        : kind == StreamKind::EmbeddedFile                   ? forEmbedded_
                                                             : forText_;
    const std::uint8_t bits = setting.bits;
    std::string list = filterText;
    PdfBytes bytes = std::move(data);
    try {
        // An empty filterText means raw data. A filter name means the data is already encoded that
        // way, so it is not compressed again and can at most gain an ASCII filter.
        if (filterText.empty()) {
            if (bits & 1) {
                bytes = pf::encodeRunLength(bytes);
                // New names go in front because a reader undoes the filters from left to right.
                // Bits 1 and 2 together give "/FlateDecode /RunLengthDecode ".
                list = "/RunLengthDecode " + list;
            }
            if (bits & 2) {
                bytes = flate_.encode(bytes, setting.level);
                list = "/FlateDecode " + list;
            }
            // PDF/A does not allow LZW, so the bit is ignored there.
            if ((bits & 4) && !pdfa_) {
                bytes = pf::encodeLzw(bytes, setting.level);
                list = "/LZWDecode " + list;
            }
        }
        // A stream asked for without any filter stays so.
        if (filterText != "none") {
            if (bits & 8) {
                bytes = pf::encodeAscii85(bytes);
                list = "/ASCII85Decode " + list;
            }
            if (bits & 16) {
                bytes = pf::encodeAsciiHex(bytes);
                list = "/ASCIIHexDecode " + list;
            }
        }
    } catch (const pf::UnsupportedLevel&) {
        throw PdfError(pdferr::InvalidCall, pdferr::description(pdferr::InvalidCall));
    }
    // Encryption comes after the filters, since a reader decrypts first and decodes afterwards. An
    // object number of 0 stands for the object now open.
    if (protection_) {
        std::string key = MakeObjectKey(objectNumber);
        bytes = rc4_.crypt(key, bytes);
    }
    if (!list.empty() && list != "none")
        WriteLine("/Filter [" + list + "]");
    if (length1 > 0)
        WriteLine("/Length1 " + std::to_string(length1));
    WriteLine("/Length " + std::to_string(bytes.size()) + " >>\rstream");
    WriteBytes(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // This line end lies outside the bytes counted in /Length.
    WriteBytes("\n", 1);
    WriteLine("endstream");
}

void PdfWriter::SetProtection(std::int32_t Mode, const std::string& OwnerPwd, const std::string& UserPwd)
{
    // Derives the owner value, then the document key, then the user value; each step needs the one
    // before. Strings and streams written before this call stay unencrypted, and fileId_ must
    // already be the one the file will carry, because it goes into the key.
    std::string user = ansiFromUtf8(UserPwd);
    std::string owner = ansiFromUtf8(OwnerPwd);
    // An owner password that is empty or all blanks is replaced by the user password.
    std::size_t first = owner.find_first_not_of(' ');
    if (first == std::string::npos)
        owner = user;
    protection_ = true;
    const std::string u0 = padded(user);
    const std::string o0 = padded(owner);
    const std::string id = fileId_;
    if (Mode & 4096) {
        objectKeyLength_ = 16;
        RequireVersion(1);
        // Adds the low 12 bits of Mode to 0xF0C0 in 16 bits: Mode 4096 gives 0xF0C0, and 4096 + 4
        // gives 0xF0C4.
        std::int16_t v = static_cast<std::int16_t>((Mode & 0xFFF) - 3904);
        std::string perm;
        perm += static_cast<char>(v & 0xFF);
        perm += static_cast<char>((v >> 8) & 0xFF);
        perm += '\xFF';
        perm += '\xFF';
        std::string k = md5Text(o0);
        for (int i = 0; i < 50; ++i)
            k = md5Text(k);
        // Twenty RC4 passes in all: one with the plain key, then one for each of the keys changed
        // by 1 to 19.
        std::string o = rc4_.crypt(k, u0);
        for (int i = 1; i <= 19; ++i)
            o = rc4_.crypt(xorKey(k, i), o);
        ownerValue_ = o;
        // The four permission bytes, low byte first, must equal permission_ below, or a reader
        // would derive another key from the file.
        std::string key = md5Text(u0 + ownerValue_ + perm + id);
        for (int i = 0; i < 50; ++i)
            key = md5Text(key);
        documentKey_ = key;
        std::string u = rc4_.crypt(
            documentKey_, md5Text(std::string(reinterpret_cast<const char*>(kPadding), 32) + id));
        for (int i = 1; i <= 19; ++i)
            u = rc4_.crypt(xorKey(documentKey_, i), u);
        // The encrypted digest has 16 bytes; blanks bring the entry to its 32.
        userValue_ = u + std::string(16, ' ');
        permission_ = static_cast<std::int32_t>(static_cast<std::uint16_t>(v) | 0xFFFF0000u);
    } else {
        // Five document key bytes plus the five salt bytes of MakeObjectKey.
        objectKeyLength_ = 10;
        // Mode 4 gives the byte 196, and permission_ becomes 196 - 256 = -60, whose upper three
        // bytes are the 0xFF bytes of perm.
        std::uint8_t b = static_cast<std::uint8_t>((Mode - 64) & 0xFF);
        std::string perm;
        perm += static_cast<char>(b);
        perm += "\xFF\xFF\xFF";
        ownerValue_ = rc4_.crypt(md5Text(o0).substr(0, 5), u0);
        documentKey_ = md5Text(u0 + ownerValue_ + perm + id).substr(0, 5);
        userValue_ = rc4_.crypt(documentKey_, std::string(reinterpret_cast<const char*>(kPadding), 32));
        permission_ = static_cast<std::int32_t>(b) - 256;
    }
}

// Hashes the document key with the object's number, so equal texts in different objects encrypt
// differently. A number of 0 is replaced by the current object, and the caller's variable changes
// with it.
std::string PdfWriter::MakeObjectKey(std::int32_t& objectNumber)
{
    if (objectNumber == 0)
        objectNumber = currentObject_;
    std::string salt;
    salt += static_cast<char>(objectNumber & 0xFF);
    salt += static_cast<char>((objectNumber >> 8) & 0xFF);
    salt += static_cast<char>((objectNumber >> 16) & 0xFF);
    // The two zero bytes are the generation number, which is 0.
    salt += '\0';
    salt += '\0';
    return md5Text(documentKey_ + salt).substr(0, objectKeyLength_);
}

// Encrypts before escaping, because the cipher can itself produce brackets, backslashes or line
// ends. The key belongs to the current object, so the result must be written into that same
// object.
std::string PdfWriter::EncodeTextString(const std::string& text)
{
    std::string bytes = text;
    if (protection_ && !text.empty()) {
        std::int32_t n = 0;
        bytes = rc4_.crypt(MakeObjectKey(n), bytes);
    }
    return std::string(1, '(').append(EscapeString(bytes)).append(")");
}

std::string PdfWriter::EscapeString(const std::string& text)
{
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '(':
            out += "\\(";
            break;
        case ')':
            out += "\\)";
            break;
        // A bare CR inside a PDF string is read back as LF, which would corrupt encrypted bytes,
        // so line ends are written as escapes.
        case '\r':
            out += "\\r";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace tkr
