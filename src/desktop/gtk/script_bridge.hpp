#pragma once

#include <webkit2/webkit2.h>

#include <memory>
#include <string>

#include "bridge/bridge_commands.hpp"

namespace tessmoor::shell {

// The shell's side of the bridge: receives the page's command messages
// (sent by bridge.js), runs each command on GLib's thread pool, and settles
// the page's promise from the main loop with the command's outcome; the
// messages a command sends on the page's channels go to the page's web
// view from the main loop too. A
// message without this run's sender key did not come from the bridge script
// in the game's page: it is refused and runs nothing.
class ScriptBridge {
public:
    // Commands still running when the window closes keep `commands` alive.
    // The page learns the game service's address from the bridge.
    ScriptBridge(std::shared_ptr<const CommandTable> commands, std::string serviceBase);

    // Registers the message handler "tessmoor" of the page's script world.
    void attach(WebKitUserContentManager* manager);

    // The bridge script for the page, holding this run's sender key.
    std::string pageScript() const;

    // The web view that gets the channel messages (not kept alive by them).
    void deliverTo(WebKitWebView* view);

    // The page's web view, for as long as it lives.
    class PageView {
    public:
        PageView();
        ~PageView();
        PageView(const PageView&) = delete;
        PageView& operator=(const PageView&) = delete;

        void set(WebKitWebView* view);
        // A new reference, or null once the view is gone.
        WebKitWebView* get();

    private:
        GWeakRef view_;
    };

private:
    static gboolean receive(WebKitUserContentManager* manager, JSCValue* message, WebKitScriptMessageReply* reply,
                            gpointer self);

    std::shared_ptr<const CommandTable> commands_;
    std::shared_ptr<PageView> page_;
    std::string senderKey_;
    std::string serviceBase_;
};

}  // namespace tessmoor::shell
