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

#include <openssl/ssl.h>

#include <httplib.h>

namespace tessmoor::serve {

// How much one client may take of the server.
struct ServerLimits {
    std::size_t workers = 16;                   // threads answering requests, fixed
    std::size_t maxConnections = 1000;          // open at once; more wait in the listen backlog
    std::chrono::milliseconds headTime{5000};   // from the first byte (or the connection) to a whole head
    std::chrono::milliseconds bodyTime{10000};  // to read a request's body after its head
    std::chrono::milliseconds idleTime{5000};   // a kept connection waits this long for its next request
    std::chrono::milliseconds sendTime{30000};  // to send one answer
    std::size_t requestsPerConnection = 100;
};

// One request read from a stream and answered on it, as
// httplib::Server::process_request does: false when the connection failed.
using RequestProcessor = std::function<bool(httplib::Stream& stream, bool closeConnection, bool& connectionClosed,
                                            const std::function<void(httplib::Request&)>& setupRequest)>;

// The connections of an HTTP server, kept within limits: httplib parses
// requests and writes answers, this class owns the sockets. A connection
// waits without a thread until it has bytes to read; then a worker of a
// fixed pool reads one request within the head and body deadlines, answers
// it and hands the connection back to wait for the next one. Connections
// that stay silent past their deadline are closed; no more than
// maxConnections are open at once. With a TLS context, connections speak
// HTTPS.
class GuardedServer {
public:
    GuardedServer(RequestProcessor processor, SSL_CTX* tls, ServerLimits limits);
    ~GuardedServer();
    GuardedServer(const GuardedServer&) = delete;
    GuardedServer& operator=(const GuardedServer&) = delete;

    // Listens on host:port (port 0 picks a free one) and returns the port;
    // throws std::system_error when it cannot.
    std::uint16_t listen(const std::string& host, std::uint16_t port);

    // Accepts and serves connections until stop().
    void run();

    // Makes run() return; may be called from any thread.
    void stop();

    // Closes the connection once the request being answered on this thread
    // has its answer (for a request whose body was left unread).
    static void closeAfterThisAnswer();

    struct Connection;

private:
    void acceptWaiting();
    void serveTurn(std::shared_ptr<Connection> connection);
    void handBack(std::shared_ptr<Connection> connection);
    void wake();

    RequestProcessor processor_;
    SSL_CTX* tls_;
    ServerLimits limits_;
    int listener_ = -1;
    int wakeFd_ = -1;
    std::atomic<bool> stopping_{false};
    std::shared_ptr<std::atomic<std::size_t>> open_;
    std::mutex returnedMutex_;
    std::vector<std::shared_ptr<Connection>> returned_;
    std::vector<std::shared_ptr<Connection>> waiting_;
    std::chrono::steady_clock::time_point acceptPausedUntil_{};
    std::unique_ptr<httplib::ThreadPool> workers_;
};

}  // namespace tessmoor::serve
