#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bridge/bridge_commands.hpp"
#include "update/https_client.hpp"
#include "update/or_failure.hpp"
#include "update/semantic_version.hpp"
#include "update/update_check.hpp"

namespace tessmoor::update {

// What the updater is built and started with.
struct UpdaterSettings {
    std::string endpoint;   // the manifest's HTTPS address
    std::string publicKey;  // Base64 of the minisign public-key file; empty: this build cannot verify updates
    std::string runningVersion;
    std::vector<std::string> platformKeys;  // looked up in the manifest, in order
};

// What to start once the package is in place, just before the game ends.
struct Launch {
    std::string program;
    std::vector<std::string> arguments;  // after the program
    bool operator==(const Launch&) const = default;
};

// The ways out of the updater, so that tests can stand in for each.
struct UpdaterPorts {
    // GET over HTTPS (HttpsClient::get in the program).
    std::function<HttpsResult(const HttpsRequest&, const ChunkHandler&)> fetch;
    // Why this installation cannot update itself (its folder is not
    // writable, the build leaves updates to a package manager); nothing when
    // it can.
    std::function<MaybeFailure()> cannotUpdate;
    // Puts a verified package in place and says what to start.
    std::function<OrFailure<Launch>(const OfferedUpdate& update, std::span<const std::uint8_t> package)> install;
    // Ends the game, then starts `launch` when there is one (the program
    // ends soon after this returns).
    std::function<void(std::optional<Launch> launch)> endAndStart;
};

// The shell's update commands: the check keeps each offered update under a
// handle; the download sends its progress on the page's channel, then the
// package is verified, installed and started. Safe to call from several
// threads.
class Updater {
public:
    Updater(UpdaterSettings settings, UpdaterPorts ports);

    shell::CommandOutcome check(const nlohmann::json& arguments);
    shell::CommandOutcome downloadAndInstall(const nlohmann::json& arguments, const shell::ChannelSender& send);
    shell::CommandOutcome download(const nlohmann::json& arguments, const shell::ChannelSender& send);
    shell::CommandOutcome install(const nlohmann::json& arguments);
    shell::CommandOutcome close(const nlohmann::json& arguments);

private:
    OrFailure<std::vector<std::uint8_t>> fetchPackage(const OfferedUpdate& update, const nlohmann::json& arguments,
                                                      const shell::ChannelSender& send);
    shell::CommandOutcome verifyAndInstall(const OfferedUpdate& update, std::span<const std::uint8_t> package,
                                           const nlohmann::json& arguments);
    std::optional<OfferedUpdate> offered(const nlohmann::json& handle);
    std::uint32_t keep(OfferedUpdate update);

    UpdaterSettings settings_;
    UpdaterPorts ports_;
    std::mutex mutex_;
    std::uint32_t lastHandle_ = 0;
    std::map<std::uint32_t, OfferedUpdate> offers_;
    std::map<std::uint32_t, std::vector<std::uint8_t>> downloads_;
};

// Grants "checkUpdate", "downloadAndInstallUpdate", "downloadUpdate",
// "installUpdate" and "closeResource" to the page.
void grantUpdateCommands(shell::CommandTable& table, std::shared_ptr<Updater> updater);

}  // namespace tessmoor::update
