#pragma once
// A shallow reader of existing PDF files with classic cross-reference
// tables: it finds each object's offset, reads objects as text (with their
// stream bytes when asked), walks the page tree and reads values out of an
// object's text with a cursor. Keys are found by a text search for "/" and
// the key; values come back as text.
//
// Every read is bounded by the file; a fault of the file throws
// SourceError.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tkr::pdfreader {

class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct SourceObject {
    std::string text; // the object between "obj" and "endobj" or "stream"
    bool hasStream = false;
    std::string stream; // the stream bytes as they stand in the file
    std::string filter; // the /Filter value: a name or an array text
};

class PdfSourceReader {
public:
    // `bytes` is the whole file; `offsets` the byte offset of each object by
    // number (0 none), kept by the caller between readers of one file.
    PdfSourceReader(const std::string& bytes, std::vector<std::int64_t>& offsets);

    // The header's minor version minus 3.
    std::int32_t version() const;
    // The offset named between "startxref" and "%%EOF" near the end; throws
    // when the end of the file does not hold both.
    std::int64_t startXref() const;
    // Reads a cross-reference section and the older ones it names with
    // /Prev; true when a trailer names /Encrypt. Root and Info keep values
    // set by a newer trailer.
    bool readXref(std::int64_t offset, std::int32_t& root, std::int32_t& info);

    SourceObject readObject(std::int32_t number, bool withStream);
    std::string readObjectText(std::int32_t number) { return readObject(number, false).text; }
    // Appends the page objects below a page-tree node in document order.
    void collectPages(std::int32_t node, std::vector<std::int32_t>& pages);

    // --- the cursor over a text
    void setParseText(const std::string& text);
    const std::string& parseText() const { return text_; }
    void skipWhitespace();
    bool findKey(const std::string& key);
    double readNumber();
    std::int32_t readReference();
    std::string readNumberOrObject();
    std::string readValue(bool resolve);
    void readReferenceArray(std::vector<std::int32_t>& list);
    void readReferenceList(const std::string& text, std::vector<std::int32_t>& list);
    std::string inheritedValue(const std::string& objectText, const std::string& key);

private:
    struct State {
        std::string text;
        std::size_t pos;
    };
    State save() const { return { text_, pos_ }; }
    void restore(State s)
    {
        text_ = std::move(s.text);
        pos_ = s.pos;
    }
    bool readXrefSection(std::int64_t offset, std::int32_t& root, std::int32_t& info, int depth);
    void collect(std::int32_t node, std::vector<std::int32_t>& pages, std::vector<bool>& seen, int depth);
    void grow(std::int64_t highest);

    const std::string& bytes_;
    std::vector<std::int64_t>& offsets_;
    std::string text_;
    std::size_t pos_ = 0;
    int resolving_ = 0; // depth of objects read while resolving a value
};

} // namespace tkr::pdfreader
