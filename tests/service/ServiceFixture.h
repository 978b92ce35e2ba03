/*
 * Builds an empty service database for each test, points the process-wide connection at it and
 * clears the session values that planning code reads. The static helpers then insert rows through
 * that same connection, with fixed filler for the columns a test does not choose, and tekst reads
 * a value back as text. A derived fixture that overrides SetUp calls this one first, because the
 * helpers need the open connection and the tables.
 */
#pragma once
// A new service database, made by the program's own layout code, open on the one
// connection; and the shared values of service planning back at their start.
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "service/layout/ServiceLayout.h"
#include "service/records/Sessie.h"
#include "shell/menu/Menus.h"
#include "tests/service/SessieWaarden.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tkrtest {

class ServiceDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace tkr;
        bestand_ = map_.path() / "Zept.db";
        service::MaakServiceBestand(bestand_);
        // The connection is shared, so it lets go of what it had open before it turns to this
        // test's file.
        db::DatabaseConnectie().close();
        db::DatabaseConnectie().open(bestand_);
        service::HuidigeSessie().ZetKlant({});
        service::HuidigeSessie().ZetMachineGegevens({});
        service::HuidigeSessie().ZetBezoek({});
        service::HuidigeSessie().ZetMachine(0);
        service::HuidigeSessie().ZetHerkomst({});
        // The lists are cleared one by one on a copy that the setter puts back, so a list added to
        // the record needs its own clear here.
        tkrtest::WijzigPlanWeken([&](auto& r) {
            r.gekozen.clear();
            r.week1.clear();
            r.week2.clear();
            r.invoer1.clear();
            r.invoer2.clear();
        });
        HerstelStaat();
    }
    // Runs before the fixture's members are destroyed, so the file is closed by the time map_
    // goes.
    void TearDown() override { tkr::db::DatabaseConnectie().close(); }

    static tkr::db::Connection& c() { return tkr::db::DatabaseConnectie(); }

    // A customer row: number, name, plan weeks, machine count, remarks.
    static void klant(const std::string& nummer, const std::string& naam, const std::string& weken = "",
        int machines = 0, const std::string& opmerking = "")
    {
        // The values are bound in column order, not argument order: remarks to Field26, weeks to
        // Field27, machine count to Field32. The name is bound for Field2 but joined into the SQL
        // text for Field15, so it must hold no single quote.
        c().execute(
            "INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field11, Field15, Field20, "
            "Field24, "
            "Field26, Field27, Field32, Field33) VALUES (?, ?, 'Dorpsstraat 1', '1234 AB', 'Ede', 'Jan', "
            "'info@"
                + naam + ".nl', 'NL91ABNA0417164300', 'NL001234567B01', ?, ?, ?, '0')",
            { nummer, naam, opmerking, weken, std::to_string(machines) });
    }
    // A machine row: customer, number, kind, delivery date, plan "J"/"N", plan weeks.
    static void machine(const std::string& klant, int nummer, const std::string& soort = "001.0000",
        const std::string& levering = "01-06-2010", const std::string& plan = "J",
        const std::string& weken = "")
    {
        // The serial number follows from the machine number: 2 gives SN2, whoever the customer is.
        c().execute("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field9, Field10, Field12, Field18, "
                    "Field19) "
                    "VALUES (?, ?, ?, ?, '15-05-2010', ?, ?, '2019-03-05', ?)",
            { soort, klant, std::to_string(nummer), "SN" + std::to_string(nummer), levering, plan, weken });
    }
    // A history row: customer, machine, date year first, mechanic, remarks.
    static void historie(const std::string& klant, int machine, const std::string& datum,
        const std::string& monteur = "JB", const std::string& opmerking = "")
    {
        // The kind is fixed at machine()'s default, so a machine made with another kind does not
        // match it.
        c().execute("INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5, Field6, Field14) "
                    "VALUES ('001.0000', ?, ?, ?, ?, 'SB', ?)",
            { klant, std::to_string(machine), datum, monteur, opmerking });
    }
    static std::string tekst(const std::string& sql, const tkr::db::Params& p = {})
    {
        return c().scalar(sql, p).toText();
    }

    TempDir map_;
    std::filesystem::path bestand_;
};

} // namespace tkrtest
