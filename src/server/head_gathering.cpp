/*
 * Takes a connection in the poll loop from its TLS handshake to a whole request head, going as far
 * in each call as the socket allows. The connection's awaiting field holds the state: Request
 * while idle, Head while the head time runs, End after a refusal. The await functions set that
 * state and its deadline, and gatherHead moves it on. After an answer, nextHeadArrived must run
 * before awaitNextHead, which takes whatever is left in the read-ahead for the next head.
 */
#include "server/head_gathering.hpp"

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

namespace tessmoor::serve {

namespace {

constexpr std::string_view HEAD_TOO_LARGE =
    "HTTP/1.1 431 Request Header Fields Too Large\r\n"
    "Content-Length: 0\r\n"
    "Connection: close\r\n\r\n";

// How long a refused client's last bytes are read before its connection closes.
constexpr std::chrono::milliseconds LINGER{1000};
// Reads of those bytes per turn of the poll loop, so that a client that
// keeps sending cannot keep the loop to itself.
constexpr int DRAINS_PER_TURN = 4;

void startHead(Connection& c, const ServerLimits& limits, Clock::time_point now) {
    c.awaiting = Awaiting::Head;
    c.deadline = now + limits.headTime;
}

// Appends what the client has sent to the read-ahead.
Attempt readMore(Connection& c) {
    const std::size_t had = c.readAhead.size();
    // Grows by a chunk to read into, then trims to what came: 100 bytes held and 40 read leave
    // 140.
    c.readAhead.resize(had + READ_CHUNK);
    const Attempt read = readSome(c, c.readAhead.data() + had, READ_CHUNK);
    c.readAhead.resize(had + read.count);
    return read;
}

Next waitFor(Connection& c, const Attempt& blocked) {
    c.awaits = blocked.awaits;
    return Next::Wait;
}

Next drain(Connection& c) {
    std::array<char, READ_CHUNK> dropped;
    for (int i = 0; i < DRAINS_PER_TURN; ++i) {
        const ssize_t got = ::recv(c.fd, dropped.data(), dropped.size(), MSG_DONTWAIT);
        if (got > 0) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        // Zero means the client has finished sending, so nothing is left to drain.
        return Next::Close;
    }
    c.awaits = POLLIN;
    return Next::Wait;
}

Next refuse(Connection& c, Clock::time_point now) {
    writeSome(c, HEAD_TOO_LARGE.data(), HEAD_TOO_LARGE.size());  // it fits in any socket buffer, or is lost
    c.endSending();
    c.readAhead = {};
    c.awaiting = Awaiting::End;
    // The linger can shorten the head's deadline but not extend it: with 300 ms left, it stays at
    // 300 ms.
    c.deadline = std::min(c.deadline, now + LINGER);
    return drain(c);
}

}  // namespace

void awaitFirstHead(Connection& c, const ServerLimits& limits, Clock::time_point now) {
    startHead(c, limits, now);
    c.awaits = POLLIN;
}

Next gatherHead(Connection& c, const ServerLimits& limits, Clock::time_point now) {
    if (c.awaiting == Awaiting::End) return drain(c);
    if (c.ssl != nullptr && !c.handshaken) {
        const Attempt shaken = shakeHands(c);
        if (shaken.blocked()) return waitFor(c, shaken);
        if (shaken.over) return Next::Close;
    }
    for (;;) {
        switch (c.head.scan(c.readAhead)) {
            case HeadProgress::Whole: return Next::Serve;
            case HeadProgress::TooLarge: return refuse(c, now);
            case HeadProgress::Partial: break;
        }
        const Attempt read = readMore(c);
        if (read.blocked()) return waitFor(c, read);
        if (read.over) return Next::Close;
        // The first bytes of a next request swap the idle deadline for the head time; later ones
        // find Head and cannot push it back.
        if (c.awaiting == Awaiting::Request) startHead(c, limits, now);
    }
}

bool nextHeadArrived(Connection& c) {
    // The scanner's offset counts from the front of the read-ahead, so it must restart once the
    // answered request is cut off.
    c.readAhead.erase(0, c.readFrom);
    c.readFrom = 0;
    c.head.restart();
    return c.head.scan(c.readAhead) == HeadProgress::Whole;
}

void awaitNextHead(Connection& c, const ServerLimits& limits, Clock::time_point now) {
    if (c.readAhead.empty()) {
        c.awaiting = Awaiting::Request;
        c.deadline = now + limits.idleTime;
    } else {
        startHead(c, limits, now);
    }
    c.awaits = POLLIN;
}

}  // namespace tessmoor::serve
