/*
 * Decides whether this installation may update itself and gives the first reason against it. The
 * order matters: the executable's path is dereferenced only after the test that there is one, and
 * the folder is looked at last.
 */
#include "update/self_update_refusal.hpp"

namespace tessmoor::update {

MaybeFailure selfUpdateRefusal(const Installation& installation, const FolderCheck& writable) {
    if (!installation.selfUpdateBuilt) return "Updates of this build come from the system's package manager";
    if (installation.publicKey.empty())
        return "This build has no key to check updates with, so it does not update itself";
    if (!installation.executable) return "The program's own file cannot be found, so it cannot be updated";
    if (updatesManagedElsewhere(*installation.executable, writable))
        return "Updates of this installation are managed elsewhere: its folder is not writable";
    return std::nullopt;
}

}  // namespace tessmoor::update
