/*
 * Reads dBase files through DbaseTabel::Lees and checks fields, values, deleted marks, code pages
 * and the refusal of damaged files. Most tables are put together by bouwTabel, written to a
 * temporary folder and read back; the damaged ones are a good table with some bytes changed or cut
 * off. The last test has a Python library write the file, so that the reader is not measured only
 * against the builder here.
 */
#include "admin/dbase/DbaseTabel.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using tkr::admin::CodePagina;
using tkr::admin::DbaseFout;
using tkr::admin::DbaseTabel;

namespace {

// A dBase IV table built byte by byte: fields of (name, type, length, decimals)
// and records given as their field texts (already padded) with a deleted flag.
struct VeldDef {
    // At most 10 characters: the type is written at offset 11 of the descriptor and would
    // overwrite the rest of a longer name.
    std::string naam;
    char type;
    int lengte;
    int decimalen;
};

std::string bouwTabel(const std::vector<VeldDef>& velden,
    const std::vector<std::pair<bool, std::string>>& records, uint8_t taalDriver = 0x03)
{
    // Starts at 1 for the deleted flag that precedes the fields of each record.
    int recordLengte = 1;
    for (const auto& v : velden)
        recordLengte += v.lengte;
    // 32 bytes of header, 32 for each field and one for the closing 0x0D; two fields make 97.
    const int kop = 32 + 32 * static_cast<int>(velden.size()) + 1;
    std::string b(32, '\0');
    b[0] = 0x04;
    // The date of last change, with the year counted from 1900: 28 March 2008.
    b[1] = 108;
    b[2] = 3;
    b[3] = 28;
    const auto n = static_cast<uint32_t>(records.size());
    // Numbers in the header are stored low byte first: 302 records become 2E 01 00 00.
    for (int i = 0; i < 4; ++i)
        b[4 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    b[8] = static_cast<char>(kop & 0xFF);
    b[9] = static_cast<char>(kop >> 8);
    b[10] = static_cast<char>(recordLengte & 0xFF);
    b[11] = static_cast<char>(recordLengte >> 8);
    b[29] = static_cast<char>(taalDriver);
    for (const auto& v : velden) {
        std::string d(32, '\0');
        // Replaces as many zero bytes as the name is long, so the descriptor stays 32 bytes.
        d.replace(0, v.naam.size(), v.naam);
        d[11] = v.type;
        d[16] = static_cast<char>(v.lengte);
        d[17] = static_cast<char>(v.decimalen);
        b += d;
    }
    b += '\x0D';
    // The text goes in as it is. The caller must have padded it to the sum of the field lengths,
    // or the following records shift.
    for (const auto& [weg, inhoud] : records)
        b += (weg ? "*" : " ") + inhoud;
    b += '\x1A';
    return b;
}

// Fills with spaces up to n bytes, in front when rechts is set, as for numbers. Longer text is
// returned unchanged and not cut.
std::string pad(std::string s, size_t n, bool rechts = false)
{
    if (s.size() < n)
        s = rechts ? std::string(n - s.size(), ' ') + s : s + std::string(n - s.size(), ' ');
    return s;
}

} // namespace

TEST(DbaseTabel, ReadsEveryFieldKindAndTheDeletedMark)
{
    tkrtest::TempDir dir;
    const std::vector<VeldDef> velden
        = { { "NAAM", 'C', 10, 0 }, { "BEDRAG", 'N', 10, 2 }, { "DATUM", 'D', 8, 0 }, { "OK", 'L', 1, 0 } };
    // The escapes are single bytes in Windows code page 1252: E9 is an accented e and 80 the euro
    // sign. The second record has a blank number, a blank date and a question mark, the third a
    // date of zeros.
    const auto bytes = bouwTabel(velden,
        { { false, pad("Caf\xE9 \x80", 10) + pad("-1234.50", 10, true) + "20080328" + "T" },
            { true, pad("weg", 10) + pad("", 10) + pad("", 8) + "?" },
            { false, pad("", 10) + pad("7", 10, true) + "00000000" + "f" } });
    tkrtest::writeFile(dir / "T.DBF", bytes);

    const auto t = DbaseTabel::Lees(dir / "T.DBF");
    ASSERT_EQ(t.velden().size(), 4u);
    EXPECT_EQ(t.velden()[1].naam, "BEDRAG");
    EXPECT_EQ(t.velden()[1].type, 'N');
    EXPECT_EQ(t.velden()[1].decimalen, 2);
    // Field names are found whatever their case; an unknown name gives -1.
    EXPECT_EQ(t.veldIndex("datum"), 2);
    EXPECT_EQ(t.veldIndex("GEEN"), -1);
    EXPECT_EQ(t.codePagina(), CodePagina::Cp1252);
    ASSERT_EQ(t.records().size(), 3u);

    const auto& r0 = t.records()[0];
    EXPECT_FALSE(r0.verwijderd);
    // The spaces that filled the field to 10 bytes are gone.
    EXPECT_EQ(r0.waarden[0].toText(), "Caf\u00e9 \u20ac");
    EXPECT_DOUBLE_EQ(r0.waarden[1].toDouble(), -1234.50);
    EXPECT_EQ(r0.waarden[2].toText(), "2008-03-28");
    EXPECT_EQ(r0.waarden[3].toInt(), 1);

    const auto& r1 = t.records()[1];
    EXPECT_TRUE(r1.verwijderd);
    // A blank number, a blank date and a logical ? are null, and a deleted record still has its
    // values read.
    EXPECT_TRUE(r1.waarden[1].isNull());
    EXPECT_TRUE(r1.waarden[2].isNull());
    EXPECT_TRUE(r1.waarden[3].isNull());

    const auto& r2 = t.records()[2];
    // A blank text field is empty text and not null, unlike a blank number or date.
    EXPECT_EQ(r2.waarden[0].toText(), "");
    EXPECT_TRUE(r2.waarden[2].isNull());
    EXPECT_EQ(r2.waarden[3].toInt(), 0);
}

TEST(DbaseTabel, DosCodePagesBecomeUtf8)
{
    struct Geval {
        uint8_t driver;
        std::string bytes;
        std::string utf8;
    };
    // The same byte depends on the driver: 9B is a cent sign in 437 and a slashed o in 850.
    const std::vector<Geval> gevallen = {
        { 0x01, "\x82\x9B\xE1", "\u00e9\u00a2\u00df" }, // 437: é ¢ ß
        { 0x02, "\x82\x9B\xE1", "\u00e9\u00f8\u00df" }, // 850: é ø ß
        { 0x00, "\x9B", "\u00f8" }, // no driver byte: DOS Western Europe
        { 0x57, "\x80\xEB", "\u20ac\u00eb" }, // Windows ANSI
    };
    for (const auto& g : gevallen) {
        tkrtest::TempDir dir;
        tkrtest::writeFile(
            dir / "T.DBF", bouwTabel({ { "NAAM", 'C', 5, 0 } }, { { false, pad(g.bytes, 5) } }, g.driver));
        EXPECT_EQ(DbaseTabel::Lees(dir / "T.DBF").records()[0].waarden[0].toText(), g.utf8) << int(g.driver);
    }
}

TEST(DbaseTabel, DamagedFilesAreRefusedWithTheirName)
{
    // A good table of 130 bytes: 97 of header, two records of 16 and the end mark. Each case below
    // breaks one thing in it.
    const auto goed = bouwTabel({ { "NAAM", 'C', 10, 0 }, { "N", 'N', 5, 0 } },
        { { false, pad("een", 10) + pad("1", 5, true) }, { false, pad("twee", 10) + pad("2", 5, true) } });
    struct Geval {
        const char* wat;
        std::string bytes;
    };
    std::string verkeerdeVersie = goed;
    verkeerdeVersie[0] = 0x30;
    std::string verkeerdeRecordLengte = goed;
    // The fields add up to 16 with the flag, so 20 contradicts them.
    verkeerdeRecordLengte[10] = 20;
    std::string onbekendType = goed;
    onbekendType[32 + 11] = 'X';
    std::string teGroteKop = goed;
    // The high byte of the header length: 0x40 makes it 16384 + 97 = 16481, far beyond the 130
    // bytes.
    teGroteKop[9] = 0x40;
    const std::vector<Geval> gevallen = {
        { "empty", "" },
        { "short header", goed.substr(0, 20) },
        { "cut in the last record", goed.substr(0, goed.size() - 8) },
        { "not a dBase version", verkeerdeVersie },
        { "record length against fields", verkeerdeRecordLengte },
        { "unknown field type", onbekendType },
        { "header past the end", teGroteKop },
    };
    for (const auto& g : gevallen) {
        tkrtest::TempDir dir;
        tkrtest::writeFile(dir / "OUDB.DBF", g.bytes);
        try {
            DbaseTabel::Lees(dir / "OUDB.DBF");
            ADD_FAILURE() << g.wat << ": accepted";
        } catch (const DbaseFout& e) {
            // The message must hold the file name, because that is how a user learns which table
            // is damaged.
            EXPECT_NE(std::string(e.what()).find("OUDB.DBF"), std::string::npos) << g.wat << ": " << e.what();
        }
    }
    tkrtest::TempDir dir;
    EXPECT_THROW(DbaseTabel::Lees(dir / "ONTBREEKT.DBF"), DbaseFout);
}

TEST(DbaseTabel, ReadsTablesWrittenByAnIndependentTool)
{
    tkrtest::TempDir dir;
    // The doubled backslashes leave the escapes for Python to interpret. Record 1 is deleted after
    // it is written, and the loop gives each memo a length of its own.
    const std::string script
        = "import dbf, datetime, sys\n"
          "t = dbf.Table(sys.argv[1], 'naam C(20); bedrag N(12,2); datum D; ok L; memo M',"
          " codepage='cp850', dbf_type='db3')\n"
          "t.open(dbf.READ_WRITE)\n"
          "t.append(('Caf\\u00e9 \\'t Hoekje', 12.34, datetime.date(2008,3,28), True,"
          " 'regel een\\r\\nregel twee'))\n"
          "t.append(('weg', -5.1, None, False, None))\n"
          "dbf.delete(t[1])\n"
          "for i in range(300):\n"
          "    t.append(('r%d' % i, i * 1.25, datetime.date(2009,1,1), None, 'm' * (i % 700)))\n"
          "t.close()\n";
    tkrtest::writeFile(dir / "maak.py", script);
    std::string uitvoer;
    ASSERT_EQ(tkrtest::runProgram(
                  { "/usr/bin/python3", (dir / "maak.py").string(), (dir / "PEVD.dbf").string() }, &uitvoer),
        0)
        << uitvoer;

    const auto t = DbaseTabel::Lees(dir / "PEVD.dbf");
    // 2 + 300: the deleted record is counted too.
    ASSERT_EQ(t.records().size(), 302u);
    const auto& r0 = t.records()[0].waarden;
    EXPECT_EQ(r0[0].toText(), "Caf\u00e9 't Hoekje");
    EXPECT_DOUBLE_EQ(r0[1].toDouble(), 12.34);
    EXPECT_EQ(r0[2].toText(), "2008-03-28");
    EXPECT_EQ(r0[3].toInt(), 1);
    EXPECT_EQ(r0[4].toText(), "regel een\r\nregel twee");
    EXPECT_TRUE(t.records()[1].verwijderd);
    EXPECT_DOUBLE_EQ(t.records()[1].waarden[1].toDouble(), -5.1);
    const auto& laatste = t.records()[301].waarden;
    EXPECT_EQ(laatste[0].toText(), "r299");
    EXPECT_DOUBLE_EQ(laatste[1].toDouble(), 299 * 1.25);
    // The last i is 299, below 700, so the memo has 299 characters.
    EXPECT_EQ(laatste[4].toText(), std::string(299, 'm'));
}
