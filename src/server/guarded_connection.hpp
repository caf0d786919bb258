#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include <openssl/ssl.h>

#include "server/head_scanner.hpp"

namespace tessmoor::serve {

using Clock = std::chrono::steady_clock;

// The bytes taken from a socket at once.
constexpr std::size_t READ_CHUNK = 16 * 1024;

// What a connection waits for while it is in the poll loop, without a thread.
enum class Awaiting {
    Request,  // the first byte of a kept connection's next request
    Head,     // the rest of a request head (and, first, the TLS handshake)
    End,      // the client's last bytes, thrown away, after it was refused
};

// One client's connection, with what was read ahead of the request being parsed.
struct Connection {
    explicit Connection(std::size_t headCap) : head(headCap) {}
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool hasReadAhead() const { return readFrom < readAhead.size() || (ssl != nullptr && SSL_pending(ssl) > 0); }

    // Sends the TLS close notice, if any, and the end of the stream; the
    // client may still be read.
    void endSending();

    int fd = -1;
    SSL* ssl = nullptr;
    bool handshaken = false;
    bool sending = true;                             // until endSending()
    std::shared_ptr<std::atomic<std::size_t>> open;  // the server's count of open connections
    int wakeFd = -1;                                 // told when the connection closes, so that accepting may go on
    std::string readAhead;
    std::size_t readFrom = 0;
    HeadScanner head;  // over the read-ahead, while a head arrives
    Awaiting awaiting = Awaiting::Head;
    short awaits = 0;            // the socket events the poll loop waits for
    Clock::time_point deadline;  // of the wait in the poll loop
    std::size_t answered = 0;
    std::string remoteIp, localIp;
    int remotePort = 0, localPort = 0;
};

// One attempt at a connection's socket that does not wait for it.
struct Attempt {
    std::size_t count = 0;  // bytes read or written
    short awaits = 0;       // or the socket event (POLLIN, POLLOUT) to wait for before trying again
    bool over = false;      // or the connection was closed by the client, or failed

    bool blocked() const { return awaits != 0; }
};

// The TLS handshake, as far as it goes now; count is 1 once it is done.
Attempt shakeHands(Connection& c);

// Reads into `into`; a count of 0 is never returned (the end is `over`).
Attempt readSome(Connection& c, char* into, std::size_t size);

// Writes from `from`.
Attempt writeSome(Connection& c, const char* from, std::size_t size);

}  // namespace tessmoor::serve
