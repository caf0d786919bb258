/*
 * Feeds single raw header lines to parseStatusLine and parseContentLength and compares what they
 * return with a table. Each parser has its own case type, one parameterized test body that runs
 * once per row, and a list of rows. An empty optional in a row means that the parser has to turn
 * the line down, so results and refusals sit in the same table. No server takes part.
 */
#include "update/head_lines.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

#include "support/case_names.hpp"

using tessmoor::update::parseContentLength;
using tessmoor::update::parseStatusLine;

namespace {

// The reason is compared only when code holds a value, so the refused rows leave it empty.
struct StatusLineCase {
    std::string_view line;
    std::optional<long> code;  // nothing: not a status line
    std::string_view reason;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const StatusLineCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.line)); }

class StatusLineTest : public testing::TestWithParam<StatusLineCase> {};

TEST_P(StatusLineTest, GivesCodeAndReason) {
    const StatusLineCase& expected = GetParam();
    const auto status = parseStatusLine(expected.line);
    // Stops the test when parser and row disagree, so that past the next line both optionals hold
    // a value and may be dereferenced.
    ASSERT_EQ(status.has_value(), expected.code.has_value()) << expected.line;
    if (!status) return;
    EXPECT_EQ(status->code, *expected.code);
    EXPECT_EQ(status->reason, expected.reason);
}

INSTANTIATE_TEST_SUITE_P(Lines, StatusLineTest,
                         testing::Values(StatusLineCase{"HTTP/1.1 404 Not Found\r\n", 404, "Not Found"},
                                         StatusLineCase{"HTTP/1.1 200 OK\r\n", 200, "OK"},
                                         StatusLineCase{"HTTP/1.0 418 I'm a  teapot \r\n", 418, "I'm a  teapot"},
                                         StatusLineCase{"HTTP/1.1 204\r\n", 204, ""},
                                         StatusLineCase{"HTTP/2 200 \r\n", 200, ""},
                                         StatusLineCase{"HTTP/1.1 503 Service Unavailable", 503, "Service Unavailable"},
                                         StatusLineCase{"Content-Length: 12\r\n", std::nullopt, ""},
                                         StatusLineCase{"\r\n", std::nullopt, ""},
                                         StatusLineCase{"HTTP/1.1\r\n", std::nullopt, ""},
                                         StatusLineCase{"HTTP/1.1 20\r\n", std::nullopt, ""},
                                         StatusLineCase{"HTTP/1.1 2000 OK\r\n", std::nullopt, ""},
                                         StatusLineCase{"HTTP/1.1 abc OK\r\n", std::nullopt, ""}),
                         CaseNumber());

struct ContentLengthCase {
    std::string_view line;
    std::optional<std::uint64_t> length;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const ContentLengthCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.line)); }

class ContentLengthTest : public testing::TestWithParam<ContentLengthCase> {};

// Comparing whole optionals covers both outcomes: two empty ones are equal, and an empty one
// differs from any number, 0 included.
TEST_P(ContentLengthTest, GivesAWholeNumberOnly) {
    EXPECT_EQ(parseContentLength(GetParam().line), GetParam().length) << GetParam().line;
}

// The name matches in any case, and blanks around the number are dropped. 18446744073709551615 is
// the largest uint64_t; one more has to be refused, not wrapped round to 0. A blank before the
// colon or a longer name ending in Content-Length makes it another line.
INSTANTIATE_TEST_SUITE_P(Lines, ContentLengthTest,
                         testing::Values(ContentLengthCase{"Content-Length: 1234\r\n", 1234},
                                         ContentLengthCase{"content-length:0\r\n", 0},
                                         ContentLengthCase{"CONTENT-LENGTH: \t 7 \t\r\n", 7},
                                         ContentLengthCase{"Content-Length: 18446744073709551615\r\n", UINT64_MAX},
                                         ContentLengthCase{"Content-Length: 18446744073709551616\r\n", std::nullopt},
                                         ContentLengthCase{"Content-Length: -1\r\n", std::nullopt},
                                         ContentLengthCase{"Content-Length: +1\r\n", std::nullopt},
                                         ContentLengthCase{"Content-Length: 12 34\r\n", std::nullopt},
                                         ContentLengthCase{"Content-Length: 0x10\r\n", std::nullopt},
                                         ContentLengthCase{"Content-Length: \r\n", std::nullopt},
                                         ContentLengthCase{"Content-Length : 12\r\n", std::nullopt},
                                         ContentLengthCase{"X-Content-Length: 12\r\n", std::nullopt},
                                         ContentLengthCase{"HTTP/1.1 200 OK\r\n", std::nullopt}),
                         CaseNumber());

}  // namespace
