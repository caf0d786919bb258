#pragma once

#include <cstddef>
#include <string>

#include "metrics/counter.hpp"
#include "service/account_store.hpp"
#include "service/postgres_pool.hpp"

// Accounts and hello counts in a PostgreSQL database, which any number of
// service processes share. A change is one transaction that holds its
// account's row locked, so changes of one account apply one after another
// whichever process makes them; it is acknowledged once its commit returned
// (with a synchronous standby, once the standby has it too). It takes two
// round trips to the server: BEGIN with the locking read, then the write
// with COMMIT; a read takes one.
namespace tessmoor::service {

struct PostgresSettings {
    std::string connection;  // a libpq connection string or postgresql:// URI
    std::size_t poolSize = 8;
};

class PostgresAccountStore final : public AccountStore {
public:
    // Connects once to set the schema up (postgres_schema.hpp). Throws
    // std::runtime_error naming what failed; the connection string is never
    // named, since it may hold a password.
    explicit PostgresAccountStore(const PostgresSettings& settings);

    std::optional<AccountRecord> find(const std::string& keyHash) override;
    bool update(const std::string& keyHash, const Change& change) override;
    bool countHello(const HelloKey& key) override;
    std::vector<HelloCount> helloCounts() override;
    bool answers() override;
    StoreFigures figures() const override;

private:
    // How an operation on one connection ended: done, failed, to be run again
    // (it met another's change), or to be run again on another connection
    // (its first round trip, which writes nothing, found this one gone).
    enum class Outcome { Done, Fail, Again, Reconnect };
    using Body = std::function<Outcome(postgres::Connection&)>;

    bool attempt(const Body& body);
    static Outcome firstTripFailed(const postgres::Connection& connection);
    Outcome updateIn(postgres::Connection& connection, const std::string& keyHash, const Change& change);

    mutable postgres::ConnectionPool pool_;
    metrics::Counter errors_;
    metrics::Counter retries_;
};

}  // namespace tessmoor::service
