#include "service/postgres_account_store.hpp"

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

constexpr std::array STATEMENTS{SELECT_ACCOUNT, LOCK_ACCOUNT, INSERT_ACCOUNT, UPDATE_ACCOUNT, ADD_HELLO, SELECT_HELLOS};

bool prepareStatements(postgres::Connection& connection) {
    for (const Statement& statement : STATEMENTS)
        if (!connection.prepare(statement.name, statement.sql).succeeded()) return false;
    return true;
}

postgres::Result run(postgres::Connection& connection, const Statement& statement,
                     const std::vector<std::string>& values) {
    return connection.run(statement.name, values);
}

// Two services that create one account at the same moment: the later one
// starts its change again, this time on the account the other created.
// Beyond this many tries of one change it fails.
constexpr int MOST_TRIES = 3;

bool begin(postgres::Connection& connection) { return connection.execute("BEGIN").succeeded(); }

}  // namespace

PostgresAccountStore::PostgresAccountStore(const PostgresSettings& settings)
    : pool_(settings.connection, settings.poolSize, prepareStatements) {
    postgres::Connection connection(settings.connection, {{"connect_timeout", "10"}});
    if (!connection.isOpen()) throw std::runtime_error("cannot connect to the database: " + connection.errorMessage());
    postgres::setUpSchema(connection);
}

std::optional<AccountRecord> PostgresAccountStore::find(const std::string& keyHash) {
    std::optional<AccountRecord> account;
    inTransaction([&](postgres::Connection& connection) {
        const postgres::Result result = run(connection, SELECT_ACCOUNT, {keyHash});
        if (!result.succeeded()) return Outcome::Fail;
        if (result.rows() == 1) account = readAccount(result.text(0, 0));
        return Outcome::Commit;
    });
    return account;
}

// A pooled connection that broke while idle (the server restarted) fails the
// first statement given to it, and the pool makes a new one in its place.
// Each place may hold such a connection, so a transaction passes over as
// many broken ones as there are places before it gives up.
bool PostgresAccountStore::inTransaction(const Body& body) {
    std::size_t broken = 0;
    int tries = 0;
    while (auto connection = pool_.lease()) {
        if (!begin(**connection)) {
            if ((*connection)->isOpen() || ++broken > pool_.size()) break;
            retries_.add();  // nothing was sent: try a new connection
            continue;
        }
        const Outcome outcome = body(**connection);
        if (outcome == Outcome::Commit && (*connection)->execute("COMMIT").succeeded()) return true;
        (*connection)->execute("ROLLBACK");
        if (outcome != Outcome::Again || ++tries >= MOST_TRIES) break;
        retries_.add();
    }
    errors_.add();
    return false;
}

PostgresAccountStore::Outcome PostgresAccountStore::updateIn(postgres::Connection& connection,
                                                             const std::string& keyHash, const Change& change) {
    const postgres::Result locked = run(connection, LOCK_ACCOUNT, {keyHash});
    if (!locked.succeeded()) return Outcome::Fail;
    std::optional<AccountRecord> account;
    const bool existed = locked.rows() == 1;
    if (existed) {
        account = readAccount(locked.text(0, 0));
        if (!account) return Outcome::Fail;  // a record this version did not write: leave it alone
    }
    if (!change(account) || !account) return Outcome::Commit;
    if (existed)
        return run(connection, UPDATE_ACCOUNT, {keyHash, accountText(*account)}).succeeded() ? Outcome::Commit
                                                                                             : Outcome::Fail;
    const postgres::Result inserted = run(connection, INSERT_ACCOUNT, {keyHash, accountText(*account)});
    if (!inserted.succeeded()) return Outcome::Fail;
    return inserted.touched() == 1 ? Outcome::Commit : Outcome::Again;
}

bool PostgresAccountStore::update(const std::string& keyHash, const Change& change) {
    return inTransaction([&](postgres::Connection& connection) { return updateIn(connection, keyHash, change); });
}

bool PostgresAccountStore::countHello(const HelloKey& key) {
    return inTransaction([&](postgres::Connection& connection) {
        return run(connection, ADD_HELLO, {key.day, key.game, key.platform, key.first ? "true" : "false"}).succeeded()
                   ? Outcome::Commit
                   : Outcome::Fail;
    });
}

std::vector<HelloCount> PostgresAccountStore::helloCounts() {
    std::vector<HelloCount> counts;
    inTransaction([&](postgres::Connection& connection) {
        const postgres::Result result = run(connection, SELECT_HELLOS, {});
        if (!result.succeeded()) return Outcome::Fail;
        for (int row = 0; row < result.rows(); ++row)
            counts.push_back(
                {{result.text(row, 0), result.text(row, 1), result.text(row, 2), result.text(row, 3) == "t"},
                 std::stoll(result.text(row, 4))});
        return Outcome::Commit;
    });
    return counts;
}

bool PostgresAccountStore::answers() {
    return inTransaction([](postgres::Connection& connection) {
        return connection.execute("SELECT 1").succeeded() ? Outcome::Commit : Outcome::Fail;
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
