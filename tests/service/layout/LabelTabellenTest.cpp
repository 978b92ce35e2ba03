// The label tables: made with their labels by the first read, left alone afterwards.
#include "service/layout/LabelTabellen.h"
#include "tests/service/ServiceFixture.h"

#include <functional>

using namespace tkr;
using namespace tkr::service;

using LabelTabellen = tkrtest::ServiceDatabase;

namespace {

struct Geval {
    const char* tabel;
    // Each call makes a new object, so a second read cannot lean on anything remembered from the
    // first and has to go by the database.
    std::function<RecordRef()> lees;
    size_t rijen;
    const char* eerste; // the first label, blanks included
    const char* laatste;
};

std::vector<Geval> gevallen()
{
    return {
        { "NAWData", [] { return NAWData().GetNAWData(); }, 7, "Bedrijfsnaam    ", "Website         " },
        { "ControleData", [] { return ControleData().GetControleData(); }, 20, "Controle 1   ",
            "Controle 20  " },
        { "MachineData", [] { return MachineData().GetMachineData(); }, 6, "Kenmerk 1       ",
            "Kenmerk 6      " },
        { "LeveringsData", [] { return LeveringsData().GetLeveringsData(); }, 3, "Levering 1      ",
            "Levering 3      " },
    };
}

} // namespace

TEST_F(LabelTabellen, TheFirstReadMakesTheTableWithItsLabelsAndLaterReadsChangeNothing)
{
    for (const Geval& g : gevallen()) {
        SCOPED_TRACE(g.tabel);
        RecordRef rs = g.lees();
        // Stops the test when the count is wrong, because the last row is read below at index
        // rijen - 1.
        ASSERT_EQ(rs->recordCount(), g.rijen);
        EXPECT_EQ(rs->at(0, 1).toText(), g.eerste);
        EXPECT_EQ(rs->at(g.rijen - 1, 1).toText(), g.laatste);
        EXPECT_EQ(rs->at(g.rijen - 1, 0).toInt(), static_cast<int64_t>(g.rijen)) << "in ID order";
        const std::string t = g.tabel;
        // A NULL would not match this comparison, so every new row must hold an empty text in
        // invoer.
        EXPECT_EQ(tekst("SELECT count(*) FROM " + t + " WHERE invoer = ''"), std::to_string(g.rijen));
        EXPECT_EQ(tekst("SELECT typeof(ID) FROM " + t + " LIMIT 1"), t == "ControleData" ? "integer" : "real")
            << "the IDs are numbers";

        c().execute("UPDATE " + t + " SET invoer = 'ingevuld' WHERE ID = 1");
        // If the labels were stored again, NAWData would count 14 rows instead of 7.
        EXPECT_EQ(g.lees()->recordCount(), g.rijen) << "a second read makes nothing";
        EXPECT_EQ(tekst("SELECT invoer FROM " + t + " WHERE ID = 1"), "ingevuld");

        // The rows go but the table stays, so labels are stored only when the table itself is
        // missing and rows that were removed do not come back.
        c().execute("DELETE FROM " + t);
        EXPECT_EQ(g.lees()->recordCount(), 0u) << "an empty table is not filled";
    }
}

TEST_F(LabelTabellen, TheLabelsKeepTheirBlanks)
{
    NAWData().GetNAWData();
    MachineData().GetMachineData();
    ControleData().GetControleData();
    // The inner ORDER BY fixes the order of the lengths. They are not all alike: the fifth label
    // of NAWData has 17 characters and the last of MachineData 15.
    EXPECT_EQ(tekst("SELECT group_concat(length(omschrijving)) FROM (SELECT * FROM NAWData ORDER BY ID)"),
        "16,16,16,16,17,16,16");
    EXPECT_EQ(tekst("SELECT group_concat(length(omschrijving)) FROM (SELECT * FROM MachineData ORDER BY ID)"),
        "16,16,16,16,16,15");
    // Here the blanks fill up to one width: "Controle 9" has ten characters and gets three,
    // "Controle 20" has eleven and gets two.
    EXPECT_EQ(tekst("SELECT count(*) FROM ControleData WHERE length(omschrijving) = 13"), "20");
    EXPECT_EQ(tekst("SELECT omschrijving FROM ControleData WHERE ID = 9"), "Controle 9   ");
}
