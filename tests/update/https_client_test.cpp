/*
 * Runs HttpsClient against real servers on loopback and checks the answers, the failure texts and
 * what reached the servers. The fixture starts three servers with the same fixed answers, and each
 * test names them by marks such as {https}, which address() turns into origins with the ports
 * chosen at start. A shared gate holds back the slow answers, and two counters tell whether a
 * server was asked at all. Most groups of tests are tables whose rows run through one
 * parameterized body, each row with fresh servers and counters.
 */
#include "update/https_client.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "update/fixed_answers.hpp"
#include "update/loopback_server.hpp"

using tessmoor::testing::addFixedAnswers;
using tessmoor::testing::Gate;
using tessmoor::testing::LoopbackServer;
using tessmoor::testing::sampleBody;
using tessmoor::testing::sampleBodySize;
using tessmoor::testing::testCertificateFile;
using tessmoor::testing::testHttpsServer;
using namespace tessmoor::update;
using namespace std::chrono_literals;

namespace {

// Adds the answers before the server goes to LoopbackServer, whose constructor starts listening at
// once. The answers go on using gate and requests, so both have to outlive the server.
std::unique_ptr<httplib::Server> answering(std::unique_ptr<httplib::Server> server, Gate& gate,
                                           std::atomic<int>& requests) {
    addFixedAnswers(*server, gate, requests);
    return server;
}

// Replaces every occurrence of mark, which must not be empty or the search would never end.
std::string replaced(std::string text, std::string_view mark, std::string_view by) {
    // The search goes on behind the inserted text, so a replacement that itself holds the mark is
    // not replaced again.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size())) {
        text.replace(at, mark.size(), by);
    }
    return text;
}

// Three servers answering the same: HTTPS for localhost and 127.0.0.1, HTTPS
// with a certificate for another host name, and plain HTTP.
class HttpsClientTest : public testing::Test {
protected:
    // The servers are on loopback: no proxy from the environment between.
    static void SetUpTestSuite() { setenv("no_proxy", "*", 1); }
    // This body runs before the members are destroyed. Opening the gate here lets answers still
    // held at /slow or /stalled finish; otherwise the server's destructor would wait for its
    // thread without end.
    ~HttpsClientTest() override { gate.open(); }

    // An address with marks in braces for the servers' origins.
    std::string address(std::string_view pattern) const {
        // The closing brace is part of each mark, so {https} does not match the start of
        // {https-ip}. Both lead to the same server and differ only in the host name its
        // certificate is checked against.
        const std::pair<std::string_view, std::string> origins[] = {
            {"{https}", https.origin("https://localhost")},
            {"{https-ip}", https.origin("https://127.0.0.1")},
            {"{wrong-host}", wrongHost.origin("https://localhost")},
            {"{http}", plain.origin("http://127.0.0.1")},
        };
        std::string text(pattern);
        // A pattern may hold several marks: in "{https}/redirect?to={http}/body" both the address
        // asked and the redirect's target get their origins.
        for (const auto& [mark, origin] : origins) text = replaced(text, mark, origin);
        return text;
    }

    // Leaves the time limit, pace and body cap at their defaults; tests that set these build their
    // own request.
    HttpsResult get(std::string_view pattern, HeaderList headers = {}) const {
        return client.get({address(pattern), "application/json", std::move(headers)});
    }

    // The gate and the counters stand before the servers because members are destroyed in reverse
    // order: the server threads that use them have ended by the time they go.
    Gate gate;
    std::atomic<int> httpsRequests{0};
    // Shared by the wrong-host and the plain server, so a single check for 0 covers both.
    std::atomic<int> otherRequests{0};
    LoopbackServer https{answering(testHttpsServer("localhost"), gate, httpsRequests)};
    LoopbackServer wrongHost{answering(testHttpsServer("wrong-host"), gate, otherRequests)};
    LoopbackServer plain{answering(std::make_unique<httplib::Server>(), gate, otherRequests)};
    HttpsClient client{{testCertificateFile("test-only-ca.pem")}};
};

// Works for any case type with a name field. GoogleTest takes these as parts of test names, so
// they must be unique within a table and made of letters, digits and underscores only.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info) {
    return std::string(info.param.name);
}

// Status, reason and length are those of the last answer, after any redirects. An empty
// contentLength expects that the answer announced none.
struct AnswerCase {
    std::string_view name;
    std::string_view address;
    long status;
    std::string_view reason;
    bool carriesSample;
    std::optional<std::uint64_t> contentLength;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const AnswerCase& c, std::ostream* out) { *out << c.name; }

class AnswerTest : public HttpsClientTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(AnswerTest, GivesStatusReasonLengthAndBody) {
    const AnswerCase& expected = GetParam();
    const HttpsResult result = get(expected.address);
    // The lines below dereference the response, so a failed request has to end the test here, with
    // its reason shown.
    ASSERT_TRUE(result.response) << result.failure;
    EXPECT_EQ(result.response->head.status, expected.status);
    EXPECT_EQ(result.response->head.reason, expected.reason);
    EXPECT_EQ(result.response->head.contentLength, expected.contentLength);
    EXPECT_EQ(result.response->body, expected.carriesSample ? sampleBody() : "");
}

// Chunked answers carry no length, so none is expected even though the body is complete. The
// answers without a body expect a length of 0, which differs from none. The redirect rows expect
// 200 and the target's length, so nothing of the 302 may show in the result.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerTest,
    testing::Values(AnswerCase{"Body", "{https}/body", 200, "OK", true, sampleBodySize},
                    AnswerCase{"BodyAtLoopbackAddress", "{https-ip}/body", 200, "OK", true, sampleBodySize},
                    AnswerCase{"ChunkedBody", "{https}/chunked", 200, "OK", true, std::nullopt},
                    AnswerCase{"NoContent", "{https}/empty", 204, "No Content", false, 0},
                    AnswerCase{"NotFound", "{https}/missing", 404, "Not Found", false, 0},
                    AnswerCase{"RedirectToHttps", "{https}/redirect?to={https}/body", 200, "OK", true, sampleBodySize},
                    AnswerCase{"RedirectToChunked", "{https}/redirect?to={https}/chunked", 200, "OK", true,
                               std::nullopt}),
    caseName<AnswerCase>);

TEST_F(HttpsClientTest, PassesOnEveryChunkWithTheHeadAndStillCollectsTheBody) {
    std::string chunks;
    std::vector<ResponseHead> heads;
    const HttpsResult result = client.get({address("{https}/body"), "application/octet-stream"},
                                          [&](const ResponseHead& head, std::string_view chunk) {
                                              // Keeps a copy of the head from each call, to check
                                              // below that it was already complete at the first
                                              // chunk and stayed the same.
                                              heads.push_back(head);
                                              chunks += chunk;
                                          });
    ASSERT_TRUE(result.response) << result.failure;
    // More than one call shows that the body was handed on as it arrived, not once at the end.
    EXPECT_GT(heads.size(), 1u);
    EXPECT_EQ(chunks, sampleBody());
    EXPECT_EQ(result.response->body, sampleBody());
    for (const ResponseHead& head : heads) {
        EXPECT_EQ(head.status, 200);
        EXPECT_EQ(head.reason, "OK");
        EXPECT_EQ(head.contentLength, sampleBodySize);
    }
}

// The exception must not leave get(): it comes back as a failure that holds the exception's text.
TEST_F(HttpsClientTest, EndsTheRequestWhenTheChunkHandlerThrows) {
    const HttpsResult result =
        client.get({address("{https}/body"), "application/octet-stream"},
                   [](const ResponseHead&, std::string_view) { throw std::runtime_error("no room for progress"); });
    EXPECT_FALSE(result.response);
    EXPECT_NE(result.failure.find("no room for progress"), std::string::npos) << result.failure;
}

struct AcceptCase {
    std::string_view name;
    HeaderList headers;
    std::string_view accepted;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const AcceptCase& c, std::ostream* out) { *out << c.name; }

class AcceptTest : public HttpsClientTest, public testing::WithParamInterface<AcceptCase> {};

// The server answers with each Accept value on its own line, so comparing the whole body also
// counts them: a default sent beside the caller's own would add a second line.
TEST_P(AcceptTest, SendsOneAcceptHeader) {
    const HttpsResult result = get("{https}/header?name=Accept", GetParam().headers);
    ASSERT_TRUE(result.response) << result.failure;
    EXPECT_EQ(result.response->body, GetParam().accepted);
}

// A caller's Accept takes the place of the default whatever its case, as aCCEPT shows, while an
// unrelated header leaves the default in place.
INSTANTIATE_TEST_SUITE_P(Headers, AcceptTest,
                         testing::Values(AcceptCase{"Default", {}, "application/json\n"},
                                         AcceptCase{"CallersOwn", {{"Accept", "text/plain"}}, "text/plain\n"},
                                         AcceptCase{"CallersOwnInOtherCase", {{"aCCEPT", "*/*"}}, "*/*\n"},
                                         AcceptCase{"BesideOtherHeaders", {{"X-Trace", "1"}}, "application/json\n"}),
                         caseName<AcceptCase>);

// A name given twice is sent twice, with the values in the caller's order and not merged or
// overwritten. X-Other does not show because the address asks for X-Trace only.
TEST_F(HttpsClientTest, SendsTheCallersHeaders) {
    const HeaderList headers{{"X-Trace", "one two"}, {"X-Trace", "three"}, {"X-Other", "four"}};
    const HttpsResult result = get("{https}/header?name=X-Trace", headers);
    ASSERT_TRUE(result.response) << result.failure;
    EXPECT_EQ(result.response->body, "one two\nthree\n");
}

// Header and value are std::string, built with a length where they hold a NUL byte, since a plain
// literal would be cut off there.
struct RefusedHeaderCase {
    std::string_view name;
    std::string header;
    std::string value;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const RefusedHeaderCase& c, std::ostream* out) { *out << c.name; }

class RefusedHeaderTest : public HttpsClientTest, public testing::WithParamInterface<RefusedHeaderCase> {};

// A valid header goes first, so the test also shows that one bad header stops the whole request
// and is not just left out of it.
TEST_P(RefusedHeaderTest, SendsNothing) {
    const HttpsResult result = get("{https}/body", {{"X-Fine", "1"}, {GetParam().header, GetParam().value}});
    EXPECT_FALSE(result.response);
    EXPECT_FALSE(result.failure.empty());
    // A count of 0 shows that the refusal came before the server had answered anything.
    EXPECT_EQ(httpsRequests, 0);
}

// A line break would end the header early and turn the rest into a header of its own, as in
// "1\r\nX-Injected: 2". The literal "1\0" "2" is split because \02 would be read as one octal
// escape; its length of 3 counts the NUL.
INSTANTIATE_TEST_SUITE_P(Headers, RefusedHeaderTest,
                         testing::Values(RefusedHeaderCase{"LineBreakInValue", "X-Trace", "1\r\nX-Injected: 2"},
                                         RefusedHeaderCase{"LineFeedInValue", "X-Trace", "1\nX-Injected: 2"},
                                         RefusedHeaderCase{"CarriageReturnInValue", "X-Trace", "1\r2"},
                                         RefusedHeaderCase{"NulInValue", "X-Trace",
                                                           std::string("1\0"
                                                                       "2",
                                                                       3)},
                                         RefusedHeaderCase{"LineBreakInName", "X-Injected: 2\r\nX-Trace", "1"},
                                         RefusedHeaderCase{"NulInName", std::string("X\0Trace", 7), "1"},
                                         RefusedHeaderCase{"ColonInName", "X-Trace: 2", "1"},
                                         RefusedHeaderCase{"SpaceInName", "X Trace", "1"},
                                         RefusedHeaderCase{"EmptyName", "", "1"}),
                         caseName<RefusedHeaderCase>);

// failureHolds is only a part of the expected text, so the wording around it may change.
struct FailureCase {
    std::string_view name;
    std::string_view address;
    bool trustsTestAuthority;
    std::optional<std::chrono::milliseconds> timeout;
    std::string_view failureHolds;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class FailureTest : public HttpsClientTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailureTest, GivesTheReasonAndReachesNoOtherServer) {
    const FailureCase& expected = GetParam();
    // A client made without the test authority's certificate meets the same server and address as
    // the others, so the missing trust alone makes that row fail.
    const HttpsClient chosen = expected.trustsTestAuthority ? client : HttpsClient{};
    const HttpsResult result = chosen.get({address(expected.address), "application/json", {}, expected.timeout});
    EXPECT_FALSE(result.response);
    EXPECT_NE(result.failure.find(expected.failureHolds), std::string::npos) << result.failure;
    // For the wrong host name the connection has to fail before a request is sent, and for the
    // redirect to plain HTTP the target must not be asked, though the first server did answer.
    EXPECT_EQ(otherRequests, 0);
}

// The gate stays shut until the fixture is destroyed, so /slow cannot answer within the 1 s of the
// first row. The scheme check applies to the address given and to a redirect's target alike, hence
// the same text in both rows.
INSTANTIATE_TEST_SUITE_P(
    Transport, FailureTest,
    testing::Values(FailureCase{"Timeout", "{https}/slow", true, 1s, "timed out"},
                    FailureCase{"PlainHttp", "{http}/body", true, std::nullopt, "\"http\" not supported"},
                    FailureCase{"FileAddress", "file:///etc/hostname", true, std::nullopt, "\"file\" not supported"},
                    FailureCase{"UntrustedAuthority", "{https}/body", false, std::nullopt, "authority is not trusted"},
                    FailureCase{"WrongHostName", "{wrong-host}/body", true, std::nullopt, "for another host name"},
                    FailureCase{"RedirectToPlainHttp", "{https}/redirect?to={http}/body", true, std::nullopt,
                                "\"http\" not supported"},
                    FailureCase{"EndlessRedirects", "{https}/loop", true, std::nullopt, "redirects"}),
    caseName<FailureCase>);

// A pace of 1 KiB/s over 1 s: the request goes on as long as the server
// keeps sending, and fails once it stops, whether before its answer's head
// or within its body.
struct PaceCase {
    std::string_view name;
    std::string_view address;
    bool arrives;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const PaceCase& c, std::ostream* out) { *out << c.name; }

class PaceTest : public HttpsClientTest, public testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, EndsARequestOnlyWhenItStopsMoving) {
    HttpsRequest request{address(GetParam().address), "application/octet-stream"};
    // The steady row sends 100000 bytes in about 3 s, some 33000 a second and far above 1024, yet
    // takes longer than the window. A limit on the whole time would therefore fail it, while a
    // limit on the pace does not.
    request.slowest = {.bytesPerSecond = 1024, .window = 1s};
    const HttpsResult result = client.get(request);
    EXPECT_EQ(result.response.has_value(), GetParam().arrives) << result.failure;
    if (GetParam().arrives) {
        EXPECT_EQ(result.response->body, sampleBody());
    } else {
        // The text tells this failure from a plain timeout, which says "timed out".
        EXPECT_NE(result.failure.find("too slow"), std::string::npos) << result.failure;
    }
}

INSTANTIATE_TEST_SUITE_P(Transfers, PaceTest,
                         testing::Values(PaceCase{"SteadyLongerThanTheWindow", "{https}/trickle", true},
                                         PaceCase{"NoHead", "{https}/slow", false},
                                         PaceCase{"StalledBody", "{https}/stalled", false}),
                         caseName<PaceCase>);

// The first request sets a cookie and is redirected to a page that lists the Cookie headers it
// got; the second asks for that page afresh with the same client. Two empty bodies show that the
// cookie is sent neither within one request nor in a later one.
TEST_F(HttpsClientTest, NeverSendsACookieBack) {
    const HttpsResult redirected = get("{https}/set-cookie");
    const HttpsResult later = get("{https}/header?name=Cookie");
    ASSERT_TRUE(redirected.response && later.response) << redirected.failure << later.failure;
    // Status 200 shows that the redirect was followed, so the empty body below is the list's and
    // not the 302's.
    EXPECT_EQ(redirected.response->head.status, 200);
    EXPECT_EQ(redirected.response->body, "");
    EXPECT_EQ(later.response->body, "");
}

struct BodyCapCase {
    std::string_view name;
    std::string_view address;
    std::size_t maxBodyBytes;
    bool fits;
};

// Names the case in a failure, in place of its bytes.
void PrintTo(const BodyCapCase& c, std::ostream* out) { *out << c.name; }

class BodyCapTest : public HttpsClientTest, public testing::WithParamInterface<BodyCapCase> {};

// A body over the cap fails the request as a whole; no shortened body is given.
TEST_P(BodyCapTest, RefusesALongerBody) {
    const BodyCapCase& cap = GetParam();
    HttpsRequest request{address(cap.address), "application/octet-stream"};
    request.maxBodyBytes = cap.maxBodyBytes;
    const HttpsResult result = client.get(request);
    EXPECT_EQ(result.response.has_value(), cap.fits) << result.failure;
    if (!cap.fits) {
        // 99999 is sampleBodySize - 1 written out, so this text has to change along with the
        // sample's size or the caps in the table.
        EXPECT_NE(result.failure.find("limit of 99999 bytes"), std::string::npos) << result.failure;
    }
}

// The cap itself is still allowed: 100000 bytes pass a cap of 100000 and fail one of 99999. The
// chunked rows matter because no length is announced there, so the excess shows only while the
// body arrives.
INSTANTIATE_TEST_SUITE_P(Bodies, BodyCapTest,
                         testing::Values(BodyCapCase{"AnnouncedLength", "{https}/body", sampleBodySize - 1, false},
                                         BodyCapCase{"ChunkedLength", "{https}/chunked", sampleBodySize - 1, false},
                                         BodyCapCase{"AnnouncedLengthAtCap", "{https}/body", sampleBodySize, true},
                                         BodyCapCase{"ChunkedLengthAtCap", "{https}/chunked", sampleBodySize, true}),
                         caseName<BodyCapCase>);

TEST_F(HttpsClientTest, ServesSeveralThreadsAtOnce) {
    // Sized before the threads start and not resized after, so each thread writes to an element of
    // its own that stays where it is.
    std::vector<HttpsResult> results(4);
    std::vector<std::thread> threads;
    for (auto& result : results) {
        // The captured result refers to the vector's element, not to something local to the loop,
        // so it stays valid after this round ends.
        threads.emplace_back([&] { result = client.get({address("{https}/body"), "application/octet-stream"}); });
    }
    // All threads have to be done before the results are read, as nothing else orders the writes
    // and the reads.
    for (auto& thread : threads) thread.join();
    for (const auto& result : results) {
        ASSERT_TRUE(result.response) << result.failure;
        EXPECT_EQ(result.response->body, sampleBody());
    }
}

}  // namespace
