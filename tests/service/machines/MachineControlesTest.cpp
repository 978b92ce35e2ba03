// The four machine check lists on one database with planted inconsistencies: each finds
// exactly its own cases, walks every row once and stops when its list closes.
#include "service/machines/MachineControles.h"
#include "tests/service/ServiceFixture.h"

#include <vector>

using namespace tkr;
using namespace tkr::service;

namespace {

class MachineControles : public tkrtest::ServiceDatabase {
protected:
    void SetUp() override
    {
        ServiceDatabase::SetUp();
        c().execute(
            "INSERT INTO Articles (ArticleNummer, ArticleType) VALUES ('001.0000', 'AQ'), ('AB.0001', 'AB')");
        // Plan weeks: equal apart from the empty second week; two weeks against one; no
        // weeks; no machine; the first machine agrees and a later one does not.
        klantWeken("10.001", "12-15 __-__", { { "1", "12-15" } });
        klantWeken("10.002", "12-15 40-15", { { "1", "12-15" } });
        klantWeken("10.003", std::nullopt, { { "1", "12-15" } });
        klantWeken("10.004", "12-15", {});
        klantWeken("10.005", "12-15", { { "1", "12-15" }, { "2", "40-15" } });
        // Numbers: 2, 3 without 1; 1, 1, 2; 01 and 1; three times 4.
        klantWeken("10.006", std::nullopt, { { "2", "" }, { "3", "" } });
        klantWeken("10.007", std::nullopt, { { "1", "" }, { "1", "" }, { "2", "" } });
        klantWeken("10.008", std::nullopt, { { "01", "" }, { "1", "" } });
        klantWeken("10.009", std::nullopt, { { "4", "" }, { "4", "" }, { "4", "" } });
        // Kinds: one that is no article, one that differs from an article in case only.
        klantWeken("10.010", std::nullopt, { { "1", "", "002.0000" }, { "2", "", "ab.0001" } });
    }
    struct M {
        std::string nummer, weken, soort = "001.0000";
    };
    void klantWeken(
        const std::string& nr, const std::optional<std::string>& weken, const std::vector<M>& machines)
    {
        c().execute("INSERT INTO Klanten (Field1, Field2, Field27) VALUES (?, 'x', ?)",
            { nr, weken ? db::Value(*weken) : db::Value() });
        for (const M& m : machines)
            c().execute(
                "INSERT INTO Machine (Field1, Field2, Field3, Field4, Field19) VALUES (?, ?, ?, ?, ?)",
                { m.soort, nr, m.nummer, "SN" + nr + "/" + m.nummer, m.weken });
    }
};

std::string regel(const ControleVondst& v)
{
    return v[0] + "|" + v[1] + "|" + v[2] + "|" + v[3];
}

TEST_F(MachineControles, EachListFindsExactlyItsPlantedCases)
{
    const std::pair<MachineControle, std::vector<std::string>> gevallen[] = {
        { MachineControle::Planweek, { "10.002|12-15 40-15|12-15|" } },
        { MachineControle::Nummers1,
            { "10.006|001.0000|2|", "10.006|001.0000|3|", "10.007|001.0000|1|", "10.007|001.0000|2|",
                "10.008|001.0000|1|", "10.009|001.0000|4|", "10.009|001.0000|4|", "10.009|001.0000|4|" } },
        { MachineControle::Naam, { "10.010|002.0000|1|", "10.010|ab.0001|2|" } },
        { MachineControle::Nummers2,
            { "10.007|001.0000|1|SN10.007/1", "10.009|001.0000|4|SN10.009/4",
                "10.009|001.0000|4|SN10.009/4" } },
    };
    for (const auto& [soort, verwacht] : gevallen) {
        SCOPED_TRACE(static_cast<int>(soort));
        std::vector<std::string> gevonden;
        int aantal = -1, laatste = 0;
        const int n = VoerControleUit(soort,
            { [&](int a) { aantal = a; }, [&](int g) { return (laatste = g), true; },
                [&](const ControleVondst& v) { gevonden.push_back(regel(v)); } });
        EXPECT_EQ(gevonden, verwacht);
        EXPECT_EQ(n, static_cast<int>(verwacht.size()));
        EXPECT_EQ(laatste, aantal) << "every row walked once";
    }
}

TEST_F(MachineControles, AnEmptyOrConsistentDatabaseGivesNothingAndAClosedListStops)
{
    std::vector<std::string> gevonden;
    const ControleVoortgang eenStap { {}, [](int) { return false; },
        [&](const ControleVondst& v) { gevonden.push_back(regel(v)); } };
    // 10.006's machine 2 is the first row the number list walks: then it stops.
    EXPECT_EQ(VoerControleUit(MachineControle::Nummers1, eenStap), 0);

    for (const char* tabel : { "Klanten", "Machine" })
        c().execute(std::string("DELETE FROM ") + tabel);
    klantWeken("10.001", "12-15 __-__", { { "1", "12-15" }, { "2", "12-15" } });
    for (auto soort : { MachineControle::Planweek, MachineControle::Nummers1, MachineControle::Naam,
             MachineControle::Nummers2 })
        EXPECT_EQ(VoerControleUit(soort, {}), 0) << static_cast<int>(soort);
}

} // namespace
