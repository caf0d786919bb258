#include "script_bridge.hpp"

#include <gio/gio.h>

#include <memory>
#include <string>
#include <utility>

namespace tessmoor::shell {
namespace {

constexpr const char* HANDLER_NAME = "tessmoor";

// One command on its way: what the page asked, and where to answer.
struct PendingCommand {
    std::shared_ptr<const CommandTable> commands;
    std::string command;
    std::string argumentsJson;
    JSCContext* context;  // of the page's message, for the result value
    WebKitScriptMessageReply* reply;
    CommandOutcome outcome;

    ~PendingCommand() {
        g_object_unref(context);
        webkit_script_message_reply_unref(reply);
    }
};

std::string textProperty(JSCValue* message, const char* name) {
    if (!jsc_value_is_object(message)) return "";
    JSCValue* property = jsc_value_object_get_property(message, name);
    char* text = jsc_value_is_string(property) ? jsc_value_to_string(property) : nullptr;
    std::string value = text ? text : "";
    g_free(text);
    g_object_unref(property);
    return value;
}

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
    JSCValue* resultJson = jsc_value_new_string(pending->context, pending->outcome.text.c_str());
    webkit_script_message_reply_return_value(pending->reply, resultJson);
    g_object_unref(resultJson);
}

}  // namespace

ScriptBridge::ScriptBridge(std::shared_ptr<const CommandTable> commands) : commands_(std::move(commands)) {}

void ScriptBridge::attach(WebKitUserContentManager* manager) {
    webkit_user_content_manager_register_script_message_handler_with_reply(manager, HANDLER_NAME, nullptr);
    const std::string signal = std::string("script-message-with-reply-received::") + HANDLER_NAME;
    g_signal_connect(manager, signal.c_str(), G_CALLBACK(&ScriptBridge::receive), this);
}

gboolean ScriptBridge::receive(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                               gpointer self) {
    auto* pending = new PendingCommand{
        .commands = static_cast<ScriptBridge*>(self)->commands_,
        .command = textProperty(message, "command"),
        .argumentsJson = textProperty(message, "args"),
        .context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message))),
        .reply = webkit_script_message_reply_ref(reply),
        .outcome = {},
    };
    GTask* task = g_task_new(nullptr, nullptr, settle, nullptr);
    g_task_set_task_data(task, pending, [](gpointer data) { delete static_cast<PendingCommand*>(data); });
    g_task_run_in_thread(task, runCommand);
    g_object_unref(task);
    return TRUE;
}

}  // namespace tessmoor::shell
