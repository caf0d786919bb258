/*
 * Compares shortestDecimal with a table of values and their texts: whole numbers get no decimal
 * point, 1e20 and 0.0000005 are written out without an exponent, and a third ends after sixteen
 * digits.
 */
#include <gtest/gtest.h>

#include "shortest_decimal.hpp"

TEST(ShortestDecimal, WritesNumbersAsABrowserDoes) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {400, "400"},
        {1, "1"},
        {1.5, "1.5"},
        {0.1, "0.1"},
        {-2, "-2"},
        {333.3, "333.3"},
        {1e20, "100000000000000000000"},
        {0.0000005, "0.0000005"},
        {1.0 / 3, "0.3333333333333333"},
        {2.675, "2.675"},
        {1234567.25, "1234567.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(tessmoor::platform::shortestDecimal(c.value), c.text) << c.text;
}
