/*
 * Checks that white text stays readable on the season cards, with 4.5 as the lowest accepted
 * contrast. The built-in palettes and a table of made-up ones go through cardColours, and
 * contrastRatio judges the results. That function has a table of its own, since the other tests
 * lean on it.
 */
#include <gtest/gtest.h>

#include "meta/builtin_seasons.hpp"
#include "meta/card_colours.hpp"

using namespace tessmoor::meta;

namespace {

constexpr std::string_view WHITE = "#ffffff";

// Every built-in season's button carries white text readably, and a
// palette that already does keeps its colours.
TEST(CardColours, WhiteTextReadsOnEverySeasonsButton) {
    for (const Season& season : BUILTIN_SEASONS.seasons) {
        const CardColours card = cardColours(season.palette);
        EXPECT_GE(contrastRatio(card.from, WHITE), 4.5) << season.id << " " << card.from;
        EXPECT_GE(contrastRatio(card.to, WHITE), 4.5) << season.id << " " << card.to;
        // The deep colour must come back untouched, so each built-in palette needs one that
        // already carries white text.
        EXPECT_EQ(card.to, season.palette.deep) << season.id;
    }
}

TEST(CardColours, ShadesOnlyAsFarAsNeeded) {
    struct Case {
        std::string name;
        std::string base;
        std::string deep;
        std::string from;
        std::string to;
    };
    for (const Case& c : {
             // Expected colours are exact, so a change in the shading steps shows here even if the
             // result stays readable.
             Case{"readable already", "#1c2f5c", "#0b1a33", "#1c2f5c", "#0b1a33"},
             Case{"yellow towards brown", "#ffbf3c", "#7a3a12", "#a4641f", "#7a3a12"},
             Case{"white over white", "#ffffff", "#ffffff", "#747474", "#707070"},
             Case{"a deep that is no colour", "#5b8fd6", "dark", "#4a74ae", "#000000"},
         }) {
        const CardColours card = cardColours({c.base, c.deep, "", "", ""});
        EXPECT_EQ(card.from, c.from) << c.name;
        EXPECT_EQ(card.to, c.to) << c.name;
        EXPECT_GE(contrastRatio(card.from, WHITE), 4.5) << c.name;
    }
}

TEST(CardColours, MeasuresContrastAsTheWebDoes) {
    struct Case {
        std::string first;
        std::string second;
        double ratio;
    };
    // Black on white is (1 + 0.05) / (0 + 0.05) = 21. #777777 falls just short of 4.5, and the
    // last two rows expect 1 for malformed colours, against white and black alike.
    for (const Case& c : {Case{"#000000", "#ffffff", 21.0},
                          {"#ffffff", "#ffffff", 1.0},
                          {"#777777", "#ffffff", 4.48},
                          {"#ffffff", "#-12345", 1.0},
                          {"#fff", "#000000", 1.0}})
        EXPECT_NEAR(contrastRatio(c.first, c.second), c.ratio, 0.01) << c.first << " " << c.second;
}

}  // namespace
