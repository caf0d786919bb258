#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessmoor::update {

// A semantic version: MAJOR.MINOR.PATCH, then an optional pre-release part
// after "-" and an optional build part after "+", each a list of
// dot-separated identifiers.
struct SemanticVersion {
    unsigned long long major = 0;
    unsigned long long minor = 0;
    unsigned long long patch = 0;
    std::vector<std::string> preRelease;
    std::vector<std::string> build;
};

// The text without its leading "v" characters ("v0.2.5" → "0.2.5").
std::string_view trimLeadingV(std::string_view text);

// Reads a version text; leading "v" characters are ignored. Nothing for a
// text that is not a semantic version.
std::optional<SemanticVersion> parseVersion(std::string_view text);

// Precedence: negative when `a` ranks below `b`, zero when equal, positive
// above. Numbers first; a version without a pre-release part ranks above
// the same version with one; identifiers compare one by one (numeric ones
// by value and below alphanumeric ones, alphanumeric ones by their
// characters), a longer list above its own prefix; when all that is equal,
// the build parts decide the same way.
int compareVersions(const SemanticVersion& a, const SemanticVersion& b);

}  // namespace tessmoor::update
