/*
 * Pins the exact wording of the focus, match, hint and result announcements. The tests build
 * tables of produced and expected texts and compare them row by row with EXPECT_EQ, so one wrong
 * text does not hide the rows after it.
 */
#include <gtest/gtest.h>

#include "announcements.hpp"

using namespace tessmoor::app;

namespace {

// Kind ids as the announcement functions take them; renumbering the kinds means changing these
// too.
constexpr int BAMBOO_5 = 13;
constexpr int EAST_WIND = 27;
constexpr int RED_DRAGON = 31;
constexpr int PINK_FLOWER = 34;
constexpr int GOLD_FLOWER = 36;
constexpr int SPRING = 38;
constexpr int AUTUMN = 40;
constexpr int WINTER = 41;

struct TextCase {
    std::string said;
    // Compared with a std::string, this is checked by its characters, not its address.
    const char* expected;
};

}  // namespace

TEST(Announcements, FocusSaysTheTileItsGroupAndWhetherItIsFree) {
    const TextCase cases[] = {
        {focusAnnouncement(BAMBOO_5, true), "Bamboo 5, free"},
        {focusAnnouncement(EAST_WIND, false), "East wind, blocked"},
        {focusAnnouncement(PINK_FLOWER, true), "Pink flower, matches any flower, free"},
        {focusAnnouncement(AUTUMN, false), "Autumn season, matches any season, blocked"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.said, c.expected);
}

// Two different flowers or seasons can pair, so both get named; equal kinds are told as a plural.
// With 0 tiles left, "Board cleared." replaces the count.
TEST(Announcements, MatchesAndHintsNameThePair) {
    const TextCase cases[] = {
        {matchAnnouncement(RED_DRAGON, RED_DRAGON, 52), "Matched two Red dragons. 52 tiles left."},
        {matchAnnouncement(PINK_FLOWER, GOLD_FLOWER, 50), "Matched Pink flower and Gold flower. 50 tiles left."},
        {matchAnnouncement(BAMBOO_5, BAMBOO_5, 2), "Matched two Bamboo 5s. 2 tiles left."},
        {matchAnnouncement(BAMBOO_5, BAMBOO_5, 0), "Matched two Bamboo 5s. Board cleared."},
        {hintAnnouncement(BAMBOO_5, BAMBOO_5), "Hint: two Bamboo 5s are free to match."},
        {hintAnnouncement(SPRING, WINTER), "Hint: Spring season and Winter season are free to match."},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.said, c.expected);
}

TEST(Announcements, ResultsSayTheBoardTimeStarsAndNews) {
    // The first three values are stars, seconds and a level index from 0: 135 seconds reads 2:15,
    // 61 reads 1:01 with its zero kept, and index 2 reads Level 3. The daily row has index -1, and
    // its text leaves out both level and stars.
    const TextCase cases[] = {
        {resultAnnouncement({3, 135, 2, false, true, 180, ""}), "Level 3 cleared in 2:15 with 3 stars. New best time!"},
        {resultAnnouncement({1, 61, 0, false, false, 180, ""}), "Level 1 cleared in 1:01 with 1 star."},
        {resultAnnouncement({2, 200, 5, false, false, 180, "Jade"}),
         "Level 6 cleared in 3:20 with 2 stars. New theme open: Jade."},
        {resultAnnouncement({3, 242, -1, true, false, 600, ""}), "Daily puzzle cleared in 4:02."},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.said, c.expected);
}
