/*
 * Compares the markup that small building functions return with the exact text expected, so the
 * order of attributes and the spacing count as well. Escaping is tested on its own first, then
 * through the builders that put given text into an attribute or an element. The last test covers
 * the choice between singular and plural.
 */
#include <gtest/gtest.h>

#include "common/markup.hpp"

using namespace tessmoor::markup;

namespace {

TEST(EscapeText, TurnsEveryMarkupCharacterIntoAReference) {
    struct Case {
        std::string text;
        std::string escaped;
    };
    // Escaping is not idempotent: an ampersand that already begins a reference is escaped again,
    // so a text must pass through it once. Characters outside ASCII stay as they are.
    for (const Case& c : {Case{"", ""},
                          {"Jade Garden", "Jade Garden"},
                          {"a & b", "a &amp; b"},
                          {"<img onerror=x>", "&lt;img onerror=x&gt;"},
                          {"say \"hi\"", "say &quot;hi&quot;"},
                          {"it's", "it&#39;s"},
                          {"&amp;", "&amp;amp;"},
                          {"Level 3 · 40 tiles left ✓", "Level 3 · 40 tiles left ✓"}})
        EXPECT_EQ(escapeText(c.text), c.escaped) << c.text;
}

TEST(Button, CarriesItsActionOnTheAttributeItIsGiven) {
    struct Case {
        ButtonParts parts;
        std::string markup;
    };
    // Optional parts leave no trace when unset, as the missing class in the second case shows. The
    // pressed part has three states: unset writes nothing, while true and false both write
    // aria-pressed. Setting actAttribute renames the action's attribute alone; the argument stays
    // on data-arg, with its quote escaped. Extra attributes go in as ready markup after the
    // others.
    for (const Case& c : {
             Case{{.classes = "btn", .act = "menu", .markup = "Back"},
                  "<button class=\"btn\" type=\"button\" data-act=\"menu\">Back</button>"},
             Case{{.act = "buy", .arg = "tiles\"x", .markup = "Buy", .actAttribute = "data-pm"},
                  "<button type=\"button\" data-pm=\"buy\" data-arg=\"tiles&quot;x\">Buy</button>"},
             Case{{.classes = "lv",
             .act = "level",
             .arg = "3",
             .markup = "4",
             .disabled = true,
             .label = "Level 4",
             .id = "l4"},
                  "<button class=\"lv\" type=\"button\" id=\"l4\" data-act=\"level\" data-arg=\"3\" "
                  "aria-label=\"Level 4\" disabled>4</button>"},
             Case{{.act = "toggle", .markup = "Music", .pressed = true},
                  "<button type=\"button\" data-act=\"toggle\" aria-pressed=\"true\">Music</button>"},
             Case{{.act = "toggle", .markup = "Music", .pressed = false},
                  "<button type=\"button\" data-act=\"toggle\" aria-pressed=\"false\">Music</button>"},
             Case{{.act = "tab", .markup = "Looks", .attributes = attribute("role", "tab")},
                  "<button type=\"button\" data-act=\"tab\" role=\"tab\">Looks</button>"},
         })
        EXPECT_EQ(button(c.parts), c.markup);
}

TEST(ShownAndSpoken, HidesTheShownPartAndEscapesTheSpokenOne) {
    // The number is given twice, once for the eye and once for a screen reader: aria-hidden keeps
    // the first from being read out as well.
    EXPECT_EQ(shownAndSpoken("b", "1,234", "1,234 <gems>"),
              "<b aria-hidden=\"true\">1,234</b><span class=\"sr-only\">1,234 &lt;gems&gt;</span>");
}

TEST(CountOf, TakesTheSingularForOneOnly) {
    struct Case {
        std::string number;
        long long count;
        std::string text;
    };
    // The count picks the word and the number text is printed as given, so 1000 can appear as
    // "1,000" without being parsed back.
    for (const Case& c : {Case{"0", 0, "0 gems"}, {"1", 1, "1 gem"}, {"2", 2, "2 gems"}, {"1,000", 1000, "1,000 gems"}})
        EXPECT_EQ(countOf(c.number, c.count, "gem", "gems"), c.text) << c.count;
}

}  // namespace
