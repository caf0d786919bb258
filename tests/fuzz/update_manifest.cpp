// The update endpoint's body: read as a manifest, then decided on as the
// check would decide on a 200 answer carrying it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "property.hpp"
#include "update/rfc3339.hpp"
#include "update/update_check.hpp"
#include "update/update_info.hpp"

using namespace tessmoor;

namespace {

void checkManifest(const update::UpdateManifest& manifest) {
    fuzzing::require(update::parseVersion(manifest.version).has_value(), "the version is a semantic version");
    fuzzing::require(!manifest.pubDate || !update::rfc3339Problem(*manifest.pubDate),
                     "the publication time is RFC 3339");
}

void checkDecision(const update::OrFailure<std::optional<update::OfferedUpdate>>& decision,
                   const update::SemanticVersion& running) {
    // Exactly one of the two must be there: a value with an empty failure gives true and false, a
    // failure text alone gives false and true, and both or neither break the property.
    fuzzing::require(decision.value.has_value() != !decision.failure.empty(), "a decision or a failure text");
    // Two layers: an empty outer value is a failure, an empty inner one means that nothing is
    // offered.
    if (!decision.value || !decision.value->has_value()) return;
    const update::OfferedUpdate& offer = **decision.value;
    fuzzing::require(update::compareVersions(*update::parseVersion(offer.version), running) > 0,
                     "only a newer version is offered");
    // The text is dropped; the call is there to run the writer over strings that came from the
    // manifest.
    stored_json::dump(update::updateInfoJson(1, "0.2.4", offer));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    const auto manifest = update::readUpdateManifest(body);
    fuzzing::require(manifest.value.has_value() != !manifest.failure.empty(), "a manifest or a failure text");
    if (manifest.value) checkManifest(*manifest.value);

    const update::SemanticVersion running = *update::parseVersion("0.2.4");
    const std::vector<std::string> keys{"windows-x86_64-nsis", "windows-x86_64"};
    const auto decision = update::decideCheck(update::EndpointAnswer{200, body}, running, keys);
    // Checked one way: a body that does not read must fail the check with the same text, while a
    // manifest that reads may still lead to a failure of the check's own.
    fuzzing::require(manifest.value || decision.failure == manifest.failure, "the manifest's failure is the check's");
    checkDecision(decision, running);
    return 0;
}
