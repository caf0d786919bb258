#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessmoor::update {

// Whether a signature's trusted comment agrees with the version that the
// manifest announces. The comment is split at tabs; every field that begins
// "version:" must name the announced version (leading "v" characters aside;
// as semantic versions when both texts are, else as the same text). A
// comment without such a field agrees. Gives the failure text, or nothing.
std::optional<std::string> signedVersionFailure(std::string_view trustedComment, std::string_view manifestVersion);

}  // namespace tessmoor::update
