/*
 * Runs a real HttpServer on its own thread and talks to it over loopback sockets. Each test has a
 * fresh server, while the table of files behind it is shared. A test hands exchange() the raw
 * bytes of one or more requests and judges the text of all the replies together, so the server
 * must close the connection before anything can be checked.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <string>
#include <system_error>
#include <thread>

#include "fixture_table.hpp"
#include "http_server.hpp"
#include "page_serving.hpp"

using tessmoor::http::HttpServer;
using tessmoor::testing::FixtureTable;

namespace {

// Built once, on the first call. That call can come from the server's thread, and C++ guarantees a
// single initialisation whichever thread arrives first.
const FixtureTable& page() {
    static const FixtureTable table({{"/index.html", "<!doctype html>skeleton"}, {"/favicon.svg", "<svg/>"}});
    return table;
}

// The fixture page served on a free loopback port for the length of a test.
class HttpServerTest : public testing::Test {
protected:
    void TearDown() override {
        // The order matters: join() waits for run() to return, which stop() brings about. A thread
        // still joinable when destroyed would end the whole process.
        server_.stop();
        runner_.join();
    }

    // Sends `bytes` on a new connection and ends the sending side, then reads
    // until the server closes it.
    std::string exchange(std::string_view bytes) const {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        const timeval patience{10, 0};  // only so that a broken server fails the test instead of hanging it
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(server_.port());
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string received;
        // MSG_NOSIGNAL turns a send to a closed connection into an error instead of a signal that
        // kills the test process. If connecting fails, the result is empty.
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
            ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            ::shutdown(fd, SHUT_WR);
            char chunk[4096];
            // Ends at 0, when the server closes, and at -1, on an error or when the timeout
            // expires.
            for (ssize_t n; (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0;) received.append(chunk, std::size_t(n));
        }
        ::close(fd);
        return received;
    }

    // Port 0 lets the system pick a free port. The server must stay declared before the thread,
    // since members are initialised in order and run() uses it at once.
    HttpServer server_{0, [](std::string_view target) {
                           return tessmoor::shell::serve(page().table(), target, "default-src 'self'");
                       }};
    std::thread runner_{[this] { server_.run(); }};
};

std::size_t count(const std::string& text, std::string_view part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

TEST_F(HttpServerTest, ListensOnTheLoopbackPortItWasGiven) {
    EXPECT_NE(server_.port(), 0);
    // The fixture's server already holds this port, so the constructor throws and the null handler
    // is never called.
    EXPECT_THROW(HttpServer(server_.port(), nullptr), std::system_error);
}

TEST_F(HttpServerTest, AnswersRequestsOneAfterAnotherOnOneConnection) {
    const std::string replies = exchange(
        "GET /levels HTTP/1.1\r\nHost: h\r\n\r\n"
        "HEAD /favicon.svg HTTP/1.1\r\nHost: h\r\n\r\n"
        "GET /favicon.svg HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
    // All three requests succeed, but only the page carries the policy, and the HEAD reply leaves
    // out the icon's bytes.
    EXPECT_EQ(count(replies, "HTTP/1.1 200 OK\r\n"), 3u);
    EXPECT_EQ(count(replies, "Content-Security-Policy: default-src 'self'\r\n"), 1u);
    EXPECT_EQ(count(replies, "<svg/>"), 1u);
    EXPECT_TRUE(replies.ends_with("Connection: close\r\n\r\n<svg/>"));
}

TEST_F(HttpServerTest, RefusesAnOverlongHead) {
    const std::string head = "GET / HTTP/1.1\r\nHost: h\r\nX-Filler: " + std::string(20'000, 'x') + "\r\n\r\n";
    EXPECT_TRUE(exchange(head).starts_with("HTTP/1.1 431 "));
}

TEST_F(HttpServerTest, KeepsServingAfterMalformedAndAbandonedRequests) {
    EXPECT_TRUE(exchange("\x16\x03\x01 not http\r\n\r\n").starts_with("HTTP/1.1 400 "));
    EXPECT_TRUE(exchange("DELETE / HTTP/1.1\r\nHost: h\r\n\r\n").starts_with("HTTP/1.1 405 "));
    // A head cut off by the end of input gets no reply at all, not even a 400.
    EXPECT_EQ(exchange("GET / HTTP/1.1\r\nHo"), "");
    EXPECT_EQ(exchange(""), "");
    // Answered by the same server after the four bad connections. HTTP/1.0 closes by default, so
    // no Connection header is needed.
    EXPECT_TRUE(exchange("GET / HTTP/1.0\r\n\r\n").ends_with("<!doctype html>skeleton"));
}

}  // namespace
