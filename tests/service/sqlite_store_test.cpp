// What only the database store has to show: its file, a restart, and its
// size limit.
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "common/key_forms.hpp"
#include "service/game_service.hpp"
#include "service/key_hash.hpp"
#include "service/sqlite_account_store.hpp"
#include "service_fixture.hpp"

namespace tessmoor::service {
namespace {

using namespace testing_fixture;

// Makes a new service for each call, so whatever carries over from one sync to the next is in the
// store. It also lets several threads call this on one store without sharing a service.
ServiceReply sync(AccountStore& store, const SyncRequest& request) {
    GameService service(store, {}, [] { return std::string("2026-03-14"); });
    return service.handle({"POST", "/api/sync", syncRequestText(request)});
}

// Every byte of every file in the folder (the database, its log, its index).
std::string folderBytes(const std::filesystem::path& folder) {
    std::string bytes;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Read as binary, so that the bytes searched are exactly those on disk.
        std::ifstream stream(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    }
    return bytes;
}

TEST(SqliteAccountStore, AnAccountAndItsAppliedSeqSurviveClosingAndReopening) {
    TemporaryFolder folder;
    {
        // The inner scope closes this store before the second one opens the same folder.
        SqliteAccountStore store(folder.path());
        ASSERT_EQ(sync(store, syncRequest(DEVICE_A, 150, 1)).status, 200);
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / SqliteAccountStore::FILE_NAME));
    SqliteAccountStore reopened(folder.path());
    ASSERT_TRUE(reopened.find(keyHash(KEY_PK)));
    EXPECT_EQ(reopened.find(keyHash(KEY_PK))->gems, 150);
    // The same seq and delta again must answer 150. An answer of 300 would mean that the applied
    // seq was lost with the restart.
    EXPECT_EQ(sync(reopened, syncRequest(DEVICE_A, 150, 1)).body, syncReplyText({150, {}}));
}

TEST(SqliteAccountStore, CreatesAMissingDataFolder) {
    TemporaryFolder folder;
    // Two levels are missing, so the parent has to be created too.
    const std::filesystem::path nested = folder.path() / "data" / "service";
    SqliteAccountStore store(nested);
    EXPECT_TRUE(std::filesystem::exists(nested / SqliteAccountStore::FILE_NAME));
}

TEST(SqliteAccountStore, ThrowsWhenTheDataFolderCannotBeMade) {
    TemporaryFolder folder;
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user has.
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
        // Searched while open and again after closing, as the files beside the database can hold
        // data that the main file does not have yet.
        const std::string whileOpen = folderBytes(folder.path());
        EXPECT_NE(whileOpen.find(keyHash(KEY_PK)), std::string::npos) << "the search sees the stored hashes";
        // substr(3) drops the "pk_" or "pp_", so a key stored without its prefix would be found as
        // well.
        for (const std::string& key : {KEY_PK, KEY_PP}) EXPECT_EQ(whileOpen.find(key.substr(3)), std::string::npos);
    }
    const std::string closed = folderBytes(folder.path());
    for (const std::string& key : {KEY_PK, KEY_PP}) EXPECT_EQ(closed.find(key.substr(3)), std::string::npos);
}

// A fresh player key for account number n: every sync of a new n adds a row.
std::string playerKey(int n) {
    std::string key = "pk_";
    // Writes n in base 32, lowest digit first: n = 33 gives the alphabet's character 1 twice, then
    // character 0 up to the full length. Different numbers give different keys as long as they fit
    // in that many digits; n must not be negative.
    for (std::size_t i = 0; i < key_forms::SHORT_KEY_SIZE; ++i, n /= 32) key += key_forms::KEY_ALPHABET[n % 32];
    return key;
}

ServiceReply syncAccount(AccountStore& store, int n) {
    SyncRequest request = syncRequest(DEVICE_A, 1, 1);
    request.player = playerKey(n);
    return sync(store, request);
}

// Runs SQL on the store's database file through a connection of its own.
void runOnDatabase(const std::filesystem::path& folder, const char* sql) {
    sqlite3* connection = nullptr;
    const auto file = folder / SqliteAccountStore::FILE_NAME;
    // sqlite3_open creates a missing file, so this also works before any store has been opened in
    // the folder.
    ASSERT_EQ(sqlite3_open(file.c_str(), &connection), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(connection);
    sqlite3_close(connection);
}

// 65536 bytes are half of LIMIT. They fill pages that a test can later free by dropping the table.
constexpr const char* BALLAST = "CREATE TABLE ballast (bytes BLOB); INSERT INTO ballast VALUES (zeroblob(65536))";
constexpr std::uint64_t LIMIT = 128 * 1024;

// Syncs fresh accounts from `first` on until one is refused; the accounts
// acknowledged before it.
std::vector<int> fillUp(AccountStore& store, int first) {
    std::vector<int> acknowledged;
    // The bound ends the loop with a failure if the limit never takes effect.
    for (int n = first; n < first + 10000; ++n) {
        const int status = syncAccount(store, n).status;
        if (status != 200) {
            EXPECT_EQ(status, 503);
            return acknowledged;
        }
        acknowledged.push_back(n);
    }
    ADD_FAILURE() << "the database never filled up";
    return acknowledged;
}

TEST(SqliteAccountStore, ALimitedDatabaseRefusesGrowthAndTakesChangesAgainOnceRoomIsFreed) {
    TemporaryFolder folder;
    runOnDatabase(folder.path(), BALLAST);
    {
        SqliteAccountStore store(folder.path(), LIMIT);
        const std::vector<int> acknowledged = fillUp(store, 0);
        ASSERT_FALSE(acknowledged.empty());
        for (int n : acknowledged) EXPECT_TRUE(store.find(keyHash(playerKey(n)))) << n;
        // fillUp() stays below 10000 here, so account 20000 is new and needs room. With the
        // refusal that ended fillUp() it makes the two errors counted next.
        EXPECT_EQ(syncAccount(store, 20000).status, 503) << "still full";
        EXPECT_EQ(store.figures().errors, 2u);

        // SQLite keeps a dropped table's pages in the file as free ones, so new rows can use them
        // without the file growing.
        runOnDatabase(folder.path(), "DROP TABLE ballast");
        EXPECT_EQ(syncAccount(store, 20000).status, 200) << "the ballast's pages are reused";
        EXPECT_FALSE(fillUp(store, 20001).empty());
    }
    // Measured after the store has closed, when its changes are in the main file.
    EXPECT_LE(std::filesystem::file_size(folder.path() / SqliteAccountStore::FILE_NAME), LIMIT);
}

TEST(SqliteAccountStore, ALimitBelowWhatTheDatabaseHoldsKeepsItAllAndStopsItGrowing) {
    TemporaryFolder folder;
    runOnDatabase(folder.path(), BALLAST);
    std::vector<int> acknowledged;
    {
        // Opened without a limit, so the file can grow past the one set further down.
        SqliteAccountStore store(folder.path());
        for (int n = 0; n < 100; ++n)
            if (syncAccount(store, n).status == 200) acknowledged.push_back(n);
    }
    const auto file = folder.path() / SqliteAccountStore::FILE_NAME;
    const std::uintmax_t size = std::filesystem::file_size(file);
    // The case means something only if the file is already larger than the 64 KiB limit.
    ASSERT_GT(size, 64u * 1024);
    {
        SqliteAccountStore store(folder.path(), 64 * 1024);
        for (int n : acknowledged) EXPECT_TRUE(store.find(keyHash(playerKey(n)))) << n;
        // Some of these may still fit into free space within the pages, so the accounts taken are
        // not checked, only that a refusal comes and the size stays.
        fillUp(store, 100);
    }
    EXPECT_EQ(std::filesystem::file_size(file), size);
}

// Devices that create accounts at once until each is refused, so that
// batches run into the limit part-way; every account is stored exactly
// when its sync was acknowledged.
TEST(SqliteAccountStore, WhatABatchThatFillsTheDatabaseKeepsIsWhatItAcknowledged) {
    constexpr int DEVICES = 16;
    TemporaryFolder folder;
    SqliteAccountStore store(folder.path(), LIMIT);
    std::mutex statusesMutex;
    std::vector<std::pair<int, int>> statuses;  // account, status
    std::vector<std::thread> devices;
    for (int d = 0; d < DEVICES; ++d) {
        devices.emplace_back([&, d] {
            // Each device steps by 16 from its own number, so device 3 creates accounts 3, 19, 35
            // and no two devices share one. The refused account is recorded too before the loop
            // ends.
            for (int n = d, status = 200; status == 200; n += DEVICES) {
                status = syncAccount(store, n).status;
                // Held only for the append, so the syncs themselves overlap.
                const std::lock_guard lock(statusesMutex);
                statuses.emplace_back(n, status);
            }
        });
    }
    // After the joins no thread writes to `statuses`, so it is read without the lock.
    for (std::thread& device : devices) device.join();
    for (const auto& [n, status] : statuses)
        EXPECT_EQ(store.find(keyHash(playerKey(n))).has_value(), status == 200) << n << " answered " << status;
}

}  // namespace
}  // namespace tessmoor::service
