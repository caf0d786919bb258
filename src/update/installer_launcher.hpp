#pragma once

#include <string>
#include <vector>

#include "update/or_failure.hpp"

namespace tessmoor::update {

// Starts the installed update (Linux: the new executable; Windows: the
// installer) and leaves it running on its own; the caller then ends the
// game with status 0. Nothing when it started, or the reason it did not.
//
// A Windows backend starts the installer with ShellExecuteW, verb "open" and
// the window shown (SW_SHOW), the program and its command line as UTF-16,
// and treats a result above 32 as started. Otherwise it fails with the
// reason for the result: 0 "the system is out of memory or resources",
// SE_ERR_SHARE "a sharing violation occurred", SE_ERR_ASSOCINCOMPLETE and
// SE_ERR_NOASSOC "no application is associated with the installer",
// SE_ERR_DDEBUSY, SE_ERR_DDEFAIL and SE_ERR_DDETIMEOUT "the DDE transaction
// failed", SE_ERR_DLLNOTFOUND "the specified DLL was not found"; for
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, SE_ERR_ACCESSDENIED, SE_ERR_OOM
// and ERROR_BAD_FORMAT the system's own text for that code (FormatMessageW);
// for any other result "ShellExecuteW failed with code " and the code.
class InstallerLauncher {
public:
    virtual ~InstallerLauncher() = default;

    // `arguments` come after the program; the program itself is not among them.
    virtual MaybeFailure start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

}  // namespace tessmoor::update
