#pragma once

#include "desktop/url_opening.hpp"

namespace tessmoor::shell {

// Opens addresses with the desktop's default application for their scheme
// (GIO's choice, as configured in the user's mimeapps.list).
class SystemOpener : public UrlOpener {
public:
    void open(const std::string& address) override;
};

}  // namespace tessmoor::shell
