/*
 * Gives a test a PostgreSQL schema of its own and drops it afterwards. The cluster's connection
 * string is settled once per process, from the environment or by starting a cluster. The schema's
 * name is a hash of the running test's name, so an object can be made only while a test runs.
 * Tests connect with a string that carries that name twice: as search_path, which places
 * unqualified tables in the schema, and as application_name, by which endConnections() finds the
 * sessions. Creating, dropping and ending sessions use the plain cluster string instead.
 */
#include "postgres_test_database.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "service/postgres_connection.hpp"

namespace tessmoor::service::testing_fixture {

namespace {

// The standard output of a command, which must succeed.
std::string outputOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot run " + command);
    std::string output;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) output += chunk;
    // The status is nonzero for a failing exit code, a death by signal and a failed pclose alike.
    if (pclose(pipe) != 0) throw std::runtime_error(command + " failed");
    while (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

// A cluster of this process's own, for a run without ctest's.
class OwnCluster {
public:
    OwnCluster() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessmoor-postgres-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own writable
        // buffer.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder for PostgreSQL");
        root_ = pattern;
        // mkdtemp leaves the folder to its owner alone; the execute bits let other users pass
        // through to the cluster without listing it.
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                std::filesystem::perms::others_exec);
        connection_ = outputOf(std::string(TESSMOOR_POSTGRES_CLUSTER) + " start " + (root_ / "cluster").string());
    }
    ~OwnCluster() {
        // The server must stop before its files are removed below.
        std::system(
            (std::string(TESSMOOR_POSTGRES_CLUSTER) + " stop " + (root_ / "cluster").string() + " immediate").c_str());
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    const std::string& connection() const { return connection_; }

private:
    std::filesystem::path root_;
    std::string connection_;
};

const std::string& clusterConnection() {
    static const std::string connection = [] {
        if (const char* given = std::getenv("TESSMOOR_TEST_POSTGRES")) return std::string(given);
        // Static, so the cluster starts only when the variable is unset and lives until the
        // process ends.
        static const OwnCluster own;
        return own.connection();
    }();
    return connection;
}

std::string schemaName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string full = std::string(test->test_suite_name()) + "." + test->name();
    char name[32];
    // "test_" and 16 hex digits make 21 characters, all lower case, so the name needs no quoting
    // in SQL.
    std::snprintf(name, sizeof name, "test_%016zx", std::hash<std::string>{}(full));
    return name;
}

void execute(const std::string& connection, const std::string& sql) {
    postgres::Connection administration(connection, {});
    if (!administration.execute(sql).succeeded())
        throw std::runtime_error("cannot run " + sql + ": " + administration.errorMessage());
}

}  // namespace

PostgresTestSchema::PostgresTestSchema()
    : name_(schemaName()),
      connection_(clusterConnection() + " application_name=" + name_ + " options='-c search_path=" + name_ + "'") {
    // The name is the same on each run, so a schema left behind would make CREATE fail.
    execute(clusterConnection(), "DROP SCHEMA IF EXISTS " + name_ + " CASCADE; CREATE SCHEMA " + name_);
}

PostgresTestSchema::~PostgresTestSchema() {
    try {
        execute(clusterConnection(), "DROP SCHEMA IF EXISTS " + name_ + " CASCADE");
    } catch (const std::runtime_error&) {
        // left for the next run to drop
    }
}

void PostgresTestSchema::endConnections() const {
    // Waits up to 60000 ms for each session to end. The administering session has another
    // application_name and so does not end itself.
    execute(clusterConnection(),
            "SELECT pg_terminate_backend(pid, 60000) FROM pg_stat_activity WHERE application_name = '" + name_ + "'");
}

std::vector<std::string> PostgresTestSchema::query(const std::string& sql) const {
    postgres::Connection connection(connection_, {});
    const postgres::Result result = connection.execute(sql);
    if (!result.succeeded()) throw std::runtime_error("cannot run " + sql + ": " + connection.errorMessage());
    std::vector<std::string> rows;
    for (int row = 0; row < result.rows(); ++row) {
        std::string text;
        for (int column = 0; column < result.columns(); ++column)
            text += (column > 0 ? "|" : "") + result.text(row, column);
        rows.push_back(text);
    }
    return rows;
}

}  // namespace tessmoor::service::testing_fixture
