#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tessmoor::serve {

// One answered request, as the operator sees it: the route is the path's
// pattern ("/api/sync", "/updates/", "page"), never the path itself, and
// nothing of the client, the head or the body.
struct RequestOutcome {
    std::string_view method;
    std::string_view route;
    int status = 0;
    std::chrono::microseconds duration{0};
};

// The access log's line for a request answered at `time`: one JSON object,
// {"time":"2026-12-18T01:02:03.456Z","method":"POST","route":"/api/sync",
//  "status":200,"duration_ms":1.234}, and a line feed.
std::string accessLogLine(const RequestOutcome& outcome, std::chrono::system_clock::time_point time);

// Writes the line for a request answered now to standard error, in one
// write, so that lines of requests answered at once never mix.
void logAccess(const RequestOutcome& outcome);

}  // namespace tessmoor::serve
