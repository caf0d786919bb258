#include "desktop/gtk/navigation_guard.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "desktop/navigation_rules.hpp"

namespace tessmoor::shell {
namespace {

// The context menu's commands that neither navigate, reload, open nor
// download: editing in the page's text fields.
constexpr std::array KEPT_MENU_ACTIONS{
    WEBKIT_CONTEXT_MENU_ACTION_CUT,
    WEBKIT_CONTEXT_MENU_ACTION_COPY,
    WEBKIT_CONTEXT_MENU_ACTION_PASTE,
    WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
    WEBKIT_CONTEXT_MENU_ACTION_DELETE,
    WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
    WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS,
    WEBKIT_CONTEXT_MENU_ACTION_UNICODE,
    WEBKIT_CONTEXT_MENU_ACTION_SPELLING_GUESS,
    WEBKIT_CONTEXT_MENU_ACTION_NO_GUESSES_FOUND,
    WEBKIT_CONTEXT_MENU_ACTION_IGNORE_SPELLING,
    WEBKIT_CONTEXT_MENU_ACTION_LEARN_SPELLING,
};

struct OutsideAddress {
    UrlOpener* opener;
    std::string address;
};

void openOnThreadPool(GTask* task, gpointer, gpointer data, GCancellable*) {
    const auto* outside = static_cast<const OutsideAddress*>(data);
    try {
        outside->opener->open(outside->address);
    } catch (const std::runtime_error&) {
        // Nobody asked through the bridge, so there is nobody to tell.
    }
    g_task_return_boolean(task, TRUE);
}

// The system's handler may take a while to start: never on the window's thread.
void openOutside(UrlOpener& opener, const char* address) {
    GTask* task = g_task_new(nullptr, nullptr, nullptr, nullptr);
    g_task_set_task_data(task, new OutsideAddress{&opener, address},
                         [](gpointer data) { delete static_cast<OutsideAddress*>(data); });
    g_task_run_in_thread(task, openOnThreadPool);
    g_object_unref(task);
}

const char* requestedAddress(WebKitNavigationAction* action) {
    const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    return address ? address : "";
}

// Only the page origin loads, and only in the window it is in: a new
// window is never made. Returns whether the window may go ahead.
bool mayNavigate(WebKitNavigationAction* action, bool newWindow, UrlOpener& opener) {
    const char* address = requestedAddress(action);
    const NavigationVerdict verdict = judgeNavigation(address);
    if (verdict == NavigationVerdict::OpenOutside) openOutside(opener, address);
    return verdict == NavigationVerdict::Load && !newWindow;
}

void decideNavigation(WebKitPolicyDecision* decision, bool newWindow, UrlOpener& opener) {
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    if (mayNavigate(action, newWindow, opener))
        webkit_policy_decision_use(decision);
    else
        webkit_policy_decision_ignore(decision);
}

gboolean decidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer opener) {
    switch (type) {
        case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
        case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
            decideNavigation(decision, type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION,
                             *static_cast<UrlOpener*>(opener));
            return TRUE;
        case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
            // A response the web view cannot show would become a download.
            if (webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision))) {
                webkit_policy_decision_use(decision);
            } else {
                webkit_policy_decision_ignore(decision);
            }
            return TRUE;
    }
    return FALSE;
}

// A script's window.open asks for a new view here, without a policy decision.
GtkWidget* refuseNewWindow(WebKitWebView*, WebKitNavigationAction* action, gpointer opener) {
    mayNavigate(action, true, *static_cast<UrlOpener*>(opener));
    return nullptr;
}

void cancelDownload(WebKitWebContext*, WebKitDownload* download, gpointer) { webkit_download_cancel(download); }

bool keepsMenuItem(WebKitContextMenuItem* item) {
    const WebKitContextMenuAction action = webkit_context_menu_item_get_stock_action(item);
    return std::find(KEPT_MENU_ACTIONS.begin(), KEPT_MENU_ACTIONS.end(), action) != KEPT_MENU_ACTIONS.end();
}

// Returns TRUE, showing no menu, when nothing is left in it.
gboolean trimContextMenu(WebKitWebView*, WebKitContextMenu* menu, GdkEvent*, WebKitHitTestResult*, gpointer) {
    GList* items = g_list_copy(webkit_context_menu_get_items(menu));
    for (GList* entry = items; entry; entry = entry->next) {
        auto* item = WEBKIT_CONTEXT_MENU_ITEM(entry->data);
        if (!keepsMenuItem(item)) webkit_context_menu_remove(menu, item);
    }
    g_list_free(items);
    return webkit_context_menu_get_n_items(menu) == 0;
}

}  // namespace

void guardWebView(WebKitWebView* view, UrlOpener& opener) {
    g_signal_connect(view, "decide-policy", G_CALLBACK(decidePolicy), &opener);
    g_signal_connect(view, "create", G_CALLBACK(refuseNewWindow), &opener);
    g_signal_connect(view, "context-menu", G_CALLBACK(trimContextMenu), nullptr);
    g_signal_connect(webkit_web_view_get_context(view), "download-started", G_CALLBACK(cancelDownload), nullptr);
}

}  // namespace tessmoor::shell
