#pragma once
// A new administration made by the program's own creation code, opened as the
// shared connection, with the shared records back at their start values.
#include "admin/layout/AdministratieLayout.h"
#include "data/Gedeeld.h"
#include "platform/locale/Locale.h"
#include "shell/menu/Menus.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tkrtest {

struct Banner {
    std::string tekst;
    long achtergrond = 0;
};

// The main window without a screen, keeping every banner it was asked to show.
class BannerVenster : public tkr::HeadlessMainWindow {
public:
    void Mededeling(const std::string& tekst, long achtergrond, long voorgrond, int beep) override
    {
        banners.push_back({ tekst, achtergrond });
        HeadlessMainWindow::Mededeling(tekst, achtergrond, voorgrond, beep);
    }
    std::vector<Banner> banners;
};

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own copy of one administration made by the creation code.
        static TempDir sjabloonMap;
        static const std::filesystem::path sjabloon = [] {
            const auto p = sjabloonMap / "SJABLOON.db";
            tkr::admin::MaakAdministratieBestand(p, c());
            c().close();
            return p;
        }();
        std::filesystem::copy_file(sjabloon, dir / "TEST.db");
        c().open(dir / "TEST.db");
        c().executeScript("PRAGMA synchronous=OFF"); // a test file need not survive a power cut
        tkr::HerstelStaat();
        // The separators as at start (no locale: the Dutch ones); a case that wants
        // others sets them after this.
        tkr::locale::DecimaalTeken = ",";
        tkr::locale::LijstScheidingsteken = ";";
        tkr::StandaardRekening = "J";
        tkr::Staat().AdministratieKenmerken.BoekjaarVan = "01-01-2024";
        tkr::Staat().AdministratieKenmerken.BoekjaarTot = "31-12-2024";
        tkr::Staat().AdministratieKenmerken.BOEKJAAR = "2024";
        tkr::HuidigeDatabaseNaam = "DEMO";
        tkr::InstalleerHoofdvenster(&venster);
    }
    void TearDown() override
    {
        tkr::InstalleerHoofdvenster(nullptr);
        c().close();
    }

    static tkr::db::Connection& c() { return tkr::db::DatabaseConnectie(); }

    // One booking line written straight into the file.
    void regel(int64_t nr, const std::string& dagboek, const std::string& soort, int64_t reken,
        const std::string& datum = "2024-03-01", int64_t bedragCenten = 1000,
        const std::string& subadmin = "", int64_t relat = 0, int64_t faktuur = 0, int64_t tegen = 0,
        const std::string& omschrijving = "")
    {
        c().execute(
            "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
            "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) "
            "VALUES (0,?,?,?,?,?,?,?,?,?,?,?,0,0,0,0,0)",
            { dagboek, soort, nr, reken, tegen, subadmin, relat, faktuur, datum, bedragCenten,
                omschrijving });
    }

    // The line numbers with their descriptions, in line order.
    std::vector<std::pair<int64_t, std::string>> regels()
    {
        std::vector<std::pair<int64_t, std::string>> r;
        auto rs = c().query("SELECT REGEL, OMSCHRIJV FROM TABELB ORDER BY REGEL");
        for (; !rs.eof(); rs.moveNext())
            r.emplace_back(rs[0].toInt(), rs[1].toText());
        return r;
    }

    TempDir dir;
    BannerVenster venster;
    std::vector<Banner>& banners = venster.banners;
};

} // namespace tkrtest
