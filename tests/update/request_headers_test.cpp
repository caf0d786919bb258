#include "update/request_headers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tessmoor::update::headerLines;

namespace {

// The loopback server drops headers with an empty value, so this is seen
// here: libcurl would remove a header written "X-Empty:" instead of sending
// it empty.
TEST(RequestHeadersTest, WritesAnEmptyValueTheWayLibcurlSendsIt) {
    EXPECT_EQ(headerLines("application/json", {{"X-Empty", ""}}),
              (std::vector<std::string>{"Accept: application/json", "X-Empty;"}));
}

}  // namespace
