/*
 * Passes request heads as plain text to answerRequest and compares the reply's bytes and its
 * keepAlive flag, with no socket involved. The heads come without the blank line that ends them on
 * the wire. A small handler echoes the target, so the body shows what the handler was given, while
 * refuseRequest builds its reply from a status alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "http_exchange.hpp"

using tessmoor::http::answerRequest;
using tessmoor::http::refuseRequest;
using tessmoor::http::Reply;
using tessmoor::shell::Response;

namespace {

// Answers every target with its own text, as an HTML page with a policy.
Response echoTarget(std::string_view target) {
    // The extra header must reappear in the reply between Cache-Control and Connection.
    return Response{200,
                    "text/html;charset=utf-8",
                    {{"Content-Security-Policy", "default-src 'self'"}},
                    "<p>" + std::string(target) + "</p>"};
}

TEST(HttpExchange, GetIsAnsweredByTheHandlerAndKeepsTheConnection) {
    // The query reaches the handler uncut. Content-Length follows from it: 3 for the opening tag,
    // 13 for the target and 4 for the closing tag make 20.
    const Reply reply = answerRequest("GET /levels?debug HTTP/1.1\r\nHost: h", echoTarget);
    EXPECT_TRUE(reply.keepAlive);
    EXPECT_EQ(reply.bytes,
              "HTTP/1.1 200 OK\r\n"
              "Content-Type: text/html;charset=utf-8\r\n"
              "Content-Length: 20\r\n"
              "Cache-Control: no-cache\r\n"
              "Content-Security-Policy: default-src 'self'\r\n"
              "Connection: keep-alive\r\n"
              "\r\n"
              "<p>/levels?debug</p>");
}

TEST(HttpExchange, HeadGivesTheSameHeadWithoutTheBody) {
    const std::string get = answerRequest("GET /x HTTP/1.1\r\nHost: h", echoTarget).bytes;
    const std::string head = answerRequest("HEAD /x HTTP/1.1\r\nHost: h", echoTarget).bytes;
    // Holds only if HEAD still announces the 9 bytes of the body it leaves out.
    EXPECT_EQ(head + "<p>/x</p>", get);
}

TEST(HttpExchange, ClosesWhenTheClientAsksOrABodyFollows) {
    const Reply closing = answerRequest("GET / HTTP/1.1\r\nHost: h\r\nConnection: close", echoTarget);
    EXPECT_FALSE(closing.keepAlive);
    EXPECT_NE(closing.bytes.find("\r\nConnection: close\r\n"), std::string::npos);
    // An announced body is enough to close: its bytes would otherwise be taken for the start of
    // the next request.
    EXPECT_FALSE(answerRequest("GET / HTTP/1.1\r\nHost: h\r\nContent-Length: 3", echoTarget).keepAlive);
}

TEST(HttpExchange, OtherMethodsAreNotAllowed) {
    // A length of 0 means that no body follows, so the close comes from the method and not from
    // unread bytes.
    const Reply reply = answerRequest("POST / HTTP/1.1\r\nHost: h\r\nContent-Length: 0", echoTarget);
    EXPECT_FALSE(reply.keepAlive);
    EXPECT_TRUE(reply.bytes.starts_with("HTTP/1.1 405 Method Not Allowed\r\n"));
    EXPECT_NE(reply.bytes.find("\r\nAllow: GET, HEAD\r\n"), std::string::npos);
}

TEST(HttpExchange, RefusalsCloseWithTheirStatus) {
    EXPECT_TRUE(answerRequest("nonsense", echoTarget).bytes.starts_with("HTTP/1.1 400 Bad Request\r\n"));
    // This head has no Host either, which HTTP/1.1 would answer with 400, so the version is judged
    // first.
    EXPECT_TRUE(answerRequest("GET / HTTP/3.0", echoTarget).bytes.starts_with("HTTP/1.1 505 "));
    const Reply tooLarge = refuseRequest(431);
    EXPECT_FALSE(tooLarge.keepAlive);
    // The body is the reason phrase and a newline, 31 + 1 = 32 bytes.
    EXPECT_EQ(tooLarge.bytes,
              "HTTP/1.1 431 Request Header Fields Too Large\r\n"
              "Content-Type: text/plain;charset=utf-8\r\n"
              "Content-Length: 32\r\n"
              "Cache-Control: no-cache\r\n"
              "Connection: close\r\n"
              "\r\n"
              "Request Header Fields Too Large\n");
}

}  // namespace
