#include "service/postgres_schema.hpp"

#include <array>
#include <stdexcept>
#include <string>

namespace tessmoor::service::postgres {

namespace {

// Each step takes the database from the version before it to its own. An
// account is its record's JSON (account_json.hpp) under the hash of its
// key; texts compare byte by byte, as the other stores order them.
struct Step {
    int version;
    const char* sql;
};

constexpr std::array STEPS{
    Step{1, R"(
CREATE TABLE accounts (
  key_hash TEXT COLLATE "C" PRIMARY KEY,
  record JSONB NOT NULL
);
CREATE TABLE hellos (
  day TEXT COLLATE "C" NOT NULL,
  game TEXT COLLATE "C" NOT NULL,
  platform TEXT COLLATE "C" NOT NULL,
  first BOOLEAN NOT NULL,
  count BIGINT NOT NULL,
  PRIMARY KEY (day, game, platform, first)
);
)"},
};

// Any number, the same in every service: the lock that lets one service at
// a time set the schema up.
constexpr const char* SET_UP_LOCK = "SELECT pg_advisory_xact_lock(7370617)";

constexpr const char* VERSION_TABLE = R"(
CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL);
INSERT INTO schema_version SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM schema_version);
)";

void mustRun(Connection& connection, const std::string& sql, const char* what) {
    if (!connection.execute(sql).succeeded())
        throw std::runtime_error(std::string("cannot ") + what + ": " + connection.errorMessage());
}

int recordedVersion(Connection& connection) {
    const Result result = connection.execute("SELECT version FROM schema_version");
    if (!result.succeeded() || result.rows() != 1)
        throw std::runtime_error("cannot read the schema version: " + connection.errorMessage());
    return std::stoi(result.text(0, 0));
}

}  // namespace

int schemaVersion() { return STEPS.back().version; }

void setUpSchema(Connection& connection) {
    mustRun(connection, "BEGIN", "begin setting up the schema");
    mustRun(connection, SET_UP_LOCK, "lock the schema");
    mustRun(connection, VERSION_TABLE, "create the schema version");
    const int recorded = recordedVersion(connection);
    if (recorded > schemaVersion())
        throw std::runtime_error("the database holds schema version " + std::to_string(recorded) +
                                 ", newer than this service's " + std::to_string(schemaVersion()));
    for (const Step& step : STEPS)
        if (step.version > recorded) mustRun(connection, step.sql, "set up the schema");
    if (!connection.prepare("set_schema_version", "UPDATE schema_version SET version = $1").succeeded() ||
        !connection.run("set_schema_version", {std::to_string(schemaVersion())}).succeeded())
        throw std::runtime_error("cannot record the schema version: " + connection.errorMessage());
    mustRun(connection, "COMMIT", "commit the schema");
}

}  // namespace tessmoor::service::postgres
