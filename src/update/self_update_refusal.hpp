#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "update/linux/linux_install.hpp"
#include "update/or_failure.hpp"

namespace tessmoor::update {

// What decides whether this installation may update itself.
struct Installation {
    bool selfUpdateBuilt;                   // off in builds for distribution packages
    std::string_view publicKey;             // empty: no key to check packages with
    std::optional<std::string> executable;  // the running program's own file
};

// Why this installation cannot update itself, in the first of these that
// holds: a build for a distribution, a build without a key, a program whose
// own file cannot be found, a program in a folder `writable` refuses.
// Nothing when it can.
MaybeFailure selfUpdateRefusal(const Installation& installation, const FolderCheck& writable = isWritableFolder);

}  // namespace tessmoor::update
