#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "common/stored_json.hpp"
#include "update/or_failure.hpp"
#include "update/semantic_version.hpp"

namespace tessmoor::update {

// Where one package lies, and its signature (the standard Base64 of the
// whole text of its minisign signature file).
struct ManifestEntry {
    std::string url;
    std::string signature;
};

// Packages by platform key ("windows-x86_64-nsis", "linux-x86_64", ...).
using PlatformEntries = std::map<std::string, ManifestEntry, std::less<>>;

// What the game service offers at the update endpoint.
struct UpdateManifest {
    std::string version;  // from `version` or `name`, leading "v" characters removed
    SemanticVersion semanticVersion;
    std::optional<std::string> notes;
    std::optional<std::string> pubDate;  // RFC 3339
    // The top-level `url` and `signature` for every platform, or `platforms`.
    std::variant<ManifestEntry, PlatformEntries> packages;
    stored_json::Json json;  // as received
};

// Reads a manifest from the endpoint's body. The failure texts are the
// page's: "the `url` field was not set on the updater response" (likewise
// for `signature`, and for `version` when neither it nor `name` is there),
// "invalid value for `pub_date`: " and the reason, "invalid value for `...`:
// " and what is wrong for the other fields. Never throws.
OrFailure<UpdateManifest> readUpdateManifest(std::string_view body);

// The package for the first of `platformKeys` that the manifest holds (the
// top-level one when it has no `platforms`). Fails with "None of the fallback
// platforms", the keys tried and "were found in the response `platforms`
// object".
OrFailure<ManifestEntry> chooseEntry(const UpdateManifest& manifest, std::span<const std::string> platformKeys);

}  // namespace tessmoor::update
