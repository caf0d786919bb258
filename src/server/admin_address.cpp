/*
 * Turns the admin option's text into a host and port, or into an error message, and lets only
 * loopback hosts through. The text is split at its last colon, an IPv6 host loses its brackets and
 * the port is read; the host is checked last, in its bare form, because inet_pton accepts no
 * brackets.
 */
#include "server/admin_address.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <array>
#include <charconv>
#include <cstring>

namespace tessmoor::serve {
namespace {

// Only a numeric loopback address or "localhost": a name that merely
// starts with "127." could resolve anywhere.
bool isNumericLoopback(const std::string& host) {
    std::array<unsigned char, 16> bytes{};
    if (::inet_pton(AF_INET, host.c_str(), bytes.data()) == 1) return bytes[0] == 127;
    if (::inet_pton(AF_INET6, host.c_str(), bytes.data()) == 1) {
        const in6_addr loopback = IN6ADDR_LOOPBACK_INIT;
        return std::memcmp(bytes.data(), &loopback, sizeof loopback) == 0;
    }
    return host == "localhost";
}

}  // namespace

std::variant<AdminAddress, std::string> parseAdminAddress(std::string_view text) {
    const std::string shape =
        "--admin takes HOST:PORT (\"127.0.0.1:9090\", \"[::1]:9090\"), not \"" + std::string(text) + "\"";
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return shape;
    std::string_view host = text.substr(0, colon);
    const std::string_view portText = text.substr(colon + 1);
    if (host.front() == '[') {
        // "[]" has two characters and holds no host, hence at least three.
        if (host.size() < 3 || host.back() != ']') return shape;
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos) {
        return shape;  // an IPv6 host without brackets
    }
    std::uint16_t port = 0;
    const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // from_chars stops at the first character that is no digit, so "90x" fails the end check;
    // 70000 does not fit 16 bits and sets the error. Port 0 passes.
    if (portText.empty() || error != std::errc{} || end != portText.data() + portText.size()) return shape;
    if (!isNumericLoopback(std::string(host))) {
        return "--admin listens on loopback only (127.0.0.1, ::1 or localhost), not \"" + std::string(host) +
               "\": the metrics are for a collector on this machine";
    }
    return AdminAddress{std::string(host), port};
}

}  // namespace tessmoor::serve
