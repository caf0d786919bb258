/*
 * Carries commands from the page's script to the command table, and answers and channel messages
 * back. receive checks the sender's key and packs the message into a PendingCommand owned by a
 * GTask; runCommand fills in the outcome on a worker thread, and settle replies on the main loop.
 * Channel messages travel separately, as idle callbacks that evaluate a script in the view. The
 * view is reached through a shared PageView holding only a weak reference, so work still under way
 * cannot keep a closed view alive.
 */
#include "desktop/gtk/script_bridge.hpp"

#include <gio/gio.h>
#include <sys/random.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "desktop/injected_scripts.hpp"

namespace tessmoor::shell {
namespace {

constexpr const char* HANDLER_NAME = "tessmoor";
constexpr std::string_view SENDER_KEY_PLACE = "__SENDER_KEY__";
// The quotes are part of the place, because the JSON string put there brings its own.
constexpr std::string_view SERVICE_BASE_PLACE = "'__SERVICE_BASE__'";
constexpr const char* REFUSED_SENDER = "Refused: the message did not come from the game's page";

// 128 bits from the system's cryptographic source, in hexadecimal.
std::string newSenderKey() {
    std::array<std::uint8_t, 16> bytes{};
    // A short read counts as a failure too, so no key is made from bytes left at zero.
    if (getrandom(bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("cannot draw the bridge's key from the system's random source");
    }
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string key;
    // Each byte gives two digits, high half first: 0xa7 becomes "a7". Sixteen bytes make a key of
    // 32 characters.
    for (std::uint8_t byte : bytes) key.append({DIGITS[byte >> 4], DIGITS[byte & 0xf]});
    return key;
}

// Compares in time that does not depend on where the texts differ.
bool sameKey(std::string_view sent, std::string_view key) {
    if (sent.size() != key.size()) return false;
    unsigned difference = 0;
    // Differing bits are gathered over the whole key instead of returning at the first mismatch.
    for (std::size_t i = 0; i < key.size(); ++i) difference |= static_cast<unsigned char>(sent[i] ^ key[i]);
    return difference == 0;
}

void fillPlace(std::string& script, std::string_view place, std::string_view value) {
    const std::size_t at = script.find(place);
    // A script without its place fails here, not later in the page with a key that never matches.
    if (at == std::string::npos) throw std::logic_error("the bridge script has no place " + std::string(place));
    script.replace(at, place.size(), value);
}

// One message of a channel on its way to the page.
struct ChannelMessage {
    std::shared_ptr<ScriptBridge::PageView> page;
    std::string script;
};

gboolean deliverMessage(gpointer data) {
    const auto* message = static_cast<const ChannelMessage*>(data);
    // get returns a strong reference, released below, or null once the view is gone; the message
    // is then dropped.
    if (WebKitWebView* view = message->page->get()) {
        webkit_web_view_evaluate_javascript(view, message->script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                            nullptr);
        g_object_unref(view);
    }
    return G_SOURCE_REMOVE;
}

// Queues a channel message for the main loop, at the priority of the
// commands' answers, so that messages sent before a command ends arrive
// before its promise settles.
ChannelSender channelSender(std::shared_ptr<ScriptBridge::PageView> page) {
    return [page = std::move(page)](long long channel, const nlohmann::json& message) {
        // Channel 3 with the message {"a":1} becomes the script window.__TESSMOOR__.deliver(3,
        // {"a":1});
        auto* queued = new ChannelMessage{
            page, "window.__TESSMOOR__.deliver(" + std::to_string(channel) + ", " + message.dump() + ");"};
        g_idle_add_full(G_PRIORITY_DEFAULT, deliverMessage, queued,
                        [](gpointer data) { delete static_cast<ChannelMessage*>(data); });
    };
}

// One command on its way: what the page asked, and where to answer.
struct PendingCommand {
    std::shared_ptr<const CommandTable> commands;
    std::shared_ptr<ScriptBridge::PageView> page;
    std::string command;
    std::string argumentsJson;
    JSCContext* context;  // of the page's message, for the result value
    WebKitScriptMessageReply* reply;
    CommandOutcome outcome;

    // Gives back the two references that receive took. The task deletes this object, so it
    // outlives both the worker's run and settle.
    ~PendingCommand() {
        g_object_unref(context);
        webkit_script_message_reply_unref(reply);
    }
};

// Gives an empty text when the message is not an object or the property is missing or not a
// string. A message without a key is therefore refused, as its length 0 differs from the key's 32.
std::string textProperty(JSCValue* message, const char* name) {
    if (!jsc_value_is_object(message)) return "";
    JSCValue* property = jsc_value_object_get_property(message, name);
    char* text = jsc_value_is_string(property) ? jsc_value_to_string(property) : nullptr;
    std::string value = text ? text : "";
    g_free(text);
    g_object_unref(property);
    return value;
}

// Runs on a thread of GLib's pool, so several commands can run at once and finish in another order
// than they were sent. It writes only the outcome and leaves the script context and the reply to
// settle, because WebKit's objects belong to the main thread.
void runCommand(GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* pending = static_cast<PendingCommand*>(data);
    pending->outcome = pending->commands->run(pending->command, pending->argumentsJson, channelSender(pending->page));
    g_task_return_boolean(task, TRUE);
}

// GTask calls this in the main context of the thread that created the task, after the worker has
// returned.
void settle(GObject*, GAsyncResult* result, gpointer) {
    const auto* pending = static_cast<const PendingCommand*>(g_task_get_task_data(G_TASK(result)));
    if (!pending->outcome.succeeded) {
        webkit_script_message_reply_return_error_message(pending->reply, pending->outcome.text.c_str());
        return;
    }
    // A result reaches the page as a string, not as a parsed value.
    JSCValue* resultJson = jsc_value_new_string(pending->context, pending->outcome.text.c_str());
    webkit_script_message_reply_return_value(pending->reply, resultJson);
    g_object_unref(resultJson);
}

}  // namespace

// A GWeakRef must be initialised before use and must stay at its address, since the object it
// watches records where it is; sharing the PageView by pointer keeps it in place.
ScriptBridge::PageView::PageView() { g_weak_ref_init(&view_, nullptr); }

ScriptBridge::PageView::~PageView() { g_weak_ref_clear(&view_); }

void ScriptBridge::PageView::set(WebKitWebView* view) { g_weak_ref_set(&view_, view); }

WebKitWebView* ScriptBridge::PageView::get() { return static_cast<WebKitWebView*>(g_weak_ref_get(&view_)); }

ScriptBridge::ScriptBridge(std::shared_ptr<const CommandTable> commands, std::string serviceBase)
    : commands_(std::move(commands)), page_(std::make_shared<PageView>()), senderKey_(newSenderKey()),
      serviceBase_(std::move(serviceBase)) {}

void ScriptBridge::deliverTo(WebKitWebView* view) { page_->set(view); }

std::string ScriptBridge::pageScript() const {
    std::string script(bridgeScript());
    fillPlace(script, SENDER_KEY_PLACE, senderKey_);
    // dump adds the quotes and escapes the text, so a quote or backslash in the address cannot
    // break the script.
    fillPlace(script, SERVICE_BASE_PLACE, nlohmann::json(serviceBase_).dump());
    return script;
}

void ScriptBridge::attach(WebKitUserContentManager* manager) {
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, HANDLER_NAME, nullptr);
    // The detail after "::" limits the signal to messages sent to this handler's name.
    const std::string signal = std::string("script-message-with-reply-received::") + HANDLER_NAME;
    // The manager keeps a bare pointer to the bridge, which must therefore stay at its address
    // while messages can arrive.
    g_signal_connect(manager, signal.c_str(), G_CALLBACK(&ScriptBridge::receive), this);
}

gboolean ScriptBridge::receive(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                               gpointer self) {
    const auto* bridge = static_cast<ScriptBridge*>(self);
    if (!sameKey(textProperty(message, "key"), bridge->senderKey_)) {
        // Refused before anything is queued, so the command table never sees the message.
        webkit_script_message_reply_return_error_message(reply, REFUSED_SENDER);
        return TRUE;
    }
    // The context and the reply are only lent for the length of the signal, so references are
    // taken to keep them until settle has answered.
    auto* pending = new PendingCommand{
        .commands = bridge->commands_,
        .page = bridge->page_,
        .command = textProperty(message, "command"),
        .argumentsJson = textProperty(message, "args"),
        .context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))),
        .reply = webkit_script_message_reply_ref(reply),
        .outcome = {},
    };
    GTask* task = g_task_new(nullptr, nullptr, settle, nullptr);
    g_task_set_task_data(task, pending, [](gpointer data) { delete static_cast<PendingCommand*>(data); });
    g_task_run_in_thread(task, runCommand);
    // The running task holds its own reference; this drops only the creator's.
    g_object_unref(task);
    // TRUE tells WebKit that the reply is taken care of, even though it comes later.
    return TRUE;
}

}  // namespace tessmoor::shell
