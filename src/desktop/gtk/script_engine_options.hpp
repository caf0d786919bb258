#pragma once

namespace tessmoor::shell {

// Sets the script engine's options in the program's environment, which
// WebKit's processes inherit; call before anything starts a thread. A value
// already in the environment stays.
void setScriptEngineOptions();

}  // namespace tessmoor::shell
