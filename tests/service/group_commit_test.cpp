// Many threads sharing commits: each caller gets its own outcome, and the
// changes of every thread are kept.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "service/game_service.hpp"
#include "service/group_commit.hpp"
#include "service/key_hash.hpp"
#include "service/sqlite_account_store.hpp"
#include "service_fixture.hpp"

namespace tessmoor::service {
namespace {

using namespace testing_fixture;

// Runs `count` threads at once, each calling `body` with its number.
template <typename Body>
void inThreads(int count, Body body) {
    // Joined before returning, so a body may hold references to the caller's locals.
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) threads.emplace_back(body, i);
    for (std::thread& thread : threads) thread.join();
}

TEST(GroupCommit, EveryCallerGetsItsOwnOutcomeAndAFailedCommitFailsItsWholeBatch) {
    std::atomic<int> batches = 0;
    std::atomic<bool> commitFails = false;
    // The callback runs a batch's changes through runEach, then its return value stands for the
    // commit of them all.
    GroupCommit commits([&](const std::function<void()>& runEach) {
        ++batches;
        std::this_thread::yield();  // lets more callers queue behind this batch
        runEach();
        return !commitFails.load();
    });
    // One int for each caller, so the threads write separate elements without a lock. The -1 would
    // show a caller that got no outcome.
    std::vector<int> outcomes(40, -1);
    inThreads(40, [&](int i) { outcomes[i] = commits.run([i] { return i % 3 != 0; }) ? 1 : 0; });
    for (int i = 0; i < 40; ++i) EXPECT_EQ(outcomes[i], i % 3 != 0 ? 1 : 0) << "caller " << i;
    // Only an upper bound, as how many callers share a batch depends on timing.
    EXPECT_LE(batches.load(), 40);

    // The change itself succeeds, but the failed commit must still turn its outcome into false.
    commitFails = true;
    EXPECT_FALSE(commits.run([] { return true; }));
}

TEST(SqliteAccountStore, SyncsFromManyThreadsAtOnceAreEachKeptOnce) {
    TemporaryFolder folder;
    constexpr int DEVICES = 8;
    constexpr int SYNCS = 10;
    {
        // The inner scope closes this store before the folder is opened again, so the total below
        // is read back from disk.
        SqliteAccountStore store(folder.path());
        GameService service(store, {}, [] { return std::string("2026-03-14"); });
        inThreads(DEVICES, [&](int device) {
            for (int seq = 1; seq <= SYNCS; ++seq) {
                // Each device counts its own seqs from 1, so equal seqs from different devices
                // must not pass for repeats.
                const std::string deviceId = "device" + std::to_string(100000 + device);
                const ServiceReply reply =
                    service.handle({"POST", "/api/sync", syncRequestText(syncRequest(deviceId, 1, seq))});
                EXPECT_EQ(reply.status, 200);
            }
        });
    }
    SqliteAccountStore reopened(folder.path());
    ASSERT_TRUE(reopened.find(keyHash(KEY_PK)));
    // 8 devices with 10 syncs of one gem make 80; a lost sync would give less, one counted twice
    // more.
    EXPECT_EQ(reopened.find(keyHash(KEY_PK))->gems, DEVICES * SYNCS);
}

}  // namespace
}  // namespace tessmoor::service
