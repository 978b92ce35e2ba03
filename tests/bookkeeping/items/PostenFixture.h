#pragma once
// A new administration with the booking year 2024, debtors 1, 2 and 1045, creditors 1, 7
// and 8 and other relation 1, and a way to replace the booking lines.
#include "tests/bookkeeping/ledger/HomeFixture.h"

#include <string>
#include <vector>

namespace tkrtest {

class PostenFixture : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        tkr::DecimaalTeken = ".";
        c().execute(
            "INSERT INTO TABELD (NUM, NAAM, INIT, SLEUTEL_1, ADRES, PC, PLAATS, BET_TERMIJ, C_AANMANEN) "
            "VALUES (1, 'Jansen BV', 'J.', 'JANSEN', 'Dorpsstraat 1', '1234 AB', 'Ergens', 30, 'J'), "
            "(2, 'Pietersen', '', 'PIET', 'Laan 2', '2345 BC', 'Elders', 30, 'J'), "
            "(1045, 'De Vries', 'De Vries', 'VRIES', 'Weg 3', '3456 CD', 'Nergens', 14, 'J')");
        c().execute("INSERT INTO TABELI (NUM, NAAM, ADRES, PC, PLAATS) VALUES (1, 'Eerste', 'Straat 1', "
                    "'1111 AA', 'Dorp'), (7, 'Leverancier', 'Kade 7', "
                    "'7777 AA', 'Haven'), (8, 'Groothandel', 'Markt 8', '8888 BB', 'Stad')");
        c().execute("INSERT INTO TABELS (NUM, NAAM) VALUES (1, 'Filiaal')");
    }

    void nieuweLijnen(const std::vector<Lijn>& lijnen)
    {
        c().execute("DELETE FROM TABELB");
        for (const Lijn& l : lijnen)
            lijn(l);
    }

    // The lines of a report text (CR LF).
    static std::vector<std::string> regelsVan(const std::string& tekst)
    {
        std::vector<std::string> regels;
        size_t van = 0;
        for (size_t p; (p = tekst.find("\r\n", van)) != std::string::npos; van = p + 2)
            regels.push_back(tekst.substr(van, p - van));
        regels.push_back(tekst.substr(van));
        return regels;
    }
};

} // namespace tkrtest
