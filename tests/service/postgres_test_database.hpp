#pragma once

#include <string>
#include <vector>

// A PostgreSQL database for one test: a schema of its own, named after the
// test, in the cluster whose connection string TESSMOOR_TEST_POSTGRES holds
// (ctest starts one for all tests), or else in a throwaway cluster this
// process starts on first use and stops when it ends.
namespace tessmoor::service::testing_fixture {

class PostgresTestSchema {
public:
    // Creates the schema afresh (dropping what an earlier run left).
    PostgresTestSchema();
    ~PostgresTestSchema();
    PostgresTestSchema(const PostgresTestSchema&) = delete;
    PostgresTestSchema& operator=(const PostgresTestSchema&) = delete;

    // The connection string that works in this schema alone.
    const std::string& connection() const { return connection_; }

    // The rows a query gives in the schema, each row's columns joined by '|'.
    std::vector<std::string> query(const std::string& sql) const;

    // Ends every connection made with connection(), as a server restart
    // does, once each is gone.
    void endConnections() const;

private:
    std::string name_;
    std::string connection_;
};

}  // namespace tessmoor::service::testing_fixture
