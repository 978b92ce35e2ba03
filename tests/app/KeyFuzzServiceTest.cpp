// ZEPT2010 worked with random keys: from the home screen each menu entry and home key in
// turn (the home keys once more with a customer shown), and random keys after it, on a
// service database with customers, machines, plan weeks and agenda messages and on an
// empty one; no key may end the program, hang it or break off a handler. The seeds here
// are the suite's; tests/app/ToetsFuzz.h names the settings of a replay and a longer run.
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "service/records/Agenda.h"
#include "service/records/Planning.h"
#include "tests/app/ToetsFuzz.h"
#include "tests/support/ServiceProgramma.h"

#include <gtest/gtest.h>

using namespace tkr;

namespace {

// Three customers with machines and plan weeks in every state, a visit in the history,
// a mechanic, two agenda messages and the planning period; the first customer is the
// one chosen last.
void klantenEnMachines()
{
    db::Connection& c = db::DatabaseConnectie();
    c.execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
    c.execute("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan Bos', 'JB')");
    c.execute(
        "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field8, Field11, Field15, Field27, "
        "Field30, Field31, Field32) VALUES "
        "('10.001', 'Bakker', 'Dorpsstraat 1', '1234 AB', 'Ede', '0318-123456', 'Jan', 'info@bakker.nl', "
        "'52-24 03-25', 'wacht', 'wacht', '2'), "
        "('10.002', 'Visser', 'Kerkweg 1', '6711 AA', 'Ede', '0318-654321', 'Piet', '', '01-25 20-25', "
        "'pland', 'wacht', '1'), "
        "('10.003', 'De Vries', 'Markt 3', '6701 AB', 'Wageningen', '', '', '', '12-24 38-24', 'klaar', "
        "NULL, '1')");
    const struct {
        const char* klant;
        int nummer;
        const char* weken;
    } machines[] = { { "10.001", 1, "52-24 03-25" }, { "10.001", 2, "52-24 03-25" },
        { "10.002", 1, "01-25 20-25" }, { "10.003", 1, "12-24 38-24" } };
    for (const auto& m : machines)
        c.execute(
            "INSERT INTO Machine (Field1, Field2, Field3, Field4, Field9, Field10, Field12, Field19) VALUES "
            "('001.0000', ?, ?, ?, '01-05-2010', '01-06-2010', 'J', ?)",
            { m.klant, std::to_string(m.nummer), "SN" + std::to_string(m.nummer), m.weken });
    c.execute("INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5, Field6, Field14) VALUES "
              "('001.0000', '10.001', '1', '2024-03-05', 'JB', 'SB', 'filter vervangen')");
    service::Agenda agenda;
    agenda.InSertAgenda(
        { "01-03-2024", "15-03-2024", "Anna", "10.001", "Bakker", "Ede", "Bel terug over de filter" });
    agenda.InSertAgenda(
        { "02-03-2024", "20-03-2024", "Anna", "10.003", "De Vries", "Wageningen", "Offerte sturen" });
    service::ToonWeek().Replacetoonweek("50-24", "05-25");
    Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
}

// The home screen's keys: letters, digits and the function keys.
std::vector<tkrtest::fuzz::Start> thuisStarts(int eerst)
{
    return tkrtest::fuzz::ThuisStarts("HILBMSOAPTREVWZ",
        { Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8,
            Qt::Key_F9, Qt::Key_F10, Qt::Key_F11, Qt::Key_F12 },
        eerst);
}

void fuzz(const char* naam, bool metKlanten, std::vector<uint64_t> zaden)
{
    setenv("TKR_HELP", (tkrtest::sourceDir() / "help").c_str(), 1);
    tkrtest::NepBureaublad bureaublad;
    auto in = tkrtest::fuzz::LeesInstellingen(std::move(zaden), 30);
    tkrtest::fuzz::Uitkomst uitkomst;
    for (uint64_t zaad = 0; in.Volgende(zaad);) {
        tkrtest::ServiceProgramma p;
        tkrtest::fuzz::HoudBinnen(p);
        if (metKlanten)
            klantenEnMachines();
        std::vector<tkrtest::fuzz::Start> starts = tkrtest::fuzz::MenuStarts(p);
        ASSERT_GT(starts.size(), 20u);
        for (int eerst : { 0, metKlanten ? int(Qt::Key_Z) : -1 }) {
            if (eerst < 0)
                continue;
            const auto toetsen = thuisStarts(eerst);
            starts.insert(starts.end(), toetsen.begin(), toetsen.end());
        }
        tkrtest::fuzz::ToetsFuzz f(p, naam, "frmServicePlanning", zaad, in.toetsen, in.hangSeconden);
        f.Loop(starts, in.alleen);
        f.TelOp(uitkomst);
    }
    uitkomst.Meld(naam);
}

} // namespace

TEST(KeyFuzzService, CustomersMachinesPlanWeeksAndAgenda)
{
    fuzz("ZEPT2010", true, { 1 });
}

TEST(KeyFuzzService, EmptyServiceDatabase)
{
    fuzz("ZEPT2010 (empty)", false, { 1 });
}
