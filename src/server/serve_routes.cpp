/*
 * Connects an httplib server to the page, the service and the health check. The pre-routing
 * handler sees a request first and settles the Host check and OPTIONS before a body is read; other
 * requests go on to the handler for their method, which picks an answer by path. Answers that
 * leave a body unread go through refuse, or ask for the close themselves, so that leftover bytes
 * are not taken for the next request. takeOverEncoding has to run before routing, because the page
 * answer looks for the mark it leaves.
 */
#include "server/serve_routes.hpp"

#include <chrono>
#include <memory>
#include <utility>

#include "server/guarded_server.hpp"
#include "server/page_answer.hpp"
#include "server/serve_rules.hpp"

namespace tessmoor::serve {
namespace {

using httplib::Request;
using httplib::Response;

void answerText(Response& res, int status, std::string_view text) {
    res.status = status;
    res.set_content(std::string(text) + "\n", "text/plain;charset=utf-8");
}

// A refusal after which the connection closes, for requests whose body was
// left unread.
void refuse(Response& res, int status, std::string_view text) {
    answerText(res, status, text);
    res.set_header("Connection", "close");
    // The header only tells the client; this call makes the server close. It applies to the
    // request on the current thread, so it must be made from the handler itself.
    GuardedServer::closeAfterThisAnswer();
}

void notAllowed(Response& res, std::string_view allow) {
    refuse(res, 405, "Method Not Allowed");
    res.set_header("Allow", std::string(allow));
}

// When the request this worker answers began routing: its head is read.
thread_local std::chrono::steady_clock::time_point requestStart;

constexpr std::string_view PAGE_ROUTE = "page";

// Falls back to the page for a path that no service claims, so the log gets a fixed name and not
// the path the client sent.
std::string_view routeOf(const Routes& routes, std::string_view path) {
    if (path == HEALTH_PATH) return HEALTH_PATH;
    return routes.serviceRoute(path).value_or(PAGE_ROUTE);
}

void answerHealth(const Routes& routes, Response& res) {
    const bool answers = routes.storeAnswers();
    answerText(res, answers ? 200 : 503, answers ? "ok" : "store unavailable");
    res.set_header("Cache-Control", "no-store");
}

// Set by takeOverEncoding in place of the client's Accept-Encoding.
constexpr const char* BROTLI_MARK = "X-Tessmoor-Accepts-Brotli";

void answerPageRequest(const Routes& routes, const Request& req, Response& res) {
    // The mark stands in for Accept-Encoding, which takeOverEncoding has removed by now.
    PageAnswer answer =
        answerPage(routes.page, pagePath(req.target), routes.contentPolicy, req.has_header(BROTLI_MARK));
    res.status = answer.response.status;
    for (const auto& [name, value] : answer.response.headers) res.set_header(name, value);
    // With packed bytes the response's own body is empty, so the stored bytes are sent as they
    // are, under the Content-Encoding header already set above.
    if (answer.storedBrotli) {
        const auto& bytes = *answer.storedBrotli;
        res.set_content(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                        answer.response.mediaType);
    } else {
        res.set_content(std::move(answer.response.body), answer.response.mediaType);
    }
}

void answerServiceRequest(const Routes& routes, std::string method, const Request& req, std::string body,
                          Response& res) {
    const service::ServiceReply reply = routes.answerService({std::move(method), req.path, std::move(body)});
    res.status = reply.status;
    res.set_header("Cache-Control", "no-store");
    if (!reply.allow.empty()) res.set_header("Allow", reply.allow);
    // A reply with neither type nor body sets no content, and so gets no Content-Type either.
    if (!reply.contentType.empty() || !reply.body.empty()) res.set_content(reply.body, reply.contentType);
    if (auto origin = allowedOrigin(req.method, req.path, req.get_header_value("Origin"))) {
        res.set_header("Access-Control-Allow-Origin", *origin);
        res.set_header("Vary", "Origin");
    }
}

// The answer to a preflight: a desktop page's origin may make the calls
// open to it (POST JSON to the exchanges); anything else is refused.
void answerPreflight(const Request& req, Response& res) {
    // The permission asked for concerns the call to come, so the origin is checked against that
    // method and not against OPTIONS.
    const std::string method = req.get_header_value("Access-Control-Request-Method");
    const auto origin = allowedOrigin(method, req.path, req.get_header_value("Origin"));
    if (!origin) {
        refuse(res, 403, "Forbidden");
        return;
    }
    res.status = 204;
    res.set_header("Access-Control-Allow-Origin", *origin);
    res.set_header("Access-Control-Allow-Methods", method);
    res.set_header("Access-Control-Allow-Headers", "Content-Type");
    // The browser may reuse this permission for ten minutes before it asks again.
    res.set_header("Access-Control-Max-Age", "600");
    res.set_header("Vary", "Origin");
}

}  // namespace

void takeOverEncoding(httplib::Request& req) {
    const bool brotli = acceptsBrotli(req.get_header_value("Accept-Encoding"));
    req.headers.erase("Accept-Encoding");
    // A client could send this header itself, so it is removed before the server sets its own;
    // otherwise the page would be sent as brotli to a client whose Accept-Encoding does not allow
    // it.
    req.headers.erase(BROTLI_MARK);
    if (brotli) req.set_header(BROTLI_MARK, "1");
}

void installRoutes(httplib::Server& server, Routes routes) {
    // The handlers below each hold a share, so the routes live as long as any of them does.
    auto shared = std::make_shared<const Routes>(std::move(routes));

    // Before anything is read of a body: the Host header, and preflights.
    const auto isServicePath = [shared](std::string_view path) { return shared->serviceRoute(path).has_value(); };

    server.set_pre_routing_handler([shared, isServicePath](const Request& req, Response& res) {
        // Thread-local, so requests on other workers do not disturb it; the logger reads it to
        // work out the duration.
        requestStart = std::chrono::steady_clock::now();
        // When serving loopback only, a foreign host name that resolves to this machine is turned
        // away before any route sees it.
        if (shared->loopbackOnly && !isLoopbackHostHeader(req.get_header_value("Host"))) {
            refuse(res, 421, "Misdirected Request");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.method == "OPTIONS") {
            if (isCrossOriginPath(req.path)) {
                answerPreflight(req, res);
            } else if (isServicePath(req.path)) {
                answerServiceRequest(*shared, req.method, req, {}, res);
                GuardedServer::closeAfterThisAnswer();  // a body, if any, was not read
                res.set_header("Connection", "close");
            } else {
                notAllowed(res, "GET, HEAD");
            }
            return httplib::Server::HandlerResponse::Handled;
        }
        // Lets httplib go on to the handlers registered below.
        return httplib::Server::HandlerResponse::Unhandled;
    });

    // httplib sends HEAD requests here as well, which is why the service gets req.method and not a
    // fixed "GET".
    server.Get(".*", [shared, isServicePath](const Request& req, Response& res) {
        if (req.path == HEALTH_PATH) {
            answerHealth(*shared, res);
        } else if (isServicePath(req.path)) {
            answerServiceRequest(*shared, req.method, req, {}, res);
        } else {
            answerPageRequest(*shared, req, res);
        }
    });

    // Taking a ContentReader means the body is still unread when this runs, so a POST to the page
    // is refused without receiving it.
    server.Post(".*", [shared, isServicePath](const Request& req, Response& res, const httplib::ContentReader& read) {
        if (!isServicePath(req.path)) {
            notAllowed(res, "GET, HEAD");
            return;
        }
        std::string body;
        bool tooLarge = false;
        const bool complete = read([&](const char* data, std::size_t length) {
            // Checked before appending, so the body never grows past the cap; one of exactly
            // MAX_BODY_BYTES still passes.
            if (body.size() + length > MAX_BODY_BYTES) {
                tooLarge = true;
                return false;
            }
            body.append(data, length);
            return true;
        });
        // Stopping the reader makes it report failure too, so size is tested before completeness,
        // or a large body would be answered 400. httplib sets 413 itself when its own payload
        // limit is hit.
        if (tooLarge || res.status == 413) {
            refuse(res, 413, "Payload Too Large");
        } else if (!complete) {
            refuse(res, 400, "Bad Request");
        } else {
            answerServiceRequest(*shared, "POST", req, std::move(body), res);
        }
    });

    // httplib has already read the body into req.body for these methods, within the payload limit
    // set below.
    const auto otherMethod = [shared, isServicePath](const Request& req, Response& res) {
        if (isServicePath(req.path)) {
            answerServiceRequest(*shared, req.method, req, req.body, res);
        } else {
            notAllowed(res, "GET, HEAD");
        }
    };
    server.Put(".*", otherMethod);
    server.Patch(".*", otherMethod);
    server.Delete(".*", otherMethod);

    server.set_payload_max_length(MAX_BODY_BYTES);

    // Called once the answer is written.
    server.set_logger([shared](const Request& req, const Response& res) {
        // The duration runs from routing, so it includes reading the body but not the wait for the
        // head.
        shared->answered(
            {req.method, routeOf(*shared, req.path), res.status,
             std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - requestStart)});
    });
}

}  // namespace tessmoor::serve
