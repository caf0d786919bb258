#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "http_exchange.hpp"
#include "socket_handle.hpp"

namespace tessmoor::http {

// A plain HTTP/1.1 server on the loopback address 127.0.0.1 only.
class HttpServer {
public:
    // Listens on `port` (0 lets the system pick a free one); throws
    // std::system_error when it cannot.
    HttpServer(std::uint16_t port, RequestHandler handler);

    std::uint16_t port() const { return port_; }

    // Accepts connections until stop(), serving each on a thread of its own.
    void run();

    // Makes run() return; may be called from any thread.
    void stop();

private:
    SocketHandle listener_;
    std::uint16_t port_;
    std::shared_ptr<const RequestHandler> handler_;  // shared with the connection threads
    std::atomic<bool> stopping_{false};
};

}  // namespace tessmoor::http
