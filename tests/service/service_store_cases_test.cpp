// The game service's synchronisation and hello rules, through its routes,
// against each store: a real SQLite database in a temporary folder, a real
// PostgreSQL database (a schema of the test's own) and the memory store.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/deep_json.hpp"
#include "service/game_service.hpp"
#include "service/key_hash.hpp"
#include "service/memory_account_store.hpp"
#include "service/postgres_account_store.hpp"
#include "service/sqlite_account_store.hpp"
#include "postgres_test_database.hpp"
#include "service_fixture.hpp"

namespace tessmoor::service {
namespace {

using namespace testing_fixture;
using stored_json::Json;

// The parameter of the suite below: each test runs once per kind.
enum class StoreKind { Sqlite, Postgres, Memory };

// Each store by its name in the tests' names and failures.
struct StoreName {
    StoreKind kind;
    const char* name;
};
// The one place that pairs a kind with its name; test names and failure messages both read it
// through nameOf().
constexpr StoreName STORE_NAMES[] = {
    {StoreKind::Sqlite, "Sqlite"}, {StoreKind::Postgres, "Postgres"}, {StoreKind::Memory, "Memory"}};

const char* nameOf(StoreKind kind) {
    for (const StoreName& store : STORE_NAMES)
        if (store.kind == kind) return store.name;
    // Reached only by a kind that has no row in the table.
    return "?";
}

// Names the store in a failure, in place of its bytes.
void PrintTo(StoreKind kind, std::ostream* out) { *out << nameOf(kind); }

// Runs the same requests through a service on the store the parameter picks. Tests send requests
// with post(), sync() or expectReply(), then look into the store directly with stored(), so that
// both the answer and what was kept are checked.
class StoreCases : public testing::TestWithParam<StoreKind> {
protected:
    // Members are initialised in the order of their declaration, so the folder and the empty
    // `database` exist when makeStore() uses them. The service's clock reads `day` at each call,
    // which lets a test move to another day by assigning it.
    StoreCases() : store(makeStore()), service(*store, {}, [this] { return day; }) {}

    std::unique_ptr<AccountStore> makeStore() {
        switch (GetParam()) {
            case StoreKind::Sqlite: return std::make_unique<SqliteAccountStore>(folder.path());
            case StoreKind::Postgres:
                // The schema is created here and not with the fixture, so the SQLite and memory
                // runs need no PostgreSQL cluster.
                return std::make_unique<PostgresAccountStore>(PostgresSettings{database.emplace().connection(), 2});
            case StoreKind::Memory: break;
        }
        return std::make_unique<MemoryAccountStore>();
    }

    ServiceReply post(const std::string& path, const std::string& body) { return service.handle({"POST", path, body}); }
    ServiceReply sync(const SyncRequest& request) { return post("/api/sync", syncRequestText(request)); }

    // The request's answer, which must be 200 with `expected`.
    void expectReply(const SyncRequest& request, const SyncReply& expected) {
        const ServiceReply reply = sync(request);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.contentType, "application/json");
        // The expected reply goes through syncReplyText() too, so the whole body is compared as
        // text and a surplus or missing field would show.
        EXPECT_EQ(reply.body, syncReplyText(expected));
    }

    // Accounts are stored under the hash of their key, so the lookup hashes it first. Gives
    // nullopt when the key has no account.
    std::optional<AccountRecord> stored(const std::string& key = KEY_PK) { return store->find(keyHash(key)); }

    // The order of these members matters: they are destroyed from last to first, so the service
    // goes before its store, and the store before the schema or folder that holds its data.
    TemporaryFolder folder;
    std::optional<PostgresTestSchema> database;
    std::unique_ptr<AccountStore> store;
    std::string day = "2026-03-14";
    GameService service;
};

TEST_P(StoreCases, ADevicesFirstSyncCreatesTheAccount) {
    SyncRequest first = syncRequest(DEVICE_A, 150, 1);
    first.progress.inv = {"tiles-jade"};
    expectReply(first, {150, first.progress});
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->gems, 150);
    EXPECT_EQ(stored()->progress.inv, first.progress.inv);
    // The other key must still have no account: a sync creates just the one it names.
    EXPECT_FALSE(stored(KEY_PP));
}

TEST_P(StoreCases, AJoinOfAnUnknownKeyIsRefusedAndStoresNothing) {
    SyncRequest join = syncRequest(DEVICE_B, 80, 1);
    // A join asks for an account that exists already, so unlike a plain first sync it must not
    // create one.
    join.join = true;
    const ServiceReply reply = sync(join);
    EXPECT_EQ(reply.status, 404);
    EXPECT_EQ(reply.body, R"({"error":"unknown key"})");
    EXPECT_FALSE(stored());

    // Once the key's own device created the account, the join is taken.
    ASSERT_EQ(sync(syncRequest(DEVICE_A, 150, 1)).status, 200);
    // 150 + 80 = 230. This is the very request refused above, with seq 1 again, so the refusal did
    // not count as having applied it.
    expectReply(join, {230, {}});
}

// A device's join of KEY_PK.
SyncRequest joinRequest(const std::string& device, long long delta) {
    // A join carries seq 1 here whatever the device sent before, which is what the steps on joins
    // below rely on.
    SyncRequest join = syncRequest(device, delta, 1);
    join.join = true;
    return join;
}

// A delta is the gems of one seq as a whole. A higher seq adds its delta in full, the same seq
// adds only the difference from what was applied before, and a lower one adds nothing. The count
// is kept per device and game.
TEST_P(StoreCases, EachGemOfADeviceIsAddedOnce) {
    SyncRequest otherGame = syncRequest(DEVICE_A, 5, 1);
    otherGame.game = "other-game";
    struct Step {
        const char* what;
        SyncRequest request;
        long long gems;
    };
    // The steps share one account, so their order matters and each total builds on the one before.
    // Retrying seq 1 with 170 after 150 adds 20, and then 160 takes 10 away. Seq 2 gives 160 - 50
    // = 110. Device B's join adds its full 30 (136 to 166) although B had applied seq 1 with 20
    // before; its retry with 35 adds 5. Device A's join is taken in full as well, 175 + 10 = 185,
    // although A had reached seq 7.
    for (const Step& step : {
             Step{"first sync", syncRequest(DEVICE_A, 150, 1), 150},
             {"the same request again", syncRequest(DEVICE_A, 150, 1), 150},
             {"a retry carrying gems earned meanwhile adds just those", syncRequest(DEVICE_A, 170, 1), 170},
             {"a retry after spending takes just the gems spent", syncRequest(DEVICE_A, 160, 1), 160},
             {"the next seq", syncRequest(DEVICE_A, -50, 2), 110},
             {"an older seq", syncRequest(DEVICE_A, 40, 1), 110},
             {"another device counts its own seq", syncRequest(DEVICE_B, 20, 1), 130},
             {"another game on the device counts its own seq", otherGame, 135},
             {"a gap in seq is taken", syncRequest(DEVICE_A, 1, 7), 136},
             {"below the gap", syncRequest(DEVICE_A, 1, 5), 136},
             {"a join starts the device's count afresh", joinRequest(DEVICE_B, 30), 166},
             {"the join retried with gems earned meanwhile adds just those", joinRequest(DEVICE_B, 35), 171},
             {"the join retried as it was", joinRequest(DEVICE_B, 35), 171},
             {"the seq after the join", syncRequest(DEVICE_B, 4, 2), 175},
             {"a join after later seqs", joinRequest(DEVICE_A, 10), 185},
         }) {
        SCOPED_TRACE(step.what);
        expectReply(step.request, {step.gems, {}});
        EXPECT_EQ(stored()->gems, step.gems);
    }
}

TEST_P(StoreCases, ARetriedOrStaleRequestStillMergesItsProgress) {
    // Starts at seq 2 so that seq 1 is stale below.
    ASSERT_EQ(sync(syncRequest(DEVICE_A, 100, 2)).status, 200);
    struct Step {
        const char* what;
        long long seq;
        SharedProgress sent;
        SharedProgress expected;
    };
    // A progress lists the looks, then the seasons, then the daily record. The second step's
    // expectation also holds the look from the first, since both steps merge into one account.
    const std::vector<Step> steps = {
        {"a retry", 2, {{"tiles-jade"}, {}, {}}, {{"tiles-jade"}, {}, {}}},
        {"a stale request",
         1,
         {{"fx-snow"}, {{"winter-2026", {30, {0}, {}}}}, {"2026-03-10", 1, 20}},
         {{"tiles-jade", "fx-snow"}, {{"winter-2026", {30, {0}, {}}}}, {"2026-03-10", 1, 20}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        SyncRequest request = syncRequest(DEVICE_A, 100, step.seq);
        request.progress = step.sent;
        // The gems stay at 100 in both steps: the seq decides about gems only, and progress is
        // merged whatever the seq is.
        expectReply(request, {100, step.expected});
        EXPECT_EQ(stored()->progress, step.expected);
    }
}

TEST_P(StoreCases, ProgressMergesAsAUnionOfLooksAndTiersTheLargerPointsAndTheLaterDaily) {
    SyncRequest first = syncRequest(DEVICE_A, 100, 1);
    first.progress = {{"tiles-jade", "table-moss"},
                      {{"winter-2026", {120, {0, 1}, {0}}}, {"autumn-2025", {40, {2}, {}}}},
                      {"2026-03-10", 3, 300}};
    ASSERT_EQ(sync(first).status, 200);

    struct Case {
        const char* what;
        SharedProgress sent;
        SharedProgress expected;
    };
    // Each expectation is the whole progress after that case, built on the cases before it. For
    // winter-2026 the points are the larger of 120 and 90, and the claimed tiers {0, 1} and {3, 0}
    // join to {0, 1, 3}. The daily record goes by its date alone: 2026-03-09 loses despite its
    // larger numbers, and 2026-03-11 replaces the record despite its smaller ones. Seasons come
    // back ordered by name, looks in the order they arrived.
    const std::vector<Case> cases = {
        {"looks keep their order, new ones are appended",
         {{"fx-snow", "tiles-jade", "table-sand"}, {}, {}},
         {{"tiles-jade", "table-moss", "fx-snow", "table-sand"},
          {{"autumn-2025", {40, {2}, {}}}, {"winter-2026", {120, {0, 1}, {0}}}},
          {"2026-03-10", 3, 300}}},
        {"larger points win, claimed tiers join, new seasons are added",
         {{}, {{"winter-2026", {90, {3, 0}, {1}}}, {"spring-2026", {5, {}, {}}}}, {}},
         {{"tiles-jade", "table-moss", "fx-snow", "table-sand"},
          {{"autumn-2025", {40, {2}, {}}}, {"spring-2026", {5, {}, {}}}, {"winter-2026", {120, {0, 1, 3}, {0, 1}}}},
          {"2026-03-10", 3, 300}}},
        {"an earlier daily record loses",
         {{}, {}, {"2026-03-09", 6, 900}},
         {{"tiles-jade", "table-moss", "fx-snow", "table-sand"},
          {{"autumn-2025", {40, {2}, {}}}, {"spring-2026", {5, {}, {}}}, {"winter-2026", {120, {0, 1, 3}, {0, 1}}}},
          {"2026-03-10", 3, 300}}},
        {"a later daily record wins whole",
         {{}, {}, {"2026-03-11", 0, 20}},
         {{"tiles-jade", "table-moss", "fx-snow", "table-sand"},
          {{"autumn-2025", {40, {2}, {}}}, {"spring-2026", {5, {}, {}}}, {"winter-2026", {120, {0, 1, 3}, {0, 1}}}},
          {"2026-03-11", 0, 20}}},
    };
    long long seq = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Device B's seqs run from 2, each higher than the last, and a delta of 0 keeps the
        // balance at device A's 100.
        SyncRequest next = syncRequest(DEVICE_B, 0, ++seq);
        next.progress = c.sent;
        expectReply(next, {100, c.expected});
        EXPECT_EQ(stored()->progress, c.expected);
    }
}

TEST_P(StoreCases, TheBalanceStaysAtZeroWhenDevicesSpendMoreThanItHolds) {
    ASSERT_EQ(sync(syncRequest(DEVICE_A, 100, 1)).status, 200);
    // 100 - 350 would be -250, which is held at 0. The overdraft is not remembered either: the
    // next 30 gems give 30 and not -220.
    expectReply(syncRequest(DEVICE_B, -350, 1), {0, {}});
    expectReply(syncRequest(DEVICE_A, 30, 2), {30, {}});
}

TEST_P(StoreCases, AMalformedRequestIsRefusedAndChangesNothing) {
    // Has seq 2, the next after the sync sent below, so this body would be taken if a case did not
    // spoil it.
    const SyncRequest valid = syncRequest(DEVICE_A, 10, 2);
    std::string oversized = syncRequestText(valid);
    // Inserted just behind the opening brace, so the text stays well-formed JSON while the padding
    // alone reaches the size limit.
    oversized.insert(1, "\"pad\":\"" + std::string(MAX_BODY_SIZE, 'x') + "\",");
    // One item more than the limit.
    const Json hugeInventory(std::vector<std::string>(MAX_ITEMS + 1, "tiles-jade"));
    struct Case {
        const char* what;
        std::string body;
    };
    // Apart from the first three, the cases alter one thing in the valid request. The key of
    // neither form differs from KEY_PK in its last character only, and the discarded value makes
    // withField() remove the field.
    const std::vector<Case> cases = {
        {"not JSON", "gems please"},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
        {"delta as text", withField(valid, "delta", "10")},
        {"delta as a fraction", withField(valid, "delta", 10.5)},
        {"join as a number", withField(valid, "join", 1)},
        {"inv as an object", withField(valid, "inv", Json::object())},
        {"a key of neither form", withField(valid, "player", "pk_0123456789abcdefghjI")},
        {"no key", withField(valid, "player", Json(Json::value_t::discarded))},
        {"a negative seq", withField(valid, "seq", -1)},
        {"seq 0", withField(valid, "seq", 0)},
        {"a huge inventory", withField(valid, "inv", hugeInventory)},
        {"oversized", oversized},
        {"seasons in lists far too deep", deep_json::withFirstField(syncRequestText(valid), "seasons",
                                                                    deep_json::nestedArrays(deep_json::FAR_TOO_DEEP))},
        {"seasons in objects far too deep",
         deep_json::withFirstField(syncRequestText(valid), "seasons",
                                   deep_json::nestedObjects(deep_json::FAR_TOO_DEEP))},
    };
    ASSERT_EQ(sync(syncRequest(DEVICE_A, 150, 1)).status, 200);
    // The whole record is kept for comparison, so a change to gems, progress or anything else in
    // it would show after each refusal.
    const std::optional<AccountRecord> before = stored();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ServiceReply reply = post("/api/sync", c.body);
        EXPECT_EQ(reply.status, 400);
        EXPECT_EQ(reply.body, R"({"error":"bad request"})");
        EXPECT_EQ(stored(), before);
    }
    // 150 + 10 = 160. Had a refused body with delta 10 been recorded as seq 2, this request would
    // count as its retry and add nothing.
    expectReply(valid, {160, {}});  // seq 2 was never taken
}

TEST_P(StoreCases, HellosAreCountedPerDayGamePlatformAndFirstStart) {
    struct Hello {
        const char* day;
        const char* body;
    };
    for (const Hello& hello : {Hello{"2026-03-14", R"({"g":"tessmoor","p":"windows","n":1})"},
                               {"2026-03-14", R"({"g":"tessmoor","p":"windows","n":0})"},
                               {"2026-03-14", R"({"g":"tessmoor","p":"windows","n":0})"},
                               {"2026-03-14", R"({"g":"tessmoor","p":"web","n":0})"},
                               {"2026-03-14", R"({"g":"other-game","p":"windows","n":0})"},
                               {"2026-03-15", R"({"g":"tessmoor","p":"windows","n":0})"}}) {
        // Set before the post, since the service asks its clock while it handles the request.
        day = hello.day;
        EXPECT_EQ(post("/api/hello", hello.body).status, 204) << hello.body;
    }
    // A first start is 0 or 1. This hello and the next are refused, and the counts below show that
    // neither was added.
    EXPECT_EQ(post("/api/hello", R"({"g":"tessmoor","p":"windows","n":2})").status, 400);
    // The arrays sit inside the hello's own object, which adds one level to their depth.
    EXPECT_EQ(post("/api/hello", deep_json::withFirstField(R"({"g":"tessmoor","p":"windows","n":0})", "extra",
                                                           deep_json::nestedArrays(stored_json::MAX_DEPTH)))
                  .status,
              400);
    // Ordered by day, game, platform and then first start, with false before true. The counts add
    // up to the six hellos accepted: the repeated one makes 2, and the same hello on the next day
    // has a row of its own.
    EXPECT_EQ(store->helloCounts(), (std::vector<HelloCount>{{{"2026-03-14", "other-game", "windows", false}, 1},
                                                             {{"2026-03-14", "tessmoor", "web", false}, 1},
                                                             {{"2026-03-14", "tessmoor", "windows", false}, 2},
                                                             {{"2026-03-14", "tessmoor", "windows", true}, 1},
                                                             {{"2026-03-15", "tessmoor", "windows", false}, 1}}));
}

// The store's name ends each test's name. The names thus differ between stores, and with them the
// temporary folder and the PostgreSQL schema, which are both named after the test.
INSTANTIATE_TEST_SUITE_P(EveryStore, StoreCases,
                         testing::Values(StoreKind::Sqlite, StoreKind::Postgres, StoreKind::Memory),
                         [](const testing::TestParamInfo<StoreKind>& info) { return nameOf(info.param); });

}  // namespace
}  // namespace tessmoor::service
