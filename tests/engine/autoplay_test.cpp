#include <gtest/gtest.h>

#include "autoplay.hpp"
#include "levels.hpp"

using namespace tessmoor;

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
        EXPECT_EQ(result.shuffles, board.shuffles);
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
    const BotResult again = botPlay(board, [&draws] { ++draws; return 0.5; });
    EXPECT_TRUE(again.won);
    EXPECT_EQ(again.left, 0);
    EXPECT_EQ(draws, 0);
}

TEST(BotPlay, PrefersHighTilesThenTheLastPairOfAKind) {
    // Two pairs free at once: kinds 3 (tiles 0 and 2, four of them alive) and
    // 5 (tiles 1 and 3, the last two). With equal noise the bonus decides.
    const Layout layout{"bot", "", {{{"#.#.#.#.#.#"}}}};
    Board board(layout, 1);
    const int kinds[] = {3, 5, 3, 5, 3, 3};
    for (std::size_t i = 0; i < 6; ++i) board.tiles[i].kind = kinds[i];
    botPlay(board, [] { return 0.5; });
    ASSERT_GE(board.hist.size(), 1u);
    EXPECT_EQ(board.hist[0], (IdPair{1, 3}));
}

TEST(BotPlay, StopsAfterSixShufflesOnAStuckBoard) {
    const Layout stack{"stack", "", {{{"#"}}, {{"#"}}}};
    Board board(stack, 1);
    board.tiles[0].kind = 4;
    board.tiles[1].kind = 4;
    const BotResult result = botPlay(board, seeded(3));
    EXPECT_FALSE(result.won);
    EXPECT_EQ(result.shuffles, 6);
    EXPECT_EQ(result.left, 2);
}
