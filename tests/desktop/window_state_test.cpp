/*
 * Checks how a window's size and maximised flag are turned into text, read back, fitted to a
 * screen and kept in a file. Two tables drive the reading and fitting checks, one named test for
 * each row. The file tests save and load through a folder of their own. Wherever a text or file is
 * refused, the result expected is the caller's fallback, whole and unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "desktop/window_state.hpp"
#include "desktop/window_state_file.hpp"

using tessmoor::shell::fittedSize;
using tessmoor::shell::LARGEST_WINDOW_SIDE;
using tessmoor::shell::loadWindowState;
using tessmoor::shell::readWindowState;
using tessmoor::shell::saveWindowState;
using tessmoor::shell::WINDOW_STATE_FILE_NAME;
using tessmoor::shell::WindowSize;
using tessmoor::shell::WindowState;
using tessmoor::shell::windowStateText;

namespace {

constexpr WindowSize MINIMUM{360, 520};
constexpr WindowState FALLBACK{{1100, 800}, false};

// The name becomes part of the test's name, so it must be unique and hold letters, digits or
// underscores. The text is a view, so its characters must outlive the run, as literals and the
// constants below do.
struct ReadCase {
    const char* name;
    std::string_view text;
    WindowState read;
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

class WindowStateReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(WindowStateReadTest, GivesTheStateOrTheFallback) {
    EXPECT_EQ(readWindowState(GetParam().text, FALLBACK, MINIMUM), GetParam().read);
}

// Built from the limit itself, so the rows on both sides of the edge move with it.
const std::string LARGEST = std::to_string(LARGEST_WINDOW_SIDE);
const std::string BEYOND_LARGEST = std::to_string(LARGEST_WINDOW_SIDE + 1);
const std::string LARGEST_STATE = LARGEST + " " + LARGEST + " 0\n";
const std::string BEYOND_LARGEST_STATE = BEYOND_LARGEST + " 700 0\n";

// A readable text is three plain numbers, single spaces between them and one line end. Sides that
// are too small are raised one by one, so 100 by 30 gives 360 by 520, but a side that is too large
// refuses the whole text. The row with the NUL passes its length of 12, as the view would
// otherwise stop after 1280.
INSTANTIATE_TEST_SUITE_P(
    Texts, WindowStateReadTest,
    testing::Values(
        ReadCase{"Plain", "1280 720 0\n", {{1280, 720}, false}},
        ReadCase{"Maximised", "900 640 1\n", {{900, 640}, true}},
        ReadCase{"SmallerThanTheMinimumIsRaised", "100 30 0\n", {{360, 520}, false}},
        ReadCase{"ZeroSidesAreRaised", "0 0 1\n", {{360, 520}, true}},
        ReadCase{"TheLargestSide", LARGEST_STATE, {{LARGEST_WINDOW_SIDE, LARGEST_WINDOW_SIDE}, false}},
        ReadCase{"BeyondTheLargestSide", BEYOND_LARGEST_STATE, FALLBACK},
        ReadCase{"BeyondAnInteger", "99999999999999999999 700 0\n", FALLBACK}, ReadCase{"Empty", "", FALLBACK},
        ReadCase{"NoLineEnd", "1280 720 0", FALLBACK}, ReadCase{"MissingNumber", "1280 720\n", FALLBACK},
        ReadCase{"ExtraNumber", "1280 720 0 5\n", FALLBACK}, ReadCase{"TextAfterTheLine", "1280 720 0\nmore", FALLBACK},
        ReadCase{"MaximisedNeitherZeroNorOne", "1280 720 2\n", FALLBACK},
        ReadCase{"NegativeSide", "-1280 720 0\n", FALLBACK}, ReadCase{"PlusSign", "+1280 720 0\n", FALLBACK},
        ReadCase{"TwoSpaces", "1280  720 0\n", FALLBACK}, ReadCase{"TabSeparated", "1280\t720\t0\n", FALLBACK},
        ReadCase{"Fraction", "1280.5 720 0\n", FALLBACK}, ReadCase{"Words", "wide tall yes\n", FALLBACK},
        ReadCase{"NulInside", std::string_view("1280\0 720 0\n", 12), FALLBACK}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The sides here lie between the minimum and the largest side, since reading would raise or refuse
// others and the round trip would not hold.
TEST(WindowState, ReadsBackWhatItWrites) {
    for (const WindowState state : {WindowState{{1100, 800}, false}, WindowState{{360, 520}, true},
                                    WindowState{{LARGEST_WINDOW_SIDE, 9000}, true}})
        EXPECT_EQ(readWindowState(windowStateText(state), FALLBACK, MINIMUM), state);
}

struct FitCase {
    const char* name;
    WindowSize size;
    WindowSize area;
    WindowSize fitted;
};

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class FittedSizeTest : public testing::TestWithParam<FitCase> {};

// Each side is cut to the area by itself, without keeping the proportions: 2500 by 800 becomes
// 1600 by 800. The minimum wins over the area, so a 320 by 480 screen still gives 360 by 520.
TEST_P(FittedSizeTest, StaysOnTheScreenAndAboveTheMinimum) {
    EXPECT_EQ(fittedSize(GetParam().size, GetParam().area, MINIMUM), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(Screens, FittedSizeTest,
                         testing::Values(FitCase{"Fits", {1100, 800}, {1600, 1000}, {1100, 800}},
                                         FitCase{"FillsTheArea", {1600, 1000}, {1600, 1000}, {1600, 1000}},
                                         FitCase{"TooWide", {2500, 800}, {1600, 1000}, {1600, 800}},
                                         FitCase{"TooHigh", {1100, 1400}, {1600, 1000}, {1100, 1000}},
                                         FitCase{"AreaBelowTheMinimum", {1100, 800}, {320, 480}, {360, 520}}),
                         [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// A data folder of the test's own, removed afterwards.
class WindowStateFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders of different tests apart. Leftovers of a broken-off
        // run are removed, and the folder is not made here, so the first save has to make it.
        folder = testing::TempDir() + "window-state-" + testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    void writeFile(const std::string& text) const {
        std::filesystem::create_directories(folder);
        // Binary mode keeps the line end a single byte on every platform. The unnamed stream
        // closes at the end of the statement, so the text is on disk before a load.
        std::ofstream(std::filesystem::path(folder) / WINDOW_STATE_FILE_NAME, std::ios::binary) << text;
    }

    std::string folder;
};

TEST_F(WindowStateFileTest, KeepsTheStateInANewDataFolder) {
    const WindowState state{{900, 640}, true};
    ASSERT_TRUE(saveWindowState(folder, state));
    EXPECT_EQ(loadWindowState(folder, FALLBACK, MINIMUM), state);
    ASSERT_TRUE(saveWindowState(folder, {{1280, 720}, false}));
    EXPECT_EQ(loadWindowState(folder, FALLBACK, MINIMUM), (WindowState{{1280, 720}, false}));
    // The second save replaced an existing file, and neither save may leave this file behind.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder) / "window-state.new"));
}

TEST_F(WindowStateFileTest, GivesTheFallbackWithoutAFileOrForALongOne) {
    EXPECT_EQ(loadWindowState(folder, FALLBACK, MINIMUM), FALLBACK);
    // These 111 bytes begin with a valid line, so a reader that stopped after the first line would
    // wrongly give 1280 by 720.
    writeFile("1280 720 0\n" + std::string(100, '\n'));
    EXPECT_EQ(loadWindowState(folder, FALLBACK, MINIMUM), FALLBACK);
}

TEST_F(WindowStateFileTest, GivesTheFallbackWhereTheFileIsAFolder) {
    // A folder standing at the file's path can be neither read nor replaced, so loading falls back
    // and saving reports failure.
    std::filesystem::create_directories(std::filesystem::path(folder) / WINDOW_STATE_FILE_NAME);
    EXPECT_EQ(loadWindowState(folder, FALLBACK, MINIMUM), FALLBACK);
    EXPECT_FALSE(saveWindowState(folder, {{900, 640}, true}));
}

}  // namespace
