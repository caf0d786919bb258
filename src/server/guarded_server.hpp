#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <poll.h>

#include <openssl/ssl.h>

#include <httplib.h>

#include "server/guarded_connection.hpp"
#include "server/server_limits.hpp"
#include "server/worker_pool.hpp"

namespace tessmoor::serve {

// One request read from a stream and answered on it, as
// httplib::Server::process_request does: false when the connection failed.
using RequestProcessor = std::function<bool(httplib::Stream& stream, bool closeConnection, bool& connectionClosed,
                                            const std::function<void(httplib::Request&)>& setupRequest)>;

// The connections of an HTTP server, kept within limits: httplib parses
// requests and writes answers, this class owns the sockets. A connection
// waits in a poll loop, without a thread, until the loop has done its TLS
// handshake and read its whole request head; only then does a worker of a
// fixed pool parse the head, read the body within the body deadline, answer
// it and hand the connection back to wait for the next one. A head that
// does not arrive in time is closed and one over the size cap is refused,
// so a slow or large head never holds a worker; a client that takes its
// answer slower than the send pace is dropped, so a reader holds its
// worker only while it keeps reading; no more than maxConnections are open
// at once. With a TLS context, connections speak HTTPS.
class GuardedServer {
public:
    GuardedServer(RequestProcessor processor, SSL_CTX* tls, ServerLimits limits);
    ~GuardedServer();
    GuardedServer(const GuardedServer&) = delete;
    GuardedServer& operator=(const GuardedServer&) = delete;

    // Listens on host:port (port 0 picks a free one) and returns the port;
    // throws std::system_error when it cannot.
    std::uint16_t listen(const std::string& host, std::uint16_t port);

    // Accepts and serves connections until stop(); then stops listening,
    // lets the workers finish the requests they hold (each answered with
    // "Connection: close") and returns.
    void run();

    // Makes run() return; may be called from any thread.
    void stop();

    // Client connections open now.
    std::size_t openConnections() const { return *open_; }

    // Requests a worker is answering now, from their head read to their
    // answer sent.
    std::size_t requestsInFlight() const { return inFlight_; }

    // Closes the connection once the request being answered on this thread
    // has its answer (for a request whose body was left unread).
    static void closeAfterThisAnswer();

private:
    void acceptWaiting();
    void pollOnce(std::vector<pollfd>& entries);
    void advance(std::shared_ptr<Connection> connection, std::vector<std::shared_ptr<Connection>>& waiting);
    void serveTurn(std::shared_ptr<Connection> connection);
    void handBack(std::shared_ptr<Connection> connection);
    void wake();

    RequestProcessor processor_;
    SSL_CTX* tls_;
    ServerLimits limits_;
    int listener_ = -1;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> inFlight_{0};
    std::shared_ptr<std::atomic<std::size_t>> open_;
    std::mutex returnedMutex_;
    std::vector<std::shared_ptr<Connection>> returned_;
    std::vector<std::shared_ptr<Connection>> waiting_;
    std::chrono::steady_clock::time_point acceptPausedUntil_{};
    std::unique_ptr<WorkerPool> workers_;
};

}  // namespace tessmoor::serve
