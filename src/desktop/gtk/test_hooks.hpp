#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "build_settings.hpp"

namespace tessmoor::shell {

#ifdef TESSMOOR_TEST_HOOKS
// Only in builds with TESSMOOR_TEST_HOOKS (debug builds by default), for the
// desktop tests: when TESSMOOR_TEST_SCRIPT names a script file, places it in
// every page at document end and writes the page's console messages out
// (WebKit writes them to standard error), where the tests read them.
void applyTestHooks(WebKitUserContentManager* manager, WebKitSettings* settings);

// The game service of this run: TESSMOOR_TEST_SERVICE_BASE when set (a
// service the tests run on loopback), else the build's.
std::string serviceBaseOfThisRun();

// When TESSMOOR_TEST_TLS_CERT names the test service's certificate (PEM),
// the web view accepts it for the test service's host; nothing else.
void trustTestServiceCertificate(WebKitWebContext* context);

// The version the updater compares offers with: TESSMOOR_TEST_VERSION when
// set (so that a test can offer this very program as a newer version),
// else the build's. The variable is removed once read, so that the program
// an update starts runs as the build's version.
std::string runningVersionOfThisRun(std::string_view builtVersion);

// A certificate authority the updater trusts besides the system's:
// TESSMOOR_TEST_CA, the tests' own authority.
std::optional<std::filesystem::path> testAuthorityFile();
#else
inline void applyTestHooks(WebKitUserContentManager*, WebKitSettings*) {}
inline std::string serviceBaseOfThisRun() { return std::string(SERVICE_BASE); }
inline void trustTestServiceCertificate(WebKitWebContext*) {}
inline std::string runningVersionOfThisRun(std::string_view builtVersion) { return std::string(builtVersion); }
inline std::optional<std::filesystem::path> testAuthorityFile() { return std::nullopt; }
#endif

}  // namespace tessmoor::shell
