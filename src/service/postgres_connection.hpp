#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct pg_conn;
struct pg_result;

// One connection to a PostgreSQL server through libpq: statements are
// prepared once under a name and run with their values sent apart from the
// SQL text, never spliced into it.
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
    std::string errorMessage() const;

    // Runs SQL text that carries no values (schema statements, BEGIN ...).
    Result execute(const std::string& sql);
    Result prepare(const std::string& name, const std::string& sql);
    Result run(const std::string& name, const std::vector<std::string>& values);

private:
    pg_conn* connection_;
};

}  // namespace tessmoor::service::postgres
