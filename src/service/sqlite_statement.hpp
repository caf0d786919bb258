#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

// A prepared SQLite statement: fixed SQL text, values only ever bound to its
// placeholders.
namespace tessmoor::service::sqlite {

using Value = std::variant<std::string_view, long long>;

// The current row of a running statement.
class Row {
public:
    explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
    std::string text(int column) const;
    long long integer(int column) const;

private:
    sqlite3_stmt* statement_;
};

class Statement {
public:
    // Throws std::runtime_error when the SQL cannot be prepared.
    Statement(sqlite3* database, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Binds `values` to the placeholders in order, steps through every row
    // (handing each to `onRow`), then resets. True when it ran to the end.
    bool run(std::initializer_list<Value> values = {}, const std::function<void(const Row&)>& onRow = {});

private:
    bool bind(int index, const Value& value);
    bool stepAll(const std::function<void(const Row&)>& onRow);

    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace tessmoor::service::sqlite
