// What the PostgreSQL store adds to the cases every store passes: its
// schema's versions, one account changed by several stores (as several
// service processes would) at once, connections the server ended, writes
// the database refuses, and what it never keeps or tells.
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "service/game_service.hpp"
#include "service/key_hash.hpp"
#include "service/postgres_account_store.hpp"
#include "service/postgres_schema.hpp"
#include "postgres_test_database.hpp"
#include "service_fixture.hpp"

namespace tessmoor::service {
namespace {

using namespace testing_fixture;

class PostgresStore : public testing::Test {
protected:
    PostgresSettings settings() const { return {database.connection(), 2}; }

    PostgresTestSchema database;
};

TEST_F(PostgresStore, TheSchemaIsMadeOnceAndItsVersionRecorded) {
    {
        PostgresAccountStore store(settings());
        ASSERT_TRUE(store.update("hash", [](std::optional<AccountRecord>& account) {
            account.emplace().gems = 7;
            return true;
        }));
    }
    PostgresAccountStore again(settings());
    EXPECT_EQ(again.find("hash")->gems, 7);
    EXPECT_EQ(database.query("SELECT version FROM schema_version"),
              std::vector<std::string>{std::to_string(postgres::schemaVersion())});
}

TEST_F(PostgresStore, ADatabaseOfALaterVersionIsLeftAlone) {
    { PostgresAccountStore store(settings()); }
    database.query("UPDATE schema_version SET version = 99");
    try {
        PostgresAccountStore store(settings());
        FAIL() << "a later schema was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "the database holds schema version 99, newer than this service's " +
                                                 std::to_string(postgres::schemaVersion()));
    }
}

TEST_F(PostgresStore, AnUnreachableDatabaseIsNamedWithoutItsPassword) {
    try {
        PostgresAccountStore store({"host=/nonexistent port=5432 user=tess password=hushhush", 1});
        FAIL() << "connected to nothing";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        EXPECT_TRUE(message.starts_with("cannot connect to the database: ")) << message;
        EXPECT_EQ(message.find("hushhush"), std::string::npos) << message;
    }
}

// Stores of their own, as separate processes have, each changing one
// account from several threads: every change counts once, the first ones
// racing to create the account included.
TEST_F(PostgresStore, ChangesOfOneAccountFromSeveralStoresApplyOneAfterAnother) {
    constexpr int STORES = 3;
    constexpr int THREADS = 3;
    constexpr int CHANGES = 40;
    std::vector<std::unique_ptr<PostgresAccountStore>> stores;
    for (int i = 0; i < STORES; ++i) stores.push_back(std::make_unique<PostgresAccountStore>(settings()));
    std::vector<std::thread> threads;
    for (auto& store : stores)
        for (int t = 0; t < THREADS; ++t)
            threads.emplace_back([&store] {
                for (int c = 0; c < CHANGES; ++c)
                    ASSERT_TRUE(store->update("shared", [](std::optional<AccountRecord>& account) {
                        if (!account) account.emplace();
                        ++account->gems;
                        return true;
                    }));
            });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(stores.front()->find("shared")->gems, STORES * THREADS * CHANGES);
}

// Sets an account's gems, creating it when missing.
AccountStore::Change settingGems(long long gems) {
    return [gems](std::optional<AccountRecord>& account) {
        if (!account) account.emplace();
        account->gems = gems;
        return true;
    };
}

TEST_F(PostgresStore, AConnectionBrokenWhileIdleIsReplacedOnItsFirstUse) {
    PostgresAccountStore store(settings());
    ASSERT_TRUE(store.update("hash", settingGems(1)));
    database.endConnections();
    EXPECT_TRUE(store.update("hash", settingGems(2)));
    database.endConnections();
    EXPECT_EQ(store.find("hash")->gems, 2);
    EXPECT_EQ(store.figures().errors, 0U);
    EXPECT_EQ(store.figures().retries, 2U);  // each broken one was met, and passed over
}

// A rule the database holds a write to, failing the write's round trip at
// one statement or another.
struct RefusedWrite {
    const char* name;
    const char* sql;
};

const RefusedWrite REFUSED_WRITES[] = {
    {"WhenWritten", "ALTER TABLE accounts ADD CONSTRAINT few_gems CHECK ((record->>'gems')::bigint < 1000)"},
    {"AtCommit", R"(
CREATE FUNCTION refuse_many_gems() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF (NEW.record->>'gems')::bigint >= 1000 THEN RAISE EXCEPTION 'too many gems'; END IF;
  RETURN NULL;
END $$;
CREATE CONSTRAINT TRIGGER few_gems AFTER INSERT OR UPDATE ON accounts
  DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION refuse_many_gems();
)"},
};

// Names the rule in a failure, in place of its bytes.
void PrintTo(const RefusedWrite& write, std::ostream* out) { *out << write.name; }

class PostgresRefusedWrite : public testing::TestWithParam<RefusedWrite> {
protected:
    PostgresTestSchema database;
};

// With a pool of one, each change after the refused one is made on the
// connection the refusal left behind (or on its replacement).
TEST_P(PostgresRefusedWrite, FailsTheChangeAndLeavesTheStoreWorking) {
    PostgresAccountStore store({database.connection(), 1});
    ASSERT_TRUE(store.update("kept", settingGems(5)));
    database.query(GetParam().sql);
    EXPECT_FALSE(store.update("kept", settingGems(1000)));
    EXPECT_FALSE(store.update("new", settingGems(1000)));
    EXPECT_TRUE(store.update("kept", settingGems(6)));
    EXPECT_TRUE(store.update("new", settingGems(7)));
    EXPECT_EQ(database.query("SELECT key_hash, record->>'gems' FROM accounts ORDER BY key_hash"),
              (std::vector<std::string>{"kept|6", "new|7"}));
    EXPECT_EQ(store.figures().errors, 2U);
}

INSTANTIATE_TEST_SUITE_P(Rules, PostgresRefusedWrite, testing::ValuesIn(REFUSED_WRITES),
                         [](const testing::TestParamInfo<RefusedWrite>& info) { return info.param.name; });

TEST_F(PostgresStore, KeysAreNeverStored) {
    PostgresAccountStore store(settings());
    GameService service(store, {}, [] { return std::string("2026-03-14"); });
    ASSERT_EQ(service.handle({"POST", "/api/sync", syncRequestText(syncRequest(DEVICE_A, 10, 1))}).status, 200);
    const std::vector<std::string> rows = database.query("SELECT key_hash, record::text FROM accounts");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_TRUE(rows.front().starts_with(keyHash(KEY_PK) + "|")) << rows.front();
    EXPECT_EQ(rows.front().find(KEY_PK), std::string::npos) << rows.front();
}

}  // namespace
}  // namespace tessmoor::service
