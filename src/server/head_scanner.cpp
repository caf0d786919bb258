#include "server/head_scanner.hpp"

#include <algorithm>

namespace tessmoor::serve {

namespace {

// The end of one line and a blank line after it.
constexpr std::string_view HEAD_END = "\n\r\n";

}  // namespace

HeadProgress HeadScanner::scan(std::string_view bytes) {
    const std::string_view allowed = bytes.substr(0, std::min(bytes.size(), cap_));
    if (allowed.find(HEAD_END, searched_) != std::string_view::npos) return HeadProgress::Whole;
    if (allowed.size() == cap_) return HeadProgress::TooLarge;
    // The blank line may begin in the last bytes seen and end in those to come.
    searched_ = allowed.size() - std::min(allowed.size(), HEAD_END.size() - 1);
    return HeadProgress::Partial;
}

}  // namespace tessmoor::serve
