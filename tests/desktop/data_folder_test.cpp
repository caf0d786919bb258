/*
 * Tests how the folder for web data is worked out from two environment values and the
 * application's identifier. The values are passed in as arguments, so the tests need not change
 * the environment of the process. The table covers the values that give a folder, and the last
 * test those that make the function throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/case_names.hpp"
#include "desktop/data_folder.hpp"

using tessmoor::shell::webDataFolder;

namespace {

struct FolderCase {
    std::string_view xdgDataHome;
    std::string_view home;
    std::string folder;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const FolderCase& c, std::ostream* out) {
    *out << "XDG_DATA_HOME=" << c.xdgDataHome << " HOME=" << c.home;
}

class DataFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderTest, LiesUnderTheUsersDataFolderNamedAfterTheIdentifier) {
    EXPECT_EQ(webDataFolder(GetParam().xdgDataHome, GetParam().home, "com.pelmora.tessmoor"), GetParam().folder);
}

// An absolute XDG_DATA_HOME wins; an empty or relative one is ignored in favour of .local/share
// under HOME. A trailing slash is not doubled, and the root folder works for either value. The
// last row shows that HOME may be empty when the first value suffices.
INSTANTIATE_TEST_SUITE_P(XdgRules, DataFolderTest,
                         testing::Values(FolderCase{"/data/alex", "/home/alex", "/data/alex/com.pelmora.tessmoor"},
                                         FolderCase{"/data/alex/", "/home/alex", "/data/alex/com.pelmora.tessmoor"},
                                         FolderCase{"", "/home/alex", "/home/alex/.local/share/com.pelmora.tessmoor"},
                                         FolderCase{"relative/data", "/home/alex",
                                                    "/home/alex/.local/share/com.pelmora.tessmoor"},
                                         FolderCase{"", "/home/alex/", "/home/alex/.local/share/com.pelmora.tessmoor"},
                                         FolderCase{"", "/", "/.local/share/com.pelmora.tessmoor"},
                                         FolderCase{"/", "", "/com.pelmora.tessmoor"}),
                         CaseNumber{});

TEST(DataFolder, NeedsAnAbsoluteFolderToLieIn) {
    // Neither value gives an absolute folder: first both are empty, then both are relative.
    // Throwing keeps the data from landing in whatever directory the process was started in.
    EXPECT_THROW(webDataFolder("", "", "com.pelmora.tessmoor"), std::runtime_error);
    EXPECT_THROW(webDataFolder("data", "home", "com.pelmora.tessmoor"), std::runtime_error);
}

}  // namespace
