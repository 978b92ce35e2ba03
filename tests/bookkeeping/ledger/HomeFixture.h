#pragma once
// A new administration (the program's own creation code) with the booking year 2024,
// and a way to write booking lines with every column the ledger computations read.
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "common/routines/Module1ext.h"
#include "platform/locale/Locale.h"
#include "platform/settings/Registry.h"
#include "tests/records/DataFixture.h"

#include <cmath>
#include <sqlite3.h>
#include <vector>

// Booking lines are written with designated initializers that leave most fields at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <string>

namespace tkrtest {

// The statements run while it lives whose text holds `tekst`, triggers' own included.
class LeestRegels {
public:
    LeestRegels(tkr::db::Connection& c, std::string tekst)
        : db_(c.handle())
        , tekst_(std::move(tekst))
    {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, trace, this);
    }
    ~LeestRegels() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    std::vector<std::string> statements;

private:
    static int trace(unsigned, void* zelf, void* stmt, void*)
    {
        auto* l = static_cast<LeestRegels*>(zelf);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        if (sql && std::string(sql).find(l->tekst_) != std::string::npos)
            l->statements.push_back(sql);
        return 0;
    }
    sqlite3* db_;
    std::string tekst_;
};

struct Lijn {
    std::string soort = "N"; // journal kind
    int64_t reken = 0;
    int64_t bedrag = 0; // cents
    int64_t tegen = 0;
    int64_t relat = 0;
    std::string subadmin;
    int64_t btwRek = 0;
    int64_t btw = 0; // cents
    std::string datum = "2024-03-15";
    bool dicht = false;
    int64_t faktuur = 0;
    std::string boek; // journal code; by kind when empty
    int64_t regel = 0;
    std::string omschrijving;
};

class HomeFixture : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        tkr::Staat().BoekjaarVan = "01-01-2024";
        tkr::Staat().BoekjaarTot = "31-12-2024";
        tkr::Staat().CenDSubAdminRekening = {};
        venster.product = tkr::Product::Boekhouding;
        c().execute("UPDATE TABELA SET Boekjaar='2024', Boekja_van='01-01-2024', Boekja_tot='31-12-2024'");
    }

    static std::string boekVan(const std::string& soort)
    {
        if (soort == "B")
            return "BAL";
        if (soort == "I")
            return "INKOOP";
        if (soort == "V")
            return "VERKOO";
        if (soort == "F")
            return "FAKTUU";
        return "KAS";
    }

    void lijn(const Lijn& l)
    {
        static int64_t volgnummer = 0;
        c().execute(
            "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
            "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
            "VALUES (1,?,?,?,?,?,?,?,?,?,?,?,0,0,?,?,0,?)",
            { l.boek.empty() ? boekVan(l.soort) : l.boek, l.soort, l.regel ? l.regel : ++volgnummer, l.reken,
                l.tegen, l.subadmin, l.relat, l.faktuur, l.datum, l.bedrag, l.omschrijving, l.btwRek, l.btw,
                l.dicht });
    }

    // The test's administration as DEMO in a program folder of the test's own, opened the
    // way the program opens it (settings store, administrations folder); its folder.
    std::filesystem::path alsProgrammaAdministratie()
    {
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        setenv("TKR_HOME", dir.path().c_str(), 1);
        tkr::WerkstationModus = -1;
        const auto map = dir / "Database" / "DEMO";
        std::filesystem::create_directories(map);
        c().close();
        std::filesystem::copy_file(dir / "TEST.db", map / "DEMO.db");
        tkr::Registry::Instance().RegSave("DatabaseDir", (dir / "Database").string());
        tkr::Registry::Instance().RegSave("DatabaseNaam", "DEMO");
        tkr::module1ext::OpenDatabase();
        EXPECT_TRUE(c().isOpen());
        return map;
    }

    // The total of an account in cents.
    int64_t totaal(int64_t reken, const char* tabel = "TABELR")
    {
        auto v = c().scalar(std::string("SELECT BEDRAG FROM ") + tabel + " WHERE REKEN=?", { reken });
        return std::llround(v.toDouble() * 100);
    }
};

} // namespace tkrtest
