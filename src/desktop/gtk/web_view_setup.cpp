/*
 * Builds the page's web view from its parts. The context, content manager, settings and policies
 * are made first, because the view takes them as it is constructed; the context, manager and
 * policies cannot be exchanged later. Only then is the view tied to the bridge, given its
 * background and put under the navigation guard. The view holds its own references to these
 * objects, so the local handles may let go of theirs on return.
 */
#include "desktop/gtk/web_view_setup.hpp"

#include "desktop/gtk/gobject_handle.hpp"
#include "desktop/injected_scripts.hpp"
#include "desktop/gtk/navigation_guard.hpp"
#include "serving/page_origin.hpp"
#include "desktop/gtk/test_hooks.hpp"

namespace tessmoor::shell {
namespace {

GObjectHandle<WebKitWebContext> webContext(const WebViewParts& parts) {
    // Without a base directory of its own, WebKit would keep the page's data in its default
    // folders.
    GObjectHandle<WebKitWebsiteDataManager> data(WEBKIT_WEBSITE_DATA_MANAGER(
        g_object_new(WEBKIT_TYPE_WEBSITE_DATA_MANAGER, "base-data-directory", parts.dataFolder.c_str(), nullptr)));
    GObjectHandle<WebKitWebContext> context(webkit_web_context_new_with_website_data_manager(data.get()));
    // The scheme belongs to the context, so it is registered before a view exists that could load
    // a page from it.
    parts.pageScheme.registerWith(context.get());
    trustTestServiceCertificate(context.get());
    return context;
}

// Placed only in the top frame, and only when it shows a page of the game's own origin.
void addScriptAtDocumentStart(WebKitUserContentManager* manager, std::string_view source) {
    // The asterisk makes the page's address a pattern that covers every path of the origin. WebKit
    // reads the allow list up to its null entry.
    const std::string pageOrigin = pageAddress("*");
    const char* const allowed[] = {pageOrigin.c_str(), nullptr};
    WebKitUserScript* script = webkit_user_script_new(std::string(source).c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed, nullptr);
    webkit_user_content_manager_add_script(manager, script);
    webkit_user_script_unref(script);
}

GObjectHandle<WebKitUserContentManager> userContent(const WebViewParts& parts) {
    GObjectHandle<WebKitUserContentManager> manager(webkit_user_content_manager_new());
    parts.bridge.attach(manager.get());
    addScriptAtDocumentStart(manager.get(), parts.bridge.pageScript());
    addScriptAtDocumentStart(manager.get(), linkClickScript());
    return manager;
}

WebKitHardwareAccelerationPolicy accelerationPolicy(Compositing compositing) {
    return compositing == Compositing::OnDemand ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ON_DEMAND
                                                : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
}

GObjectHandle<WebKitSettings> settings(const WebViewParts& parts) {
    GObjectHandle<WebKitSettings> settings(webkit_settings_new());
    // The setting says the opposite of the config field: mediaWithoutGesture true becomes FALSE
    // here. websitePolicies derives the autoplay policy from the same field, and the two must
    // agree for sounds to start by themselves.
    webkit_settings_set_media_playback_requires_user_gesture(settings.get(), !parts.config.mediaWithoutGesture);
    webkit_settings_set_enable_developer_extras(settings.get(), FALSE);
    webkit_settings_set_hardware_acceleration_policy(settings.get(), accelerationPolicy(parts.compositing));
    return settings;
}

GObjectHandle<WebKitWebsitePolicies> websitePolicies(const ShellConfig& config) {
    const WebKitAutoplayPolicy autoplay = config.mediaWithoutGesture ? WEBKIT_AUTOPLAY_ALLOW : WEBKIT_AUTOPLAY_DENY;
    return GObjectHandle<WebKitWebsitePolicies>(
        webkit_website_policies_new_with_policies("autoplay", autoplay, nullptr));
}

void setBackground(WebKitWebView* view, std::string_view colour) {
    // "#131824" becomes red 19/255, green 24/255 and blue 36/255 with full opacity. The view is
    // copied into a string because GDK needs terminated text.
    GdkRGBA background{};
    gdk_rgba_parse(&background, std::string(colour).c_str());
    webkit_web_view_set_background_color(view, &background);
}

}  // namespace

WebKitWebView* createWebView(const WebViewParts& parts) {
    const auto context = webContext(parts);
    const auto manager = userContent(parts);
    const auto viewSettings = settings(parts);
    const auto policies = websitePolicies(parts.config);
    // Done before the view exists, so that a test script is in place for the first page it loads.
    applyTestHooks(manager.get(), viewSettings.get());

    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(),
                                              "user-content-manager", manager.get(), "settings", viewSettings.get(),
                                              "website-policies", policies.get(), nullptr));
    parts.bridge.deliverTo(view);
    setBackground(view, parts.config.background);
    // The web view registers itself as a drop target; taking that away keeps dropped files from
    // reaching the page.
    gtk_drag_dest_unset(GTK_WIDGET(view));
    guardWebView(view, parts.opener);
    return view;
}

}  // namespace tessmoor::shell
