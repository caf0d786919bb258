#include <gtest/gtest.h>

#include "autoplay.hpp"
#include "fixtures.hpp"
#include "levels.hpp"

using namespace tessmoor;
using tessmoor::testing::arrange;
using tessmoor::testing::setKinds;

namespace {

// A repeatable source of numbers in [0, 1) for the autoplayer.
RandomSource seeded(std::uint32_t seed) {
    auto rng = std::make_shared<Rng>(seed);
    return [rng] { return rng->next(); };
}

}  // namespace

TEST(BotPlay, ClearsEveryLevel) {
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        const LevelDef def = levelDef(i);
        Board board(*def.layout, def.seed, def.kinds);
        const BotResult result = botPlay(board, seeded(static_cast<std::uint32_t>(i)));
        EXPECT_TRUE(result.won) << def.name;
        EXPECT_EQ(result.left, 0) << def.name;
        EXPECT_EQ(result.shuffles, board.shuffles());
        EXPECT_LE(result.shuffles, 6);
    }
}

TEST(BotPlay, DefaultSourceAlsoPlays) {
    Board board(LAYOUTS[0], 7919, 12);
    EXPECT_TRUE(botPlay(board).won);
}

TEST(BotPlay, WonBoardReturnsAtOnce) {
    Board board(LAYOUTS[0], 7919, 12);
    botPlay(board, seeded(1));
    ASSERT_TRUE(board.won());
    int draws = 0;
    const BotResult again = botPlay(board, [&draws] {
        ++draws;
        return 0.5;
    });
    EXPECT_TRUE(again.won);
    EXPECT_EQ(again.left, 0);
    EXPECT_EQ(draws, 0);
}

TEST(BotPlay, PrefersHighTilesThenTheLastPairOfAKind) {
    // Two pairs free at once: kinds 3 (tiles 0 and 2, four of them alive) and
    // 5 (tiles 1 and 3, the last two). With equal noise the bonus decides.
    const Layout layout{"bot", "", {{{"#.#.#.#.#.#"}}}};
    Board board(layout, 1);
    setKinds(board, {3, 5, 3, 5, 3, 3});
    botPlay(board, [] { return 0.5; });
    ASSERT_GE(board.hist().size(), 1u);
    EXPECT_EQ(board.hist()[0], (IdPair{1, 3}));
}

TEST(BotPlay, StuckBoards) {
    // A row whose two free ends differ can be shuffled into a clearable row;
    // a stack of two can never be shuffled.
    const Layout row{"row", "", {{{"####"}}}};
    const Layout stack{"stack", "", {{{"#"}}, {{"#"}}}};
    struct Case {
        const char* what;
        const Layout& layout;
        std::vector<int> kinds;
        int shufflesBefore;
        BotResult expected;
    };
    const Case cases[] = {
        {"a shuffle gets the bot going again", row, {1, 2, 1, 2}, 0, {true, 1, 0}},
        {"no shuffle after the sixth", row, {1, 2, 1, 2}, 6, {false, 6, 4}},
        {"a failed shuffle ends the play", stack, {4, 4}, 0, {false, 0, 2}},
        {"a failed shuffle ends the play after earlier ones", stack, {4, 4}, 3, {false, 3, 2}},
    };
    for (const Case& c : cases) {
        Board board(c.layout, 1);
        arrange(board, [&c](RunSnapshot& run) {
            for (std::size_t i = 0; i < c.kinds.size(); ++i) run.tiles[i].kind = c.kinds[i];
            run.shuffles = c.shufflesBefore;
        });
        const BotResult result = botPlay(board, seeded(3));
        EXPECT_EQ(result.won, c.expected.won) << c.what;
        EXPECT_EQ(result.shuffles, c.expected.shuffles) << c.what;
        EXPECT_EQ(result.left, c.expected.left) << c.what;
    }
}
