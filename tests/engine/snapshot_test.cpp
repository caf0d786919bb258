/*
 * Checks that a run in progress survives being saved and resumed, and that a damaged record is
 * turned down. The path under test goes from Board::snapshot() to a RunSnapshot, through JSON text
 * and back, and into restore() on a freshly dealt board of the same level. Refusal happens at two
 * stages: the text reader returns nullopt for text of the wrong shape, and restore() returns false
 * for a well-formed record that does not fit the board. A refused restore has to leave the board
 * as it was dealt.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "support/deep_json.hpp"
#include "autoplay.hpp"
#include "daily.hpp"
#include "fixtures.hpp"
#include "levels.hpp"
#include "run_snapshot_json.hpp"

using namespace tessmoor;
using tessmoor::testing::kindsOf;

namespace {

Board levelBoard(int index) {
    const LevelDef def = levelDef(index);
    Board board(*def.layout, def.seed, def.kinds);
    // The constructor is given no level number, so it is set by hand; the snapshot carries it and
    // the text checks look for it.
    board.level = index;
    return board;
}

// A level board with a few moves, a shuffle, a hint and some time on it.
Board playedBoard() {
    // Level 4 is the butterfly deal with seed 39595, values that the text checks below spell out.
    Board board = levelBoard(4);
    for (int i = 0; i < 3; ++i) {
        // The hint is dereferenced unchecked, so this deal must still offer a pair at each of the
        // five moves. Keep that in mind when changing the level or the number of moves.
        const std::optional<TilePair> pair = board.hint();
        board.match(*pair->first, *pair->second);
    }
    board.shuffle();
    for (int i = 0; i < 2; ++i) {
        const std::optional<TilePair> pair = board.hint();
        board.match(*pair->first, *pair->second);
    }
    board.tick(37.25);
    // Five hint() calls came before this, yet the tests expect a count of 2: asking for a hint
    // does not count it, countHint() does.
    board.countHint();
    board.countHint();
    return board;
}

}  // namespace

TEST(Snapshot, RoundTripThroughTextIntoAFreshBoard) {
    const Board played = playedBoard();
    const RunSnapshot run = played.snapshot();
    const std::string text = runSnapshotToJson(run);
    EXPECT_EQ(text.find("\"daily\""), std::string::npos);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check that also fixes the order of the first fields.
    EXPECT_EQ(
        text.rfind(
            "{\"v\":1,\"layout\":\"butterfly\",\"seed\":39595,\"tiles\":[{\"id\":0,\"x\":0,\"y\":0,\"z\":0,\"kind\":",
            0),
        0u);

    const std::optional<RunSnapshot> parsed = runSnapshotFromJson(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, run);

    Board resumed = levelBoard(4);
    ASSERT_TRUE(resumed.restore(*parsed));
    EXPECT_EQ(resumed.tiles(), played.tiles());
    EXPECT_EQ(resumed.hist(), played.hist());
    // 37.25 has an exact binary form, so plain equality holds even after the trip through text.
    EXPECT_EQ(resumed.time(), 37.25);
    EXPECT_EQ(resumed.shuffles(), 1);
    EXPECT_EQ(resumed.hints(), 2);
    EXPECT_EQ(resumed.level, 4);
    EXPECT_FALSE(resumed.daily);
    // Undo changes the resumed board, so it comes after the comparisons. It must return the last
    // pair played before the save.
    EXPECT_EQ(resumed.undo(), played.hist().back());
}

TEST(Snapshot, DailyRecordCarriesItsDay) {
    Board board = dealDaily("2025-01-01");
    const std::string text = runSnapshotToJson(board.snapshot());
    EXPECT_NE(text.find(",\"level\":-1,\"daily\":\"2025-01-01\"}"), std::string::npos);
    Board resumed = dealDaily("2025-01-01");
    // The fresh deal already knows its day. Clearing it first means the day seen after the restore
    // can only come from the record.
    resumed.daily.reset();
    ASSERT_TRUE(resumed.restore(*runSnapshotFromJson(text)));
    EXPECT_EQ(resumed.daily, "2025-01-01");
}

TEST(Snapshot, RecordsThatDoNotFitTheBoardAreRefused) {
    using Breakage = std::function<void(RunSnapshot&)>;
    // Each entry edits its own copy of a good record; the label appears in the failure message.
    const std::pair<const char*, Breakage> cases[] = {
        {"a tile too few", [](RunSnapshot& r) { r.tiles.pop_back(); }},
        {"a tile too many", [](RunSnapshot& r) { r.tiles.push_back(r.tiles.back()); }},
        {"no tiles", [](RunSnapshot& r) { r.tiles.clear(); }},
        {"ids out of order", [](RunSnapshot& r) { std::swap(r.tiles[3].id, r.tiles[4].id); }},
        {"a moved tile", [](RunSnapshot& r) { r.tiles[10].x += 2; }},
        {"another layer", [](RunSnapshot& r) { r.tiles[10].z = 3; }},
        {"a kind below 0", [](RunSnapshot& r) { r.tiles[0].kind = -1; }},
        {"a kind above 41", [](RunSnapshot& r) { r.tiles[0].kind = 42; }},
        {"history naming an unknown tile",
         [](RunSnapshot& r) {
             r.hist.push_back({0, 9999});
         }},
        {"history naming a negative id",
         [](RunSnapshot& r) {
             r.hist.push_back({-1, 0});
         }},
        {"history naming an alive tile",
         [](RunSnapshot& r) {
             const auto alive = std::find_if(r.tiles.begin(), r.tiles.end(), [](const Tile& t) { return !t.gone; });
             r.hist.push_back({r.hist[0][0], alive->id});
         }},
        {"alive tiles that cannot pair up",
         [](RunSnapshot& r) {
             const auto alive = std::find_if(r.tiles.begin(), r.tiles.end(), [](const Tile& t) { return !t.gone; });
             alive->kind = alive->kind == 0 ? 1 : 0;
             if (alive->kind == 0) alive->kind = 2;
         }},
        {"history naming one tile twice", [](RunSnapshot& r) { r.hist.back()[1] = r.hist.back()[0]; }},
        {"history pairing kinds that do not match",
         [](RunSnapshot& r) {
             // Tile ids equal their positions in the list, so an id from the history can index it
             // directly. The second tile gets kind 1 if the first is 0, and otherwise 0, so the
             // two never match.
             const int first = r.tiles[static_cast<std::size_t>(r.hist.back()[0])].kind;
             r.tiles[static_cast<std::size_t>(r.hist.back()[1])].kind = first == 0 ? 1 : 0;
         }},
        {"a tile in two history pairs", [](RunSnapshot& r) { r.hist.push_back(r.hist.front()); }},
        {"negative shuffles", [](RunSnapshot& r) { r.shuffles = -1; }},
        {"shuffles beyond any game", [](RunSnapshot& r) { r.shuffles = std::numeric_limits<int>::max(); }},
        {"negative hints", [](RunSnapshot& r) { r.hints = -1; }},
        {"hints beyond any game", [](RunSnapshot& r) { r.hints = std::numeric_limits<int>::max(); }},
        {"negative time", [](RunSnapshot& r) { r.time = -0.5; }},
        {"time not a number", [](RunSnapshot& r) { r.time = std::nan(""); }},
        {"endless time", [](RunSnapshot& r) { r.time = std::numeric_limits<double>::infinity(); }},
        {"time beyond any game", [](RunSnapshot& r) { r.time = 1e300; }},
    };
    const RunSnapshot good = playedBoard().snapshot();
    for (const auto& [what, breakIt] : cases) {
        // A new copy and a new board for each case keep one breakage from leaking into the next.
        RunSnapshot broken = good;
        breakIt(broken);
        Board board = levelBoard(4);
        const std::vector<int> dealt = kindsOf(board);
        EXPECT_FALSE(board.restore(broken)) << what;
        // A refusal must be all or nothing. If restore() wrote tiles, history or counters before
        // finding the fault, one of these checks would see it.
        EXPECT_EQ(kindsOf(board), dealt) << what;
        EXPECT_TRUE(board.hist().empty()) << what;
        EXPECT_EQ(board.alive().size(), board.tiles().size()) << what;
        EXPECT_EQ(board.time(), 0) << what;
        EXPECT_EQ(board.shuffles(), 0) << what;
        EXPECT_EQ(board.hints(), 0) << what;
    }
}

TEST(Snapshot, EdgesOfTheCountersAndClockAreTakenOver) {
    using Setting = std::function<void(RunSnapshot&)>;
    // These values lie on the accepted side of the limits probed above. 1e8 seconds is a little
    // over three years, while 1e300 is refused; a million shuffles pass, while the largest int is
    // refused.
    const std::pair<const char*, Setting> cases[] = {
        {"no time, shuffles or hints", [](RunSnapshot& r) { r.time = 0, r.shuffles = 0, r.hints = 0; }},
        {"a million shuffles and hints", [](RunSnapshot& r) { r.shuffles = 1000000, r.hints = 1000000; }},
        {"three years of play", [](RunSnapshot& r) { r.time = 1e8; }},
    };
    for (const auto& [what, set] : cases) {
        RunSnapshot run = playedBoard().snapshot();
        set(run);
        Board board = levelBoard(4);
        EXPECT_TRUE(board.restore(run)) << what;
        EXPECT_EQ(board.snapshot(), run) << what;
    }
}

TEST(SnapshotText, BrokenTextIsRefused) {
    const std::string good = runSnapshotToJson(playedBoard().snapshot());
    // Swaps the first occurrence only. If the text to replace is missing, find() gives npos and
    // replace() throws, so a change in how the writer spells a field cannot quietly turn a case
    // into the good text.
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Besides text that is not a record at all, the cases cover wrong types, missing fields and
    // numbers out of range. For example, 4294967296 is 2^32, one more than a 32-bit seed can hold,
    // and "hist":[[1], starts the history with a pair of one id.
    const std::string cases[] = {
        "",
        "not json",
        "[]",
        "null",
        good.substr(0, good.size() / 2),
        replaced("\"v\":1", "\"v\":\"1\""),
        replaced("\"tiles\":[", "\"tiles\":{\"a\":").substr(0, 0) + "{\"v\":1}",
        replaced("\"seed\":39595", "\"seed\":-5"),
        replaced("\"seed\":39595", "\"seed\":4294967296"),
        replaced("\"id\":0,", "\"id\":0.5,"),
        replaced("\"id\":0,", "\"id\":99999999999,"),
        replaced("\"gone\":", "\"gone\":1,\"x2\":"),
        replaced("\"hist\":[", "\"hist\":[[1],"),
        replaced("\"hist\":[", "\"hist\":[7,"),
        replaced("\"time\":37.25", "\"time\":\"soon\""),
        replaced("\"level\":4", "\"lvl\":4"),
        replaced("\"tiles\":[", "\"tiles\":5,\"x\":["),
    };
    // Only the first 80 characters go into the message, since a full record is long.
    for (const std::string& text : cases) EXPECT_EQ(runSnapshotFromJson(text), std::nullopt) << text.substr(0, 80);
}

TEST(SnapshotText, ARecordNestedTooDeepIsRefused) {
    const std::string good = runSnapshotToJson(playedBoard().snapshot());
    for (const std::string& deep : deep_json::tooDeepFieldValues())
        EXPECT_EQ(runSnapshotFromJson(deep_json::withFirstField(good, "tiles", deep)), std::nullopt) << deep.size();
}

// The path a stored run takes in the game: Continue, then Undo, Shuffle and
// the autoplayer. A history of mismatched pairs would, once undone, leave the
// alive tiles unable to pair up, and the shuffle short of kind pairs.
TEST(Snapshot, CraftedHistoryCannotBreakTheBoard) {
    Board board = levelBoard(0);
    RunSnapshot run = board.snapshot();
    // Returns the ids of the first two tiles of a kind; the code below reads both, so the deal
    // must hold at least two.
    const auto firstTwoOfKind = [&](int kind) {
        std::vector<int> ids;
        for (const Tile& t : run.tiles)
            if (t.kind == kind && ids.size() < 2) ids.push_back(t.id);
        return ids;
    };
    const std::vector<int> a = firstTwoOfKind(run.tiles[0].kind);
    const std::vector<int> b = firstTwoOfKind(run.tiles[2].kind);
    ASSERT_NE(run.tiles[0].kind, run.tiles[2].kind);
    for (int id : {a[0], a[1], b[0], b[1]}) run.tiles[static_cast<std::size_t>(id)].gone = true;
    // Two tiles of each kind are gone, so the tiles left alive still pair up and each gone tile is
    // named once. Just the pairing is wrong, a with b, so restore() has to compare the kinds
    // within each pair to notice.
    run.hist = {{a[0], b[0]}, {a[1], b[1]}};

    EXPECT_FALSE(board.restore(run));
    // After the refusal the board is still the fresh deal, so the undo has no move to take back
    // and the autoplayer must be able to win. Its random source is a constant to make the run
    // repeatable.
    board.undo();
    board.shuffle();
    const BotResult result = botPlay(board, [] { return 0.25; });
    EXPECT_TRUE(result.won);
}
