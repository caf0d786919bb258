/*
 * Accepts exactly two arguments and turns the second into a port, provided the whole text is a
 * number that fits.
 */
#include "serve_arguments.hpp"

#include <charconv>

namespace tessmoor::serve {

std::optional<std::uint16_t> parsePort(std::span<const std::string_view> args) {
    if (args.size() != 2 || args[0] != "--port") return std::nullopt;
    const std::string_view text = args[1];
    std::uint16_t port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // "65536" is out of range and "80x" leaves an unread rest, so both give nothing.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return port;
}

}  // namespace tessmoor::serve
