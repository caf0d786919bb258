#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

// One connection to a PostgreSQL server through libpq: statements are
// prepared once under a name and run with their values sent apart from the
// SQL text, never spliced into it. Several statements may travel together,
// one round trip for them all.
namespace tessmoor::service::postgres {

// The outcome of one statement.
class Result {
public:
    explicit Result(pg_result* result);

    // Whether the statement ran (with or without rows).
    bool succeeded() const;
    // The five-character SQLSTATE of a failure ("" when there is none).
    std::string errorCode() const;
    int rows() const;
    int columns() const;
    // How many rows an INSERT, UPDATE or DELETE touched.
    long long touched() const;
    std::string text(int row, int column) const;

private:
    struct Clear {
        void operator()(pg_result* result) const;
    };
    std::unique_ptr<pg_result, Clear> result_;
};

// A prepared statement by its name, and the values to run it with.
struct Call {
    std::string statement;
    std::vector<std::string> values;
};

class Connection {
public:
    // Connects with a libpq connection string or URI; `defaults` are
    // keyword-value pairs the string may override.
    Connection(const std::string& connection, const std::vector<std::pair<std::string, std::string>>& defaults);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Whether the connection is (still) good: false after the server went away.
    bool isOpen() const;
    // Whether a transaction is open on it, failed ones included.
    bool inTransaction() const;
    std::string errorMessage() const;

    // Runs SQL text that carries no values (schema statements, BEGIN ...).
    Result execute(const std::string& sql);
    Result prepare(const std::string& name, const std::string& sql);
    Result run(const std::string& name, const std::vector<std::string>& values);
    // Sends the calls at once and waits for their results, in their order:
    // one round trip (libpq's pipeline mode). Once a call fails, the ones
    // after it are not run and fail too, and a transaction open at that point
    // stays open, failed. A connection the pipeline cannot be left on is
    // closed.
    std::vector<Result> runTogether(const std::vector<Call>& calls);

private:
    bool send(const std::vector<Call>& calls);
    Result nextResult();

    pg_conn* connection_;
};

}  // namespace tessmoor::service::postgres
