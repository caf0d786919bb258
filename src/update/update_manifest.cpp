/*
 * Turns the endpoint's body into an UpdateManifest and later picks a platform's package from it.
 * readUpdateManifest stores the parsed JSON in the manifest first, and the readers then fill the
 * other fields from that copy. A reader returns nothing on success or else a failure text, and the
 * first failure ends the reading. The `packages` variant records which form the manifest used, and
 * chooseEntry branches on it.
 */
#include "update/update_manifest.hpp"

#include "update/rfc3339.hpp"

namespace tessmoor::update {
namespace {

using stored_json::Json;

std::string backquoted(std::string_view name) { return "`" + std::string(name) + "`"; }

std::string notSet(std::string_view name) {
    return "the " + backquoted(name) + " field was not set on the updater response";
}

std::string invalidValue(std::string_view name, std::string_view reason) {
    return "invalid value for " + backquoted(name) + ": " + std::string(reason);
}

// A text field of `object`; when it is absent or null, `into` stays empty.
MaybeFailure readText(const Json& object, const char* name, std::optional<std::string>& into) {
    const Json* value = stored_json::field(object, name);
    // Null counts as absent, while a value of another type is a failure: a `notes` of 5 rejects
    // the manifest.
    if (value == nullptr || value->is_null()) return std::nullopt;
    if (!value->is_string()) return invalidValue(name, "expected a text");
    into = value->get<std::string>();
    return std::nullopt;
}

MaybeFailure readRequiredText(const Json& object, const char* name, std::string& into) {
    // The optional tells a missing text from an empty one: "" counts as set and passes.
    std::optional<std::string> text;
    if (auto failure = readText(object, name, text)) return failure;
    if (!text) return notSet(name);
    into = std::move(*text);
    return std::nullopt;
}

MaybeFailure readEntry(const Json& object, ManifestEntry& entry) {
    if (auto failure = readRequiredText(object, "url", entry.url)) return failure;
    return readRequiredText(object, "signature", entry.signature);
}

MaybeFailure readPlatformEntries(const Json& platforms, PlatformEntries& entries) {
    if (!platforms.is_object()) return invalidValue("platforms", "expected an object");
    for (const auto& item : platforms.items()) {
        ManifestEntry entry;
        // One bad entry fails the whole manifest, even when it belongs to another platform. The
        // texts nest: "invalid value for `platforms`: in `linux-x86_64`, the `url` field was not
        // set on the updater response".
        if (auto failure = readEntry(item.value(), entry))
            return invalidValue("platforms", "in " + backquoted(item.key()) + ", " + *failure);
        entries.emplace(item.key(), std::move(entry));
    }
    return std::nullopt;
}

MaybeFailure readPackages(UpdateManifest& manifest) {
    const Json* platforms = stored_json::field(manifest.json, "platforms");
    // When `platforms` is there, the top-level `url` and `signature` are not read. An empty object
    // counts as there, and chooseEntry then finds nothing in it.
    if (platforms == nullptr || platforms->is_null()) {
        ManifestEntry entry;
        if (auto failure = readEntry(manifest.json, entry)) return failure;
        manifest.packages = std::move(entry);
        return std::nullopt;
    }
    PlatformEntries entries;
    if (auto failure = readPlatformEntries(*platforms, entries)) return failure;
    manifest.packages = std::move(entries);
    return std::nullopt;
}

// `version`, or else `name`.
MaybeFailure readVersion(UpdateManifest& manifest) {
    std::optional<std::string> text;
    // A `version` of the wrong type fails here and does not fall back to `name`; an absent or null
    // one does.
    if (auto failure = readText(manifest.json, "version", text)) return failure;
    if (!text) {
        if (auto failure = readText(manifest.json, "name", text)) return failure;
    }
    if (!text) return notSet("version");
    manifest.version = trimLeadingV(*text);
    const auto version = parseVersion(manifest.version);
    // The message quotes the text as received, so "v1.2" is shown with its "v".
    if (!version) return invalidValue("version", "\"" + *text + "\" is not a semantic version");
    manifest.semanticVersion = *version;
    return std::nullopt;
}

MaybeFailure readNotes(UpdateManifest& manifest) { return readText(manifest.json, "notes", manifest.notes); }

MaybeFailure readPubDate(UpdateManifest& manifest) {
    if (auto failure = readText(manifest.json, "pub_date", manifest.pubDate)) return failure;
    if (!manifest.pubDate) return std::nullopt;
    // The date is checked, but it stays the text that was received.
    if (auto problem = rfc3339Problem(*manifest.pubDate)) return invalidValue("pub_date", *problem);
    return std::nullopt;
}

std::string noPlatformText(std::span<const std::string> platformKeys) {
    std::string keys;
    for (const std::string& key : platformKeys) keys += (keys.empty() ? "" : ", ") + backquoted(key);
    return "None of the fallback platforms " + keys + " were found in the response `platforms` object";
}

}  // namespace

OrFailure<UpdateManifest> readUpdateManifest(std::string_view body) {
    UpdateManifest manifest;
    manifest.json = stored_json::parse(body);
    if (manifest.json.is_discarded()) return OrFailure<UpdateManifest>::failed("the updater response is not JSON");
    if (!manifest.json.is_object())
        return OrFailure<UpdateManifest>::failed("the updater response is not a JSON object");
    // The order decides which failure is told when several fields are wrong: a bad version is
    // reported before a bad date.
    for (const auto reader : {readVersion, readNotes, readPubDate, readPackages}) {
        if (auto failure = reader(manifest)) return OrFailure<UpdateManifest>::failed(std::move(*failure));
    }
    return OrFailure<UpdateManifest>::success(std::move(manifest));
}

OrFailure<ManifestEntry> chooseEntry(const UpdateManifest& manifest, std::span<const std::string> platformKeys) {
    if (const auto* everyPlatform = std::get_if<ManifestEntry>(&manifest.packages))
        return OrFailure<ManifestEntry>::success(*everyPlatform);
    const auto& entries = std::get<PlatformEntries>(manifest.packages);
    // The order of `platformKeys` decides, not that of the map, so the preferred key belongs first
    // in the list.
    for (const std::string& key : platformKeys) {
        if (const auto found = entries.find(key); found != entries.end())
            return OrFailure<ManifestEntry>::success(found->second);
    }
    return OrFailure<ManifestEntry>::failed(noPlatformText(platformKeys));
}

}  // namespace tessmoor::update
