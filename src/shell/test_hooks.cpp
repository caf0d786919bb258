/*
 * Adds a test's own script to the page when an environment variable names its file. A file that
 * cannot be read throws, so a test does not go on without its script.
 */
#include "test_hooks.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tessmoor::shell {
namespace {

std::string scriptText(const char* path) {
    gchar* text = nullptr;
    if (!g_file_get_contents(path, &text, nullptr, nullptr)) {
        throw std::runtime_error(std::string("cannot read the test script ") + path);
    }
    std::string script = text;
    g_free(text);
    return script;
}

}  // namespace

void applyTestHooks(WebKitUserContentManager* manager, WebKitSettings* settings) {
    // Unset means no hooks; a variable set to an empty text still counts as a path, and reading it
    // fails.
    const char* path = std::getenv("TESSMOOR_TEST_SCRIPT");
    if (!path) return;
    WebKitUserScript* script = webkit_user_script_new(scriptText(path).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    // The manager keeps its own reference to the script.
    webkit_user_script_unref(script);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
}

}  // namespace tessmoor::shell
