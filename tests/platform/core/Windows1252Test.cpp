#include "platform/core/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, ConvertsUtf8AndMarksWhatHasNoCode)
{
    struct Case {
        std::string utf8;
        std::string ansi;
    } cases[] = {
        { "Jansen & Zn.", "Jansen & Zn." }, { "\xE2\x82\xAC 12,50", "\x80 12,50" }, // euro sign
        { "caf\xC3\xA9", "caf\xE9" }, // Latin-1 range stays
        { "\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94" }, // curly quotes
        { "\xE6\x97\xA5", "?" }, // no code in the page
        { "\xC2\x81", "?" }, // a C1 control without a glyph
        { "a\xC3", "a?" }, // cut-off sequence
        { "\xFF"
          "b",
            "?b" }, // not UTF-8 at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(tkr::utf8ToWindows1252(c.utf8), c.ansi) << c.utf8;
}
