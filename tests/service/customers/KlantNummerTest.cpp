// The number proposed for a new customer.
#include "service/customers/KlantenOverzicht.h"

#include <gtest/gtest.h>

using tkr::service::VolgendKlantNummer;

TEST(KlantNummer, TheProposalFollowsTheHighestNumberAndCarriesIntoTheNextThousand)
{
    struct Geval {
        const char* hoogste;
        const char* voorstel; // nullptr: no proposal
    };
    const Geval gevallen[] = {
        { "10.000", "10.001" }, // the empty table's highest number
        { "12.345", "12.346" },
        { "10.009", "10.010" },
        { "10.999", "11.000" },
        { "09.999", "10.000" },
        { " 10.004 ", "10.005" }, // as the table pads it
        { "99.999", nullptr }, // no six-character number after it
        { "", nullptr },
        { "10-000", nullptr },
        { "ab.cde", nullptr },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.hoogste);
        const auto voorstel = VolgendKlantNummer(g.hoogste);
        if (g.voorstel) {
            ASSERT_TRUE(voorstel.has_value());
            EXPECT_EQ(*voorstel, g.voorstel);
        } else {
            EXPECT_FALSE(voorstel.has_value()) << *voorstel;
        }
    }
}
