#pragma once

#include <string>
#include <string_view>

#include "save_data.hpp"

// The pieces the screens are built from. Parameters named `text` are
// escaped here; parameters named `markup` are put in as they are.
namespace tessmoor::app::markup {

struct ButtonSpec {
    std::string classes = {};
    std::string_view act = {};
    std::string arg = {};         // data-arg; "" for a word without argument
    std::string markup = {};      // the button's content
    bool disabled = false;
    std::string_view label = {};  // accessible label; "" for none
    std::string_view id = {};     // "" for none
};

std::string button(const ButtonSpec& parts);

// <name class="classes">markup</name>, without a class attribute when classes is "".
std::string element(std::string_view name, std::string_view classes, std::string_view markup);
std::string textElement(std::string_view name, std::string_view classes, std::string_view text);

// A button label with its small second line under it.
std::string labelOver(std::string_view label, std::string_view text);

inline constexpr int STARS_PER_LEVEL = 3;

// A level's stars, the first `lit` of them lit; starClasses is "st" or "st sm".
std::string starRow(int lit, std::string_view starClasses);

std::string starPill(const SaveData& save);
std::string backButton();
std::string topbar(std::string_view markup);

// The one element a screen root holds: <div class="screen classes">.
std::string screen(std::string_view classes, std::string_view markup);

}  // namespace tessmoor::app::markup
