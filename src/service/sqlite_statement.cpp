/*
 * Wraps a prepared SQLite statement that is compiled once and run many times. run() binds the
 * values, steps through the rows and then resets, so each run starts afresh. Failures while
 * preparing throw; failures while running return false.
 */
#include "service/sqlite_statement.hpp"

#include <stdexcept>

#include <sqlite3.h>

namespace tessmoor::service::sqlite {

std::string Row::text(int column) const {
    const auto* bytes = sqlite3_column_text(statement_, column);
    // The size is asked for after the text, since fetching the text may convert the value; using
    // it keeps zero bytes inside the text. NULL reads as "".
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(bytes), size);
}

long long Row::integer(int column) const { return sqlite3_column_int64(statement_, column); }

Statement::Statement(sqlite3* database, std::string_view sql) {
    if (sqlite3_prepare_v3(database, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement_,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot prepare a statement: ") + sqlite3_errmsg(database));
}

Statement::~Statement() { sqlite3_finalize(statement_); }

bool Statement::run(std::initializer_list<Value> values, const std::function<void(const Row&)>& onRow) {
    bool bound = true;
    int index = 1;
    // Parameters count from 1, and after the first failure no further value is bound.
    for (const Value& value : values) bound = bound && bind(index++, value);
    const bool ran = bound && stepAll(onRow);
    // Runs after failures too: a statement left mid-way could not be bound again and could keep
    // its transaction open.
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
    return ran;
}

bool Statement::bind(int index, const Value& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive the call.
    if (const auto* text = std::get_if<std::string_view>(&value))
        return sqlite3_bind_text(statement_, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT) ==
               SQLITE_OK;
    return sqlite3_bind_int64(statement_, index, std::get<long long>(value)) == SQLITE_OK;
}

bool Statement::stepAll(const std::function<void(const Row&)>& onRow) {
    for (;;) {
        const int step = sqlite3_step(statement_);
        if (step == SQLITE_DONE) return true;
        // Rows already passed to onRow are not taken back when a later step fails.
        if (step != SQLITE_ROW) return false;
        if (onRow) onRow(Row(statement_));
    }
}

}  // namespace tessmoor::service::sqlite
