/*
 * Checks the CSV reader on two levels: the static Splits on single strings, and a CSV_Class object
 * that reads a file from disk. The split cases form a table whose expected fields are compared as
 * whole vectors. The file test depends on its order, because FieldCount and GetField report on the
 * line loaded last.
 */
#include "bookkeeping/bankimport/CsvRegelLezer.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

using tkr::bankimport::CSV_Class;

namespace {

// Q stands for one double quote.
std::string q(std::string s)
{
    for (auto& ch : s)
        if (ch == 'Q')
            ch = '"';
    return s;
}

TEST(CsvRegelLezer, SplitsQuotedFieldsAsTheReaderDefines)
{
    struct Geval {
        const char* regel;
        std::vector<std::string> velden;
    };
    // Doubled quotes inside a quoted field collapse to one, so QQQyQQQ gives QyQ. An opening quote
    // that is not closed stays literal, as in a,Qb,c.
    const Geval gevallen[] = {
        { "a,b,c", { "a", "b", "c" } },
        { "Qa,bQ,c", { "a,b", "c" } },
        { "x,QQQyQQQ,z", { "x", "QyQ", "z" } },
        { "x,QQ,z", { "x", "Q", "z" } },
        { "x,Qa QQbQQ cQ,z", { "x", "a QbQ c", "z" } },
        { "x,QaQQQ,z", { "x", "QaQ", "z" } },
        { "x,QQQa,bQQQ,z", { "x", "Qa", "bQ", "z" } },
        { "a,Qb,c", { "a", "Qb", "c" } },
        { "a,_datadelim_b,_dataquote_", { "a", ",b", "Q" } },
        { "", {} },
        { "a,b,", { "a", "b", "" } },
    };
    for (const auto& g : gevallen) {
        std::vector<std::string> verwacht;
        for (const auto& v : g.velden)
            verwacht.push_back(q(v));
        EXPECT_EQ(CSV_Class::Splits(q(g.regel), ","), verwacht) << g.regel;
    }
}

TEST(CsvRegelLezer, ReadsAFileLineByLine)
{
    tkrtest::TempDir dir;
    {
        std::ofstream f(dir / "a.csv", std::ios::binary);
        // Binary mode keeps the \r\n pairs exactly as written on any platform.
        f << " a , b \r\n\r\n\"x\r\ny\"\r\n";
    }
    CSV_Class lezer;
    // A lone space leaves the separator empty, so the comma must be set before the file is read.
    lezer.FieldSeperator(" ");
    EXPECT_EQ(lezer.FieldSeperator(), "");
    lezer.FieldSeperator(",");
    lezer.FileName((dir / "a.csv").string());
    ASSERT_TRUE(lezer.Status());
    ASSERT_TRUE(lezer.LoadNextLine());
    EXPECT_EQ(lezer.FieldCount(), 2);
    EXPECT_EQ(lezer.GetField(1), "a");
    EXPECT_EQ(lezer.GetField(2), "b");
    EXPECT_EQ(lezer.GetField(3), "");
    ASSERT_TRUE(lezer.LoadNextLine()); // empty line
    EXPECT_EQ(lezer.FieldCount(), 0);
    EXPECT_EQ(lezer.GetField(1), "");
    // A quoted field does not span a line break.
    ASSERT_TRUE(lezer.LoadNextLine());
    EXPECT_EQ(lezer.GetField(1), "\"x");
    ASSERT_TRUE(lezer.LoadNextLine());
    EXPECT_EQ(lezer.GetField(1), "y\"");
    EXPECT_FALSE(lezer.LoadNextLine());
    // A failed load keeps the previous fields, so only the return value tells that the file has
    // ended.
    EXPECT_EQ(lezer.GetField(1), "y\"");

    lezer.FileName((dir / "ontbreekt.csv").string());
    EXPECT_FALSE(lezer.Status());
    EXPECT_NE(lezer.GetErrorMessage().find(" in AccessTargetFile."), std::string::npos);
    EXPECT_FALSE(lezer.LoadNextLine());
}

} // namespace
