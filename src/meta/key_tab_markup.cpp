/*
 * Builds the key tab of the shop. keyTabHtml puts one of two blocks on top, the player's key with
 * a copy button or the offer to make one, and the field for a key from another device always
 * follows. The buttons carry the words makekey, copykey and usekey, which the controller's action
 * table maps to its handlers.
 */
#include "meta/panel_markup.hpp"
#include "meta/panel_parts.hpp"

namespace tessmoor::meta {

using markup::element;

namespace {

std::string shownKeyBox(const std::string& key) {
    const std::string box =
        element("div", "pm-keybox",
                element("small", "pm-keycap", "Your pelmora key") + "<div id=\"pm-keytext\" class=\"pm-keytext\">" +
                    markup::escapeText(key) + "</div>" + parts::mainButton("copykey", "Copy key"));
    // The text goes in as markup, not escaped, since it holds a <b> of its own.
    return box + parts::line(
                     "Use this key on any device (browser, Windows or Android) to get your gems and season progress "
                     "in every pelmora game you play. <b>Keep it private</b>: anyone with your key gets your things.");
}

std::string keyOffer() {
    return parts::line(
               "Get a free pelmora key to keep your gems, looks and season progress safe and use them on any "
               "device. No email or password needed.") +
           parts::mainButton("makekey", "Get my pelmora key");
}

// Its placeholder shows the key's form; the label says what goes in it.
std::string keyField() {
    // The label finds the input by its id, so the two must change together. The form in the
    // placeholder is 27 characters long (3 + 4 × 6), so a limit of 40 leaves room for stray spaces
    // around a pasted key.
    return "<label class=\"sr-only\" for=\"pm-keyin\">pelmora key from your other device</label>"
           "<input id=\"pm-keyin\" class=\"pm-keyin\" type=\"text\" autocomplete=\"off\" autocorrect=\"off\" "
           "autocapitalize=\"characters\" spellcheck=\"false\" maxlength=\"40\" "
           "placeholder=\"PEL-XXXXX-XXXXX-XXXXX-XXXXX\">";
}

std::string keyEntry() {
    return parts::heading("Have a key from another device?") +
           element("div", "pm-keyrow", keyField() + parts::smallButton("usekey", "", "Use my key")) +
           parts::line(
               "Your things from that key are added to this device. Gems and looks you already have here "
               "are kept.");
}

}  // namespace

std::string keyTabHtml(const std::optional<std::string>& shownKey) {
    return (shownKey ? shownKeyBox(*shownKey) : keyOffer()) + keyEntry();
}

}  // namespace tessmoor::meta
