/*
 * Opens a delimited text file and turns one line at a time into numbered fields. The separator and
 * path are set first; FileName opens the stream at once, and LoadNextLine then replaces velden_
 * with the split of the next line, from which GetField reads. Splitting swaps quotes and
 * separators that belong to the data for marker words, cuts at the remaining separators and puts
 * the characters back.
 */
#include "bookkeeping/bankimport/CsvRegelLezer.h"

#include <cerrno>
#include <cstring>

namespace tkr::bankimport {

namespace {

// The text itself must not hold one of these two words, since Splits turns each one back into a
// character after the cut.
constexpr const char* kDataQuote = "_dataquote_";
constexpr const char* kDataDelim = "_datadelim_";

// Every occurrence of `van` by `naar`, left to right, without overlap.
void vervang(std::string& s, const std::string& van, const std::string& naar)
{
    if (van.empty())
        return;
    size_t pos = 0;
    while ((pos = s.find(van, pos)) != std::string::npos) {
        s.replace(pos, van.size(), naar);
        // Skips the inserted text, so that a replacement is not searched again.
        pos += naar.size();
    }
}

std::string zonderSpaties(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

} // namespace

CSV_Class::CSV_Class()
{
    FieldSeperator(",");
}

void CSV_Class::FieldSeperator(const std::string& scheiding)
{
    scheiding_ = zonderSpaties(scheiding);
}

void CSV_Class::FileName(const std::string& pad)
{
    pad_ = pad;
    status_ = AccessTargetFile();
}

bool CSV_Class::AccessTargetFile()
{
    if (stroom_.is_open())
        stroom_.close();
    // A stream that was read to its end keeps its flags over a close, so they are cleared before
    // the next open.
    stroom_.clear();
    foutmelding_.clear();
    stroom_.open(pad_, std::ios::binary);
    if (!stroom_) {
        const int nr = errno;
        foutmelding_ = std::to_string(nr) + " " + std::strerror(nr) + " in AccessTargetFile.";
        return false;
    }
    return true;
}

std::vector<std::string> CSV_Class::Splits(std::string regel, const std::string& scheiding)
{
    // A field that is quoted as a whole in its data: ,"""hi""", becomes ,_dataquote_hi_dataquote_,
    // and comes out as "hi" with its quotes.
    const std::string q3 = "\"\"\"";
    vervang(regel, scheiding + q3, scheiding + kDataQuote);
    vervang(regel, q3 + scheiding, kDataQuote + scheiding);
    vervang(regel, "\"\"", kDataQuote);
    // Quoted segments: their separators are protected and their quotes dropped.
    for (;;) {
        const size_t eerste = regel.find('"');
        if (eerste == std::string::npos)
            break;
        const size_t tweede = regel.find('"', eerste + 1);
        if (tweede == std::string::npos)
            break;
        // The line a,"x,y",b turns into a,x_datadelim_y,b here, so the cut below gives three
        // fields, the second being x,y again.
        std::string deel = regel.substr(eerste + 1, tweede - eerste - 1);
        vervang(deel, scheiding, kDataDelim);
        regel.replace(eerste, tweede - eerste + 1, deel);
    }
    std::vector<std::string> velden;
    if (regel.empty())
        return velden;
    if (scheiding.empty()) {
        velden.push_back(regel);
    } else {
        size_t begin = 0;
        for (;;) {
            const size_t pos = regel.find(scheiding, begin);
            velden.push_back(regel.substr(begin, pos == std::string::npos ? std::string::npos : pos - begin));
            if (pos == std::string::npos)
                break;
            begin = pos + scheiding.size();
        }
    }
    for (auto& v : velden) {
        vervang(v, kDataQuote, "\"");
        vervang(v, kDataDelim, scheiding);
    }
    return velden;
}

bool CSV_Class::LoadNextLine()
{
    if (!status_ || !stroom_.is_open())
        return false;
    std::string regel;
    if (!std::getline(stroom_, regel))
        return false;
    if (!regel.empty() && regel.back() == '\r')
        regel.pop_back();
    velden_ = Splits(std::move(regel), scheiding_);
    return true;
}

std::string CSV_Class::GetField(int64_t n) const
{
    if (n < 1 || n > FieldCount())
        return {};
    return zonderSpaties(velden_[static_cast<size_t>(n - 1)]);
}

} // namespace tkr::bankimport
