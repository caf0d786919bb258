/*
 * Turns the updater's asynchronous answers into a single outcome word per run, passing through a
 * covering notice when a version is offered.
 */
#include "update_routine.hpp"

#include <memory>
#include <string>
#include <utility>

#include "platform_detection.hpp"

namespace tessmoor::app {
namespace {

std::string errorWord(std::string_view failure) { return "error: " + std::string(failure); }

// Covers the game, then installs; a failure takes the cover down again.
void install(platform::UpdaterClient& updater, const std::shared_ptr<meta::UpdateCheck>& check,
             const std::string& version) {
    check->notice("Updating " + check->title + " to version " + version + "\u2026");
    updater.downloadAndInstall([check](const std::optional<std::string>& failure) {
        // On success the notice stays up, so the game remains covered while the installation takes
        // over.
        if (!failure) return check->done("installing");
        check->clearNotice();
        check->toast(UPDATE_FAILED_TOAST);
        check->done(errorWord(*failure));
    });
}

}  // namespace

void runUpdate(std::string_view platform, platform::UpdaterClient& updater, meta::UpdateCheck check) {
    if (platform != DESKTOP_PLATFORM) {
        check.done("web");
        return;
    }
    // The answers may come after this function has returned, so the callbacks share ownership of
    // the check; the updater is held by reference and must outlive them.
    auto shared = std::make_shared<meta::UpdateCheck>(std::move(check));
    updater.check([&updater, shared](const platform::UpdateCheckAnswer& answer) {
        if (answer.failure) return shared->done(errorWord(*answer.failure));
        if (!answer.offeredVersion) return shared->done("current");
        install(updater, shared, *answer.offeredVersion);
    });
}

}  // namespace tessmoor::app
