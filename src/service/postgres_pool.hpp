#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "service/postgres_connection.hpp"

// A fixed number of connections to one database, shared by the threads of a
// process. A connection is made when first needed and made again once the
// server went away, so the pool recovers by itself when the server is back.
namespace tessmoor::service::postgres {

class ConnectionPool {
public:
    // Readies a new connection (prepares its statements); false when it
    // cannot be used.
    using Setup = std::function<bool(Connection&)>;

    ConnectionPool(std::string connection, std::size_t size, Setup setup);

    // A connection lent to one thread, given back when the lease ends; a
    // connection that broke meanwhile is dropped then.
    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection);
        ~Lease();
        Lease(Lease&& other) noexcept;
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        Lease& operator=(Lease&&) = delete;

        Connection& operator*() const { return *connection_; }
        Connection* operator->() const { return connection_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
    };

    // Waits for a free place and lends its connection, connecting first when
    // it has none; nothing when the server cannot be reached.
    std::optional<Lease> lease();

    std::size_t size() const { return size_; }
    // How many connections are lent right now.
    std::size_t inUse();

private:
    void giveBack(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> connect() const;

    const std::string connection_;
    const std::size_t size_;
    const Setup setup_;
    std::mutex mutex_;
    std::condition_variable returned_;
    std::vector<std::unique_ptr<Connection>> idle_;  // nulls for places without a connection
};

}  // namespace tessmoor::service::postgres
