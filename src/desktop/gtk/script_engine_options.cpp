#include "desktop/gtk/script_engine_options.hpp"

#include <glib.h>

namespace tessmoor::shell {
namespace {

struct EngineOption {
    const char* variable;
    const char* value;
};

// The game's work runs as WebAssembly, which keeps all its compiler tiers;
// the page's scripts are glue that the interpreter runs as fast at the
// main menu. Without the script compilers the web process holds about
// 5 MB less there: their code and what they compile (docs/page.md).
constexpr EngineOption ENGINE_OPTIONS[] = {
    {"JSC_useBaselineJIT", "false"},
};

}  // namespace

void setScriptEngineOptions() {
    for (const EngineOption& option : ENGINE_OPTIONS) g_setenv(option.variable, option.value, FALSE);
}

}  // namespace tessmoor::shell
