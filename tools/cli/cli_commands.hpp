#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/cli_arguments.hpp"
#include "cli/cli_password.hpp"

namespace tessmoor::cli {

// What a command prints and the program's exit status.
struct Answer {
    std::string json;
    int status = 0;
};

// What the commands take from the world outside their arguments.
struct CommandContext {
    std::string today;  // the local date, YYYY-MM-DD
    // Asked only when a release key is protected by a password.
    std::function<std::optional<std::string>()> releaseKeyPassword = releaseKeyPasswordFromOutside;
};

// Runs one command line (without the program name); throws UsageError for a
// bad argument.
Answer runCommand(const Arguments& args, const CommandContext& context);

inline constexpr const char* USAGE =
    "usage:\n"
    "  tessmoor-cli deal --layout ID --seed N --kinds K [--shuffles S]\n"
    "  tessmoor-cli level I\n"
    "  tessmoor-cli daily YYYY-MM-DD\n"
    "  tessmoor-cli verify [--days N] [--from YYYY-MM-DD]\n"
    "  tessmoor-cli bot --level I [--runs R] [--seed S]\n"
    "  tessmoor-cli season YYYY-MM-DD [--file PATH]\n"
    "  tessmoor-cli seasons check PATH\n"
    "  tessmoor-cli catalogue [--file PATH]\n"
    "  tessmoor-cli difficulty [--plays P] [--seed S]\n"
    "  tessmoor-cli release --package FILE --version X.Y.Z --notes TEXT --platform linux|windows\n"
    "                       --url https://HOST/updates/tessmoor --key SECRET_KEY --out DIR\n"
    "                       [--public-key PUBLIC_KEY]\n";

}  // namespace tessmoor::cli
