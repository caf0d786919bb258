/*
 * Checks which texts pass as an RFC 3339 date and time and what is said about the others. One
 * function serves both tables: it gives no value for a good text and a message for a bad one. The
 * messages are compared word for word, and the places in them count characters from 1.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "support/case_names.hpp"
#include "update/rfc3339.hpp"

using tessmoor::update::rfc3339Problem;

namespace {

class Rfc3339AcceptedTest : public testing::TestWithParam<std::string_view> {};

TEST_P(Rfc3339AcceptedTest, IsADateAndTime) { EXPECT_EQ(rfc3339Problem(GetParam()), std::nullopt) << GetParam(); }

// These are the edges of what is allowed: small t and z, a space for the T, fractions of different
// lengths, an offset of 23:59, the years 0000 and 9999, and second 60 for a leap second. 29
// February passes in 2024, and also in 2000, which is divisible by 400.
INSTANTIATE_TEST_SUITE_P(Texts, Rfc3339AcceptedTest,
                         testing::Values("2026-05-01T12:00:00Z", "2026-05-01t12:00:00z", "2026-05-01 12:00:00Z",
                                         "2026-05-01T12:00:00.5Z", "2026-05-01T12:00:00.123456789+02:00",
                                         "2026-05-01T00:00:00-23:59", "2024-02-29T23:59:59Z", "2000-02-29T00:00:00Z",
                                         "2016-12-31T23:59:60Z", "0000-01-01T00:00:00Z", "9999-12-31T23:59:59+00:00"),
                         CaseNumber{});

struct ProblemCase {
    std::string_view text;
    std::string_view problem;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const ProblemCase& c, std::ostream* out) { *out << c.text; }

class Rfc3339ProblemTest : public testing::TestWithParam<ProblemCase> {};

// A text that is accepted gives no value, which equals no message, so a row also fails if its text
// passes.
TEST_P(Rfc3339ProblemTest, SaysWhatIsWrong) { EXPECT_EQ(rfc3339Problem(GetParam().text), GetParam().problem); }

// Each message tells of the first thing wrong from the left. In "2026-5-01" the 5 is character 6,
// so the dash at 7 stands where the month's second digit is due. In "12:00:00.Z" the point is
// character 20 and the missing digit is reported at 21. A full time without a zone has its own
// message, while other cut texts end too early. 1900 had no 29 February, being divisible by 100
// but not by 400. Offsets end at 23 hours and 59 minutes.
INSTANTIATE_TEST_SUITE_P(
    Texts, Rfc3339ProblemTest,
    testing::Values(ProblemCase{"", "the text ends too early"}, ProblemCase{"2026-05-01", "the text ends too early"},
                    ProblemCase{"yesterday", "expected a digit at character 1"},
                    ProblemCase{"2026/05/01T12:00:00Z", "expected \"-\" at character 5"},
                    ProblemCase{"2026-05-01X12:00:00Z", "expected \"T\" between the date and the time at character 11"},
                    ProblemCase{"2026-05-01T12-00:00Z", "expected \":\" at character 14"},
                    ProblemCase{"2026-5-01T12:00:00Z", "expected a digit at character 7"},
                    ProblemCase{"2026-00-01T12:00:00Z", "the month is out of range"},
                    ProblemCase{"2026-13-01T12:00:00Z", "the month is out of range"},
                    ProblemCase{"2026-05-00T12:00:00Z", "the day is out of range for its month"},
                    ProblemCase{"2026-04-31T12:00:00Z", "the day is out of range for its month"},
                    ProblemCase{"2026-02-29T12:00:00Z", "the day is out of range for its month"},
                    ProblemCase{"1900-02-29T12:00:00Z", "the day is out of range for its month"},
                    ProblemCase{"2026-05-01T24:00:00Z", "the hour is out of range"},
                    ProblemCase{"2026-05-01T12:60:00Z", "the minute is out of range"},
                    ProblemCase{"2026-05-01T12:00:61Z", "the second is out of range"},
                    ProblemCase{"2026-05-01T12:00:00", "the time zone offset is missing"},
                    ProblemCase{"2026-05-01T12:00:00.Z", "expected a digit of the fraction at character 21"},
                    ProblemCase{"2026-05-01T12:00:00+0200", "expected \":\" at character 23"},
                    ProblemCase{"2026-05-01T12:00:00+02", "the text ends too early"},
                    ProblemCase{"2026-05-01T12:00:00+24:00", "the time zone offset is out of range"},
                    ProblemCase{"2026-05-01T12:00:00+02:60", "the time zone offset is out of range"},
                    ProblemCase{"2026-05-01T12:00:00UTC",
                                "expected \"Z\", \"+\" or \"-\" for the time zone at character 20"},
                    ProblemCase{"2026-05-01T12:00:00Z ", "unexpected text after the time zone at character 21"},
                    ProblemCase{"2026-05-01T12:00:00+02:00:00", "unexpected text after the time zone at character 26"}),
    CaseNumber{});

}  // namespace
