#include "service/sqlite_account_store.hpp"

#include <algorithm>
#include <functional>
#include <string>
#include <stdexcept>

#include <sqlite3.h>

#include "service/account_json.hpp"
#include "service/sqlite_statement.hpp"

namespace tessmoor::service {

namespace {

// Version 1 of the schema (PRAGMA user_version). An account is its record's
// JSON text (account_json.hpp) under the hash of its key.
constexpr const char* SCHEMA = R"(
PRAGMA journal_mode = WAL;
PRAGMA synchronous = FULL;
PRAGMA busy_timeout = 5000;
CREATE TABLE IF NOT EXISTS accounts (
  key_hash TEXT PRIMARY KEY,
  record TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS hellos (
  day TEXT NOT NULL,
  game TEXT NOT NULL,
  platform TEXT NOT NULL,
  first INTEGER NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (day, game, platform, first)
) WITHOUT ROWID;
PRAGMA user_version = 1;
)";

struct Closer {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

// Runs SQL that returns no rows; throws naming the file and the reason.
void execute(sqlite3* connection, const std::string& sql, const std::filesystem::path& file) {
    char* message = nullptr;
    if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return;
    const std::string reason = message != nullptr ? message : "unknown error";
    sqlite3_free(message);
    throw std::runtime_error("cannot set up " + file.string() + ": " + reason);
}

// The most pages SQLite lets a database have.
constexpr std::uint64_t MOST_PAGES = 4294967294;

// Lets the connection's database grow to `mostBytes`: the whole pages that
// fit, at least one (SQLite takes 0 as "no change"). SQLite itself never
// sets the limit below the pages the database already has, so a limit
// smaller than the file only stops it growing.
void limitSize(sqlite3* connection, std::uint64_t mostBytes, const std::filesystem::path& file) {
    long long pageSize = 0;
    sqlite::Statement(connection, "PRAGMA page_size").run({}, [&](const sqlite::Row& row) {
        pageSize = row.integer(0);
    });
    if (pageSize <= 0) throw std::runtime_error("cannot read the page size of " + file.string());
    const std::uint64_t pages =
        std::clamp<std::uint64_t>(mostBytes / static_cast<std::uint64_t>(pageSize), 1, MOST_PAGES);
    execute(connection, "PRAGMA max_page_count = " + std::to_string(pages), file);
}

Connection openConnection(const std::filesystem::path& file, std::optional<std::uint64_t> mostBytes) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Connection connection(raw);
    if (opened != SQLITE_OK)
        throw std::runtime_error("cannot open " + file.string() + ": " +
                                 (raw != nullptr ? sqlite3_errmsg(raw) : "out of memory"));
    execute(raw, SCHEMA, file);
    if (mostBytes) limitSize(raw, *mostBytes, file);
    return connection;
}

std::filesystem::path databaseFile(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw std::runtime_error("cannot create the data folder " + folder.string() + ": " + error.message());
    return folder / SqliteAccountStore::FILE_NAME;
}

}  // namespace

struct SqliteAccountStore::Database {
    Database(const std::filesystem::path& folder, std::optional<std::uint64_t> mostBytes)
        : connection(openConnection(databaseFile(folder), mostBytes)) {}

    Connection connection;  // declared first: closed after the statements are finalized
    sqlite::Statement begin{connection.get(), "BEGIN IMMEDIATE"};
    sqlite::Statement commit{connection.get(), "COMMIT"};
    sqlite::Statement rollback{connection.get(), "ROLLBACK"};
    sqlite::Statement savepoint{connection.get(), "SAVEPOINT piece"};
    sqlite::Statement releaseSavepoint{connection.get(), "RELEASE piece"};
    sqlite::Statement rollbackToSavepoint{connection.get(), "ROLLBACK TO piece"};
    sqlite::Statement selectAccount{connection.get(), "SELECT record FROM accounts WHERE key_hash = ?"};
    sqlite::Statement saveAccount{connection.get(),
                                  "INSERT INTO accounts (key_hash, record) VALUES (?, ?) "
                                  "ON CONFLICT (key_hash) DO UPDATE SET record = excluded.record"};
    sqlite::Statement addHello{connection.get(),
                               "INSERT INTO hellos (day, game, platform, first, count) VALUES (?, ?, ?, ?, 1) "
                               "ON CONFLICT (day, game, platform, first) DO UPDATE SET count = count + 1"};
    sqlite::Statement probe{connection.get(), "SELECT count(*) FROM (SELECT 1 FROM accounts LIMIT 1)"};
    sqlite::Statement selectHellos{connection.get(),
                                   "SELECT day, game, platform, first, count FROM hellos "
                                   "ORDER BY day, game, platform, first"};

    // Runs one piece of a batch: when it fails, what it wrote is undone and
    // the rest of the batch is kept. A full disk or the size limit makes
    // SQLite roll back the whole transaction; the pieces after that one do
    // not run, since outside the batch's transaction each would commit on
    // its own and be answered as failed.
    bool inSavepoint(const std::function<bool()>& piece) {
        if (sqlite3_get_autocommit(connection.get()) != 0) return false;
        if (!savepoint.run()) return false;
        const bool kept = piece();
        if (!kept) rollbackToSavepoint.run();
        return releaseSavepoint.run() && kept;
    }

    // The stored text under a key hash: none when there is none; false when
    // the read failed.
    bool readAccount(const std::string& keyHash, std::optional<std::string>& text) {
        text.reset();
        return selectAccount.run({keyHash}, [&](const sqlite::Row& row) { text = row.text(0); });
    }
};

namespace {

// Rolls back a transaction that is left without a commit, whatever the way out.
class Transaction {
public:
    Transaction(sqlite::Statement& begin, sqlite::Statement& commit, sqlite::Statement& rollback)
        : commit_(commit), rollback_(rollback), open_(begin.run()) {}
    ~Transaction() {
        if (open_) rollback_.run();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isOpen() const { return open_; }
    bool commit() {
        if (!commit_.run()) return false;
        open_ = false;
        return true;
    }

private:
    sqlite::Statement& commit_;
    sqlite::Statement& rollback_;
    bool open_;
};

}  // namespace

SqliteAccountStore::SqliteAccountStore(const std::filesystem::path& dataFolder, std::optional<std::uint64_t> mostBytes)
    : database_(std::make_unique<Database>(dataFolder, mostBytes)),
      commits_([this](const std::function<void()>& runEach) { return runBatch(runEach); }) {}

SqliteAccountStore::~SqliteAccountStore() = default;

std::optional<AccountRecord> SqliteAccountStore::find(const std::string& keyHash) {
    const std::lock_guard lock(mutex_);
    std::optional<std::string> text;
    if (!database_->readAccount(keyHash, text) || !text) return std::nullopt;
    return readAccount(*text);
}

bool SqliteAccountStore::update(const std::string& keyHash, const Change& change) {
    return counted(
        commits_.run([&] { return database_->inSavepoint([&] { return updateInTransaction(keyHash, change); }); }));
}

bool SqliteAccountStore::counted(bool succeeded) {
    if (!succeeded) errors_.add();
    return succeeded;
}

bool SqliteAccountStore::runBatch(const std::function<void()>& runEach) {
    const std::lock_guard lock(mutex_);
    Transaction transaction(database_->begin, database_->commit, database_->rollback);
    if (!transaction.isOpen()) return false;
    runEach();
    return transaction.commit();
}

bool SqliteAccountStore::updateInTransaction(const std::string& keyHash, const Change& change) {
    std::optional<std::string> text;
    if (!database_->readAccount(keyHash, text)) return false;
    std::optional<AccountRecord> account;
    if (text) {
        account = readAccount(*text);
        if (!account) return false;  // a record this version did not write: leave it alone
    }
    if (!change(account) || !account) return true;
    return database_->saveAccount.run({keyHash, accountText(*account)});
}

bool SqliteAccountStore::countHello(const HelloKey& key) {
    return counted(commits_.run([&] {
        return database_->inSavepoint([&] {
            return database_->addHello.run({key.day, key.game, key.platform, key.first ? 1LL : 0LL});
        });
    }));
}

bool SqliteAccountStore::answers() {
    const std::lock_guard lock(mutex_);
    return database_->probe.run({}, [](const sqlite::Row&) {});
}

StoreFigures SqliteAccountStore::figures() const {
    StoreFigures figures;
    figures.errors = errors_.value();
    figures.batchSizes = commits_.batchSizes();
    return figures;
}

std::vector<HelloCount> SqliteAccountStore::helloCounts() {
    const std::lock_guard lock(mutex_);
    std::vector<HelloCount> counts;
    database_->selectHellos.run({}, [&](const sqlite::Row& row) {
        counts.push_back({{row.text(0), row.text(1), row.text(2), row.integer(3) != 0}, row.integer(4)});
    });
    return counts;
}

}  // namespace tessmoor::service
