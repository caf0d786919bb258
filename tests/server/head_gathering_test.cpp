/*
 * Drives the gathering of request heads over a local socket pair, without a running server. A test
 * sets the first deadline with awaitFirstHead or awaitNextHead, sends bytes from the client's end,
 * and calls gatherHead, whose answer says whether to wait, serve or close. The time is passed in
 * as an argument, so deadlines are checked exactly and nothing sleeps.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "server/head_gathering.hpp"

using namespace tessmoor::serve;

namespace {

// Small enough for short test requests to go over: the 16 bytes of "GET / HTTP/1.1" with its line
// end and a 21-byte header line make 37.
constexpr std::size_t CAP = 32;

// The two times differ so that a deadline shows which of them it was computed from.
const ServerLimits LIMITS{.headTime = std::chrono::seconds(5), .idleTime = std::chrono::seconds(7)};

// A connection on one end of a socket pair; the test is the client at the other.
class Client {
public:
    Client() {
        // Client and connection share one thread, so the sockets must not block: a read with
        // nothing to fetch would otherwise hang the test.
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends_.data()), 0);
        connection.fd = ends_[0];
    }
    ~Client() { ::close(ends_[1]); }

    void send(std::string_view bytes) { EXPECT_EQ(::send(ends_[1], bytes.data(), bytes.size(), 0), bytes.size()); }
    // Only the sending direction is shut, so the connection reads the end of the stream while
    // received() can still fetch an answer.
    void close() { ::shutdown(ends_[1], SHUT_WR); }
    // Returns an empty string when nothing has arrived, and at most 256 bytes in one call.
    std::string received() {
        std::array<char, 256> bytes{};
        const ssize_t got = ::recv(ends_[1], bytes.data(), bytes.size(), MSG_DONTWAIT);
        return got > 0 ? std::string(bytes.data(), static_cast<std::size_t>(got)) : "";
    }

    Connection connection{CAP};

private:
    std::array<int, 2> ends_{-1, -1};
};

// Comparing names and not enum values makes a failed check print words such as "wait" and "serve".
const char* nameOf(Next next) {
    switch (next) {
        case Next::Wait: return "wait";
        case Next::Serve: return "serve";
        case Next::Close: return "close";
    }
    return "?";
}

}  // namespace

// What the poll loop does with a new connection after each piece the
// client sends (an empty piece: the client closes its side).
TEST(HeadGathering, HandsOnlyWholeHeadsToAWorker) {
    // The two lists run in parallel: after[i] is the answer expected once pieces[i] has been sent.
    struct Case {
        std::vector<std::string_view> pieces;
        std::vector<Next> after;
    };
    const Case cases[] = {
        {{"GET / HTTP/1.1\r\n"}, {Next::Wait}},
        {{"GET / HTTP/1.1\r\n\r\n"}, {Next::Serve}},
        {{"GET / HT", "TP/1.1\r\n", "\r\n"}, {Next::Wait, Next::Wait, Next::Serve}},
        {{"GET / HTTP/1.1\r\n\r\nbody"}, {Next::Serve}},
        {{"GET / HT", ""}, {Next::Wait, Next::Close}},
        {{""}, {Next::Close}},
        // Over the cap: refused, then read until the client closes.
        {{"GET / HTTP/1.1\r\nX: abcdefghijklmnop\r\n", "more", ""}, {Next::Wait, Next::Wait, Next::Close}},
    };
    for (const Case& c : cases) {
        Client client;
        const auto now = Clock::now();
        awaitFirstHead(client.connection, LIMITS, now);
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            if (c.pieces[i].empty()) {
                client.close();
            } else {
                client.send(c.pieces[i]);
            }
            EXPECT_STREQ(nameOf(gatherHead(client.connection, LIMITS, now)), nameOf(c.after[i]))
                << "piece " << i << " of \"" << c.pieces[0] << "\"...";
        }
    }
}

TEST(HeadGathering, RefusesAHeadOverTheCapWith431) {
    Client client;
    const auto now = Clock::now();
    awaitFirstHead(client.connection, LIMITS, now);
    // Exactly CAP bytes without a blank line are already too many, because the head could only end
    // beyond the cap.
    client.send(std::string(CAP, 'x'));
    // The answer is to wait and not to close at once, which leaves the client time to read the
    // refusal; the deadline checked below limits that to a second.
    EXPECT_EQ(gatherHead(client.connection, LIMITS, now), Next::Wait);
    EXPECT_TRUE(client.received().starts_with("HTTP/1.1 431 Request Header Fields Too Large\r\n"));
    EXPECT_EQ(client.connection.awaiting, Awaiting::End);
    EXPECT_LE(client.connection.deadline, now + std::chrono::seconds(1));
}

// A new connection has the head time from its start; a kept one waits the
// idle time for its next request and has the head time from its first byte.
TEST(HeadGathering, StartsTheHeadTimeAtTheRightMoment) {
    Client client;
    const auto start = Clock::now();
    awaitFirstHead(client.connection, LIMITS, start);
    EXPECT_EQ(client.connection.deadline, start + LIMITS.headTime);

    awaitNextHead(client.connection, LIMITS, start);
    EXPECT_EQ(client.connection.deadline, start + LIMITS.idleTime);
    // Three seconds on, the first byte moves the deadline to start + 8 s, which differs from both
    // start + 5 s and the idle deadline of start + 7 s.
    const auto later = start + std::chrono::seconds(3);
    EXPECT_EQ(gatherHead(client.connection, LIMITS, later), Next::Wait);
    EXPECT_EQ(client.connection.deadline, start + LIMITS.idleTime) << "no byte yet";
    client.send("G");
    EXPECT_EQ(gatherHead(client.connection, LIMITS, later), Next::Wait);
    EXPECT_EQ(client.connection.deadline, later + LIMITS.headTime);

    client.connection.readAhead = "GET / HT";
    awaitNextHead(client.connection, LIMITS, start);
    EXPECT_EQ(client.connection.deadline, start + LIMITS.headTime) << "bytes of the next head came with the last";
}

TEST(HeadGathering, KeepsWhatCameAfterARequest) {
    struct Case {
        std::string_view after;
        bool whole;
    };
    const std::string_view request = "GET /a HTTP/1.1\r\n\r\n";
    for (const Case& c : {Case{"", false}, Case{"GET /b HT", false}, Case{"GET /b HTTP/1.1\r\n\r\n", true}}) {
        Connection connection(CAP);
        connection.readAhead = std::string(request) + std::string(c.after);
        // readFrom marks the end of the request already handled. nextHeadArrived must drop the
        // bytes before it, set it back to 0 and say whether the rest is a whole head. In the last
        // case the two requests make 38 bytes, more than CAP, yet the second one counts as whole.
        connection.readFrom = request.size();
        EXPECT_EQ(nextHeadArrived(connection), c.whole) << c.after;
        EXPECT_EQ(connection.readAhead, c.after);
        EXPECT_EQ(connection.readFrom, 0u);
    }
}
