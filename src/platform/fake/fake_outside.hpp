/*
 * Records opened, navigated and copied text in call order, and reports the outcome through the
 * callback before the call returns.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "outside.hpp"

namespace tessmoor::platform::fake {

// The system browser and the clipboard, recorded; the browser can refuse.
class FakeOutside : public Outside {
public:
    bool openerWorks = true;
    std::vector<std::string> opened;
    std::vector<std::string> navigated;
    std::vector<std::string> copied;

    void openUrl(std::string_view url, std::function<void()> failed) override {
        // A refused address is not recorded. The callback is run without a check here, so it must
        // hold a function, whereas copyText accepts an empty one.
        if (!openerWorks) return failed();
        opened.emplace_back(url);
    }
    void navigate(std::string_view url) override { navigated.emplace_back(url); }
    bool clipboardWorks = true;
    void copyText(std::string_view text, std::function<void(bool)> done) override {
        if (clipboardWorks) copied.emplace_back(text);
        if (done) done(clipboardWorks);
    }
};

}  // namespace tessmoor::platform::fake
