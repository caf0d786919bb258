#pragma once

#include <optional>
#include <string>
#include <string_view>

// Page markup built as text. Parameters named `text` are escaped here;
// parameters named `markup` are put in as they are.
namespace tessmoor::markup {

// The text with &, <, >, " and ' written as character references, safe
// inside an element and inside a quoted attribute.
std::string escapeText(std::string_view text);

// ` name="value"`, escaped; "" for an empty value.
std::string attribute(std::string_view name, std::string_view value);

struct ButtonParts {
    std::string classes = {};
    std::string_view act = {};
    std::string arg = {};     // data-arg; "" for a word without argument
    std::string markup = {};  // the button's content
    bool disabled = false;
    std::string_view label = {};  // accessible label; "" for none
    std::string_view id = {};     // "" for none
    // The attribute that carries the action word: each layer of the page
    // hands clicks on its own attribute to its own handler.
    std::string_view actAttribute = "data-act";
    std::optional<bool> pressed = {};  // an on/off switch's state (aria-pressed); none for a plain button
};

std::string button(const ButtonParts& parts);

// <name class="classes">markup</name>, without a class attribute when classes is "".
std::string element(std::string_view name, std::string_view classes, std::string_view markup);
std::string textElement(std::string_view name, std::string_view classes, std::string_view text);

}  // namespace tessmoor::markup
