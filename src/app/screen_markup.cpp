#include "screen_markup.hpp"

#include <cmath>

namespace tessmoor::app {

std::string escapeText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string formatClock(double seconds) {
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    const long long withinMinute = whole % 60;
    return std::to_string(whole / 60) + (withinMinute < 10 ? ":0" : ":") + std::to_string(withinMinute);
}

}  // namespace tessmoor::app
