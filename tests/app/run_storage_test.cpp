/*
 * Tests how an unfinished run is saved, read back, removed and labelled, using an in-memory
 * FakeStore. Valid runs go through writeRun and readRun, while unusable ones are planted in the
 * store as text and must read as no run. readRun is given the current day because a daily run
 * counts on its own day alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fake/fake_store.hpp"
#include "run_snapshot_json.hpp"
#include "run_storage.hpp"

using namespace tessmoor;
using platform::fake::FakeStore;

namespace {

const std::string TODAY = "2024-05-02";

// A level run of four tiles, one pair of them matched.
RunSnapshot levelRun(int level) {
    // The version is left at its default, which readRun accepts. Tiles 0 and 1 are gone and form
    // the one history entry, so 2 and 3 remain, which is the "2 tiles left" in the labels.
    RunSnapshot run;
    run.layout = "pyramid";
    run.seed = 7919;
    run.tiles = {{0, 0, 0, 0, 3, true}, {1, 2, 0, 0, 3, true}, {2, 4, 0, 0, 5, false}, {3, 6, 0, 0, 5, false}};
    run.hist = {{0, 1}};
    run.time = 12.5;
    run.level = level;
    return run;
}

RunSnapshot dailyRun(const std::string& day) {
    // The level is -1, so the run can be accepted through its day alone.
    RunSnapshot run = levelRun(-1);
    run.daily = day;
    return run;
}

std::optional<RunSnapshot> readStored(const std::string& text) {
    FakeStore store;
    // Puts the text in place directly, since writeRun takes a snapshot and couldn't store broken
    // text.
    store.items[app::RUN_KEY] = text;
    return app::readRun(store, TODAY);
}

std::string textOf(const std::function<void(RunSnapshot&)>& change) {
    // Starts from a run that reads back fine, so a refusal is due to the change made.
    RunSnapshot run = levelRun(3);
    change(run);
    return runSnapshotToJson(run);
}

}  // namespace

TEST(RunStorage, RunsThatMayBeContinuedReadBackAsWritten) {
    // 0 and 59 are the first and last valid levels.
    for (const RunSnapshot& run : {levelRun(0), levelRun(59), dailyRun(TODAY)}) {
        FakeStore store;
        app::writeRun(store, run);
        EXPECT_EQ(app::readRun(store, TODAY), run) << run.level;
    }
}

TEST(RunStorage, RunsThatMayNotBeContinuedReadAsNone) {
    struct Case {
        const char* what;
        std::string stored;
    };
    // The two wrong days keep the valid level 3 and are still refused: once a day is set, the
    // level can't rescue the run. Levels -1 and 60 lie just outside the range.
    const Case cases[] = {
        {"another version", textOf([](RunSnapshot& r) { r.v = 2; })},
        {"yesterday's daily", textOf([](RunSnapshot& r) { r.daily = "2024-05-01"; })},
        {"tomorrow's daily", textOf([](RunSnapshot& r) { r.daily = "2024-05-03"; })},
        {"level -1", textOf([](RunSnapshot& r) { r.level = -1; })},
        {"level 60", textOf([](RunSnapshot& r) { r.level = 60; })},
        {"empty day and no level", textOf([](RunSnapshot& r) {
             // An empty day counts as no day, so the level decides, and -1 isn't one.
             r.daily = "";
             r.level = -1;
         })},
        {"broken text", R"({"v":1,"layout":)"},
        {"empty text", ""},
        {"not a record", "[1]"},
        {"missing fields", R"({"v":1,"layout":"pyramid","level":0})"},
        {"tiles of the wrong kind", R"({"v":1,"layout":"pyramid","seed":1,"tiles":5,"hist":[],"time":0,)"
                                    R"("shuffles":0,"hints":0,"level":0})"},
    };
    for (const Case& c : cases) EXPECT_EQ(readStored(c.stored), std::nullopt) << c.what;
}

TEST(RunStorage, RunWithAnEmptyDayIsALevelRun) {
    const std::optional<RunSnapshot> run = readStored(textOf([](RunSnapshot& r) { r.daily = ""; }));
    ASSERT_TRUE(run);
    // The empty day comes back as no value, not as an empty string, so the label treats it as a
    // level run.
    EXPECT_EQ(run->daily, std::nullopt);
    EXPECT_EQ(app::savedRunLabel(run), "Level 4 \u00B7 2 tiles left");
}

TEST(RunStorage, StoreFailuresAreHarmless) {
    FakeStore store;
    app::writeRun(store, levelRun(1));
    // The run is stored, yet a failing read gives none and lets no exception out.
    store.failReads = true;
    EXPECT_EQ(app::readRun(store, TODAY), std::nullopt);

    store.failReads = false;
    // Neither the write nor the removal takes effect, so the earlier run of level 1 must survive
    // whole.
    store.failWrites = true;
    app::writeRun(store, levelRun(2));
    app::removeRun(store);
    EXPECT_EQ(app::readRun(store, TODAY), levelRun(1));
}

TEST(RunStorage, RemovedRunIsGone) {
    FakeStore store;
    app::writeRun(store, levelRun(1));
    app::removeRun(store);
    EXPECT_EQ(app::readRun(store, TODAY), std::nullopt);
}

TEST(RunStorage, LabelNamesTheBoardAndTheTilesLeft) {
    RunSnapshot cleared = levelRun(59);
    // With no tile left the label still gives a count, 0.
    for (Tile& tile : cleared.tiles) tile.gone = true;
    struct Case {
        std::optional<RunSnapshot> run;
        const char* label;
    };
    const Case cases[] = {
        {std::nullopt, ""},
        {levelRun(0), "Level 1 \u00B7 2 tiles left"},
        {cleared, "Level 60 \u00B7 0 tiles left"},
        {dailyRun(TODAY), "Daily puzzle \u00B7 2 tiles left"},
    };
    for (const Case& c : cases) EXPECT_EQ(app::savedRunLabel(c.run), c.label) << c.label;
}
