/*
 * Checks the NIP validator against a table of tax numbers, then the default-role switch on
 * TkvUstawienia and the layout helper driven by two global print flags.
 */
#include "store/Faktura.h"

#include <gtest/gtest.h>

namespace {

struct NipCase {
    const char *nip;
    bool valid;
};

void PrintTo(const NipCase &c, std::ostream *os) { *os << '"' << c.nip << '"'; }

class NipTable : public ::testing::TestWithParam<NipCase> {};

TEST_P(NipTable, ChecksWeightedSum)
{
    EXPECT_EQ(SprawdzNIP(QString::fromUtf8(GetParam().nip)), GetParam().valid) << GetParam().nip;
}

// Dashes, blanks and a leading PL are accepted. By the NIP weights 6,5,7,2,3,4,5,6,7, the digits
// 123456321 sum to 118, and 118 mod 11 is 8, so only a last digit of 8 passes.
INSTANTIATE_TEST_SUITE_P(Cases, NipTable,
                         ::testing::Values(NipCase{"123-456-32-18", true}, NipCase{"123-456-32-19", false},
                                           NipCase{"1234567890", true}, NipCase{"123456789", false},
                                           NipCase{"PL1234563218", true}, NipCase{"PL1234563219", false},
                                           NipCase{"12345632181", true}, NipCase{"123 456 32 18", true},
                                           NipCase{"", false}));

TEST(Faktura, RoleAndLayoutTests)
{
    TkvUstawienia u;
    EXPECT_FALSE(FirmaJestZleceniodawca(u));
    // Only the stored value 10 counts as the company being the ordering party. Both 0 and 1 do
    // not.
    UstawDomyslnaRole(u, true);
    EXPECT_EQ(u.DomyslnaRola, 10);
    EXPECT_TRUE(FirmaJestZleceniodawca(u));
    UstawDomyslnaRole(u, false);
    EXPECT_EQ(u.DomyslnaRola, 0);
    u.DomyslnaRola = 1;
    EXPECT_FALSE(FirmaJestZleceniodawca(u));

    // Either flag alone makes the helper true. Both are cleared at the end because these globals
    // outlive the test.
    gWP4Potwierdzenia = false;
    gWP4PolA4 = false;
    EXPECT_FALSE(UkladCzteryLubPolA4());
    gWP4PolA4 = true;
    EXPECT_TRUE(UkladCzteryLubPolA4());
    gWP4PolA4 = false;
    gWP4Potwierdzenia = true;
    EXPECT_TRUE(UkladCzteryLubPolA4());
    gWP4Potwierdzenia = false;
}

} // namespace
