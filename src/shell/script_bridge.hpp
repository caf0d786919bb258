#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "bridge_commands.hpp"

namespace tessmoor::shell {

// The shell's side of the bridge: receives the page's command messages
// (sent by bridge.js), runs each command on GLib's thread pool, and settles
// the page's promise from the main loop with the command's outcome. A
// message without this run's sender key did not come from the bridge script
// in the game's page: it is refused and runs nothing.
class ScriptBridge {
public:
    // Commands still running when the window closes keep `commands` alive.
    explicit ScriptBridge(std::shared_ptr<const CommandTable> commands);

    // Registers the message handler "tessmoor" of the page's script world.
    void attach(WebKitUserContentManager* manager);

    // The bridge script for the page, holding this run's sender key.
    std::string pageScript() const;

private:
    static gboolean receive(WebKitUserContentManager* manager, JSCValue* message, WebKitScriptMessageReply* reply,
                            gpointer self);

    std::shared_ptr<const CommandTable> commands_;
    std::string senderKey_;
};

}  // namespace tessmoor::shell
