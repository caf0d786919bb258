/*
 * Moves bytes over a client's connection, plain or through OpenSSL, one attempt at a time. Each
 * attempt ends as a count, as a socket event to wait for, or as over, so callers handle both kinds
 * alike. Plain calls ask not to block with MSG_DONTWAIT, while the TLS ones depend on the
 * descriptor itself being non-blocking.
 */
#include "server/guarded_connection.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace tessmoor::serve {

namespace {

// What an OpenSSL call that did not succeed means for the connection.
Attempt afterTls(const Connection& c, int result) {
    switch (SSL_get_error(c.ssl, result)) {
        case SSL_ERROR_WANT_READ: return {.awaits = POLLIN};
        case SSL_ERROR_WANT_WRITE: return {.awaits = POLLOUT};
        default: return {.over = true};
    }
}

// What a socket call that returned `result` means, errno included.
Attempt afterSocket(ssize_t result, short readiness) {
    if (result > 0) return {.count = static_cast<std::size_t>(result)};
    // An interrupted call counts as blocked, so the caller polls and tries again. A result of 0
    // falls through to over: for recv it is the end of the stream.
    if (result < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return {.awaits = readiness};
    return {.over = true};
}

}  // namespace

Connection::~Connection() {
    if (ssl != nullptr) {
        if (handshaken && sending) SSL_shutdown(ssl);  // one attempt: the peer need not answer
        SSL_free(ssl);
    }
    if (fd >= 0) ::close(fd);
    // Counted out before the wake below, so a poll loop roused by it already sees the free place.
    if (open) --*open;
    const std::uint64_t one = 1;
    if (wakeFd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(wakeFd, &one, sizeof one);
    }
}

void Connection::endSending() {
    if (ssl != nullptr && handshaken && sending) SSL_shutdown(ssl);
    // Keeps a second call and the destructor from sending the close notice again.
    sending = false;
    ::shutdown(fd, SHUT_WR);
}

Attempt shakeHands(Connection& c) {
    const int done = SSL_do_handshake(c.ssl);
    if (done != 1) return afterTls(c, done);
    c.handshaken = true;
    return {.count = 1};
}

Attempt readSome(Connection& c, char* into, std::size_t size) {
    if (c.ssl != nullptr) {
        // OpenSSL takes the size as an int, so a larger one is cut to 2^30 bytes.
        const int got = SSL_read(c.ssl, into, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
        return got > 0 ? Attempt{.count = static_cast<std::size_t>(got)} : afterTls(c, got);
    }
    return afterSocket(::recv(c.fd, into, size, MSG_DONTWAIT), POLLIN);
}

Attempt writeSome(Connection& c, const char* from, std::size_t size) {
    if (c.ssl != nullptr) {
        const int sent = SSL_write(c.ssl, from, static_cast<int>(std::min<std::size_t>(size, 1 << 30)));
        return sent > 0 ? Attempt{.count = static_cast<std::size_t>(sent)} : afterTls(c, sent);
    }
    return afterSocket(::send(c.fd, from, size, MSG_NOSIGNAL | MSG_DONTWAIT), POLLOUT);
}

}  // namespace tessmoor::serve
