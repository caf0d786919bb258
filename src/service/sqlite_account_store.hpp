#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>

#include "metrics/counter.hpp"
#include "service/account_store.hpp"
#include "service/group_commit.hpp"

// Accounts and hello counts in one SQLite database file inside a data
// folder: write-ahead log and full sync, so that a change is on disk before
// the service acknowledges it and a kill at any moment loses nothing
// acknowledged. Changes that arrive together share one immediate
// transaction and its disk flush (group_commit.hpp), each inside a
// savepoint of its own. A size limit, when given, bounds the database file
// as a full disk would: changes that need more room fail, and succeed again
// once rows are removed and their pages are free.
namespace tessmoor::service {

class SqliteAccountStore final : public AccountStore {
public:
    // The database file's name inside the data folder.
    static constexpr const char* FILE_NAME = "service.sqlite3";

    // Opens the database in `dataFolder`, creating the folder, the file and
    // the tables when missing, and lets it grow to `mostBytes` at most (or
    // to what it already holds, when that is more: nothing is ever given
    // up). Throws std::runtime_error naming what failed.
    explicit SqliteAccountStore(const std::filesystem::path& dataFolder,
                                std::optional<std::uint64_t> mostBytes = std::nullopt);
    ~SqliteAccountStore() override;

    std::optional<AccountRecord> find(const std::string& keyHash) override;
    bool update(const std::string& keyHash, const Change& change) override;
    bool countHello(const HelloKey& key) override;
    std::vector<HelloCount> helloCounts() override;
    bool answers() override;
    StoreFigures figures() const override;

private:
    struct Database;

    bool updateInTransaction(const std::string& keyHash, const Change& change);
    bool runBatch(const std::function<void()>& runEach);
    bool counted(bool succeeded);

    std::mutex mutex_;  // one connection, one batch or read at a time
    std::unique_ptr<Database> database_;
    GroupCommit commits_;
    metrics::Counter errors_;
};

}  // namespace tessmoor::service
