// ZEPT2010 worked with random keys, clicks and closes: from the home screen each menu entry
// and home key in turn (the home keys once more with a customer shown), and random actions
// after it, on a service database with customers, machines, plan weeks and agenda messages
// and on an empty one; no action may end the program, hang it, break off a handler or break
// an invariant of the stored data. The seeds here are the suite's; tests/app/ToetsFuzz.h
// names the settings of a replay and a longer run.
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

// The one-off customer 99.999 made on the new-customer card and shown on the home screen,
// where a machine and a visit are asked and stored for it; the delete of the customer shown;
// the end of the program with keys typed ahead of it, which come while it ends.
std::vector<tkrtest::fuzz::Start> verderStarts(tkrtest::Programma&)
{
    using tkrtest::fuzz::Getypt;
    using tkrtest::fuzz::Stap;
    const auto erbij = [](std::vector<Stap>& a, const std::vector<Stap>& b) { a.insert(a.end(), b.begin(), b.end()); };
    std::vector<Stap> losseKlant { { Qt::Key_R }, { Qt::Key_Down }, { Qt::Key_Down }, { Qt::Key_Return },
        { Qt::Key_Home } };
    // Enter on through the card's rows, Tab to its button, which stores at the second press.
    erbij(losseKlant, Getypt("99999\rLosse Klant\r" + std::string(24, '\r') + "\t\r\r"));
    // A machine for it (I): its kind picked from the list that drops down, a serial number,
    // Enter on through the rows to the plan week, a week typed, Tab to the button and Enter
    // twice to store, Escape to close it when it stays. Then a visit (S): a mechanic picked from his list, the kind of visit,
    // Enter on through the rows to the button and Enter twice to store. The home screen
    // greys both for the one-off customer: a card that does not open gets no keys.
    losseKlant.push_back({ Qt::Key_I });
    const std::string machine = "frmMachineIVW";
    erbij(losseKlant, { { Qt::Key_Down, {}, {}, 0, machine }, { Qt::Key_Down, {}, {}, 0, machine } });
    erbij(losseKlant, Getypt("\rsnx" + std::string(14, '\r') + "1025\t\r\r\x1b", machine));
    losseKlant.push_back({ Qt::Key_S });
    const std::string bezoek = "frmServiceIVW";
    erbij(losseKlant, { { Qt::Key_Down, {}, {}, 0, bezoek }, { Qt::Key_Down, {}, {}, 0, bezoek } });
    erbij(losseKlant, Getypt("\rsb" + std::string(10, '\r') + "\r\r", bezoek));
    std::vector<Stap> nieuweNaam { { Qt::Key_R }, { Qt::Key_Down }, { Qt::Key_Down }, { Qt::Key_Return },
        { Qt::Key_Home } };
    erbij(nieuweNaam, Getypt("10005\rBa", "frmKlantIVW"));
    nieuweNaam.push_back({ Qt::Key_K, Qt::AltModifier, {}, 0, "frmKlantIVW", "k" });
    return { { .naam = "one-off customer 99.999", .stappen = losseKlant },
        // A machine of the last customer, shown (Z), its kind picked from the list that drops
        // down by Enter, and its serial number typed right behind: the Enter belongs to the list.
        { .naam = "machine card, kind picked from its list",
            .stappen = { { Qt::Key_Z }, { Qt::Key_I }, { Qt::Key_Down }, { Qt::Key_Down }, { Qt::Key_Return }, { Qt::Key_S },
                { Qt::Key_N }, { Qt::Key_X } } },
        // The customer shown deleted from its card: the number stays as a placeholder row.
        { .naam = "delete of the customer shown",
            .stappen = { { Qt::Key_Z }, { Qt::Key_E }, { Qt::Key_Down }, { Qt::Key_Down }, { Qt::Key_Down },
                { Qt::Key_Down }, { Qt::Key_Return }, { Qt::Key_Tab }, { Qt::Key_Return }, { Qt::Key_Return } } },
        { .naam = "end of the program, keys typed ahead", .menu = "mnuAfsluiten", .vooruit = 3 },
        // A name typed on the new-customer card, and an Alt letter with the same letter typed
        // right behind it: the Alt letter types nothing, the letter behind it lands in the name.
        { .naam = "Alt letter with its letter typed behind it", .stappen = nieuweNaam } };
}

void fuzz(const char* naam, bool metKlanten, std::vector<uint64_t> zaden)
{
    tkrtest::fuzz::Draai({ .programma = naam,
        .thuisScherm = "frmServicePlanning",
        .maak =
            [metKlanten] {
                auto p = std::make_unique<tkrtest::ServiceProgramma>();
                if (metKlanten)
                    klantenEnMachines();
                return std::unique_ptr<tkrtest::Programma>(std::move(p));
            },
        .thuisTekens = "HILBMSOAPTREVWZ",
        // The home keys once more with the last customer shown.
        .eerst = metKlanten ? std::vector<int> { 0, Qt::Key_Z } : std::vector<int> { 0 },
        // The end of the program with keys typed ahead of it, which come while it ends.
        .meer = verderStarts,
        .minsteMenuStarts = 20,
        .zaden = std::move(zaden) });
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
