// The interactive parts of a document: the outline, named destinations,
// links, page labels and transitions, annotations, form fields and attached
// files.
#include "pdf/writer/PdfText.h"
#include "pdf/writer/PdfWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tkr {

namespace {

// A PDF name of any text: characters outside the printable range and the
// delimiters are written as #xx.
std::string nameText(const std::string& text)
{
    // "#" has to be in the list because it starts an escape; left bare, the characters after it
    // would be read as a code.
    static const std::string delimiters = "()<>[]{}/%#";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        // The cast to unsigned matters: bytes above 127 may be negative as char. "A B" becomes
        // "A#20B".
        if (u < 33 || u > 126 || delimiters.find(c) != std::string::npos) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "#%02X", u);
            out += buf;
        } else {
            out += c;
        }
    }
    return out;
}

// The last component of a path: after the last "/" or "\", else after the
// last ":" (a drive letter), else the whole text.
std::string lastComponent(const std::string& path)
{
    // "C:\docs\a.txt" and "C:a.txt" both give "a.txt"; a path that ends in a separator gives an
    // empty text.
    std::size_t at = path.find_last_of("/\\");
    if (at == std::string::npos)
        at = path.rfind(':');
    return at == std::string::npos ? path : path.substr(at + 1);
}

// A whole number read from a text, rounded; a text that is no number is a
// type mismatch.
std::int32_t wholeNumber(const std::string& text)
{
    const std::string t = pdftext::trim(text);
    std::size_t used = 0;
    double v = 0;
    try {
        v = std::stod(t, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // The whole trimmed text has to be used up, so " 7 " is 7 but "12abc" is refused, as is an
    // empty text. The range test comes before the cast, which would be undefined for a value that
    // does not fit.
    if (t.empty() || used != t.size() || !std::isfinite(v) || std::fabs(v) > 2147483647.0)
        throw PdfError(pdferr::TypeMismatch, pdferr::description(pdferr::TypeMismatch));
    return static_cast<std::int32_t>(std::nearbyint(v));
}

// Prepares a text for use between single quotes in a script: "it's" becomes "it\'s". Backslashes
// are doubled so that they do not swallow the character after them.
std::string javaScriptText(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '\'')
            out += '\\';
        out += c;
    }
    return out;
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

// Coordinates are in points from the bottom of the page, and zoom is a factor, so callers convert
// user units and percentages first. An unknown kind gives an empty text. For kind 3, x 100, top
// 700, width 200 and height 50 give "/FitR 100 650 300 700".
std::string PdfWriter::viewText(
    std::int32_t kind, float x, float top, float width, float height, float zoom) const
{
    switch (kind) {
    case 0:
        return "/FitB";
    case 1:
        return "/FitV " + FormatReal(x);
    case 2:
        return "/FitH " + FormatReal(top);
    case 3:
        return "/FitR " + FormatReal(x) + " " + FormatReal(top - height) + " " + FormatReal(x + width) + " "
            + FormatReal(top);
    case 4:
        return "/XYZ " + FormatReal(x) + " " + FormatReal(top) + " " + FormatReal(zoom);
    default:
        return {};
    }
}

// ------------------------------------------------------------ outline

std::string PdfWriter::AddBookmark(const std::string& Caption, std::int32_t Level,
    std::int32_t TypeOfBookmark, float Param1, float Param2, float Param3, float Param4,
    const std::string& LinkParam, const std::string& Color, std::int32_t FontStyle)
{
    // The first entry becomes the title at level 0. After it, -1 goes one below the previous
    // entry, 0 stays beside it, and a positive level is cut to one deeper than the previous: after
    // level 2, a 7 becomes 3. WriteOutlines finds parents by relying on levels that do not skip.
    std::int32_t level = Level;
    if (bookmarks_.empty()) {
        level = 0;
    } else {
        const std::int32_t previous = bookmarks_.back().level;
        if (Level == -1)
            level = previous + 1;
        else if (Level == 0)
            level = previous;
        else if (Level >= 1)
            level = std::min(Level, previous + 1);
        // Every entry after the title hangs below it.
        if (level < 1)
            level = 1;
    }
    // WriteOutlines keeps 256 slots for levels, and this limit keeps its index inside them. The
    // empty result tells the caller that no entry was made.
    if (level >= 255)
        return {};

    Bookmark b;
    b.kind = TypeOfBookmark;
    b.caption = ansiFromUtf8(Caption);
    b.level = level;
    // An entry made before the first page points to page 1.
    b.page = currentPage_ < 1 ? 1 : currentPage_;
    const float x = Param1 * scale_;
    const float top = pageHeight_ - Param2 * scale_;
    // Kind 5 is an action instead of a place on a page. Its object is written at once and the
    // entry keeps a reference; a target with none of the known prefixes leaves the entry without
    // an action.
    if (TypeOfBookmark == 5) {
        const std::string target = ansiFromUtf8(LinkParam);
        if (startsWith(target, "mailto:") || startsWith(target, "http:")) {
            std::int32_t n = 0;
            StartObj(n);
            WriteLine("<< /S /URI /URI " + EncodeTextString(target) + " >> ");
            EndObj();
            b.destination = "/A " + std::to_string(n) + " 0 R ";
        } else if (startsWith(target, "file:")) {
            std::int32_t n = 0;
            StartObj(n);
            WriteLine("<< /Type /Action /S /GoToR /F " + EncodeTextString(target.substr(5))
                + " /D [-1 /XYZ 0 0 0] >> ");
            EndObj();
            b.destination = "/A " + std::to_string(n) + " 0 R ";
        } else if (startsWith(target, "script:")) {
            b.destination
                = "/A << /S /JavaScript /JS " + std::to_string(WriteJavaScript(target.substr(7))) + " 0 R >>";
        }
    } else {
        // Param3 does double duty: it is the width for kind 3 and the zoom in percent for kind 4,
        // where 150 becomes 1.5.
        b.destination = viewText(TypeOfBookmark, x, top, Param3 * scale_, Param4 * scale_, Param3 / 100);
    }
    if (!Color.empty()) {
        std::string colour = Color, base;
        ParseColor(colour, base);
        // The first character tells the kind of colour and is cut off; the numbers behind it go
        // into the outline's /C array.
        b.color = colour.empty() ? colour : colour.substr(1);
        RequireVersion(1);
    }
    if (FontStyle != 0) {
        // The two bits change places: a caller's 1 becomes 2, 2 becomes 1, and 3 stays 3. In the
        // outline's /F entry 1 is italic and 2 is bold.
        b.style = static_cast<std::int16_t>(((FontStyle & 2) ? 1 : 0) + ((FontStyle & 1) ? 2 : 0));
        RequireVersion(1);
    }
    bookmarks_.push_back(b);
    // Numbers count from 1, in the form that LinkTo takes after "bookmark:", so "@3" names the
    // third entry.
    return "@" + std::to_string(bookmarks_.size());
}

std::int32_t PdfWriter::WriteOutlines()
{
    const std::int32_t count = static_cast<std::int32_t>(bookmarks_.size());
    // A title without entries below it is not worth an outline; 0 tells the caller that none was
    // written.
    if (count < 2)
        return 0;
    // The object numbers are fixed in advance: the root gets this one and entry i gets root + i.
    // The entries can then refer forward to one another, provided that no other object is started
    // before the last of them is written.
    const std::int32_t root = highestObject_ + 1;
    // 1-based relatives of each entry: parent, first, last, next, previous.
    struct Links {
        std::int32_t parent = 0, first = 0, last = 0, next = 0, prev = 0;
    };
    std::vector<Links> links(static_cast<std::size_t>(count) + 1);
    links[1].parent = root;
    // The latest entry seen at each level. The parent of an entry is the latest one a level
    // higher: with levels 0, 1, 2, 1, entry 3 hangs below entry 2, and entry 4 below entry 1.
    std::int32_t lastOnLevel[256] = {};
    lastOnLevel[0] = 1;
    std::int32_t top = 0;
    for (std::int32_t j = 2; j <= count; ++j) {
        const std::int32_t level = bookmarks_[static_cast<std::size_t>(j - 1)].level;
        lastOnLevel[level] = j;
        // Entries one level deeper belonged to an earlier branch and must not become parents in
        // this one.
        if (level < 255)
            lastOnLevel[level + 1] = 0;
        const std::int32_t p = lastOnLevel[level - 1];
        links[static_cast<std::size_t>(j)].parent = root + p;
        // The first child sets first once, while last is overwritten by each further child and so
        // ends at the final one.
        if (links[static_cast<std::size_t>(p)].first == 0)
            links[static_cast<std::size_t>(p)].first = root + j;
        links[static_cast<std::size_t>(p)].last = root + j;
        if (level == 1)
            ++top;
        // Looks for the next sibling: deeper entries are passed over, and a shallower one ends the
        // branch. In the levels 0, 1, 2, 1, entry 2 skips entry 3 and is linked to entry 4.
        for (std::int32_t k = j + 1; k <= count; ++k) {
            const std::int32_t other = bookmarks_[static_cast<std::size_t>(k - 1)].level;
            if (other < level)
                break;
            if (other == level) {
                links[static_cast<std::size_t>(j)].next = root + k;
                links[static_cast<std::size_t>(k)].prev = root + j;
                break;
            }
        }
    }
    std::int32_t n = root;
    StartObj(n);
    const std::string title = std::to_string(root + 1);
    // The root has the title as its sole child, so its first and last are the same object.
    WriteLine("<< /Count 1 /First " + title + " 0 R /Last " + title + " 0 R >>");
    EndObj();
    for (std::int32_t i = 1; i <= count; ++i) {
        const Bookmark& b = bookmarks_[static_cast<std::size_t>(i - 1)];
        const Links& l = links[static_cast<std::size_t>(i)];
        std::int32_t obj = root + i;
        StartObj(obj);
        std::string t
            = "<< /Title " + EncodeTextString(b.caption) + "\r/Parent " + std::to_string(l.parent) + " 0 R\r";
        if (l.first > 0)
            t += "/First " + std::to_string(l.first) + " 0 R\r";
        if (l.last > 0)
            t += "/Last " + std::to_string(l.last) + " 0 R\r";
        if (l.prev > 0)
            t += "/Prev " + std::to_string(l.prev) + " 0 R\r";
        if (l.next > 0)
            t += "/Next " + std::to_string(l.next) + " 0 R\r";
        // A positive count shows the title opened, with the entries of level 1 visible below it.
        if (i == 1 && top > 0)
            t += "/Count " + std::to_string(top) + "\r";
        if (!b.destination.empty()) {
            if (b.kind == 5) {
                t += b.destination + "\r";
            } else {
                // The page number is held inside the pages that exist, so an entry for a page
                // beyond the last leads to the last. pageMap_ turns the number into a position in
                // pages_.
                const std::int32_t pos = std::clamp<std::int32_t>(b.page, 1, pageCount_);
                t += "/Dest [" + std::to_string(pages_[pageMap_[pos]].pageObject) + " 0 R " + b.destination
                    + "]\r";
            }
        }
        if (!b.color.empty())
            t += "/C [" + b.color + "]\r";
        if (b.style != 0)
            t += "/F " + std::to_string(b.style) + "\r";
        WriteLine(t + ">>");
        EndObj();
    }
    return root;
}

void PdfWriter::DefineRef(const std::string& RefName, std::int32_t TypeOfBookmark, float x, float y,
    float Width, float Height, float Zoom)
{
    // Zero stands for the current position, and x_ and y_ are used without scaling, unlike the
    // arguments. A coordinate of exactly 0 therefore cannot be asked for.
    const float px = x == 0 ? x_ : x * scale_;
    const float py = y == 0 ? pageHeight_ - y_ : pageHeight_ - y * scale_;
    Destination d;
    d.page = currentPage_;
    // LinkTo builds the same text for a "ref:" target. The two must be changed together, or links
    // would name destinations that do not exist.
    d.name = "/" + tag_ + "REF_" + nameText(ansiFromUtf8(RefName));
    d.fit = viewText(TypeOfBookmark, px, py, Width * scale_, Height * scale_, Zoom / 100);
    destinations_.push_back(d);
}

// ------------------------------------------------------------ links

void PdfWriter::LinkTo(const std::string& Destination, std::int16_t BorderWidth, std::int32_t OnMouseDown,
    std::int32_t TypeOfLink, float x, float y, float Width, float Height, float Zoom)
{
    const std::string target = ansiFromUtf8(Destination);
    // The link covers lastBox_ as it stands at the time of the call, so the call has to follow the
    // drawing it belongs to.
    const std::string rect = FormatReal(lastBox_[0]) + " " + FormatReal(lastBox_[1]) + " "
        + FormatReal(lastBox_[2]) + " " + FormatReal(lastBox_[3]);
    std::string border
        = BorderWidth == 0 ? "/Border [ 0 0 0] " : "/Border [ 0 0 " + std::to_string(BorderWidth) + "]\r";
    static const char* const highlight[] = { " /H /N\r", " /H /I\r", " /H /O\r", " /H /P\r" };
    // A value outside 0 to 3 writes no highlight entry and leaves the choice to the viewer.
    if (OnMouseDown >= 0 && OnMouseDown <= 3)
        border += highlight[OnMouseDown];

    // These targets need no stored destination and are finished here. A page or bookmark target
    // goes on below, where a named destination is made for it.
    if (startsWith(target, "file:") || startsWith(target, "ref:") || startsWith(target, "script:")
        || startsWith(target, "mailto:") || startsWith(target, "layer:") || startsWith(target, "http:")) {
        std::string a = "<< /Type /Annot\r/Subtype /Link /Rect [" + rect + "]\r" + border + "\r";
        // WriteAnnotation turns a target into an action itself. The other branches put their
        // action or destination into the text and pass an empty target, so that no second one is
        // added.
        if (startsWith(target, "mailto:") || startsWith(target, "http:") || startsWith(target, "file:")) {
            WriteAnnotation(a, {}, {}, {}, target, false);
        } else if (startsWith(target, "script:")) {
            a += "/A << /S /JavaScript /JS " + std::to_string(WriteJavaScript(target.substr(7))) + " 0 R >>";
            WriteAnnotation(a, {}, {}, {}, {}, false);
        } else if (startsWith(target, "layer:")) {
            // Blanks are taken out first, so "layer:ON(a, b)OFF(c)" is searched as
            // "ON(a,b)OFF(c)". This also removes blanks inside layer names.
            const std::string list = ReplaceText(target.substr(6), " ", "", 1, 2147483647);
            std::string body;
            static const std::pair<const char*, const char*> commands[]
                = { { "ON(", "true" }, { "OFF(", "false" }, { "TOGGLE(", "!ocgArray[i].state" } };
            // The commands run in the order of the table, not in the order of the target, and the
            // first occurrence of each is used. A layer named under both ON and OFF ends up off.
            for (const auto& [command, state] : commands) {
                const std::size_t at = list.find(command);
                if (at == std::string::npos)
                    continue;
                const std::size_t open = at + std::string(command).size();
                const std::size_t close = list.find(')', at);
                if (close == std::string::npos)
                    throw PdfError(pdferr::InvalidCall, pdferr::description(pdferr::InvalidCall));
                // Names are put in upper case before the script compares them, so a target may
                // write a layer name in any case.
                for (const auto& name : SplitText(list.substr(open, close - open), ","))
                    body += "if (ocgArray[i].name == '" + javaScriptText(pdftext::upper(name))
                        + "') { ocgArray[i].state = " + state + "; };\r";
            }
            const std::string script
                = "var ocgArray = this.getOCGs();for (var i=0; i < ocgArray.length; i++) {\r" + body + "}";
            a += "/A << /S /JavaScript /JS " + std::to_string(WriteJavaScript(script)) + " 0 R >> ";
            WriteAnnotation(a, {}, {}, {}, {}, false);
        } else {
            a += "/Dest /" + tag_ + "REF_" + nameText(target.substr(4));
            WriteAnnotation(a, {}, {}, {}, {}, false);
        }
        return;
    }

    const bool page = startsWith(target, "page:");
    // A target with an unknown prefix is ignored without a record.
    if (!page && !startsWith(target, "bookmark:@"))
        return;
    // The target is read before anything is recorded.
    struct Destination d;
    if (page) {
        const char sixth = target.size() > 5 ? target[5] : '\0';
        d.page = currentPage_;
        // A page given with "#", "-" or "+" is kept as text, so "page:+1" stores "+1" beside the
        // current page. "page:3" stores the number 3, and "page:" with nothing behind it is a type
        // mismatch.
        if (sixth == '#' || sixth == '-' || sixth == '+')
            d.pageRef = target.substr(5);
        else
            d.page = wholeNumber(target.substr(5));
        const float px = x * scale_;
        const float py = pageHeight_ - y * scale_;
        const std::string view = viewText(TypeOfLink, px, py, Width * scale_, Height * scale_, Zoom / 100);
        d.fit = view.empty() ? view : " " + view;
    } else {
        const std::int32_t k = wholeNumber(target.substr(10));
        // Entries count from 1, matching the "@n" that AddBookmark returns.
        if (k < 1 || k > static_cast<std::int32_t>(bookmarks_.size()))
            throw PdfError(pdferr::SubscriptOutOfRange, pdferr::description(pdferr::SubscriptOutOfRange));
        const Bookmark& b = bookmarks_[static_cast<std::size_t>(k - 1)];
        d.page = b.page;
        // An entry with an action or without a view shows its page whole.
        d.fit = b.kind >= 0 && b.kind <= 4 ? b.destination : "/FitB";
    }
    // Numbered by the size of the list, which DefineRef also fills: after four stored destinations
    // the next link is LINK_5. The names stay unique as long as nothing is removed from the list.
    d.name = "/" + tag_ + "LINK_" + std::to_string(destinations_.size() + 1);
    destinations_.push_back(d);
    std::string a = "<< /Type /Annot\r/Subtype /Link\r/Rect [" + rect + "]\r" + border + "/Dest " + d.name;
    WriteAnnotation(a, {}, {}, {}, {}, false);
}

// ------------------------------------------------------------ labels and transitions

void PdfWriter::SetLabel(std::int32_t PageLabel, const std::string& LabelPrefix, std::int16_t FirstValue)
{
    // Decimal numbers, capital and small Roman numerals, capital and small letters, chosen by 1 to
    // 5. Other values add no range.
    static const char* const styles[] = { " /S /D", " /S /R", " /S /r", " /S /A", " /S /a" };
    if (PageLabel < 1 || PageLabel > 5)
        return;
    LabelRange r;
    // Label ranges count pages from 0. With page 3 open the range starts at 2, which is that page;
    // with no page open it starts at 3, the page to come.
    r.index = pageOpen_ ? currentPage_ - 1 : currentPage_;
    r.style = styles[PageLabel - 1];
    r.prefix = ansiFromUtf8(LabelPrefix);
    r.first = FirstValue;
    labelRanges_.push_back(r);
}

std::string PdfWriter::PageLabelsText()
{
    // A number tree wants its keys in ascending order; of two ranges for one
    // page the later call wins.
    std::vector<LabelRange> ranges;
    // Works on a copy, so labelRanges_ keeps the calls as they were made. A repeated index is
    // overwritten in place and does not appear twice.
    for (const LabelRange& r : labelRanges_) {
        auto same = std::find_if(
            ranges.begin(), ranges.end(), [&](const LabelRange& other) { return other.index == r.index; });
        if (same != ranges.end())
            *same = r;
        else
            ranges.push_back(r);
    }
    std::stable_sort(ranges.begin(), ranges.end(),
        [](const LabelRange& a, const LabelRange& b) { return a.index < b.index; });
    std::string text;
    for (const LabelRange& r : ranges) {
        // A range at index 0 with small Roman numerals, no prefix and first value 1 gives "0 <<
        // /S /r /St 1 >> ".
        text += std::to_string(r.index) + " << " + r.style;
        if (!r.prefix.empty())
            text += " /P " + EncodeTextString(r.prefix);
        // With -1 the start value is left out, and a viewer then counts from 1.
        if (r.first != -1)
            text += " /St " + std::to_string(r.first);
        text += " >> ";
    }
    return text;
}

void PdfWriter::SetPageTransition(std::int32_t Transition, float ShowTime, float TransTime)
{
    // These pieces close the dictionary that is opened below, so they cannot be used without that
    // opening.
    static const char* const styles[] = { "/S /Split /Dm /H /M /I >> ", "/S /Split /Dm /V /M /I >> ",
        "/S /Split /Dm /H /M /O >> ", "/S /Split /Dm /V /M /O >> ", "/S /Wipe /Di 180 >> ",
        "/S /Wipe /Di 0 >> ", "/S /Wipe /Di 270 >> ", "/S /Wipe /Di 90 >> ", "/S /Box /M /I >> ",
        "/S /Box /M /O >> ", "/S /Blinds /Dm /H >> ", "/S /Blinds /Dm /V >> ", "/S /Dissolve >> ",
        "/S /Glitter /Di 0 >> ", "/S /Glitter /Di 270 >> ", "/S /Glitter /Di 315 >> ", "/S /R >> " };
    // A value outside the table means no transition, as 0 does.
    std::string t;
    if (Transition >= 1 && Transition <= 17)
        t = "<< /Type /Trans /D " + FormatReal(TransTime) + " " + styles[Transition - 1];
    // With a page open the setting belongs to that page; otherwise it is stored apart for new
    // pages, and the values of the last page stay untouched.
    if (pageOpen_) {
        transitionPage_ = t;
        displayTimePage_ = ShowTime;
    } else {
        transitionNew_ = t;
        displayTimeNew_ = ShowTime;
    }
}

// ------------------------------------------------------------ annotations

std::string PdfWriter::colourComponents(const std::string& colour, bool off) const
{
    // The first character marks the kind of colour: "#" for red, green and blue, "@" for four
    // colour components, "%" for grey. "#1 0 0" gives "1 0 0"; an empty result means no colour,
    // and callers then leave the entry out.
    if (off || colour.empty() || (colour[0] != '#' && colour[0] != '@' && colour[0] != '%'))
        return {};
    return colour.substr(1);
}

// Expects a dictionary that is opened but not closed; the shared entries and the closing ">>" are
// added here, and the caller's text is changed along the way. Empty arguments add nothing.
void PdfWriter::WriteAnnotation(std::string& text, const std::string& contents, const std::string& title,
    const std::string& appearance, const std::string& target, bool embed)
{
    std::int32_t a = 0;
    StartObj(a);
    if (!title.empty())
        text += " /T " + EncodeTextString(title);
    if (!contents.empty())
        text += " /Contents " + EncodeTextString(contents);
    if (!appearance.empty())
        text += " /DA " + EncodeTextString(appearance);
    if (embed) {
        // The file is announced as object a + 1 before it exists. It has to be the next object
        // started, so nothing that starts another may be put between the two.
        text += " /FS << /Type /Filespec /F " + EncodeTextString(ansiFromUtf8(lastComponent(target)))
            + " /EF << /F " + std::to_string(a + 1) + " 0 R >> >>";
    } else if (!target.empty()) {
        // A "file:" target opens the document named after the prefix; anything else is written as
        // a web or mail address.
        if (!startsWith(target, "file:"))
            text += " /A << /S /URI /URI " + EncodeTextString(target) + " >> ";
        else
            text += " /A << /Type /Action /S /GoToR /F " + EncodeTextString(target.substr(5))
                + " /D [-1 /XYZ 0 0 0] >> ";
    }
    WriteLine(text + " >>");
    EndObj();
    if (embed) {
        std::ifstream in(target, std::ios::binary);
        if (!in)
            throw PdfError(pdferr::PathFileAccess, pdferr::description(pdferr::PathFileAccess));
        const PdfBytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        StartObj(0);
        WriteLine("<< /Type /EmbeddedFile ");
        WriteStream(bytes, 0, "", 0, StreamKind::EmbeddedFile);
        EndObj();
    }
    const std::string ref = std::to_string(a) + " 0 R ";
    // An annotation made while a reusable object is open is listed there instead of on the page.
    if (objectOpen_ && !reusables_.empty())
        reusables_.back().annots += ref;
    else
        pageAnnots_ += ref;
}

void PdfWriter::DrawNote(const std::string& Text, float x, float y, float Width, float Height,
    std::int32_t TextAlign, std::int32_t Border, float DashOn, float DashOff, std::int32_t flag)
{
    // Y is the upper edge, measured from the bottom of the page, so the lower edge is Y less the
    // height.
    const float X = x * scale_, Y = pageHeight_ - y * scale_;
    std::string t = "<< /Type /Annot /Subtype /FreeText\r/Rect [" + FormatReal(X) + " " + FormatReal(Y) + " "
        + FormatReal(X + Width * scale_) + " " + FormatReal(Y - Height * scale_) + "]\r /F "
        + std::to_string(flag);
    // A 2 aligns right and a 4 centres; for other values no entry is written, which a viewer shows
    // as left-aligned.
    if (TextAlign == 2)
        t += "\r/Q 2";
    else if (TextAlign == 4)
        t += "\r/Q 1";
    const std::string fill = colourComponents(fill_, noFill_);
    if (!fill.empty())
        t += "\r/C [" + fill + "]";
    // The border takes the current line width, and Border picks its style: solid, dashed, raised,
    // sunken or a line below. The dash lengths count for style 1 alone.
    t += "\r/BS << /Type /Border /W " + FormatReal(lineWidth_);
    switch (Border) {
    case 0:
        t += "/S /S";
        break;
    case 1:
        t += "/S /D /D [" + FormatReal(DashOn) + " " + FormatReal(DashOff) + "]";
        break;
    case 2:
        t += "/S /B";
        break;
    case 3:
        t += "/S /I";
        break;
    case 4:
        t += "/S /U";
        break;
    default:
        break;
    }
    t += ">>\r";
    // The text colour of the note as a colour operator of its kind.
    std::string appearance = FormatReal(fontSize_) + " Tf";
    // The note's text takes the current line colour. A result that is not empty implies that line_
    // is not empty either, so its first character can be read to choose the operator.
    const std::string line = colourComponents(line_, noLine_);
    if (!line.empty())
        appearance += " " + line + (line_[0] == '#' ? " rg " : line_[0] == '@' ? " k " : " g ");
    WriteAnnotation(t, ansiFromUtf8(Text), author_, appearance, {}, false);
}

void PdfWriter::DrawPlaceHolder(const std::string& Content, std::int32_t PlaceHolder, float x, float y,
    float Width, float Height, std::int32_t flag)
{
    // PlaceHolder picks the table: 256 to 269 the fourteen stamps, 512 and above an attached file,
    // anything else a text note. The bounds in the tests below must follow the lengths of these
    // tables.
    static const char* const notes[] = { " /Name /Note", " /Name /Comment", " /Name /Help", " /Name /Insert",
        " /Name /Key", " /Name /Paragraph", " /Name /NewParagraph" };
    static const char* const stamps[] = { " /Name /Approved", " /Name /AsIs", " /Name /Confidential",
        " /Name /Departmental", " /Name /Draft", " /Name /Experimental", " /Name /Expired", " /Name /Final",
        " /Name /ForComment", " /Name /ForPublicRelease", " /Name /NotApproved",
        " /Name /NotForPublicRelease", " /Name /Sold", " /Name /TopSecret" };
    static const char* const icons[]
        = { " /Name /PushPin", " /Name /Graph", " /Name /Paperclip", " /Name /Tag" };
    const float X = x * scale_, Y = pageHeight_ - y * scale_;
    // Text notes and file icons get this point as both corners of their box, since the viewer
    // draws an icon of its own size. Only stamps use Width and Height.
    const std::string point = FormatReal(X) + " " + FormatReal(Y);
    std::string t = "<< /Type /Annot\r/F " + std::to_string(flag);
    const std::string fill = colourComponents(fill_, noFill_);
    if (!fill.empty())
        t += "\r/C [" + fill + "]";
    if (PlaceHolder >= 256 && PlaceHolder <= 269) {
        t += "\r/Subtype /Stamp\r/Rect [" + point + " " + FormatReal(X + Width * scale_) + " "
            + FormatReal(Y - Height * scale_) + "]\r" + stamps[PlaceHolder - 256];
        WriteAnnotation(t, ansiFromUtf8(Content), author_, {}, {}, false);
    } else if (PlaceHolder >= 512) {
        std::string path = Content, description;
        // "a.txt|Budget" attaches a.txt with the description Budget; without a bar the whole text
        // is the path.
        const std::size_t bar = path.find('|');
        if (bar != std::string::npos) {
            description = path.substr(bar + 1);
            path.resize(bar);
        }
        std::error_code ec;
        // A missing file leaves no annotation and no error record. The test comes before anything
        // is written.
        if (!std::filesystem::is_regular_file(path, ec))
            return;
        t += "\r/Subtype /FileAttachment \r/Rect [" + point + " " + point + "]";
        // Above 515 no icon is named and the viewer picks its own; a text note outside 0 to 6 is
        // treated likewise.
        if (PlaceHolder <= 515)
            t += std::string("\r") + icons[PlaceHolder - 512];
        WriteAnnotation(t, ansiFromUtf8(description), author_, {}, path, true);
    } else {
        t += "\r/Subtype /Text\r/Rect [" + point + " " + point + "]";
        if (PlaceHolder >= 0 && PlaceHolder <= 6)
            t += std::string("\r") + notes[PlaceHolder];
        WriteAnnotation(t, ansiFromUtf8(Content), author_, {}, {}, false);
    }
}

// ------------------------------------------------------------ form fields

void PdfWriter::DrawField(const std::string& FieldName, std::int32_t FieldType, float x, float y, float xDim,
    float YDim, const std::string& Value, const std::string& Param, const std::string& Tooltip,
    std::int32_t Options)
{
    // A number the field needs is read first, so a bad one leaves no record.
    std::int32_t number = 0;
    // Param is the greatest length for a text field and the number of the selected entry for the
    // two list types. An empty text counts as no number, so these types need at least "0".
    if (FieldType == 0 || FieldType == 2 || FieldType == 3)
        number = wholeNumber(Param);

    const float X = x * scale_, Y = pageHeight_ - y * scale_;
    FieldRecord f;
    // Bit 1 of Options hides the field, and bit 2 keeps it from being printed. Options 0 gives 4,
    // 1 gives 6 and 3 gives 2; printing is on unless it is switched off.
    const std::int32_t annotationFlags = ((Options & 1) ? 2 : 0) + ((Options & 2) ? 0 : 4);
    // Collects the field flags from Options. The later flags came with newer versions of the
    // format, so setting them also raises the version required.
    std::int32_t ff = 0;
    if (Options & 8)
        ff += 1;
    if (Options & 16)
        ff += 4096;
    if (Options & 32)
        ff += 8192;
    if (Options & 128)
        ff += 2097152;
    if (Options & 256) {
        ff += 4194304;
        RequireVersion(1);
    }
    if (Options & 512) {
        ff += 8388608;
        RequireVersion(1);
    }
    if (Options & 1024) {
        ff += 16777216;
        RequireVersion(2);
    }
    // A size of 0 lets the viewer fit the text to the field.
    const float size = (Options & 8192) ? 0 : fontSize_;

    // The dictionary stays open: the field type adds to it below, and it is stored unclosed in the
    // record.
    std::string d = "<< /Type /Annot /Subtype /Widget \r /Rect [ " + FormatReal(X) + " " + FormatReal(Y) + " "
        + FormatReal(X + xDim * scale_) + " " + FormatReal(Y - YDim * scale_) + "]";
    if (annotationFlags != 0)
        d += " /F " + std::to_string(annotationFlags) + " ";
    std::string characteristics;
    const std::string fill = colourComponents(fill_, noFill_);
    if (!(Options & 4) && !fill.empty())
        characteristics = " /BG [ " + fill + " ] ";
    // A border needs a line colour of the "#" kind; with another kind the field gets neither a
    // border style nor a border colour.
    if (!line_.empty() && line_[0] == '#' && !(Options & 16384) && !noLine_) {
        // If several width or style bits are set, the first one tested wins: 32768 together with
        // 65536 gives a width of 2.
        const char* width = (Options & 32768) ? "2 " : (Options & 65536) ? "3 " : "1 ";
        const char* style = (Options & 131072) ? "/S /D /D [ 1 1 ]"
            : (Options & 524288)               ? "/S /I"
            : (Options & 262144)               ? "/S /B"
            : (Options & 1048576)              ? "/S /U"
                                               : "/S /S";
        d += std::string("\r/BS << /Type /Border /W ") + width + style + ">>";
        // The border colour is put in front of the background, and a rotation is added after both.
        characteristics = " /BC [ " + line_.substr(1) + " ] " + characteristics;
    }
    if (Options & 67108864)
        characteristics += "/R 90 ";
    else if (Options & 134217728)
        characteristics += "/R 180 ";
    else if (Options & 268435456)
        characteristics += "/R 270 ";

    const std::string value = ansiFromUtf8(Value);
    // Reads ff at the moment it is called, so a field type has to add its own flags first, as the
    // radio button below does.
    auto buttonPart = [&] {
        d += " /FT /Btn /Ff " + std::to_string(ff);
        d += pdftext::lower(Value) == "true" ? " /V /S#EC /DV /Yes " : " ";
    };
    switch (FieldType) {
    case 0:
        d += " /FT /Tx /Ff " + std::to_string(ff) + " ";
        if (Options & 2048)
            d += "\r/Q 2 ";
        else if (Options & 4096)
            d += "\r/Q 1 ";
        // A length of 0 or less means no limit.
        if (number > 0)
            d += " /MaxLen " + std::to_string(number) + " ";
        f.value = value;
        break;
    case 1:
        // The mark shown when the box is ticked. The bits are tested from the top down, and with
        // none of them set it is "4".
        f.caption = (Options & 4194304) ? "5"
            : (Options & 8388608)       ? "F"
            : (Options & 2097152)       ? "l"
            : (Options & 16777216)      ? "H"
            : (Options & 33554432)      ? "n"
                                        : "4";
        buttonPart();
        break;
    case 2:
    case 3:
        // Types 2 and 3 differ by this flag alone, which makes the list drop down.
        if (FieldType == 3)
            ff += 131072;
        d += " /FT /Ch /Ff " + std::to_string(ff) + " ";
        f.value = value;
        // Anything below 1 leaves the record's own starting value, and larger numbers are capped
        // because the member has 16 bits.
        if (number >= 1)
            f.selected = static_cast<std::int16_t>(std::min(number, 32767));
        break;
    case 4:
        // The first flag makes it a radio button; the second keeps one button of the group
        // switched on.
        ff += 32768 + 16384;
        f.caption = "l";
        buttonPart();
        break;
    case 5:
        // A push button holds no value, so Value becomes its caption and Param the script it runs.
        d += " /FT /Btn /Ff " + std::to_string(ff + 65536);
        f.caption = value;
        if (!Param.empty())
            f.buttonAction = " /A << /S /JavaScript /JS "
                + std::to_string(WriteJavaScript(ansiFromUtf8(Param))) + " 0 R >> ";
        break;
    default:
        break;
    }
    f.widget = d;
    f.characteristics = characteristics;
    f.name = ansiFromUtf8(FieldName);
    f.tooltip = ansiFromUtf8(Tooltip);
    f.type = static_cast<std::int16_t>(FieldType);
    // Size 12 with text colour "#1 0 0" ends in " 12 Tf 1 0 0 rg ". Without a text colour only the
    // font is set.
    std::string appearance = "/" + tag_ + currentFontName_ + " " + FormatReal(size) + " Tf ";
    if (!text_.empty()) {
        if (text_[0] == '#')
            appearance += text_.substr(1) + " rg ";
        else if (text_[0] == '@')
            appearance += text_.substr(1) + " k ";
        else if (text_[0] == '%')
            appearance += text_.substr(1) + " g ";
    }
    f.appearance = appearance;
    // The field is kept as a record and not written here, so that OnFieldEvent can still add
    // actions to it.
    fields_.push_back(f);
}

void PdfWriter::OnFieldEvent(std::int32_t OnEvent, const std::string& FieldName, const std::string& Action)
{
    if (pdfa_ || Action.empty() || fields_.empty())
        return;
    // The script is written once, and the matching fields share its object.
    const std::int32_t script = WriteJavaScript(ansiFromUtf8(Action));
    const std::string action = "<< /S /JavaScript /JS " + std::to_string(script) + " 0 R >> ";
    // Indexed by OnEvent. Entry 0 is empty because that event replaces the button's own action and
    // is not kept among the triggers.
    static const char* const keys[]
        = { "", " /D ", " /E ", " /X ", " /Fo ", " /Bl ", " /K ", " /V ", " /C ", " /F " };
    if (OnEvent < 0 || OnEvent > 9)
        return;
    const std::string name = ansiFromUtf8(FieldName);
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it) {
        // A name also reaches the fields below it: "group" matches "group" and "group.a" but not
        // "group2". The search does not stop at the first match, so fields sharing a name all get
        // the action.
        if (it->name != name && it->name.rfind(name + ".", 0) != 0)
            continue;
        if (OnEvent == 0) {
            it->buttonAction = " /A " + action;
        } else {
            // A trigger given again runs its scripts one after the other:
            // one key, the later scripts chained with /Next.
            auto trigger = std::find_if(it->triggers.begin(), it->triggers.end(),
                [&](const auto& t) { return t.first == keys[OnEvent]; });
            if (trigger == it->triggers.end())
                it->triggers.push_back({ keys[OnEvent], { script } });
            else
                trigger->second.push_back(script);
            // The text is built anew from triggers on each call; adding to it would repeat keys
            // that are already there.
            it->actions.clear();
            for (const auto& [key, scripts] : it->triggers) {
                std::string chain;
                // Built from the last script to the first, since each one has to contain its
                // successor. With scripts 5 and 9, the text for 9 is made first and then set as
                // /Next inside the one for 5, so 5 runs first.
                for (auto s = scripts.rbegin(); s != scripts.rend(); ++s) {
                    const std::string next = chain.empty() ? "" : "/Next " + chain;
                    chain = "<< /S /JavaScript /JS " + std::to_string(*s) + " 0 R " + next + ">> ";
                }
                it->actions += key + chain;
            }
            // Event 8 is the calculation trigger, and the record is marked as a calculated field.
            if (OnEvent == 8)
                it->calculate = 1;
        }
    }
}

// ------------------------------------------------------------ attached files

bool PdfWriter::AddAttach(
    const std::string& FilePath, const std::string& FileName, const std::string& Description)
{
    // Refused without an error record, unlike a missing file below.
    if (pdfa_)
        return false;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FilePath, ec)) {
        RecordError("AddAttach", FilePath, pdferr::FileNotFound, pdferr::description(pdferr::FileNotFound));
        return false;
    }
    // Without a name of its own the attachment is listed under the last part of its path.
    const std::string name = ansiFromUtf8(FileName.empty() ? lastComponent(FilePath) : FileName);
    try {
        std::int32_t p = 0;
        StartObj(p);
        // Names the file data as object p + 1 in advance, so the stream below has to be the next
        // object started.
        WriteLine("<< /Type /Filespec /F " + EncodeTextString(name) + " /EF <</F " + std::to_string(p + 1)
            + " 0 R>>");
        if (!Description.empty())
            WriteLine("/Desc " + EncodeTextString(ansiFromUtf8(Description)));
        WriteLine(">>");
        EndObj();
        PdfBytes bytes;
        {
            std::ifstream in(FilePath, std::ios::binary);
            // A file that cannot be opened is recorded, but the data object is still written,
            // empty, because the entry above already refers to it.
            if (!in)
                RecordError("AddAttach", FilePath, pdferr::PathFileAccess,
                    pdferr::description(pdferr::PathFileAccess));
            else
                bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        StartObj(0);
        WriteLine("<< /Type /EmbeddedFile");
        WriteStream(bytes, 0, "", 0, StreamKind::EmbeddedFile);
        EndObj();
        // A name tree is searched by its keys in order: the list is kept sorted.
        const auto at = std::upper_bound(attachedNames_.begin(), attachedNames_.end(), name,
            [](const std::string& n, const auto& entry) { return n < entry.first; });
        attachedNames_.insert(at, { name, EncodeTextString(name) + " " + std::to_string(p) + " 0 R " });
        // Rebuilt from the sorted list, since a new name can belong anywhere in it and not just at
        // the end.
        embeddedFiles_.clear();
        for (const auto& entry : attachedNames_)
            embeddedFiles_ += entry.second;
    } catch (const PdfError& e) {
        // Recorded and not passed on; the call still returns true, so a caller learns of this
        // failure from the error records.
        RecordError("AddAttach", FilePath, e.number(), pdferr::description(e.number()));
    }
    RequireVersion(1);
    return true;
}

} // namespace tkr
