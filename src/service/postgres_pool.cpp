/*
 * Keeps a fixed number of places, where an idle place holds either a connection or null. lease()
 * takes a place under the mutex and connects afterwards if the place was null; the Lease's
 * destructor returns it through giveBack(), which wakes one waiting thread.
 */
#include "service/postgres_pool.hpp"

namespace tessmoor::service::postgres {

namespace {

// Give up on a server that does not answer the connection within seconds,
// so that requests meanwhile fail promptly instead of piling up.
const std::vector<std::pair<std::string, std::string>> CONNECTION_DEFAULTS{
    {"connect_timeout", "3"},
    {"application_name", "tessmoor-serve"},
};

}  // namespace

ConnectionPool::ConnectionPool(std::string connection, std::size_t size, Setup setup)
    : connection_(std::move(connection)), size_(size), setup_(std::move(setup)) {
    // Places start out null, so building the pool contacts no server.
    idle_.resize(size_);
}

ConnectionPool::Lease::Lease(ConnectionPool& pool, std::unique_ptr<Connection> connection)
    : pool_(&pool), connection_(std::move(connection)) {}

ConnectionPool::Lease::Lease(Lease&& other) noexcept : pool_(other.pool_), connection_(std::move(other.connection_)) {
    // Without this the moved-from lease would give the same place back a second time, as an empty
    // one.
    other.pool_ = nullptr;
}

ConnectionPool::Lease::~Lease() {
    if (pool_ != nullptr) pool_->giveBack(std::move(connection_));
}

std::optional<ConnectionPool::Lease> ConnectionPool::lease() {
    std::unique_ptr<Connection> connection;
    {
        std::unique_lock lock(mutex_);
        returned_.wait(lock, [this] { return !idle_.empty(); });
        connection = std::move(idle_.back());
        idle_.pop_back();
    }
    // The lock is already released here, so a slow connect does not hold up threads leasing or
    // returning other places.
    if (!connection) connection = connect();
    if (!connection) {
        // The place goes back even without a connection; otherwise each failed attempt would
        // shrink the pool for good.
        giveBack(nullptr);
        return std::nullopt;
    }
    return Lease(*this, std::move(connection));
}

std::size_t ConnectionPool::inUse() {
    const std::lock_guard lock(mutex_);
    // With 4 places and 3 idle this is 1, even while that one is still connecting.
    return size_ - idle_.size();
}

std::unique_ptr<Connection> ConnectionPool::connect() const {
    auto connection = std::make_unique<Connection>(connection_, CONNECTION_DEFAULTS);
    if (!connection->isOpen() || !setup_(*connection)) return nullptr;
    return connection;
}

void ConnectionPool::giveBack(std::unique_ptr<Connection> connection) {
    if (connection && !connection->isOpen()) connection.reset();
    {
        const std::lock_guard lock(mutex_);
        // Places with a connection are lent first: they are taken from the back.
        if (connection)
            idle_.push_back(std::move(connection));
        else
            idle_.insert(idle_.begin(), nullptr);
    }
    returned_.notify_one();
}

}  // namespace tessmoor::service::postgres
