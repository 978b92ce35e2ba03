// Text set into boxes: plain text broken into lines, table grids whose cells
// the caller fills, and rich text whose tags switch font, size, style,
// charset and colours.
#include "pdf/fonts/PdfFontTables.h"
#include "pdf/writer/PdfWriter.h"

#include <algorithm>
#include <cmath>

namespace tkr {

// ------------------------------------------------------------ text boxes

std::string PdfWriter::DrawTextBox(float x, float y, float Width, float Height, const std::string& Text,
    std::int32_t Align, std::int32_t Options)
{
    // Breaks the text into lines until the box is full, draws them, and returns what did not fit.
    // Positions and widths are in user units; paddings are in points and are divided by the scale.
    const float s = scale_;
    // A width of 0 reaches to the right edge of the page.
    if (Width == 0)
        Width = GetPageWidth(true) - x;
    const float xi = x + boxPadding_[0] / s;
    const float w = Width - (boxPadding_[0] + boxPadding_[2]) / s;
    const float yi = y + boxPadding_[1] / s;
    const float hi = Height != 0 ? Height - (boxPadding_[1] + boxPadding_[3]) / s
                                 : GetPageHeight(true) - y - (boxPadding_[1] + boxPadding_[3]) / s;
    const float indent = boxIndentation_ / s;
    // The line distance is in points, unlike the widths around it.
    const float advance = GetTextHeight() * s * leading_;
    const float blank = MeasureText(" ", currentFontIndex_, fontSize_);
    // Kept to turn the leftover text back from the font's bytes at the end.
    std::int32_t charset = 0;
    if (currentFontIndex_ >= 1 && currentFontIndex_ <= fontCount_)
        charset = fonts_[static_cast<std::size_t>(currentFontIndex_)].Charset;

    struct Line {
        std::string text;
        // The first line of a paragraph takes the indentation; the last one is not stretched when
        // justified.
        bool first = false, last = false;
    };
    std::vector<Line> lines;
    std::string rest;
    if (!Text.empty()) {
        std::string text = fontBytes(Text);
        bool continuation = false;
        // A leading zero byte marks the rest of a paragraph broken by an earlier call, whose first
        // line must not be indented again.
        if (!text.empty() && text[0] == '\0') {
            continuation = true;
            text.erase(0, 1);
        }
        if (Align & 64) {
            for (std::size_t at; (at = text.find("  ")) != std::string::npos;)
                text.erase(at, 1);
        }
        text = ReplaceText(text, "\r\n", "\r", 1, 2147483647);
        // Gives each empty paragraph a blank, so "\r\r" becomes "\r \r". The loop goes on until no
        // two CRs touch.
        for (std::size_t at; (at = text.find("\r\r")) != std::string::npos;)
            text.insert(at + 1, " ");
        const std::vector<std::string> paragraphs = SplitText(text, "\r");
        if (paragraphs.size() > 32767)
            throw PdfError(pdferr::Overflow, pdferr::description(pdferr::Overflow));
        bool full = false;
        for (std::size_t p = 0; p < paragraphs.size() && !full; ++p) {
            const std::vector<std::string> words = SplitText(paragraphs[p], " ");
            if (words.size() > 32767)
                throw PdfError(pdferr::Overflow, pdferr::description(pdferr::Overflow));
            std::size_t next = 0;
            bool firstLine = true;
            while (next < words.size()) {
                float taken = firstLine ? indent : 0;
                Line line;
                // The first word is taken without a test, so a word wider than the box still gets
                // a line and the loop moves on.
                line.text = words[next];
                taken += MeasureText(words[next], currentFontIndex_, fontSize_);
                ++next;
                int added = 0;
                while (next < words.size()) {
                    const float wordWidth = MeasureText(words[next], currentFontIndex_, fontSize_);
                    // The blanks are counted apart from the words. With a width of 40, blanks of 3
                    // and words of 20, 15 and 5, the first two need 38 and fit; the third would
                    // need 46 and starts a new line. Align 128 or 256 keeps the paragraph on one
                    // line.
                    if ((added + 1) * blank + taken + wordWidth <= w || (Align & (128 | 256))) {
                        line.text += " " + words[next];
                        taken += wordWidth;
                        ++added;
                        ++next;
                    } else {
                        break;
                    }
                }
                line.first = firstLine && !(continuation && lines.empty());
                line.last = next >= words.size();
                firstLine = false;
                lines.push_back(line);
                const std::size_t n = lines.size();
                // Asks whether one more line would fit. With 50 points of height and lines of 12,
                // a fifth would need 60, so the box is full after four. The test follows the line
                // just stored, so even a very low box shows one.
                if (static_cast<float>(hi * s) < static_cast<float>((n + 1) * advance)) {
                    // The rest goes back to the caller.
                    const bool more = next < words.size() || p + 1 < paragraphs.size();
                    if (more) {
                        if (next < words.size()) {
                            // The zero byte tells a later call that this text starts inside a
                            // paragraph. A break between paragraphs carries no mark.
                            rest = std::string(1, '\0');
                            for (std::size_t k = next; k < words.size(); ++k)
                                rest += (k > next ? " " : "") + words[k];
                        }
                        for (std::size_t q = p + 1; q < paragraphs.size(); ++q)
                            rest += (rest.empty() ? "" : "\r\n") + paragraphs[q];
                    }
                    full = true;
                    break;
                }
            }
        }
    }
    const float n = static_cast<float>(lines.size());
    // A height of 0 grows to the lines plus the padding.
    if (Height == 0 && !lines.empty())
        Height = (boxPadding_[3] + boxPadding_[1] + n * advance) / s;
    if (!lines.empty()) {
        float firstLower;
        // Finds the lower edge of the first line in points: 32 centres the block, 16 sets it to
        // the bottom. Three lines of 12 centred in 60 points from 0 start at 24, and the block
        // covers 12 to 48.
        if (Align & 32)
            firstLower = advance / 2 * (2 - n) + (hi / 2 + yi) * s;
        else if (Align & 16)
            firstLower = (hi + yi) * s - advance * (n - 1);
        else
            firstLower = yi * s + advance;
        const float descent = currentFontIndex_ >= 1 && currentFontIndex_ <= fontCount_ ? fontSize_
                * static_cast<float>(fonts_[static_cast<std::size_t>(currentFontIndex_)].Descent) / 1000
                                                                                        : 0;
        // y runs downwards, so a negative descent lifts the baseline above the line's lower edge.
        const float baseline = firstLower + descent;
        if (Options != 1)
            DrawRect(x, y, Width, Height, Options, textBoxBorder_, boxRay_);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Line& line = lines[i];
            // The last line of a justified paragraph is set with flag 1 instead, so a few words
            // are not spread over the full width.
            const std::int32_t flags = line.last && (Align & 64) ? 1 : Align;
            ShowText(xi, (static_cast<float>(i) * advance + baseline) / s, w, line.text,
                line.first ? indent : 0, flags, false);
        }
        // These coordinates count from the bottom of the page, in points. The lower edge follows
        // the lines drawn, not the box height.
        SetLastBox(x * s, pageHeight_ - y * s, (x + Width) * s, pageHeight_ - y * s - n * advance);
    }
    // With option 1 no frame was drawn, and the position goes below the last line instead of below
    // the box.
    if (Options == 1)
        SetXY(x, y + n * advance / s);
    else
        SetXY(x, y + Height);
    // The rest is decoded again, with its mark if it has one, so the caller can pass it to the
    // next box as it is.
    return rest.empty() ? rest : pdffonts::decodeFromCharset(rest, charset);
}

// ------------------------------------------------------------ tables

void PdfWriter::BeginTable(float x, float y, float RowsHeight, const std::vector<float>& ColsWidth)
{
    // Starts a table with a single row. ColumnEdges has one entry more than there are columns: an
    // x of 10 with widths 20 and 30 gives 10, 30, 60. The state saved here is taken back by
    // EndTable, and tables may nest because they are kept on a stack.
    PdfTable t;
    t.OriginX = x;
    t.OriginY = y;
    t.ColumnCount = static_cast<std::int32_t>(ColsWidth.size());
    t.ColumnEdges.push_back(x);
    float sum = x;
    for (float width : ColsWidth) {
        sum += width;
        t.ColumnEdges.push_back(sum);
    }
    t.RowEdges = { y, y + RowsHeight };
    t.RowCount = 1;
    t.RowHeight = RowsHeight;
    tables_.push_back(t);
    SaveState();
}

std::array<float, 4> PdfWriter::TableCell(std::int32_t Row, std::int32_t Col, std::int32_t RowSpan,
    std::int32_t ColSpan, std::int32_t Options, std::int32_t BoxBorder, float Ray)
{
    // Makes a cell current in the innermost table, draws its frame and returns left, top, width
    // and height. With no table open the result is four zeros.
    if (tables_.empty())
        return { 0, 0, 0, 0 };
    PdfTable& t = tables_.back();
    // Computed in 64 bits so that a large span cannot overflow; the upper limit also bounds the
    // number of rows added below.
    const std::int64_t last = static_cast<std::int64_t>(Row) + RowSpan - 1;
    if (Row < 1 || last < 0 || last > 1000000)
        throw PdfError(pdferr::SubscriptOutOfRange, pdferr::description(pdferr::SubscriptOutOfRange));
    // Missing rows are added with the row height now in force; existing rows keep theirs.
    while (t.RowCount < last) {
        t.RowEdges.push_back(t.RowEdges.back() + t.RowHeight);
        ++t.RowCount;
    }
    t.CurrentRow = Row;
    t.CurrentRowSpan = RowSpan;
    // Unlike the row, a column outside the table is moved to the nearest one and the span is cut
    // at the last. In three columns, column 2 with a span of 5 gets a span of 2.
    std::int32_t c = std::min(Col, t.ColumnCount);
    if (c < 1)
        c = 1;
    t.CurrentColumn = c;
    std::int32_t span = ColSpan;
    if (static_cast<std::int64_t>(c) + ColSpan - 1 > t.ColumnCount)
        span = t.ColumnCount - c + 1;
    t.CurrentColumnSpan = span;
    // A table of no columns has cells of no width at its left edge.
    const auto edge = [&](std::int64_t k) {
        return t.ColumnEdges[static_cast<std::size_t>(std::clamp<std::int64_t>(k, 0, t.ColumnCount))];
    };
    const float cx = edge(c - 1);
    const float cy = t.RowEdges[static_cast<std::size_t>(Row - 1)];
    const float cw = edge(static_cast<std::int64_t>(c) + span - 1) - cx;
    const float ch = t.RowEdges[static_cast<std::size_t>(last)] - cy;
    DrawRect(cx, cy, cw, ch, Options, BoxBorder, Ray);
    return { cx, cy, cw, ch };
}

void PdfWriter::TableRowHeight(float Value)
{
    // Applies to rows added later; a height of 0 or less is ignored.
    if (Value > 0 && !tables_.empty())
        tables_.back().RowHeight = Value;
}

void PdfWriter::EndTable()
{
    if (tables_.empty())
        return;
    // Brings back the state saved when this table began, so fonts and colours set in the cells do
    // not carry on.
    tables_.pop_back();
    RestoreState();
}

// ------------------------------------------------------------ rich text

void PdfWriter::DrawTextRich(float x, float y, float Width, float Height, const std::string& Text,
    std::int32_t Align, std::int32_t Options)
{
    // Works in three steps: the markup becomes tokens, the tokens become lines of runs that each
    // have one style, and the lines are drawn once the total height is known. Vertical alignment
    // and a height of 0 both depend on that total.
    const float s = scale_;
    const float indent = boxIndentation_ / s;
    if (Width == 0)
        Width = GetPageWidth(true) - x;
    const float xl = x + boxPadding_[0] / s;
    const float w = Width - (boxPadding_[2] + boxPadding_[0]) / s;
    const float yt = y + boxPadding_[1] / s;
    const float hi = (Height != 0 ? Height : GetPageHeight(true) - y) - (boxPadding_[3] + boxPadding_[1]) / s;
    // A text of nothing but blanks draws nothing, not even the frame.
    if (Text.find_first_not_of(' ') == std::string::npos)
        return;

    struct Style {
        std::string family;
        std::int32_t style = 0, fontIndex = 0, encoding = 0;
        float size = 0;
        std::string color, back;
    };
    // A stretch of one line in one style. A blankWidth above 0 means the text ends in a blank that
    // justification can widen; blankAfterTag says that this blank stood behind the closing tag.
    struct Run {
        std::string text;
        float width = 0, blankWidth = 0;
        Style style;
        bool blankAfterTag = false;
    };
    struct Line {
        float width = 0, ascent = 0, descent = 0;
        std::int32_t blanks = 0;
        std::vector<Run> runs;
        bool paragraphEnd = false, paragraphStart = false;
    };

    // An empty colour stands for none. The lowest style is not popped, and its values are put back
    // at the end.
    Style base { fontFamily_, fontStyle_, currentFontIndex_, fontEncoding_, fontSize_, noText_ ? "" : text_,
        noFill_ ? "" : fill_ };
    std::vector<Style> styles { base };

    // The markup as tokens: characters, and the openings and closings of
    // defined tags. A closing tag with no open tag is dropped.
    struct Token {
        int kind; // 0 character, 1 opening, 2 closing
        std::string text; // the character, in the code page of its style
        std::int32_t tag = 0;
    };
    std::string text = Text;
    bool continuation = false;
    if (!text.empty() && text[0] == '\0') {
        continuation = true;
        text.erase(0, 1);
    }
    text = ReplaceText(text, "\r\n", "\r", 1, 2147483647);
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < text.size();) {
        bool tag = false;
        if (text[i] == '<') {
            // Text that matches no defined tag is not markup, so such a "<" is kept as an ordinary
            // character.
            for (std::int32_t t = 1; t <= textTagCount_ && !tag; ++t) {
                const std::string& name = textTags_[static_cast<std::size_t>(t)].TagName;
                if (text.compare(i, name.size() + 2, "<" + name + ">") == 0) {
                    tokens.push_back({ 1, {}, t });
                    i += name.size() + 2;
                    tag = true;
                } else if (text.compare(i, name.size() + 3, "</" + name + ">") == 0) {
                    tokens.push_back({ 2, {}, t });
                    i += name.size() + 3;
                    tag = true;
                }
            }
        }
        if (tag)
            continue;
        // One UTF-8 character.
        std::size_t len = 1;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        tokens.push_back({ 0, text.substr(i, len), 0 });
        i += len;
    }

    std::vector<Line> lines(1);
    lines[0].width = continuation ? 0 : indent;
    lines[0].paragraphStart = !continuation;
    float total = 0;
    // Collects the word being read. It stays out of the line until store is called, which lets a
    // word that does not fit move to the next line whole.
    std::string pending;
    float pendingWidth = 0;
    // The descent is negative below the baseline: an ascent of 10 and a descent of -2 make 12.
    auto lineHeight = [&](const Line& l) { return l.ascent - l.descent; };
    // Moves the pending text into the current line as a run and empties it. The width includes a
    // trailing blank the caller has already added.
    auto store = [&](const Style& st, float blankWidth, bool afterTag) {
        Line& line = lines.back();
        Run r;
        r.text = pending;
        r.width = MeasureText(pending, st.fontIndex, st.size);
        r.style = st;
        r.blankWidth = blankWidth;
        r.blankAfterTag = afterTag;
        line.width += r.width;
        // The leading stretches the lines after the first, so the text starts at the top of the
        // box.
        const float f = lines.size() == 1 ? 1 : leading_;
        float h = 0, e = 0;
        if (st.fontIndex >= 1 && st.fontIndex <= fontCount_) {
            const PdfFont& font = fonts_[static_cast<std::size_t>(st.fontIndex)];
            h = f * font.Height * st.size / 1000 / s;
            e = st.size * static_cast<float>(font.Descent) / 1000 / s;
        }
        if (h > line.ascent) {
            line.descent = e;
            line.ascent = e + h;
        }
        line.runs.push_back(r);
        pending.clear();
        pendingWidth = 0;
    };
    auto bytesOf = [&](const std::string& utf8, const Style& st) {
        return pdffonts::groupOf(st.encoding) == pdffonts::CharsetGroup::Western || st.fontIndex < 1
            ? ansiFromUtf8(utf8)
            : pdffonts::encodeForCharset(utf8, st.encoding);
    };
    // The last character is left out when it is a blank or CR: the end of
    // the text ends the last line anyway.
    std::size_t end = tokens.size();
    if (end > 0 && tokens[end - 1].kind == 0 && (tokens[end - 1].text == " " || tokens[end - 1].text == "\r"))
        --end;
    for (std::size_t i = 0; i < end; ++i) {
        const Token& tk = tokens[i];
        if (tk.kind == 1) {
            // The text before the tag still belongs to the old style and is stored before that
            // changes.
            if (!pending.empty())
                store(styles.back(), 0, false);
            const PdfTextTag& tag = textTags_[static_cast<std::size_t>(tk.tag)];
            // Starts from the enclosing style and replaces what the tag sets. Font styles are
            // combined, so a tag inside another adds its style to the outer one.
            Style st = styles.back();
            if (!tag.FontFamily.empty()) {
                st.family = tag.FontFamily;
                st.encoding = tag.Encoding;
            }
            if (tag.FontSize != 0)
                st.size = tag.FontSize;
            if (tag.FontStyle != -1)
                st.style |= tag.FontStyle;
            if (!tag.FontColor.empty())
                st.color = tag.FontColor;
            if (!tag.BackColor.empty())
                st.back = tag.BackColor;
            // Selects the font at once because measuring needs its index.
            SetFont(st.family, st.size, st.style, st.encoding);
            st.fontIndex = currentFontIndex_;
            styles.push_back(st);
        } else if (tk.kind == 2) {
            if (styles.size() == 1)
                continue; // no open tag
            const Style& st = styles.back();
            float blankWidth = 0;
            const bool blankNext
                = i + 1 < tokens.size() && tokens[i + 1].kind == 0 && tokens[i + 1].text == " ";
            // A blank right after the closing tag joins this run, so that it takes part in
            // justification. When its own token comes, nothing is pending and it is not added
            // twice.
            if (blankNext) {
                pending += ' ';
                ++lines.back().blanks;
                blankWidth = MeasureText(" ", st.fontIndex, st.size);
            }
            store(st, blankWidth, blankNext);
            styles.pop_back();
        } else if (tk.text == " " || tk.text == "\r") {
            // With no word pending a blank is dropped, so several blanks in a row count as one.
            if (!pending.empty()) {
                float blankWidth = 0;
                if (tk.text == " ") {
                    pending += ' ';
                    ++lines.back().blanks;
                    blankWidth = MeasureText(" ", styles.back().fontIndex, styles.back().size);
                }
                store(styles.back(), blankWidth, false);
            }
            if (tk.text == "\r") {
                lines.back().paragraphEnd = true;
                total += lineHeight(lines.back());
                Line next;
                next.width = indent;
                next.paragraphStart = true;
                lines.push_back(next);
            }
        } else {
            pending += bytesOf(tk.text, styles.back());
            pendingWidth = MeasureText(pending, styles.back().fontIndex, styles.back().size);
        }
        if (static_cast<float>(pendingWidth + lines.back().width) > w) {
            Line& line = lines.back();
            // The blank before the break is taken off again, so alignment counts visible text
            // alone. At a width of 100, a line of 80 ending in a blank of 3 and a pending word of
            // 25 make 105: the line closes at 77 and the word opens the next one.
            if (!line.runs.empty() && line.runs.back().blankWidth > 0) {
                Run& r = line.runs.back();
                r.text.pop_back();
                r.width -= r.blankWidth;
                line.width -= r.blankWidth;
                r.blankWidth = 0;
                --line.blanks;
            }
            total += lineHeight(line);
            // A line begun by wrapping has neither indentation nor the mark of a paragraph start.
            lines.push_back(Line {});
        }
    }
    if (!pending.empty())
        store(styles.back(), 0, false);
    lines.back().paragraphEnd = true;
    total += lineHeight(lines.back());

    // Frame and size; the text height counts whole lines.
    SetFont(base.family, base.size, base.style, base.encoding);
    text_ = base.color;
    if (Height == 0)
        Height = (boxPadding_[3] + boxPadding_[1]) / s + total;
    if (Options != 1)
        DrawRect(x, y, Width, Height, Options, textBoxBorder_, boxRay_);
    const float offset = (Align & 32) ? (hi - total) / 2 : (Align & 16) ? hi - total : 0;

    y_ = (yt + offset) * s;
    float gap = 0;
    for (Line& line : lines) {
        y_ += line.ascent * s;
        // The baseline must leave room for the descent above the lower edge. The first line that
        // does not fit ends the drawing, and unlike in DrawTextBox the rest is not returned.
        if (static_cast<float>((hi + line.descent + yt) * s) < y_)
            break;
        float spare = w - line.width;
        float xs = xl;
        if (Align & 2) {
            xs = xl + spare;
        } else if (Align & 4) {
            xs = xl + spare / 2;
        } else if (Align & 64) {
            // The last line of a paragraph keeps its natural spacing. Elsewhere the free width is
            // shared among the blanks: 12 over 4 blanks adds 3 to each.
            if (line.paragraphEnd)
                spare = 0;
            if (line.blanks != 0)
                gap = spare / static_cast<float>(line.blanks);
        }
        // The width of such a line already includes the indentation, so spare needs no correction.
        if (line.paragraphStart)
            xs += indent;
        x_ = xs * s;
        for (Run& r : line.runs) {
            SetFont(r.style.family, r.style.size, r.style.style, r.style.encoding);
            const float runGap = r.blankWidth > 0 ? gap : 0;
            if (!r.style.back.empty()) {
                WriteFillColor(r.style.back, {});
                const float ht = GetTextHeight();
                // The background covers the widened gap, so it joins up with the next run, but
                // leaves out the width of a blank that stood after the closing tag.
                const float b = r.blankAfterTag ? r.blankWidth : 0;
                WriteContent(FormatReal(x_) + " " + FormatScaled(GetY() + ht / 4) + " "
                    + FormatScaled(runGap + r.width - b) + " " + FormatScaled(-ht) + " re");
                PaintPath(5);
                // The page's fill colour is the writer's again, so the text
                // colour is set whenever it differs.
                WriteFillColor(fill_, fillBase_);
            }
            text_ = r.style.color;
            ShowText(x_ / s, y_ / s, 0, r.text, 0, 1, false);
            // Adds just the extra width of justification to the position after the text.
            x_ += runGap * s;
        }
        // The descent is negative, so this moves down from the baseline to the lower edge, where
        // the next line begins.
        y_ -= line.descent * s;
    }
    if (Options == 1)
        SetXY(x, y_ / s);
    else
        SetXY(x, y + Height);
    // Takes back the font and colours that the tags changed, so later drawing goes on as before
    // the call.
    SetFont(base.family, base.size, base.style, base.encoding);
    text_ = base.color;
    WriteFillColor(base.back, {});
}

} // namespace tkr
