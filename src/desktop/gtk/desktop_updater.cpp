/*
 * Connects the updater to this program and carries an update's restart from the updater to the
 * main loop. The ports built here fetch over HTTPS, give the reason an update is refused, install
 * the package and hand on what to start. The shell and the updater share one UpdateRestart: the
 * shell sets the closing function, endAndStart stores the launch and queues the closing, and the
 * shell reads the launch once the main loop has ended.
 */
#include "desktop/gtk/desktop_updater.hpp"

#include <glib.h>

#include <utility>

#include "build_settings.hpp"
#include "desktop/gtk/test_hooks.hpp"
#include "update/linux/linux_install.hpp"
#include "update/linux/linux_package_install.hpp"
#include "update/platform_keys.hpp"
#include "update/self_update_refusal.hpp"

namespace tessmoor::shell {
namespace {

gboolean closeWindowNow(gpointer data) {
    (*static_cast<std::function<void()>*>(data))();
    // One run is enough; removing the source also makes GLib delete the copied function.
    return G_SOURCE_REMOVE;
}

}  // namespace

void UpdateRestart::setCloseWindow(std::function<void()> closeWindow) {
    const std::lock_guard lock(mutex_);
    closeWindow_ = std::move(closeWindow);
}

void UpdateRestart::endAndStart(std::optional<update::Launch> launch) {
    const std::lock_guard lock(mutex_);
    launch_ = std::move(launch);
    // GTK belongs to the main loop's thread, so the closing is queued, not done here. The callback
    // gets its own copy of the function and so needs no lock. setCloseWindow must have run before,
    // as calling an empty function throws.
    g_idle_add_full(G_PRIORITY_DEFAULT, closeWindowNow, new std::function<void()>(closeWindow_),
                    [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

std::optional<update::Launch> UpdateRestart::launch() {
    const std::lock_guard lock(mutex_);
    return launch_;
}

std::shared_ptr<update::Updater> desktopUpdater(const ShellConfig& config, const std::string& serviceBase,
                                                std::vector<std::string> gameArguments,
                                                std::shared_ptr<UpdateRestart> restart) {
    const std::optional<std::string> executable = update::runningExecutablePath();
    update::UpdaterSettings settings{
        .endpoint = serviceBase + "/updates/" + std::string(config.productName) + "/linux.json",
        .publicKey = std::string(UPDATE_PUBLIC_KEY),
        .runningVersion = runningVersionOfThisRun(config.version),
        .platformKeys = update::linuxPlatformKeys(update::buildArchitecture()),
    };
    // Shared because std::function requires a copyable closure; the fetch port keeps the client
    // alive.
    const auto client = std::make_shared<update::HttpsClient>(update::HttpsClientSettings{testAuthorityFile()});
    update::UpdaterPorts ports{
        .fetch = [client](const update::HttpsRequest& request,
                          const update::ChunkHandler& onChunk) { return client->get(request, onChunk); },
        .cannotUpdate =
            [executable] {
                return update::selfUpdateRefusal({SELF_UPDATE, UPDATE_PUBLIC_KEY, executable});
            },
        .install =
            [executable, arguments = std::move(gameArguments)](const update::OfferedUpdate&,
                                                               std::span<const std::uint8_t> package) {
                return update::installLinuxPackage(package, executable.value_or(""), arguments);
            },
        .endAndStart = [restart](std::optional<update::Launch> launch) { restart->endAndStart(std::move(launch)); },
    };
    return std::make_shared<update::Updater>(std::move(settings), std::move(ports));
}

}  // namespace tessmoor::shell
