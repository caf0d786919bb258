/*
 * Turns a window state into one line of text and back, and fits a window size to a screen. Reading
 * eats the text from the front, number by number, so the fields must be taken in the order they
 * were written; one failed field gives the fallback for the whole state.
 */
#include "desktop/window_state.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

namespace tessmoor::shell {
namespace {

// Reads the decimal number at the front of `text` (digits only, no sign)
// and the one separator after it; empty when there is none.
std::optional<int> takeNumber(std::string_view& text, char separator) {
    // std::from_chars would accept a leading minus, so the first character is checked beforehand.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // A number too large for int fails here as well; the end is tested before the separator is
    // read through it.
    if (error != std::errc{} || end == text.data() + text.size() || *end != separator) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    return number;
}

std::optional<int> takeSide(std::string_view& text, char separator, int minimum) {
    const std::optional<int> side = takeNumber(text, separator);
    if (!side || *side > LARGEST_WINDOW_SIDE) return std::nullopt;
    return std::max(*side, minimum);
}

}  // namespace

std::string windowStateText(const WindowState& state) {
    return std::to_string(state.size.width) + " " + std::to_string(state.size.height) + " " +
           (state.maximised ? "1" : "0") + "\n";
}

WindowState readWindowState(std::string_view text, const WindowState& fallback, WindowSize minimum) {
    const std::optional<int> width = takeSide(text, ' ', minimum.width);
    const std::optional<int> height = width ? takeSide(text, ' ', minimum.height) : std::nullopt;
    const std::optional<int> maximised = height ? takeNumber(text, '\n') : std::nullopt;
    // Text left over after the line end also gives the fallback.
    if (!maximised || *maximised > 1 || !text.empty()) return fallback;
    return {{*width, *height}, *maximised == 1};
}

WindowSize fittedSize(WindowSize size, WindowSize area, WindowSize minimum) {
    // With size 1200, area 1000 and minimum 1100 this gives 1100.
    return {std::max(std::min(size.width, area.width), minimum.width),
            std::max(std::min(size.height, area.height), minimum.height)};
}

}  // namespace tessmoor::shell
