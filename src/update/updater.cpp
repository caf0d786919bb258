/*
 * Carries out the page's update commands. check keeps an offer and returns a handle; the later
 * commands name that handle, so url, signature and version come from the stored offer and not from
 * the page's arguments. Downloaded bytes get a handle from the same counter. mutex_ guards
 * offers_, downloads_ and lastHandle_ and is not held while fetching, verifying or installing.
 * Both ways to install, in one command or from stored bytes, end in verifyAndInstall.
 */
#include "update/updater.hpp"

#include <utility>

#include "update/update_info.hpp"
#include "update/update_signature.hpp"

namespace tessmoor::update {
namespace {

using nlohmann::json;
using shell::CommandOutcome;

constexpr const char* MANIFEST_ACCEPT = "application/json";
constexpr const char* PACKAGE_ACCEPT = "application/octet-stream";

// The caller's headers (a list of name and value pairs) and timeout (ms).
OrFailure<HttpsRequest> requestFrom(const json& arguments, std::string url, std::string defaultAccept) {
    HttpsRequest request{std::move(url), std::move(defaultAccept), {}, std::nullopt};
    // Missing or null headers mean none. One malformed pair fails the whole request, so no header
    // is silently dropped.
    const auto headers = arguments.find("headers");
    if (headers != arguments.end() && !headers->is_null()) {
        if (!headers->is_array())
            return OrFailure<HttpsRequest>::failed("headers must be a list of name and value pairs");
        for (const json& pair : *headers) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                return OrFailure<HttpsRequest>::failed("headers must be a list of name and value pairs");
            request.headers.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
        }
    }
    const auto timeout = arguments.find("timeout");
    // A timeout that is absent, not a number or not above zero leaves `request.timeout` unset and
    // is no error. Fractions are cut: 1500.9 gives 1500 ms.
    if (timeout != arguments.end() && timeout->is_number() && timeout->get<double>() > 0)
        request.timeout = std::chrono::milliseconds(static_cast<long long>(timeout->get<double>()));
    return OrFailure<HttpsRequest>::success(std::move(request));
}

EndpointOutcome endpointOutcome(const HttpsResult& result) {
    // An answer with an error status still counts as an answer here; decideCheck sorts the
    // statuses.
    if (!result.response) return result.failure;
    return EndpointAnswer{result.response->head.status, result.response->body};
}

bool successful(long status) { return status >= 200 && status < 300; }

// "Started" with the first chunk, "Progress" with every chunk, of a package
// answer only: the body of an error answer is no package.
ChunkHandler progressEvents(const shell::ChannelSender& send, std::optional<long long> channel) {
    // The lambda's captures are const when it runs, so a bool captured by value could not be set.
    // The shared pointer also lets copies of the handler see the same flag, which keeps "Started"
    // to one event per download.
    auto started = std::make_shared<bool>(false);
    return [send, channel, started](const ResponseHead& head, std::string_view chunk) {
        if (!channel || !successful(head.status)) return;
        if (!*started) {
            *started = true;
            const json length = head.contentLength ? json(*head.contentLength) : json(nullptr);
            send(*channel, {{"event", "Started"}, {"data", {{"contentLength", length}}}});
        }
        // The length is that of this chunk, not a running total: chunks of 100 and 50 bytes report
        // 100 and 50.
        send(*channel, {{"event", "Progress"}, {"data", {{"chunkLength", chunk.size()}}}});
    };
}

bool restartsAfterInstall(const json& arguments) {
    const auto restart = arguments.find("restartAfterInstall");
    // Anything but an explicit `false` means restart, including a missing key, a null or the text
    // "false".
    return restart == arguments.end() || !restart->is_boolean() || restart->get<bool>();
}

std::optional<std::uint32_t> handleOf(const json& value) {
    // Negative numbers, fractions and texts are no handle. The range test must come before the
    // cast, which would turn 4294967296 into 0.
    if (!value.is_number_unsigned() || value.get<unsigned long long>() > UINT32_MAX) return std::nullopt;
    return static_cast<std::uint32_t>(value.get<unsigned long long>());
}

const json& field(const json& arguments, const char* name) {
    // A missing field gives this shared null, which handleOf rejects like any other value that is
    // no handle. Otherwise the reference points into `arguments` and must not outlive it.
    static const json none;
    const auto found = arguments.find(name);
    return found == arguments.end() ? none : *found;
}

}  // namespace

Updater::Updater(UpdaterSettings settings, UpdaterPorts ports)
    : settings_(std::move(settings)), ports_(std::move(ports)) {}

CommandOutcome Updater::check(const json& arguments) {
    // This and the running version are checked before a request goes out, so a failure here costs
    // no network access.
    if (const MaybeFailure cannot = ports_.cannotUpdate()) return CommandOutcome::error(*cannot);
    const auto running = parseVersion(settings_.runningVersion);
    if (!running) return CommandOutcome::error("the running version is not a semantic version");
    const auto request = requestFrom(arguments, settings_.endpoint, MANIFEST_ACCEPT);
    if (!request.value) return CommandOutcome::error(request.failure);
    // The manifest is read from the finished body, so the chunk handler is left empty.
    const auto decided =
        decideCheck(endpointOutcome(ports_.fetch(*request.value, {})), *running, settings_.platformKeys);
    if (!decided.value) return CommandOutcome::error(decided.failure);
    // The outer optional says whether the check worked, the inner one whether there is an offer. A
    // null result tells the page that there is nothing newer.
    if (!*decided.value) return CommandOutcome::result(nullptr);
    const OfferedUpdate& update = **decided.value;
    // keep stores a copy under a new handle, so two checks that find the same version give two
    // handles, and an offer stays stored until close erases it.
    return CommandOutcome::result(updateInfoJson(keep(update), settings_.runningVersion, update));
}

CommandOutcome Updater::downloadAndInstall(const json& arguments, const shell::ChannelSender& send) {
    const auto update = offered(field(arguments, "rid"));
    if (!update) return CommandOutcome::error("The update's handle is not known");
    const auto package = fetchPackage(*update, arguments, send);
    if (!package.value) return CommandOutcome::error(package.failure);
    return verifyAndInstall(*update, *package.value, arguments);
}

CommandOutcome Updater::download(const json& arguments, const shell::ChannelSender& send) {
    const auto update = offered(field(arguments, "rid"));
    if (!update) return CommandOutcome::error("The update's handle is not known");
    auto package = fetchPackage(*update, arguments, send);
    if (!package.value) return CommandOutcome::error(package.failure);
    // The lock is taken after the transfer, so a slow download does not hold up other commands.
    // The bytes are stored unverified; install has them checked.
    const std::lock_guard lock(mutex_);
    downloads_[++lastHandle_] = std::move(*package.value);
    return CommandOutcome::result(lastHandle_);
}

CommandOutcome Updater::install(const json& arguments) {
    // offered takes mutex_ itself, so it must run before the block below locks the same mutex.
    const auto update = offered(field(arguments, "updateRid"));
    const auto bytesHandle = handleOf(field(arguments, "bytesRid"));
    std::vector<std::uint8_t> package;
    {
        const std::lock_guard lock(mutex_);
        // An unknown offer and unknown bytes give the same error. The bytes are copied under the
        // lock, so a close during the install can't take them away; the stored ones remain for
        // another try.
        const auto found = bytesHandle ? downloads_.find(*bytesHandle) : downloads_.end();
        if (!update || found == downloads_.end()) return CommandOutcome::error("The update's handle is not known");
        package = found->second;
    }
    return verifyAndInstall(*update, package, arguments);
}

CommandOutcome Updater::close(const json& arguments) {
    const auto handle = handleOf(field(arguments, "rid"));
    const std::lock_guard lock(mutex_);
    // Offers and downloads share one counter, so the number alone tells them apart and both maps
    // can be tried: after offer 1 and download 2, closing 2 erases just the bytes. Closing 2 again
    // is an error.
    if (!handle || (offers_.erase(*handle) + downloads_.erase(*handle)) == 0)
        return CommandOutcome::error("The handle is not known");
    return CommandOutcome::result(nullptr);
}

OrFailure<std::vector<std::uint8_t>> Updater::fetchPackage(const OfferedUpdate& update, const json& arguments,
                                                           const shell::ChannelSender& send) {
    using Result = OrFailure<std::vector<std::uint8_t>>;
    const auto request = requestFrom(arguments, update.package.url, PACKAGE_ACCEPT);
    if (!request.value) return Result::failed(request.failure);
    const auto channel = shell::channelOf(field(arguments, "onEvent"));
    const HttpsResult result = ports_.fetch(*request.value, progressEvents(send, channel));
    if (!result.response) return Result::failed(result.failure);
    const HttpsResponse& response = *result.response;
    // An error answer ends here, before "Finished"; progressEvents has sent nothing for it either.
    if (!successful(response.head.status))
        return Result::failed(downloadFailureText(response.head.status, response.head.reason));
    if (channel) send(*channel, {{"event", "Finished"}});
    return Result::success({response.body.begin(), response.body.end()});
}

// Nothing is installed before the signature has passed.
CommandOutcome Updater::verifyAndInstall(const OfferedUpdate& update, std::span<const std::uint8_t> package,
                                         const json& arguments) {
    // A view, not a copy: the bytes that are verified are the same ones that go to the install
    // port.
    const std::string_view bytes(reinterpret_cast<const char*>(package.data()), package.size());
    if (const auto failure =
            verifyUpdateSignature(settings_.publicKey, update.package.signature, bytes, update.version))
        return CommandOutcome::error(*failure);
    auto launch = ports_.install(update, package);
    if (!launch.value) return CommandOutcome::error(launch.failure);
    // Reached after a successful install. Without a restart the port is given nothing to start.
    ports_.endAndStart(restartsAfterInstall(arguments) ? std::move(launch.value) : std::nullopt);
    return CommandOutcome::result(nullptr);
}

// Returns a copy made under the lock, so the caller can go on with it while another command closes
// the handle.
std::optional<OfferedUpdate> Updater::offered(const json& handle) {
    const auto rid = handleOf(handle);
    const std::lock_guard lock(mutex_);
    const auto found = rid ? offers_.find(*rid) : offers_.end();
    if (found == offers_.end()) return std::nullopt;
    return found->second;
}

std::uint32_t Updater::keep(OfferedUpdate update) {
    const std::lock_guard lock(mutex_);
    // Increment and insertion happen under one lock, so two commands at the same time can't get
    // the same handle.
    offers_[++lastHandle_] = std::move(update);
    return lastHandle_;
}

// The handlers share ownership of the Updater, so it lives as long as the table keeps them. Both
// download commands pass `send` on for their progress events; the other three have none to send.
void grantUpdateCommands(shell::CommandTable& table, std::shared_ptr<Updater> updater) {
    table.grant("checkUpdate",
                [updater](const json& arguments, const shell::ChannelSender&) { return updater->check(arguments); });
    table.grant("downloadAndInstallUpdate", [updater](const json& arguments, const shell::ChannelSender& send) {
        return updater->downloadAndInstall(arguments, send);
    });
    table.grant("downloadUpdate", [updater](const json& arguments, const shell::ChannelSender& send) {
        return updater->download(arguments, send);
    });
    table.grant("installUpdate",
                [updater](const json& arguments, const shell::ChannelSender&) { return updater->install(arguments); });
    table.grant("closeResource",
                [updater](const json& arguments, const shell::ChannelSender&) { return updater->close(arguments); });
}

}  // namespace tessmoor::update
