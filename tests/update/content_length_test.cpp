/*
 * Checks, value by value, which Content-Length texts parseContentLength turns into a number and
 * which it refuses with an empty optional.
 */
#include "update/content_length.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "support/case_names.hpp"

using tessmoor::update::parseContentLength;

namespace {

struct ContentLengthCase {
    std::string_view value;
    // nullopt marks a value that must be refused, which keeps it apart from a valid length of 0.
    std::optional<std::uint64_t> length;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const ContentLengthCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.value)); }

class ContentLengthTest : public testing::TestWithParam<ContentLengthCase> {};

TEST_P(ContentLengthTest, GivesAWholeNumberOnly) {
    EXPECT_EQ(parseContentLength(GetParam().value), GetParam().length) << GetParam().value;
}

// Spaces and tabs around the digits are allowed, but not between them, and signs and hexadecimal
// are refused. 18446744073709551615 is 2^64 - 1, the largest length that fits; one more must be
// refused, not wrap round to 0. The values hold characters that gtest does not allow in test
// names, so the names come from CaseNumber().
INSTANTIATE_TEST_SUITE_P(Values, ContentLengthTest,
                         testing::Values(ContentLengthCase{"1234", 1234}, ContentLengthCase{"0", 0},
                                         ContentLengthCase{" \t 7 \t", 7},
                                         ContentLengthCase{"18446744073709551615", UINT64_MAX},
                                         ContentLengthCase{"18446744073709551616", std::nullopt},
                                         ContentLengthCase{"-1", std::nullopt}, ContentLengthCase{"+1", std::nullopt},
                                         ContentLengthCase{"12 34", std::nullopt},
                                         ContentLengthCase{"0x10", std::nullopt}, ContentLengthCase{"", std::nullopt},
                                         ContentLengthCase{"  ", std::nullopt}),
                         CaseNumber());

}  // namespace
