/*
 * Builds the manifest lookup keys for a platform, most specific first. The Windows and Linux
 * functions fix some arguments of platformKeys. The architecture name comes from compiler macros,
 * so it describes the build and not the machine it runs on.
 */
#include "update/platform_keys.hpp"

namespace tessmoor::update {
namespace {

std::string joined(std::string_view system, std::string_view architecture) {
    return std::string(system) + "-" + std::string(architecture);
}

}  // namespace

std::vector<std::string> platformKeys(std::string_view system, std::string_view architecture,
                                      std::string_view installerKind) {
    const std::string withoutKind = joined(system, architecture);
    // An empty kind yields one key, since joining it would leave a trailing hyphen, as in
    // "linux-x86_64-".
    if (installerKind.empty()) return {withoutKind};
    return {joined(withoutKind, installerKind), withoutKind};
}

std::vector<std::string> windowsPlatformKeys() { return platformKeys("windows", "x86_64", "nsis"); }

std::vector<std::string> linuxPlatformKeys(std::string_view architecture) {
    return platformKeys("linux", architecture, "");
}

// The branches are chosen by the preprocessor, so one return remains in each build.
std::string_view buildArchitecture() {
#if defined(__x86_64__) || defined(_M_X64)
    return "x86_64";
#elif defined(__aarch64__) || defined(_M_ARM64)
    return "aarch64";
#elif defined(__i386__) || defined(_M_IX86)
    return "i686";
#elif defined(__arm__) || defined(_M_ARM)
    return "armv7";
#elif defined(__riscv) && __riscv_xlen == 64
    return "riscv64";
#else
    return "unknown";
#endif
}

}  // namespace tessmoor::update
