/*
 * Compares the version in a signature's trusted comment with the one the manifest announced, so
 * that a package signed for one release is not accepted under another's number. The comment is cut
 * into fields at tabs, and the first version field that disagrees ends the search with its failure
 * text. An empty result means that no field disagreed.
 */
#include "update/signed_version.hpp"

#include <algorithm>
#include <vector>

#include "update/semantic_version.hpp"

namespace tessmoor::update {

namespace {

constexpr std::string_view VERSION_FIELD_PREFIX = "version:";

bool namesVersion(std::string_view signedText, std::string_view announcedText) {
    signedText = trimLeadingV(signedText);
    announcedText = trimLeadingV(announcedText);
    const std::optional<SemanticVersion> signedVersion = parseVersion(signedText);
    const std::optional<SemanticVersion> announcedVersion = parseVersion(announcedText);
    // compareVersions counts build parts too, so "1.0.0+1" and "1.0.0+2" differ here. When either
    // text fails to parse, the plain texts decide.
    if (signedVersion && announcedVersion) return compareVersions(*signedVersion, *announcedVersion) == 0;
    return signedText == announcedText;
}

std::string mismatchText(std::string_view signedText, std::string_view manifestVersion) {
    return "The update was signed for version " + std::string(signedText) +
           " but the update endpoint announced version " + std::string(manifestVersion) +
           ". The endpoint response may have been tampered with to force installing a different release.";
}

std::vector<std::string_view> tabFields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (std::size_t end = text.find('\t'); end != std::string_view::npos; end = text.find('\t')) {
        fields.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // What follows the last tab is a field too: "a", a tab and "b" give two fields, and an empty
    // text gives one empty field.
    fields.push_back(text);
    return fields;
}

}  // namespace

std::optional<std::string> signedVersionFailure(std::string_view trustedComment, std::string_view manifestVersion) {
    for (const std::string_view field : tabFields(trustedComment)) {
        if (!field.starts_with(VERSION_FIELD_PREFIX)) continue;
        const std::string_view signedText = field.substr(VERSION_FIELD_PREFIX.size());
        if (!namesVersion(signedText, manifestVersion)) return mismatchText(signedText, manifestVersion);
    }
    return std::nullopt;
}

}  // namespace tessmoor::update
