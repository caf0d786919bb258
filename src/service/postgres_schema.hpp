#pragma once

#include "service/postgres_connection.hpp"

// The game service's tables in PostgreSQL, and the steps that bring a
// database written by an older version of the service to the current one.
namespace tessmoor::service::postgres {

// The version of the tables this service reads and writes.
int schemaVersion();

// Creates the tables when missing, or runs the steps from the version the
// database records to schemaVersion(), in one transaction that other
// services starting at the same moment wait for. Throws std::runtime_error
// when the database cannot be set up, or records a later version than this
// service knows.
void setUpSchema(Connection& connection);

}  // namespace tessmoor::service::postgres
