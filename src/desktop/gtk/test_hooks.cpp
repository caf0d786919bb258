/*
 * Reads TESSMOOR_TEST_ environment variables and lets each change one thing about a run: the
 * service address, an accepted certificate, the running version, an extra authority or a script in
 * the page. A variable that is not set leaves the normal behaviour. A script or certificate file
 * that cannot be read throws std::runtime_error naming its path.
 */
#include "desktop/gtk/test_hooks.hpp"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "serving/policy_sources.hpp"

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

// The host name of an address "https://host[:port]/...".
std::string hostOf(std::string_view address) {
    const std::string origin = originOf(address);
    const std::size_t start = origin.find("://") + 3;
    const std::size_t portColon = origin.rfind(':');
    return origin.substr(start, portColon > start ? portColon - start : std::string::npos);
}

}  // namespace

std::string serviceBaseOfThisRun() {
    const char* base = std::getenv("TESSMOOR_TEST_SERVICE_BASE");
    return base ? base : std::string(SERVICE_BASE);
}

void trustTestServiceCertificate(WebKitWebContext* context) {
    const char* path = std::getenv("TESSMOOR_TEST_TLS_CERT");
    if (!path) return;
    GError* error = nullptr;
    GTlsCertificate* certificate = g_tls_certificate_new_from_file(path, &error);
    if (!certificate) {
        const std::string reason = error->message;
        g_error_free(error);
        throw std::runtime_error("cannot read the test certificate " + std::string(path) + ": " + reason);
    }
    // The host comes from serviceBaseOfThisRun, so the certificate follows a service address set
    // for the tests.
    webkit_web_context_allow_tls_certificate_for_host(context, certificate, hostOf(serviceBaseOfThisRun()).c_str());
    g_object_unref(certificate);
}

std::string runningVersionOfThisRun(std::string_view builtVersion) {
    const char* version = std::getenv("TESSMOOR_TEST_VERSION");
    // Copied into a string before unsetenv, which may invalidate the pointer getenv gave. A second
    // call in the same process gets builtVersion.
    const std::string running = version ? version : std::string(builtVersion);
    unsetenv("TESSMOOR_TEST_VERSION");
    return running;
}

std::optional<std::filesystem::path> testAuthorityFile() {
    const char* path = std::getenv("TESSMOOR_TEST_CA");
    return path ? std::optional<std::filesystem::path>(path) : std::nullopt;
}

void applyTestHooks(WebKitUserContentManager* manager, WebKitSettings* settings) {
    const char* path = std::getenv("TESSMOOR_TEST_SCRIPT");
    if (!path) return;
    WebKitUserScript* script = webkit_user_script_new(scriptText(path).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
    webkit_settings_set_enable_write_console_messages_to_stdout(settings, TRUE);
}

}  // namespace tessmoor::shell
