#pragma once

#include <string>

#include "save_data.hpp"

namespace tessmoor::app::markup_test {

// Progress with the first `levels` levels cleared at `stars` stars each.
inline SaveData clearedLevels(int levels, int stars = 3) {
    SaveData save;
    for (int level = 0; level < levels; ++level) save.stars[level] = stars;
    return save;
}

// The markup of the button that carries this action word and argument, or "" when there is none.
inline std::string buttonFor(const std::string& markup, const std::string& act, const std::string& arg = "") {
    const std::string attributes = "data-act=\"" + act + "\"" + (arg.empty() ? "" : " data-arg=\"" + arg + "\"");
    for (std::size_t at = markup.find("<button"); at != std::string::npos; at = markup.find("<button", at + 1)) {
        const std::size_t end = markup.find("</button>", at);
        const std::string button = markup.substr(at, end - at + 9);
        const std::size_t openEnd = button.find('>');
        const std::string openTag = button.substr(0, openEnd);
        const bool withArg = openTag.find("data-arg=") != std::string::npos;
        if (openTag.find(attributes) != std::string::npos && (withArg == !arg.empty())) return button;
    }
    return "";
}

}  // namespace tessmoor::app::markup_test
