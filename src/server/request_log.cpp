#include "server/request_log.hpp"

#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace tessmoor::serve {
namespace {

std::string utcTime(std::chrono::system_clock::time_point time) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count() % 1000;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    std::snprintf(text + length, sizeof text - length, ".%03lldZ", static_cast<long long>(milliseconds));
    return text;
}

// A JSON string of text the server chose (a method word, a route pattern):
// anything but plain printable ASCII without quotes or backslashes is
// replaced, so the line stays one valid JSON object whatever arrives.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) out += c >= 0x20 && c < 0x7f && c != '"' && c != '\\' ? c : '?';
    return out + "\"";
}

}  // namespace

std::string accessLogLine(const RequestOutcome& outcome, std::chrono::system_clock::time_point time) {
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.3f", static_cast<double>(outcome.duration.count()) / 1000.0);
    return "{\"time\":\"" + utcTime(time) + "\",\"method\":" + jsonString(outcome.method) +
           ",\"route\":" + jsonString(outcome.route) + ",\"status\":" + std::to_string(outcome.status) +
           ",\"duration_ms\":" + duration + "}\n";
}

void logAccess(const RequestOutcome& outcome) {
    const std::string line = accessLogLine(outcome, std::chrono::system_clock::now());
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, line.data(), line.size());
}

}  // namespace tessmoor::serve
