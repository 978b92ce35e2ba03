#pragma once
// An administrations folder with the administration DEMO in it: its database with
// some booking lines and two relation texts beside it.
#include "admin/layout/AdministratieLayout.h"
#include "admin/upgrade/DatabaseAanpassen.h"
#include "tests/support/TestSupport.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace tkrtest {

struct AdministratieMap {
    TempDir dir;
    std::filesystem::path databaseMap = dir / "Database";
    std::filesystem::path map = databaseMap / "DEMO";
    std::filesystem::path database = map / "DEMO.db";

    // `regels` booking lines with a text each, so a large administration takes a while.
    explicit AdministratieMap(int regels = 3, const std::string& bedrijf = "Oud BV")
    {
        std::filesystem::create_directories(map);
        tkr::db::Connection c;
        tkr::admin::MaakAdministratieBestand(database, c);
        c.execute(
            "UPDATE TABELA SET Bedrijf=?, Adres='Dorpsstraat 1', postcode='1234 AB', woonplaats='Gouda', "
            "MVorig=1, versienum=?",
            { bedrijf, std::stoll(tkr::admin::DatabaseVersie) });
        tkr::db::Transaction tx(c);
        for (int i = 1; i <= regels; ++i)
            c.execute("INSERT INTO TABELB (S, DB_Soort, Regel, Reken, Datum, Bedrag, Omschrijv) "
                      "VALUES ('MEMO', 'M', ?, 1000, '2024-03-01', ?, ?)",
                { i, i * 1250, "boeking " + std::to_string(i) + std::string(200, 'x') });
        tx.commit();
        c.close();
        writeFile(map / "1001.txt", "Klant belt altijd op maandag.\r\n");
        writeFile(map / "1002.TXT", "Heeft een tweede vestiging.\r\n");
    }

    // The names in the administration's folder, sorted.
    std::vector<std::string> namen() const
    {
        std::vector<std::string> uit;
        for (const auto& e : std::filesystem::directory_iterator(map))
            uit.push_back(e.path().filename().string());
        std::sort(uit.begin(), uit.end());
        return uit;
    }
};

// 5 March 2024, 09:07.
inline std::tm VasteMoment()
{
    std::tm t {};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 9;
    t.tm_min = 7;
    return t;
}

} // namespace tkrtest
