#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace tessmoor::serve {

// Where the admin listener (the metrics) listens: always a loopback
// address, so that the figures reach only a collector on this machine.
struct AdminAddress {
    std::string host;  // "127.0.0.1", "::1", "localhost" ...
    std::uint16_t port = 0;
};

// "HOST:PORT", an IPv6 host in brackets ("[::1]:9090"); an error message
// when the text is not that or the host is not a loopback address.
std::variant<AdminAddress, std::string> parseAdminAddress(std::string_view text);

}  // namespace tessmoor::serve
