/*
 * Checks the solver's verdict on whether a position can be cleared, both through solve() in one go
 * and through SolverJob in steps. The yardstick is Exhaustive, a plain search without reductions
 * that is slow but easy to follow, run on the same tiles. Hand-made positions pin single rules,
 * seeded random deals compare the two searches widely, and real level and daily boards must come
 * out Clearable. Budget tests make sure that a search cut short says Unknown instead of guessing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "daily.hpp"
#include "free_rule.hpp"
#include "levels.hpp"
#include "solver.hpp"
#include "tile_kinds.hpp"

using namespace tessmoor;

namespace {

// The tiles of a fixture layout with the kinds listed, in slot order.
std::vector<Tile> tilesOf(const Layout& layout, const std::vector<int>& kinds) {
    // The tile at index i gets id i and the kind at index i. at() throws if fewer kinds than slots
    // are given.
    const std::vector<Slot> slots = layoutSlots(layout);
    std::vector<Tile> tiles;
    for (std::size_t i = 0; i < slots.size(); ++i)
        tiles.push_back({static_cast<int>(i), slots[i].x, slots[i].y, slots[i].z, kinds.at(i)});
    return tiles;
}

// Tries every order of removals, with no reductions; the positions found
// dead are kept so that the larger fixtures finish.
class Exhaustive {
public:
    // Keeps a reference to the tiles, so the vector must outlive this object. The neighbour table
    // covers gone tiles too, which keeps its indices equal to those of the tile list.
    explicit Exhaustive(const std::vector<Tile>& tiles) : tiles_(tiles) {
        std::vector<Slot> slots;
        for (const Tile& t : tiles) slots.push_back({t.x, t.y, t.z});
        table_ = buildNeighbourTable(slots);
    }

    bool clearable() {
        // The search works on a mask with one flag per tile; tiles already gone start as false and
        // are never considered again.
        std::vector<bool> alive;
        for (const Tile& t : tiles_) alive.push_back(!t.gone);
        return clears(alive);
    }

private:
    const std::vector<Tile>& tiles_;
    NeighbourTable table_;
    // Masks from which no order of removals clears the board. The same mask can be reached by
    // taking the same pairs in another order, and this saves searching it twice.
    std::set<std::vector<bool>> dead_;

    bool isFree(std::size_t i, const std::vector<bool>& alive) const {
        // The neighbours are fixed; what changes is which of them are still there, so the mask is
        // asked for each neighbour the rule looks at.
        return freeAmong(table_[i], [&alive](int k) { return alive[static_cast<std::size_t>(k)]; });
    }

    bool canMatch(std::size_t i, std::size_t j, const std::vector<bool>& alive) const {
        // Both tiles must be free at the same moment, before either is taken. A matching pair
        // stacked one on the other therefore fails, because the lower tile is still covered.
        return alive[i] && alive[j] && kindsMatch(tiles_[i].kind, tiles_[j].kind) && isFree(i, alive) &&
               isFree(j, alive);
    }

    // Depth-first search that edits the mask in place: take a pair, recurse, put the pair back. It
    // succeeds when no tile is left and fails when no available pair leads there.
    bool clears(std::vector<bool>& alive) {
        if (std::find(alive.begin(), alive.end(), true) == alive.end()) return true;
        if (dead_.count(alive) != 0) return false;
        for (std::size_t i = 0; i < alive.size(); ++i) {
            // Starting at i + 1 visits each pair once, since the order within a pair does not
            // matter.
            for (std::size_t j = i + 1; j < alive.size(); ++j) {
                if (!canMatch(i, j, alive)) continue;
                alive[i] = alive[j] = false;
                const bool cleared = clears(alive);
                // The pair goes back before the result is looked at, so the mask stored in dead_
                // below is the one this call was given, not a later one.
                alive[i] = alive[j] = true;
                if (cleared) return true;
            }
        }
        dead_.insert(alive);
        return false;
    }
};

// The exhaustive search has no budget, so its answer is never Unknown.
Solvability truth(bool clearable) { return clearable ? Solvability::Clearable : Solvability::NotClearable; }

// Kinds in matching pairs from a small pool, so that groups meet often:
// three ordinary kinds, the flowers and the seasons.
std::vector<int> pairedKinds(std::size_t count, Rng& rng) {
    std::vector<int> kinds;
    // Adds two kinds per round while there is room for both: a count of 4 takes two rounds.
    // Writing it as size + 1 also avoids an unsigned wrap for a count of 0.
    while (kinds.size() + 1 < count) {
        const int pick = rng.int_(0, 4);
        // Picks 0 to 2 are used as the kind itself, 3 stands for the flowers and 4 for the
        // seasons. Any two within one of those groups match, so each half of the pair may be any
        // of its four kinds.
        const int first = pick == 3 ? FIRST_FLOWER : pick == 4 ? FIRST_SEASON : pick;
        const int spread = pick >= 3 ? 3 : 0;
        kinds.push_back(first + rng.int_(0, spread));
        kinds.push_back(first + rng.int_(0, spread));
    }
    // Fisher-Yates shuffle: the last open place swaps with a random place up to and including
    // itself.
    for (std::size_t i = kinds.size(); i > 1; --i)
        std::swap(kinds[i - 1], kinds[static_cast<std::size_t>(rng.int_(0, static_cast<int>(i) - 1))]);
    return kinds;
}

// A random deal on a layout; for one seed in four about one tile in ten is
// already gone, so that some positions hold a group an odd number of times.
std::vector<Tile> randomPosition(const Layout& layout, std::uint32_t seed) {
    // One generator deals the kinds and then picks the gone tiles, so a seed alone reproduces a
    // failing position.
    Rng rng(seed);
    std::vector<Tile> tiles = tilesOf(layout, pairedKinds(layoutSlots(layout).size(), rng));
    if (seed % 4 == 0)
        for (Tile& t : tiles) t.gone = rng.chance(0.1);
    return tiles;
}

std::vector<std::string> consecutiveDays(int count) {
    const int monthDays[] = {31, 28, 31};
    std::vector<std::string> days;
    // Day 60 is 2026-03-01, after 31 + 28 days. The table ends with March, so no more than 90 days
    // can be returned.
    for (int month = 0; month < 3; ++month)
        for (int day = 1; day <= monthDays[month] && static_cast<int>(days.size()) < count; ++day) {
            const auto twoDigits = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
            days.push_back("2026-" + twoDigits(month + 1) + "-" + twoDigits(day));
        }
    return days;
}

// Each # is one tile and a dot leaves a gap, so in ROW just the two end tiles start out free. In
// STACK the second layer covers the first.
const Layout ROW{"row", "", {{{"####"}}}};
const Layout PAIR{"pair", "", {{{"##"}}}};
const Layout STACK{"stack", "", {{{"#"}}, {{"#"}}}};

}  // namespace

TEST(Solver, HandMadePositions) {
    struct Case {
        const char* what;
        Layout layout;
        std::vector<int> kinds;
        Solvability expected;
    };
    const Case cases[] = {
        {"nothing left is cleared", {"none", "", {}}, {}, Solvability::Clearable},
        {"two free tiles of a kind", PAIR, {5, 5}, Solvability::Clearable},
        {"two free tiles of different kinds", PAIR, {5, 6}, Solvability::NotClearable},
        {"a pair stacked one on the other", STACK, {4, 4}, Solvability::NotClearable},
        {"a row that clears from the ends inward", ROW, {1, 2, 2, 1}, Solvability::Clearable},
        {"a row whose ends never match", ROW, {1, 2, 1, 2}, Solvability::NotClearable},
        {"any two flowers match", PAIR, {FIRST_FLOWER, FIRST_FLOWER + 2}, Solvability::Clearable},
        {"any two seasons match", PAIR, {FIRST_SEASON + 3, FIRST_SEASON}, Solvability::Clearable},
        {"a flower and a season do not", PAIR, {FIRST_FLOWER, FIRST_SEASON}, Solvability::NotClearable},
        {"a kind held three times", {"apart", "", {{{"#.#.#.#"}}}}, {1, 1, 1, 2}, Solvability::NotClearable},
        // Tile 3 lies on tile 0, all four of one kind: the first pair a hint
        // offers (1 and 2) leaves the stacked pair, taking 3 first clears.
        {"the loose pair first buries the rest",
         {"buried", "", {{{"#.#.#"}}, {{"#"}}}},
         {1, 1, 1, 1},
         Solvability::Clearable},
        // Tile 5 sits on tile 4, which sits on tile 0. Taking the loose 1 and
        // 2 first leaves kind 1 at the top and the bottom of that stack.
        {"the loose pair first buries a pair deeper",
         {"deep", "", {{{"#.#.#.#"}}, {{"#"}}, {{"#"}}}},
         {1, 1, 1, 2, 2, 1},
         Solvability::Clearable},
        {"a pair under a pair of another kind",
         {"tower", "", {{{"##"}}, {{"##"}}}},
         {1, 1, 2, 2},
         Solvability::Clearable},
        {"two tops of different kinds", {"tower", "", {{{"##"}}, {{"##"}}}}, {1, 2, 2, 1}, Solvability::NotClearable},
    };
    for (const Case& c : cases) {
        const std::vector<Tile> tiles = tilesOf(c.layout, c.kinds);
        EXPECT_EQ(solve(tiles).answer, c.expected) << c.what;
        // Running the exhaustive search on the same case checks the expected value itself, so a
        // mistake in the table is not blamed on the solver.
        EXPECT_EQ(truth(Exhaustive(tiles).clearable()), c.expected) << c.what << " (exhaustive search)";
    }
}

TEST(Solver, GoneTilesAreNotPartOfThePosition) {
    std::vector<Tile> tiles = tilesOf(STACK, {4, 4});
    // With both tiles present this position is NotClearable, so a solver that ignored the gone
    // flag would fail here.
    tiles[1].gone = true;
    tiles[0].gone = true;
    EXPECT_EQ(solve(tiles).answer, Solvability::Clearable);
    std::vector<Tile> row = tilesOf(ROW, {1, 2, 1, 2});
    // Leaves tiles 1 and 3, both of kind 2, with nothing between them. The full row is one of the
    // unsolvable cases above.
    row[0].gone = row[2].gone = true;
    EXPECT_EQ(solve(row).answer, Solvability::Clearable);
}

TEST(Solver, AgreesWithExhaustiveSearchOnRandomDeals) {
    const Layout layouts[] = {
        {"steps", "", {{{"####"}}, {{"##"}, 1, 0}, {{"##"}, 2, 0}}},
        {"stacks", "", {{{"#.#.#.#"}}, {{"#.#.#.#"}}, {{"#.#.#.#"}}}},
        {"roof", "", {{{"####", "####"}}, {{"##", "##"}, 2, 1}}},
        {"halves", "", {{{"#####"}}, {{"####"}, 1, 0}, {{"###"}, 2, 0}}},
        {"hill", "", {{{"#####", "#####"}}, {{"####", "####"}, 1, 1}, {{"##"}, 3, 2}}},
    };
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        // The layouts repeat every five seeds and gone tiles every four, so over 400 seeds each
        // layout gets 20 positions with gone tiles.
        const Layout& layout = layouts[seed % std::size(layouts)];
        const std::vector<Tile> tiles = randomPosition(layout, seed);
        const Solvability expected = truth(Exhaustive(tiles).clearable());
        EXPECT_EQ(solve(tiles).answer, expected) << layout.id << " seed " << seed;
    }
}

TEST(Solver, ARunOutBudgetAnswersUnknownNeverWrong) {
    // The search takes the same path whatever its budget: a budget that
    // covers the positions the full search visited gives its answer, a
    // smaller one Unknown.
    const Layout hill{"hill", "", {{{"#####", "#####"}}, {{"####", "####"}, 1, 1}, {{"##"}, 3, 2}}};
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        const std::vector<Tile> tiles = randomPosition(hill, seed);
        const SolveResult full = solve(tiles);
        // The comparisons below take the full result as their reference, so it has to be right
        // before they mean anything.
        ASSERT_EQ(full.answer, truth(Exhaustive(tiles).clearable())) << seed;
        for (const std::int64_t budget : {0, 1, 2, 5, 20}) {
            const SolveResult cut = solve(tiles, budget);
            // If the full search visits 7 positions, budgets 0, 1, 2 and 5 give Unknown after
            // visiting exactly that many, while 20 gives the real answer after 7.
            EXPECT_EQ(cut.answer, full.visited <= budget ? full.answer : Solvability::Unknown) << seed << " " << budget;
            EXPECT_EQ(cut.visited, std::min(full.visited, budget)) << seed << " " << budget;
        }
    }
}

TEST(Solver, EveryLevelIsClearable) {
    for (int i = 0; i < LEVEL_COUNT; ++i) {
        const LevelDef def = levelDef(i);
        const Board board(*def.layout, def.seed, def.kinds);
        EXPECT_EQ(solve(board).answer, Solvability::Clearable) << def.name;
    }
}

TEST(Solver, DailyBoardsAreClearable) {
    for (const std::string& day : consecutiveDays(60))
        EXPECT_EQ(solve(dealDaily(day)).answer, Solvability::Clearable) << day;
}

TEST(Solver, APositionAfterMatchesIsJudgedByItsAliveTiles) {
    Board board(PAIR, 1);
    ASSERT_TRUE(board.match(board.tile(0), board.tile(1)));
    EXPECT_EQ(solve(board).answer, Solvability::Clearable);
    // With no tile left the answer comes without visiting any position.
    EXPECT_EQ(solve(board).visited, 0);
}

// Small steps split the search into many short passes; the answers stay
// those of the whole search, and a budget smaller than the search needs
// still ends in Unknown.
TEST(SolverJob, AnswersInStepsAsTheWholeSearchDoes) {
    const Layout hill{"hill", "", {{{"#####", "#####"}}, {{"####", "####"}, 1, 1}, {{"##"}, 3, 2}}};
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        const std::vector<Tile> tiles = randomPosition(hill, seed);
        const Solvability expected = truth(Exhaustive(tiles).clearable());
        for (const std::int64_t step : {1, 3, 50}) {
            SolverJob job(tiles);
            std::optional<Solvability> answer;
            // step() returns nothing while the search is unfinished. The cap on calls turns a job
            // that never ends into a failed comparison instead of a hanging test.
            for (int calls = 0; !answer && calls < 100000; ++calls) answer = job.step(step);
            EXPECT_EQ(answer, expected) << seed << " in steps of " << step;
        }
    }
}

TEST(SolverJob, AnswersWithoutSearchingWhenTheCountsSettleIt) {
    // Kind 1 occurs three times, so one of its tiles can never find a partner. The tile list is a
    // temporary that is gone before step() runs, so the job cannot depend on it staying alive.
    SolverJob odd(tilesOf({"apart", "", {{{"#.#.#.#"}}}}, {1, 1, 1, 2}));
    EXPECT_EQ(odd.step(1), Solvability::NotClearable);
    EXPECT_EQ(odd.visited(), 0);
    SolverJob empty(std::vector<Tile>{});
    EXPECT_EQ(empty.step(1), Solvability::Clearable);
}

TEST(SolverJob, ARunOutBudgetAnswersUnknown) {
    const Layout hill{"hill", "", {{{"#####", "#####"}}, {{"####", "####"}, 1, 1}, {{"##"}, 3, 2}}};
    int searched = 0;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        const std::vector<Tile> tiles = randomPosition(hill, seed);
        // Positions settled within two visits would get a real answer, so they say nothing about
        // running out.
        if (solve(tiles).visited <= 2) continue;
        ++searched;
        SolverJob job(tiles, 2);
        std::optional<Solvability> answer;
        // A step of 100 is far above the total budget of 2, so the total must be what stops the
        // job.
        for (int calls = 0; !answer && calls < 10; ++calls) answer = job.step(100);
        EXPECT_EQ(answer, Solvability::Unknown) << seed;
        EXPECT_EQ(job.visited(), 2) << seed;
    }
    // Guards against every seed being skipped, which would let the test pass without checking
    // anything.
    EXPECT_GT(searched, 0);
}
