/*
 * Runs parseRequestHead over two tables of request heads, each written without its closing blank
 * line. The result is a variant: accepted heads must give a RequestHead with the expected fields,
 * and the others a BadRequest with the expected status. A new rule of the parser is covered by
 * adding a row to one of the tables.
 */
#include <gtest/gtest.h>

#include "case_names.hpp"

#include <string>

#include "http_request.hpp"

using tessmoor::http::BadRequest;
using tessmoor::http::parseRequestHead;
using tessmoor::http::RequestHead;

namespace {

struct GoodCase {
    std::string head;
    std::string_view method;
    std::string_view target;
    // Follows the version unless a Connection header says otherwise: HTTP/1.1 stays open, HTTP/1.0
    // closes.
    bool keepAlive;
    // Tells whether body bytes follow, not how many: a length of 12 or a chunked encoding gives
    // true, a length of 00 gives false.
    bool hasBody;
};

class GoodRequestTest : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodRequestTest, GivesWhatTheServerNeeds) {
    const auto parsed = parseRequestHead(GetParam().head);
    // An ASSERT, because std::get on the wrong alternative would throw instead of reporting the
    // case.
    ASSERT_TRUE(std::holds_alternative<RequestHead>(parsed));
    const auto& request = std::get<RequestHead>(parsed);
    EXPECT_EQ(request.method, GetParam().method);
    EXPECT_EQ(request.target, GetParam().target);
    EXPECT_EQ(request.keepAlive, GetParam().keepAlive);
    EXPECT_EQ(request.hasBody, GetParam().hasBody);
}

// The target stays raw, with its escapes, query and fragment. Header names and Connection options
// match in any letter case, with blanks trimmed and options split at commas. The method is passed
// on as written, so "get" and POST are accepted at this stage. Only the HTTP/1.0 heads do without
// Host.
INSTANTIATE_TEST_SUITE_P(
    Heads, GoodRequestTest,
    testing::Values(
        GoodCase{"GET / HTTP/1.1\r\nHost: 127.0.0.1:8080", "GET", "/", true, false},
        GoodCase{"GET /a%20b?debug#x HTTP/1.1\r\nHost: h\r\nAccept: */*", "GET", "/a%20b?debug#x", true, false},
        GoodCase{"HEAD /favicon.svg HTTP/1.1\r\nhost:h\r\nconnection:   Close  ", "HEAD", "/favicon.svg", false, false},
        GoodCase{"GET / HTTP/1.1\r\nHost: h\r\nConnection: Upgrade, close", "GET", "/", false, false},
        GoodCase{"GET / HTTP/1.1\r\nHost: h\r\nConnection: keep-alive", "GET", "/", true, false},
        GoodCase{"GET / HTTP/1.0", "GET", "/", false, false},
        GoodCase{"GET / HTTP/1.0\r\nConnection: Keep-Alive", "GET", "/", true, false},
        GoodCase{"POST /api HTTP/1.1\r\nHost: h\r\nContent-Length: 12", "POST", "/api", true, true},
        GoodCase{"GET / HTTP/1.1\r\nHost: h\r\nContent-Length: 00", "GET", "/", true, false},
        GoodCase{"GET / HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked", "GET", "/", true, true},
        GoodCase{"get / HTTP/1.1\r\nHost: h\r\nX-Tab:\tvalue\xc3\xa9", "get", "/", true, false}),
    CaseNumber());

struct BadCase {
    std::string head;
    // 505 is for a well-formed version with another major number, such as 2.0 or 0.9. A version
    // that is itself malformed, such as 1.10 or lower-case http, earns 400 like the other errors.
    int status;
};

class BadRequestTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadRequestTest, EarnsAnErrorStatus) {
    const auto parsed = parseRequestHead(GetParam().head);
    ASSERT_TRUE(std::holds_alternative<BadRequest>(parsed));
    EXPECT_EQ(std::get<BadRequest>(parsed).status, GetParam().status);
}

// The two heads with a NUL byte are built with an explicit length, 15 and 24, because a plain
// literal would end at the NUL. The second would then shrink to a valid request, and the first to
// "GET /", which fails for another reason.
INSTANTIATE_TEST_SUITE_P(Heads, BadRequestTest,
                         testing::Values(
                             // the request line
                             BadCase{"", 400}, BadCase{"GET /", 400}, BadCase{"GET  / HTTP/1.1\r\nHost: h", 400},
                             BadCase{"GET / HTTP/1.1 \r\nHost: h", 400}, BadCase{"GET / HTTP/1.1 x\r\nHost: h", 400},
                             BadCase{"G(T / HTTP/1.1\r\nHost: h", 400}, BadCase{"GET * HTTP/1.1\r\nHost: h", 400},
                             BadCase{"GET http://h/ HTTP/1.1\r\nHost: h", 400},
                             BadCase{std::string("GET /\0 HTTP/1.1", 15), 400},
                             BadCase{"GET /\x7f HTTP/1.1\r\nHost: h", 400}, BadCase{"GET / http/1.1\r\nHost: h", 400},
                             BadCase{"GET / HTTP/1.10\r\nHost: h", 400}, BadCase{"GET / HTTP/2.0\r\nHost: h", 505},
                             BadCase{"GET / HTTP/0.9", 505}, BadCase{"\r\nGET / HTTP/1.1\r\nHost: h", 400},
                             // the header fields
                             BadCase{"GET / HTTP/1.1", 400}, BadCase{"GET / HTTP/1.1\r\nHost: a\r\nHost: b", 400},
                             BadCase{"GET / HTTP/1.1\r\nHost: h\r\nno colon", 400},
                             BadCase{"GET / HTTP/1.1\r\nHost: h\r\n folded: x", 400},
                             BadCase{"GET / HTTP/1.1\r\nHost : h", 400}, BadCase{"GET / HTTP/1.1\r\n: h", 400},
                             BadCase{std::string("GET / HTTP/1.1\r\nHost: h\0", 24), 400},
                             BadCase{"GET / HTTP/1.1\r\nHost: h\r\nA: b\nc", 400},
                             BadCase{"GET / HTTP/1.1\r\nHost: h\r\nContent-Length: -1", 400},
                             BadCase{"GET / HTTP/1.1\r\nHost: h\r\nContent-Length: 1e3", 400},
                             BadCase{"GET / HTTP/1.1\r\nHost: h\r\nContent-Length:", 400}),
                         CaseNumber());

}  // namespace
