/*
 * Wraps libpq so that results free themselves and failures show as results rather than exceptions.
 * Single statements go through execute, prepare and run; runTogether sends several prepared ones
 * in one pipeline and reads their results in the same order. A connection that cannot leave its
 * pipeline is closed and set to null, which isOpen then reports.
 */
#include "service/postgres_connection.hpp"

#include <libpq-fe.h>

namespace tessmoor::service::postgres {

Result::Result(pg_result* result) : result_(result) {}

void Result::Clear::operator()(pg_result* result) const { PQclear(result); }

bool Result::succeeded() const {
    // A null result counts as a fatal error, so it reads as failed.
    const ExecStatusType status = PQresultStatus(result_.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

std::string Result::errorCode() const {
    const char* code = PQresultErrorField(result_.get(), PG_DIAG_SQLSTATE);
    return code != nullptr ? code : "";
}

int Result::rows() const { return PQntuples(result_.get()); }

int Result::columns() const { return PQnfields(result_.get()); }

long long Result::touched() const {
    // The count is empty for commands such as BEGIN, which gives 0; an INSERT skipped by ON
    // CONFLICT DO NOTHING reports "0".
    const std::string count = PQcmdTuples(result_.get());
    return count.empty() ? 0 : std::stoll(count);
}

// An SQL NULL reads as empty text. Row and column must lie within rows() and columns().
std::string Result::text(int row, int column) const { return PQgetvalue(result_.get(), row, column); }

namespace {

pg_conn* connect(const std::string& connection, const std::vector<std::pair<std::string, std::string>>& defaults) {
    // Later keywords win over earlier ones, and "dbname" expands the whole
    // connection string: the defaults go first.
    std::vector<const char*> keywords;
    std::vector<const char*> values;
    for (const auto& [keyword, value] : defaults) {
        keywords.push_back(keyword.c_str());
        values.push_back(value.c_str());
    }
    keywords.push_back("dbname");
    values.push_back(connection.c_str());
    // libpq finds the end of both arrays by a null keyword.
    keywords.push_back(nullptr);
    values.push_back(nullptr);
    return PQconnectdbParams(keywords.data(), values.data(), 1);
}

// The pointers borrow from `values`, which must stay alive and unchanged while they are used.
std::vector<const char*> textsOf(const std::vector<std::string>& values) {
    std::vector<const char*> texts;
    for (const std::string& value : values) texts.push_back(value.c_str());
    return texts;
}

}  // namespace

Connection::Connection(const std::string& connection, const std::vector<std::pair<std::string, std::string>>& defaults)
    : connection_(connect(connection, defaults)) {}

Connection::~Connection() { PQfinish(connection_); }

bool Connection::isOpen() const { return connection_ != nullptr && PQstatus(connection_) == CONNECTION_OK; }

bool Connection::inTransaction() const {
    // A transaction that has met an error counts too, since it also needs a ROLLBACK. A lost
    // connection has the status unknown and gives false.
    const PGTransactionStatusType status = PQtransactionStatus(connection_);
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

std::string Connection::errorMessage() const {
    std::string message = connection_ != nullptr ? PQerrorMessage(connection_) : "no connection";
    while (!message.empty() && message.back() == '\n') message.pop_back();
    return message;
}

Result Connection::execute(const std::string& sql) { return Result(PQexec(connection_, sql.c_str())); }

Result Connection::prepare(const std::string& name, const std::string& sql) {
    // With no parameter types given, the server infers them from the statement.
    return Result(PQprepare(connection_, name.c_str(), sql.c_str(), 0, nullptr));
}

Result Connection::run(const std::string& name, const std::vector<std::string>& values) {
    const std::vector<const char*> texts = textsOf(values);
    // Null lengths and formats mean text parameters, and the final 0 asks for text results, which
    // text() relies on.
    return Result(
        PQexecPrepared(connection_, name.c_str(), static_cast<int>(texts.size()), texts.data(), nullptr, nullptr, 0));
}

// Returns exactly one result per call, even after a failure. When a call fails, the server skips
// those after it up to the sync, so a COMMIT queued behind a failed write does not run.
std::vector<Result> Connection::runTogether(const std::vector<Call>& calls) {
    std::vector<Result> results;
    if (send(calls)) {
        for (std::size_t i = 0; i < calls.size(); ++i) results.push_back(nextResult());
        const Result end(PQgetResult(connection_));  // the pipeline's sync
    }
    // A pipeline with results left unread (a send that failed half way, a
    // connection lost) cannot be left: the connection is closed instead.
    if (PQexitPipelineMode(connection_) != 1) {
        PQfinish(connection_);
        // The null keeps the destructor from freeing the connection twice.
        connection_ = nullptr;
    }
    while (results.size() < calls.size()) results.emplace_back(nullptr);
    return results;
}

bool Connection::send(const std::vector<Call>& calls) {
    if (PQenterPipelineMode(connection_) != 1) return false;
    for (const Call& call : calls) {
        const std::vector<const char*> texts = textsOf(call.values);
        if (PQsendQueryPrepared(connection_, call.statement.c_str(), static_cast<int>(texts.size()), texts.data(),
                                nullptr, nullptr, 0) != 1)
            return false;
    }
    // The sync flushes the queued calls and marks where the server resumes after an error.
    return PQpipelineSync(connection_) == 1;
}

// A call's result, and the empty one that ends its results in a pipeline.
Result Connection::nextResult() {
    // Reading on to the null matters: left unread, it would be taken for the next call's result
    // and shift all that follow.
    Result result(PQgetResult(connection_));
    while (pg_result* more = PQgetResult(connection_)) PQclear(more);
    return result;
}

}  // namespace tessmoor::service::postgres
