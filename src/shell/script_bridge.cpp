/*
 * Carries a command from a page message to the command table and its outcome back to the page.
 * pageScript writes a random key, drawn at construction, into the bridge script, and receive
 * compares a message's key with it before anything else. A matching message becomes a
 * PendingCommand owned by a GTask: runCommand fills in its outcome on a worker thread, then settle
 * answers the page with it.
 */
#include "script_bridge.hpp"

#include <gio/gio.h>
#include <sys/random.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "injected_scripts.hpp"

namespace tessmoor::shell {
namespace {

// Names both the registered handler and the signal detail in attach; the two must agree for
// messages to arrive.
constexpr const char* HANDLER_NAME = "tessmoor";
constexpr std::string_view SENDER_KEY_PLACE = "__SENDER_KEY__";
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
    // The high half of the byte comes first: 0xa7 gives "a7", and 16 bytes give 32 characters.
    for (std::uint8_t byte : bytes) key.append({DIGITS[byte >> 4], DIGITS[byte & 0xf]});
    return key;
}

// Compares in time that does not depend on where the texts differ.
bool sameKey(std::string_view sent, std::string_view key) {
    // A missing key reads as empty text and fails here; the length is the same in every run, so
    // leaving early tells nothing about the key's digits.
    if (sent.size() != key.size()) return false;
    unsigned difference = 0;
    // Differing bits pile up in `difference`, so one unequal byte keeps it nonzero whatever
    // follows.
    for (std::size_t i = 0; i < key.size(); ++i) difference |= static_cast<unsigned char>(sent[i] ^ key[i]);
    return difference == 0;
}

// One command on its way: what the page asked, and where to answer.
struct PendingCommand {
    std::shared_ptr<const CommandTable> commands;
    std::string command;
    std::string argumentsJson;
    JSCContext* context;  // of the page's message, for the result value
    WebKitScriptMessageReply* reply;
    // Written by the worker before it returns the task and read by settle afterwards, so it needs
    // no lock.
    CommandOutcome outcome;

    // Gives back the two references that receive took; it runs when the task drops its data.
    ~PendingCommand() {
        g_object_unref(context);
        webkit_script_message_reply_unref(reply);
    }
};

// Yields an empty text for a message that is no object and for a property that is absent or not a
// string, so callers need no type checks of their own.
std::string textProperty(JSCValue* message, const char* name) {
    if (!jsc_value_is_object(message)) return "";
    JSCValue* property = jsc_value_object_get_property(message, name);
    char* text = jsc_value_is_string(property) ? jsc_value_to_string(property) : nullptr;
    std::string value = text ? text : "";
    g_free(text);
    g_object_unref(property);
    return value;
}

// Leaves the context and the reply alone, since those belong to the main loop's side. TRUE just
// marks the work as finished; a command that failed says so in its outcome.
void runCommand(GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* pending = static_cast<PendingCommand*>(data);
    pending->outcome = pending->commands->run(pending->command, pending->argumentsJson);
    g_task_return_boolean(task, TRUE);
}

void settle(GObject*, GAsyncResult* result, gpointer) {
    const auto* pending = static_cast<const PendingCommand*>(g_task_get_task_data(G_TASK(result)));
    if (!pending->outcome.succeeded) {
        webkit_script_message_reply_return_error_message(pending->reply, pending->outcome.text.c_str());
        return;
    }
    // The page gets the JSON as a string and has to parse it: a null result arrives as the text
    // "null".
    JSCValue* resultJson = jsc_value_new_string(pending->context, pending->outcome.text.c_str());
    webkit_script_message_reply_return_value(pending->reply, resultJson);
    g_object_unref(resultJson);
}

}  // namespace

ScriptBridge::ScriptBridge(std::shared_ptr<const CommandTable> commands)
    : commands_(std::move(commands)), senderKey_(newSenderKey()) {}

std::string ScriptBridge::pageScript() const {
    std::string script(bridgeScript());
    const std::size_t place = script.find(SENDER_KEY_PLACE);
    // Without the placeholder the page would never learn the key, and receive would refuse all its
    // messages.
    if (place == std::string::npos) throw std::logic_error("the bridge script has no place for its key");
    return script.replace(place, SENDER_KEY_PLACE.size(), senderKey_);
}

void ScriptBridge::attach(WebKitUserContentManager* manager) {
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, HANDLER_NAME, nullptr);
    const std::string signal = std::string("script-message-with-reply-received::") + HANDLER_NAME;
    // Passes a bare pointer, so the bridge must neither move nor be destroyed while the manager
    // can still emit this signal.
    g_signal_connect(manager, signal.c_str(), G_CALLBACK(&ScriptBridge::receive), this);
}

gboolean ScriptBridge::receive(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                               gpointer self) {
    const auto* bridge = static_cast<ScriptBridge*>(self);
    if (!sameKey(textProperty(message, "key"), bridge->senderKey_)) {
        webkit_script_message_reply_return_error_message(reply, REFUSED_SENDER);
        return TRUE;
    }
    // The answer comes after this handler has returned, so the context and the reply each need a
    // reference of their own.
    auto* pending = new PendingCommand{
        .commands = bridge->commands_,
        .command = textProperty(message, "command"),
        .argumentsJson = textProperty(message, "args"),
        .context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))),
        .reply = webkit_script_message_reply_ref(reply),
        .outcome = {},
    };
    GTask* task = g_task_new(nullptr, nullptr, settle, nullptr);
    g_task_set_task_data(task, pending, [](gpointer data) { delete static_cast<PendingCommand*>(data); });
    g_task_run_in_thread(task, runCommand);
    // The running task holds its own reference until it has completed, so this one can go.
    g_object_unref(task);
    return TRUE;
}

}  // namespace tessmoor::shell
