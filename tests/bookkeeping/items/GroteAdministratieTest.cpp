// The items of all relations of each kind over a large administration equal, relation
// by relation and to the cent, what the sqlite3 shell groups per relation and invoice.
#include "tests/bookkeeping/items/GroteAdministratie.h"
#include "bookkeeping/items/OpenPosten.h"
#include "tests/bookkeeping/items/PostenFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace tkr;
using namespace tkr::posten;

namespace tkrtest {
namespace {

class GroteAdministratieTest : public PostenFixture { };

int64_t centen(const std::string& bedrag)
{
    return Money::parse(bedrag).value_or(Money::fromCents(-999999999)).cents();
}

TEST_F(GroteAdministratieTest, AllRelationsEqualTheShellsGroupByPerRelationAndInvoiceForEachKind)
{
    if (!haveProgram("sqlite3"))
        GTEST_SKIP() << "no sqlite3 shell";
    c().execute("DELETE FROM TABELD");
    c().execute("DELETE FROM TABELI");
    c().execute("DELETE FROM TABELS");
    MaakGroteAdministratie(c(), 5000, 500000, false);
    for (Soort soort : { Soort::Debiteur, Soort::Crediteur, Soort::Sub }) {
        SCOPED_TRACE(Letter(soort));
        std::string shell;
        ASSERT_EQ(
            runProgram({ "sqlite3", (dir / "TEST.db").string(), GroepeerPerFactuur(soort) }, &shell), 0);
        std::string ons;
        int64_t open = 0;
        Money bedragen, saldi;
        const Rijen alle = AlleRelaties(c(), soort, true);
        ASSERT_GE(alle.size(), 3u);
        for (size_t i = 0; i + 2 < alle.size(); ++i) {
            const Rij& r = alle[i];
            ons += r[0] + "|" + std::to_string(centen(r[1])) + "|" + std::to_string(-centen(r[3])) + "\n";
            EXPECT_EQ(centen(r[5]), centen(r[1]) - centen(r[3])) << r[0];
            bedragen += Money::fromCents(centen(r[1]));
            saldi += Money::fromCents(centen(r[5]));
            open += centen(r[5]) != 0;
        }
        EXPECT_EQ(ons, shell);
        EXPECT_EQ(alle.back()[0], "Totaal");
        EXPECT_EQ(alle.back()[1], Bedrag(bedragen));
        EXPECT_EQ(alle.back()[5], Bedrag(saldi));
        // The open view lists exactly the relations whose balance is not 0.00.
        EXPECT_EQ(static_cast<int64_t>(AlleRelaties(c(), soort, false).size()) - 2, open);
    }
}

} // namespace
} // namespace tkrtest
