/*
 * Decides from one endpoint outcome whether there is an update to offer; the network access has
 * happened before. decideCheck goes through transport failure, status, manifest and version in
 * turn, and offer then looks for the platform's package. Because the version is compared before a
 * package is chosen, a manifest that lacks this platform is a failure only when its version is
 * newer.
 */
#include "update/update_check.hpp"

namespace tessmoor::update {
namespace {

using Decision = OrFailure<std::optional<OfferedUpdate>>;

constexpr long NO_CONTENT = 204;

bool isSuccess(long status) { return status >= 200 && status <= 299; }

Decision offer(UpdateManifest manifest, std::span<const std::string> platformKeys) {
    // The entry is chosen while `manifest` is still whole; the moves below empty it.
    auto package = chooseEntry(manifest, platformKeys);
    if (!package.value) return Decision::failed(std::move(package.failure));
    return Decision::success(OfferedUpdate{std::move(manifest.version), std::move(manifest.pubDate),
                                           std::move(manifest.notes), std::move(*package.value),
                                           std::move(manifest.json)});
}

}  // namespace

Decision decideCheck(const EndpointOutcome& outcome, const SemanticVersion& runningVersion,
                     std::span<const std::string> platformKeys) {
    if (const auto* failure = std::get_if<std::string>(&outcome)) return Decision::failed(*failure);
    const auto& answer = std::get<EndpointAnswer>(outcome);
    // 204 lies within 200 to 299, so without this earlier test its body would go to the manifest
    // reader.
    if (answer.status == NO_CONTENT) return Decision::success(std::nullopt);
    // Another status leaves nothing to tell but that there was no manifest.
    if (!isSuccess(answer.status)) return Decision::failed("Could not fetch a valid release JSON from the remote");
    auto manifest = readUpdateManifest(answer.body);
    if (!manifest.value) return Decision::failed(std::move(manifest.failure));
    // An older version counts as no update as well: 1.2.0 offered to a running 1.3.0 gives a
    // success without an offer.
    if (compareVersions(manifest.value->semanticVersion, runningVersion) <= 0) return Decision::success(std::nullopt);
    return offer(std::move(*manifest.value), platformKeys);
}

std::string downloadFailureText(long status, std::string_view reasonPhrase) {
    std::string text = "Download request failed with status: " + std::to_string(status);
    if (!reasonPhrase.empty()) text += " " + std::string(reasonPhrase);
    return text;
}

}  // namespace tessmoor::update
