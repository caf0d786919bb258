#pragma once

#include <webkit2/webkit2.h>

namespace tessmoor::shell {

#ifdef TESSMOOR_TEST_HOOKS
// Only in builds with TESSMOOR_TEST_HOOKS (debug builds by default), for the
// desktop tests: when TESSMOOR_TEST_SCRIPT names a script file, places it in
// every page at document end and writes the page's console messages out
// (WebKit writes them to standard error), where the tests read them.
void applyTestHooks(WebKitUserContentManager* manager, WebKitSettings* settings);
#else
inline void applyTestHooks(WebKitUserContentManager*, WebKitSettings*) {}
#endif

}  // namespace tessmoor::shell
