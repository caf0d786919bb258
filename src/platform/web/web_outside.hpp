#pragma once

#include "outside.hpp"

namespace tessmoor::platform::web {

// The system browser through the desktop program's bridge, the page's own
// address, and the browser's clipboard.
class WebOutside : public Outside {
public:
    void openUrl(std::string_view url, std::function<void()> failed) override;
    void navigate(std::string_view url) override;
    void copyText(std::string_view text, std::function<void(bool copied)> done) override;
};

}  // namespace tessmoor::platform::web
