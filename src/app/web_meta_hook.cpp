/*
 * Lets page scripts inspect and steer the meta layer through a global object. The bound functions
 * take no layer, so publishMetaHook leaves its address in a shared pointer that they follow. It
 * must therefore run before either is called, and the layer must outlive their use.
 */
#include "web_meta_hook.hpp"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "meta/meta_json.hpp"
#include "meta/meta_state.hpp"
#include "web_debug_hook_values.hpp"

namespace tessmoor::app {

namespace {

using emscripten::val;

meta::MetaLayer* debugged = nullptr;

val plain(const stored_json::Json& value) { return jsonValue(value.dump()); }

val debugView() {
    const meta::MetaDebugView view = debugged->debugView();
    val out = val::object();
    out.set("store", jsonValue(meta::metaStateText(view.store)));
    out.set("season", plain(meta::activeSeasonJson(view.season)));
    out.set("track", plain(meta::trackJson(view.track)));
    out.set("items", plain(meta::catalogueJson(view.items)));
    out.set("file", plain(meta::seasonsFileJson(view.file)));
    // Scripts reach setNow through the record that debug() returns, not on __pm itself.
    out.set("setNow", val::module_property("pm_setNow"));
    out.set("platform", view.platform);
    out.set("updateStatus", view.updateStatus);
    out.set("dayKey", view.dayKey);
    return out;
}

void setNow(const std::string& day) { debugged->setNow(day); }

}  // namespace

void publishMetaHook(meta::MetaLayer& layer) {
    // Set before the object appears on window, so a script that sees __pm has a layer behind it.
    debugged = &layer;
    val pm = val::object();
    pm.set("debug", val::module_property("pm_debug"));
    val::global("window").set("__pm", pm);
}

}  // namespace tessmoor::app

// The names registered here must match the module_property lookups above.
EMSCRIPTEN_BINDINGS(tessmoor_meta_hook) {
    emscripten::function("pm_debug", &tessmoor::app::debugView);
    emscripten::function("pm_setNow", &tessmoor::app::setNow);
}
