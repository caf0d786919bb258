// The access log: one JSON object a line, with the route's pattern and
// nothing a client could slip in to break the line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/request_log.hpp"

namespace tessmoor::serve {
namespace {

using namespace std::chrono_literals;

const auto NOON = std::chrono::system_clock::time_point(1'766'059'200s) + 123ms;  // 2025-12-18T12:00:00.123Z

TEST(RequestLog, ALineIsOneJsonObjectWithTimeRouteStatusAndDuration) {
    const std::string line = accessLogLine({"POST", "/api/sync", 200, 1234us}, NOON);
    EXPECT_EQ(line,
              "{\"time\":\"2025-12-18T12:00:00.123Z\",\"method\":\"POST\",\"route\":\"/api/sync\",\"status\":200,"
              "\"duration_ms\":1.234}\n");
}

TEST(RequestLog, QuotesBackslashesAndControlsInAMethodCannotBreakTheLine) {
    const std::string line = accessLogLine({"G\"E\\T\n{", "page", 400, 0us}, NOON);
    ASSERT_EQ(line.find('\n'), line.size() - 1);
    const auto parsed = nlohmann::json::parse(line);
    EXPECT_EQ(parsed["method"], "G?E?T?{");
    EXPECT_EQ(parsed["route"], "page");
}

}  // namespace
}  // namespace tessmoor::serve
