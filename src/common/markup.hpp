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
    std::string attributes = {};       // more attributes, each built with attribute()
};

std::string button(const ButtonParts& parts);

// <name class="classes">markup</name>, without a class attribute when classes is "".
std::string element(std::string_view name, std::string_view classes, std::string_view markup);
std::string textElement(std::string_view name, std::string_view classes, std::string_view text);

// <name>markup</name> for the eye only, followed by the text a screen reader
// reads in its place: a bare "10" beside a gem icon is heard as "10 gems".
std::string shownAndSpoken(std::string_view name, std::string_view markup, std::string_view spokenText);

// A count and its noun: "1 gem", "10 gems"; `number` is the count as shown.
std::string countOf(std::string_view number, long long count, std::string_view one, std::string_view many);

}  // namespace tessmoor::markup
