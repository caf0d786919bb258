// What only the database store has to show: its file, and a restart.
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "service/game_service.hpp"
#include "service/key_hash.hpp"
#include "service/sqlite_account_store.hpp"
#include "service_fixture.hpp"

namespace tessmoor::service {
namespace {

using namespace testing_fixture;

ServiceReply sync(AccountStore& store, const SyncRequest& request) {
    GameService service(store, {}, [] { return std::string("2026-03-14"); });
    return service.handle({"POST", "/api/sync", syncRequestText(request)});
}

// Every byte of every file in the folder (the database, its log, its index).
std::string folderBytes(const std::filesystem::path& folder) {
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream stream(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    return bytes;
}

TEST(SqliteAccountStore, AnAccountAndItsAppliedSeqSurviveClosingAndReopening) {
    TemporaryFolder folder;
    {
        SqliteAccountStore store(folder.path());
        ASSERT_EQ(sync(store, syncRequest(DEVICE_A, 150, 1)).status, 200);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / SqliteAccountStore::FILE_NAME));
    SqliteAccountStore reopened(folder.path());
    ASSERT_TRUE(reopened.find(keyHash(KEY_PK)));
    EXPECT_EQ(reopened.find(keyHash(KEY_PK))->gems, 150);
    EXPECT_EQ(sync(reopened, syncRequest(DEVICE_A, 150, 1)).body, syncReplyText({150, {}}));
}

TEST(SqliteAccountStore, CreatesAMissingDataFolder) {
    TemporaryFolder folder;
    const std::filesystem::path nested = folder.path() / "data" / "service";
    SqliteAccountStore store(nested);
    EXPECT_TRUE(std::filesystem::exists(nested / SqliteAccountStore::FILE_NAME));
}

TEST(SqliteAccountStore, ThrowsWhenTheDataFolderCannotBeMade) {
    TemporaryFolder folder;
    std::ofstream(folder.path() / "a-file") << "not a folder";
    EXPECT_THROW(SqliteAccountStore(folder.path() / "a-file" / "data"), std::runtime_error);
}

TEST(SqliteAccountStore, TheFilesNeverHoldAKeyInTheClear) {
    TemporaryFolder folder;
    SyncRequest other = syncRequest(DEVICE_B, 20, 1);
    other.player = KEY_PP;
    {
        SqliteAccountStore store(folder.path());
        ASSERT_EQ(sync(store, syncRequest(DEVICE_A, 150, 1)).status, 200);
        ASSERT_EQ(sync(store, other).status, 200);
        const std::string whileOpen = folderBytes(folder.path());
        EXPECT_NE(whileOpen.find(keyHash(KEY_PK)), std::string::npos) << "the search sees the stored hashes";
        for (const std::string& key : {KEY_PK, KEY_PP}) EXPECT_EQ(whileOpen.find(key.substr(3)), std::string::npos);
    }
    const std::string closed = folderBytes(folder.path());
    for (const std::string& key : {KEY_PK, KEY_PP}) EXPECT_EQ(closed.find(key.substr(3)), std::string::npos);
}

}  // namespace
}  // namespace tessmoor::service
