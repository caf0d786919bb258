#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>

#include "update/or_failure.hpp"
#include "update/update_manifest.hpp"

namespace tessmoor::update {

// The endpoint's answer: its status and body.
struct EndpointAnswer {
    long status = 0;
    std::string body;
};

// What the transport gave: a failure in its own words, or an answer.
using EndpointOutcome = std::variant<std::string, EndpointAnswer>;

// A newer version that the endpoint offers.
struct OfferedUpdate {
    std::string version;  // without leading "v" characters
    std::optional<std::string> date;
    std::optional<std::string> notes;
    ManifestEntry package;
    stored_json::Json rawJson;  // the manifest as received
};

// The check's outcome: a value without an offer when there is no newer
// version (or the endpoint answered 204), the offer, or the failure.
// Without a manifest it fails with the transport's or the manifest's failure
// (a 2xx body that is not one), else "Could not fetch a valid release JSON
// from the remote"; a newer version without a package for the platform fails
// with chooseEntry's text.
OrFailure<std::optional<OfferedUpdate>> decideCheck(const EndpointOutcome& outcome,
                                                    const SemanticVersion& runningVersion,
                                                    std::span<const std::string> platformKeys);

// "Download request failed with status: " and the status code, then its
// reason phrase when there is one ("404 Not Found").
std::string downloadFailureText(long status, std::string_view reasonPhrase);

}  // namespace tessmoor::update
