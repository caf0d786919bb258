/*
 * Counts each request and parks its callback without answering. The test answers by calling
 * pendingCheck or pendingInstall itself, after the request has been made.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "updater_client.hpp"

namespace tessmoor::platform::fake {

// An updater whose answers the test gives when it likes.
class FakeUpdaterClient : public UpdaterClient {
public:
    void check(std::function<void(UpdateCheckAnswer)> done) override {
        ++checks;
        // One slot: a second check replaces an unanswered callback, though checks counts both.
        pendingCheck = std::move(done);
    }
    void downloadAndInstall(std::function<void(std::optional<std::string>)> done) override {
        ++installs;
        pendingInstall = std::move(done);
    }

    int checks = 0;
    int installs = 0;
    std::function<void(UpdateCheckAnswer)> pendingCheck;
    std::function<void(std::optional<std::string>)> pendingInstall;
};

}  // namespace tessmoor::platform::fake
