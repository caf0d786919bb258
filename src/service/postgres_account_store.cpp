#include "service/postgres_account_store.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "service/account_json.hpp"
#include "service/postgres_schema.hpp"

namespace tessmoor::service {

namespace {

struct Statement {
    const char* name;
    const char* sql;
};

constexpr Statement BEGIN{"begin", "BEGIN"};
constexpr Statement COMMIT{"commit", "COMMIT"};
constexpr Statement SELECT_ACCOUNT{"select_account", "SELECT record::text FROM accounts WHERE key_hash = $1"};
constexpr Statement LOCK_ACCOUNT{"lock_account", "SELECT record::text FROM accounts WHERE key_hash = $1 FOR UPDATE"};
constexpr Statement INSERT_ACCOUNT{"insert_account",
                                   "INSERT INTO accounts (key_hash, record) VALUES ($1, $2::jsonb) "
                                   "ON CONFLICT (key_hash) DO NOTHING"};
constexpr Statement UPDATE_ACCOUNT{"update_account", "UPDATE accounts SET record = $2::jsonb WHERE key_hash = $1"};
constexpr Statement ADD_HELLO{"add_hello",
                              "INSERT INTO hellos (day, game, platform, first, count) VALUES ($1, $2, $3, $4, 1) "
                              "ON CONFLICT (day, game, platform, first) DO UPDATE SET count = hellos.count + 1"};
constexpr Statement SELECT_HELLOS{"select_hellos",
                                  "SELECT day, game, platform, first, count FROM hellos "
                                  "ORDER BY day, game, platform, first"};

constexpr std::array STATEMENTS{BEGIN,          COMMIT,         SELECT_ACCOUNT, LOCK_ACCOUNT,
                                INSERT_ACCOUNT, UPDATE_ACCOUNT, ADD_HELLO,      SELECT_HELLOS};

bool prepareStatements(postgres::Connection& connection) {
    for (const Statement& statement : STATEMENTS)
        if (!connection.prepare(statement.name, statement.sql).succeeded()) return false;
    return true;
}

postgres::Result run(postgres::Connection& connection, const Statement& statement,
                     const std::vector<std::string>& values) {
    return connection.run(statement.name, values);
}

postgres::Call call(const Statement& statement, std::vector<std::string> values = {}) {
    return {statement.name, std::move(values)};
}

bool allSucceeded(const std::vector<postgres::Result>& results) {
    return std::ranges::all_of(results, &postgres::Result::succeeded);
}

// Two services that create one account at the same moment: the later one
// starts its change again, this time on the account the other created.
// Beyond this many tries of one change it fails.
constexpr int MOST_TRIES = 3;

}  // namespace

PostgresAccountStore::PostgresAccountStore(const PostgresSettings& settings)
    : pool_(settings.connection, settings.poolSize, prepareStatements) {
    postgres::Connection connection(settings.connection, {{"connect_timeout", "10"}});
    if (!connection.isOpen()) throw std::runtime_error("cannot connect to the database: " + connection.errorMessage());
    postgres::setUpSchema(connection);
}

// A read is one statement, which needs no transaction of its own.
std::optional<AccountRecord> PostgresAccountStore::find(const std::string& keyHash) {
    std::optional<AccountRecord> account;
    attempt([&](postgres::Connection& connection) {
        const postgres::Result result = run(connection, SELECT_ACCOUNT, {keyHash});
        if (!result.succeeded()) return firstTripFailed(connection);
        if (result.rows() == 1) account = readAccount(result.text(0, 0));
        return Outcome::Done;
    });
    return account;
}

// A pooled connection that broke while idle (the server restarted) fails the
// first round trip given to it, and the pool makes a new one in its place.
// Each place may hold such a connection, so an operation passes over as
// many broken ones as there are places before it gives up. A transaction a
// failure left open is rolled back before the connection goes back.
bool PostgresAccountStore::attempt(const Body& body) {
    std::size_t broken = 0;
    int tries = 0;
    while (auto connection = pool_.lease()) {
        const Outcome outcome = body(**connection);
        if (outcome == Outcome::Done) return true;
        if ((*connection)->inTransaction()) (*connection)->execute("ROLLBACK");
        const bool again = outcome == Outcome::Reconnect ? ++broken <= pool_.size()
                                                         : outcome == Outcome::Again && ++tries < MOST_TRIES;
        if (!again) break;
        retries_.add();
    }
    errors_.add();
    return false;
}

// Every operation's first round trip writes nothing, so one that failed on a
// connection now gone may start again on another.
PostgresAccountStore::Outcome PostgresAccountStore::firstTripFailed(const postgres::Connection& connection) {
    return connection.isOpen() ? Outcome::Fail : Outcome::Reconnect;
}

// BEGIN with the locking read, then the write with COMMIT: two round trips,
// the second only when there is something to store.
PostgresAccountStore::Outcome PostgresAccountStore::updateIn(postgres::Connection& connection,
                                                             const std::string& keyHash, const Change& change) {
    const std::vector<postgres::Result> opened = connection.runTogether({call(BEGIN), call(LOCK_ACCOUNT, {keyHash})});
    if (!allSucceeded(opened)) return firstTripFailed(connection);
    const postgres::Result& locked = opened.back();
    std::optional<AccountRecord> account;
    const bool existed = locked.rows() == 1;
    if (existed) {
        account = readAccount(locked.text(0, 0));
        if (!account) return Outcome::Fail;  // a record this version did not write: leave it alone
    }
    if (!change(account) || !account) return run(connection, COMMIT, {}).succeeded() ? Outcome::Done : Outcome::Fail;
    const Statement& write = existed ? UPDATE_ACCOUNT : INSERT_ACCOUNT;
    const std::vector<postgres::Result> written =
        connection.runTogether({call(write, {keyHash, accountText(*account)}), call(COMMIT)});
    if (!allSucceeded(written)) return Outcome::Fail;
    // An INSERT that met an account another process created since the read
    // wrote nothing: the change runs again, on that account.
    return written.front().touched() == 1 ? Outcome::Done : Outcome::Again;
}

bool PostgresAccountStore::update(const std::string& keyHash, const Change& change) {
    return attempt([&](postgres::Connection& connection) { return updateIn(connection, keyHash, change); });
}

bool PostgresAccountStore::countHello(const HelloKey& key) {
    return attempt([&](postgres::Connection& connection) {
        if (!run(connection, BEGIN, {}).succeeded()) return firstTripFailed(connection);
        const std::vector<postgres::Result> counted = connection.runTogether(
            {call(ADD_HELLO, {key.day, key.game, key.platform, key.first ? "true" : "false"}), call(COMMIT)});
        return allSucceeded(counted) ? Outcome::Done : Outcome::Fail;
    });
}

std::vector<HelloCount> PostgresAccountStore::helloCounts() {
    std::vector<HelloCount> counts;
    attempt([&](postgres::Connection& connection) {
        const postgres::Result result = run(connection, SELECT_HELLOS, {});
        if (!result.succeeded()) return firstTripFailed(connection);
        for (int row = 0; row < result.rows(); ++row)
            counts.push_back(
                {{result.text(row, 0), result.text(row, 1), result.text(row, 2), result.text(row, 3) == "t"},
                 std::stoll(result.text(row, 4))});
        return Outcome::Done;
    });
    return counts;
}

bool PostgresAccountStore::answers() {
    return attempt([](postgres::Connection& connection) {
        return connection.execute("SELECT 1").succeeded() ? Outcome::Done : firstTripFailed(connection);
    });
}

StoreFigures PostgresAccountStore::figures() const {
    return {.errors = errors_.value(),
            .retries = retries_.value(),
            .poolSize = pool_.size(),
            .poolInUse = pool_.inUse(),
            .batchSizes = std::nullopt};
}

}  // namespace tessmoor::service
