#pragma once

#include <string>
#include <string_view>

#include "common/markup.hpp"
#include "save_data.hpp"

// The pieces the screens are built from, beside the page's common markup
// pieces. Parameters named `text` are escaped here; parameters named
// `markup` are put in as they are.
namespace tessmoor::app::markup {

using tessmoor::markup::button;
using tessmoor::markup::ButtonParts;
using tessmoor::markup::countOf;
using tessmoor::markup::element;
using tessmoor::markup::escapeText;
using tessmoor::markup::shownAndSpoken;
using tessmoor::markup::textElement;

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
