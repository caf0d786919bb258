// The account rules' bounds, and the stored form of an account.
#include <gtest/gtest.h>

#include "service/account_json.hpp"
#include "service/account_rules.hpp"
#include "service_fixture.hpp"

namespace tessmoor::service {
namespace {

using namespace testing_fixture;

// Ten below the bound, a far larger delta is still Applied: the balance stops at MAX_COUNT and the
// rest of the delta is dropped.
TEST(AccountRules, TheBalanceStaysWithinWhatAPageHoldsExactly) {
    std::optional<AccountRecord> account = AccountRecord{MAX_COUNT - 10, {}, {}};
    EXPECT_EQ(applySync(account, syncRequest(DEVICE_A, MAX_DELTA, 1)), SyncVerdict::Applied);
    EXPECT_EQ(account->gems, MAX_COUNT);
}

// Each batch alone fills both bounds, and its names carry the batch number so that none repeat.
// The second batch is therefore all overflow: the request is still Applied, and the last look kept
// is the final one of batch 0.
TEST(AccountRules, AnAccountHoldsAtMostItsBoundOfLooksAndSeasons) {
    std::optional<AccountRecord> account;
    long long seq = 0;
    for (int batch = 0; batch < 2; ++batch) {
        SyncRequest request = syncRequest(DEVICE_A, 0, ++seq);
        for (std::size_t i = 0; i < MAX_ITEMS; ++i)
            request.progress.inv.push_back(std::to_string(batch) + "-" + std::to_string(i));
        for (std::size_t i = 0; i < MAX_SEASONS; ++i)
            request.progress.seasons["s" + std::to_string(batch) + "-" + std::to_string(i)] = {};
        ASSERT_EQ(applySync(account, request), SyncVerdict::Applied);
    }
    EXPECT_EQ(account->progress.inv.size(), MAX_ITEMS);
    EXPECT_EQ(account->progress.inv.back(), "0-" + std::to_string(MAX_ITEMS - 1));
    EXPECT_EQ(account->progress.seasons.size(), MAX_SEASONS);
}

// A join must not create an account, so the optional stays empty. For the stale case, seq 2
// arrives after seq 3 was applied: its 10 gems are not added, leaving 10 and not 20, but its look
// is merged and the record of applied requests stays as it was.
TEST(AccountRules, AnUnknownJoinChangesNothingAndAStaleRequestMergesOnlyProgress) {
    std::optional<AccountRecord> none;
    SyncRequest join = syncRequest(DEVICE_B, 10, 1);
    join.join = true;
    EXPECT_EQ(applySync(none, join), SyncVerdict::UnknownKey);
    EXPECT_FALSE(none);

    std::optional<AccountRecord> account;
    ASSERT_EQ(applySync(account, syncRequest(DEVICE_A, 10, 3)), SyncVerdict::Applied);
    const AccountRecord before = *account;
    SyncRequest stale = syncRequest(DEVICE_A, 10, 2);
    stale.progress.inv = {"tiles-jade"};
    EXPECT_EQ(applySync(account, stale), SyncVerdict::Stale);
    EXPECT_EQ(account->applied, before.applied);
    EXPECT_EQ(replyOf(*account), (SyncReply{10, {{"tiles-jade"}, {}, {}}}));
}

TEST(AccountJson, AnAccountIsReadBackAsWritten) {
    // Covers the forms an applied entry can take: a negative delta, no delta, and the largest
    // delta with the join flag set. Two devices and two games check that the nesting survives as
    // well.
    const AccountRecord account{420,
                                {{"tiles-jade"}, {{"winter-2026", {45, {0, 2}, {1}}}}, {"2026-03-10", 3, 300}},
                                {{DEVICE_A, {{"tessmoor", {7, -30, false}}, {"other-game", {2, std::nullopt, false}}}},
                                 {DEVICE_B, {{"tessmoor", {1, MAX_DELTA, true}}}}}};
    EXPECT_EQ(readAccount(accountText(account)), account);
    EXPECT_EQ(readAccount(accountText({})), AccountRecord{});
}

// Version 1 stored a bare seq for each device and game. Reading it leaves the delta as nullopt,
// which is not the same as a delta of 0, and sets join to false.
TEST(AccountJson, AnAccountOfTheFirstVersionKeepsItsSeqsWithoutDeltas) {
    EXPECT_EQ(readAccount(R"({"v":1,"gems":42,"inv":["tiles-jade"],)"
                          R"("seq":{"devicealpha1":{"tessmoor":7,"other-game":2}}})"),
              (AccountRecord{
                  42,
                  {{"tiles-jade"}, {}, {}},
                  {{DEVICE_A, {{"tessmoor", {7, std::nullopt, false}}, {"other-game", {2, std::nullopt, false}}}}}}));
}

TEST(AccountJson, TextOfNoKnownVersionIsNotAnAccount) {
    // Beyond the version number, a row fails for one bad part: negative gems, no seq object, a
    // device id that is too short, a seq of 0, a look that is not a string, a delta given as text
    // or out of range, or a join that is missing or not a boolean.
    for (const char* text : {
             "",
             "{}",
             R"({"v":3,"gems":0,"seq":{}})",
             R"({"v":0,"gems":0,"seq":{}})",
             R"({"v":1,"gems":-1,"seq":{}})",
             R"({"v":1,"gems":0})",
             R"({"v":1,"gems":0,"seq":{"short":{"tessmoor":1}}})",
             R"({"v":1,"gems":0,"seq":{"devicealpha1":{"tessmoor":0}}})",
             R"({"v":1,"gems":0,"seq":{},"inv":[5]})",
             // Each version's own form of an entry only.
             R"({"v":1,"gems":0,"seq":{"devicealpha1":{"tessmoor":{"seq":1,"delta":0,"join":false}}}})",
             R"({"v":2,"gems":0,"seq":{"devicealpha1":{"tessmoor":1}}})",
             R"({"v":2,"gems":0,"seq":{"devicealpha1":{"tessmoor":{"seq":0,"delta":0,"join":false}}}})",
             R"({"v":2,"gems":0,"seq":{"devicealpha1":{"tessmoor":{"seq":1,"delta":"5","join":false}}}})",
             R"({"v":2,"gems":0,"seq":{"devicealpha1":{"tessmoor":{"seq":1,"delta":1000000001,"join":false}}}})",
             R"({"v":2,"gems":0,"seq":{"devicealpha1":{"tessmoor":{"seq":1,"delta":0}}}})",
             R"({"v":2,"gems":0,"seq":{"devicealpha1":{"tessmoor":{"seq":1,"delta":0,"join":1}}}})",
         })
        EXPECT_FALSE(readAccount(text)) << text;
}

}  // namespace
}  // namespace tessmoor::service
