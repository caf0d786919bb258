#include "desktop/gtk/desktop_shell.hpp"

#include <gtk/gtk.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "desktop/data_folder.hpp"
#include "desktop/gpu_compositing.hpp"
#include "desktop/gtk/desktop_updater.hpp"
#include "desktop/gtk/full_screen_key.hpp"
#include "desktop/gtk/gl_renderer.hpp"
#include "desktop/gtk/main_window.hpp"
#include "desktop/page_commands.hpp"
#include "serving/page_origin.hpp"
#include "desktop/gtk/page_scheme.hpp"
#include "serving/policy_sources.hpp"
#include "desktop/gtk/script_bridge.hpp"
#include "desktop/gtk/script_engine_options.hpp"
#include "desktop/gtk/test_hooks.hpp"
#include "desktop/gtk/web_view_setup.hpp"
#include "desktop/gtk/window_state_keeping.hpp"
#include "desktop/window_state_file.hpp"

namespace tessmoor::shell {
namespace {

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void startGtk(const ShellConfig& config) {
    g_set_prgname(std::string(config.identifier).c_str());
    g_set_application_name(std::string(config.productName).c_str());
    if (!gtk_init_check(nullptr, nullptr)) throw std::runtime_error("cannot open the display");
}

// Why the web view's process ended, as the failure says it.
const char* terminationText(WebKitWebProcessTerminationReason reason) {
    switch (reason) {
        case WEBKIT_WEB_PROCESS_CRASHED: return "the web view's process crashed";
        case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT: return "the web view's process ran out of memory";
        default: return "the web view's process ended";
    }
}

// Ends the main loop when the web view's process ends, remembering why.
void onWebProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer ended) {
    *static_cast<const char**>(ended) = terminationText(reason);
    gtk_main_quit();
}

}  // namespace

std::optional<update::Launch> runDesktopShell(const ShellConfig& config, UrlOpener& opener,
                                              std::vector<std::string> gameArguments) {
    setScriptEngineOptions();
    startGtk(config);
    const std::string serviceBase = serviceBaseOfThisRun();
    const auto restart = std::make_shared<UpdateRestart>();
    auto commands = std::make_shared<CommandTable>(
        pageCommands(opener, desktopUpdater(config, serviceBase, std::move(gameArguments), restart)));
    ScriptBridge bridge(std::move(commands), serviceBase);
    PageScheme pageScheme(pageAssets(), contentPolicyText(policySourcesFor(serviceBase)));
    const std::string dataFolder = webDataFolder(environment("XDG_DATA_HOME"), environment("HOME"), config.identifier);

    WindowState windowState = loadWindowState(dataFolder, {config.size, false}, config.minimumSize);
    GtkWindow* window = createMainWindow(config, pageAssets(), windowState);
    keepWindowState(window, windowState);
    toggleFullScreenOnF11(window);
    // The page draws its own 2D canvases. Composited through a software
    // renderer (Mesa's, on a machine without a GPU) every frame costs the
    // processor, and the web process crashed now and then as soon as a
    // canvas animated over the page; a GPU composites them for free.
    const Compositing compositing = chooseCompositing(environment(GPU_COMPOSITING_VARIABLE), glRendererName);
    WebKitWebView* view = createWebView({config, dataFolder, pageScheme, bridge, opener, compositing});
    gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    restart->setCloseWindow([window] { gtk_widget_destroy(GTK_WIDGET(window)); });
    const char* webProcessEnded = nullptr;
    g_signal_connect(view, "web-process-terminated", G_CALLBACK(onWebProcessEnded), &webProcessEnded);

    webkit_web_view_load_uri(view, pageAddress(config.page).c_str());
    gtk_widget_show_all(GTK_WIDGET(window));
    gtk_main();
    saveWindowState(dataFolder, windowState);
    if (webProcessEnded) throw std::runtime_error(webProcessEnded);
    return restart->launch();
}

}  // namespace tessmoor::shell
