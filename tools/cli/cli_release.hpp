#pragma once

#include "cli/cli_commands.hpp"

namespace tessmoor::cli {

// `release --package FILE --version X.Y.Z --notes TEXT --platform linux|windows
// --url ADDRESS --key SECRET_KEY --out DIR [--public-key PUBLIC_KEY]`:
// signs a built program or installer with a minisign secret key and writes
// into DIR (the folder `tessmoor-serve --updates` serves) the package, its
// signature and the platform's manifest, the manifest last, each file whole
// or not at all. ADDRESS is where DIR is served (HTTPS). A protected key's
// password comes from the context, never from an argument; with
// --public-key, the secret key must be that key's. Status 1, and nothing
// written, when the key cannot be opened, is not the given one, or the
// package is not one the platform's updater installs.
Answer releaseCommand(const Arguments& args, const CommandContext& context);

}  // namespace tessmoor::cli
