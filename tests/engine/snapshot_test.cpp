#include <gtest/gtest.h>

#include <functional>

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
    board.level = index;
    return board;
}

// A level board with a few moves, a shuffle, a hint and some time on it.
Board playedBoard() {
    Board board = levelBoard(4);
    for (int i = 0; i < 3; ++i) {
        const std::optional<TilePair> pair = board.hint();
        board.match(*pair->first, *pair->second);
    }
    board.shuffle();
    for (int i = 0; i < 2; ++i) {
        const std::optional<TilePair> pair = board.hint();
        board.match(*pair->first, *pair->second);
    }
    board.time = 37.25;
    board.hints = 2;
    return board;
}

}  // namespace

TEST(Snapshot, RoundTripThroughTextIntoAFreshBoard) {
    const Board played = playedBoard();
    const RunSnapshot run = played.snapshot();
    const std::string text = runSnapshotToJson(run);
    EXPECT_EQ(text.find("\"daily\""), std::string::npos);
    EXPECT_EQ(text.rfind("{\"v\":1,\"layout\":\"butterfly\",\"seed\":39595,\"tiles\":[{\"id\":0,\"x\":0,\"y\":0,\"z\":0,\"kind\":", 0), 0u);

    const std::optional<RunSnapshot> parsed = runSnapshotFromJson(text);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, run);

    Board resumed = levelBoard(4);
    ASSERT_TRUE(resumed.restore(*parsed));
    EXPECT_EQ(resumed.tiles, played.tiles);
    EXPECT_EQ(resumed.hist, played.hist);
    EXPECT_EQ(resumed.time, 37.25);
    EXPECT_EQ(resumed.shuffles, 1);
    EXPECT_EQ(resumed.hints, 2);
    EXPECT_EQ(resumed.level, 4);
    EXPECT_FALSE(resumed.daily);
    EXPECT_EQ(resumed.undo(), played.hist.back());
}

TEST(Snapshot, DailyRecordCarriesItsDay) {
    Board board = dealDaily("2025-01-01");
    const std::string text = runSnapshotToJson(board.snapshot());
    EXPECT_NE(text.find(",\"level\":-1,\"daily\":\"2025-01-01\"}"), std::string::npos);
    Board resumed = dealDaily("2025-01-01");
    resumed.daily.reset();
    ASSERT_TRUE(resumed.restore(*runSnapshotFromJson(text)));
    EXPECT_EQ(resumed.daily, "2025-01-01");
}

TEST(Snapshot, RecordsThatDoNotFitTheBoardAreRefused) {
    using Breakage = std::function<void(RunSnapshot&)>;
    const std::pair<const char*, Breakage> cases[] = {
        {"a tile too few", [](RunSnapshot& r) { r.tiles.pop_back(); }},
        {"a tile too many", [](RunSnapshot& r) { r.tiles.push_back(r.tiles.back()); }},
        {"no tiles", [](RunSnapshot& r) { r.tiles.clear(); }},
        {"ids out of order", [](RunSnapshot& r) { std::swap(r.tiles[3].id, r.tiles[4].id); }},
        {"a moved tile", [](RunSnapshot& r) { r.tiles[10].x += 2; }},
        {"another layer", [](RunSnapshot& r) { r.tiles[10].z = 3; }},
        {"a kind below 0", [](RunSnapshot& r) { r.tiles[0].kind = -1; }},
        {"a kind above 41", [](RunSnapshot& r) { r.tiles[0].kind = 42; }},
        {"history naming an unknown tile", [](RunSnapshot& r) { r.hist.push_back({0, 9999}); }},
        {"history naming a negative id", [](RunSnapshot& r) { r.hist.push_back({-1, 0}); }},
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
    };
    const RunSnapshot good = playedBoard().snapshot();
    for (const auto& [what, breakIt] : cases) {
        RunSnapshot broken = good;
        breakIt(broken);
        Board board = levelBoard(4);
        const std::vector<int> dealt = kindsOf(board);
        EXPECT_FALSE(board.restore(broken)) << what;
        EXPECT_EQ(kindsOf(board), dealt) << what;
        EXPECT_TRUE(board.hist.empty()) << what;
        EXPECT_EQ(board.alive().size(), board.tiles.size()) << what;
        EXPECT_EQ(board.time, 0) << what;
    }
}

TEST(SnapshotText, BrokenTextIsRefused) {
    const std::string good = runSnapshotToJson(playedBoard().snapshot());
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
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
    for (const std::string& text : cases) EXPECT_EQ(runSnapshotFromJson(text), std::nullopt) << text.substr(0, 80);
}
