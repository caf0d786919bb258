/*
 * Builds the settings screen's markup as text from the current settings, so a changed setting
 * shows only once the screen is built again.
 */
#include "markup_parts.hpp"
#include "screen_markup.hpp"
#include "version.hpp"

namespace tessmoor::app {

using namespace markup;

namespace {

// The one flag sets both the class that gives the look and the pressed state, so the two cannot
// disagree.
std::string toggle(std::string_view setting, std::string_view label, bool on) {
    return button({.classes = on ? "toggle on" : "toggle",
                   .act = "toggle",
                   .arg = std::string(setting),
                   .markup = textElement("span", "", label) + "<span class=\"switch\"></span>",
                   .pressed = on});
}

// The first argument of each call travels as the button's argument to Screens::toggle, which
// compares it with the same words and ignores others. A new switch therefore needs a branch there
// as well.
std::string toggles(const Settings& settings) {
    return element("div", "list",
                   toggle("dim", "Darken blocked tiles", settings.dim) +
                       toggle("sound", "Sound effects", settings.sound) + toggle("music", "Music", settings.music));
}

}  // namespace

std::string settingsScreen(const SaveData& save) {
    return screen("panel-screen",
                  topbar(backButton()) + "<h1>Settings</h1>" + toggles(save.settings) +
                      "<p class=\"sub\">Progress is saved on this device. pelmora accounts with cloud saves are "
                      "coming.</p>" +
                      button({.classes = "btn small ghost danger",
                              .act = "reset",
                              .markup = "Reset progress",
                              .id = RESET_BUTTON_ID}) +
                      "<p class=\"sub small\">tessmoor v" + std::string(VERSION) + "</p>");
}

}  // namespace tessmoor::app
