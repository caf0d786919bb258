/*
 * Sends GET and POST requests through the browser's fetch and brings each outcome back to a C++
 * callback. A call stores its callback under a fresh id and gives the script only that id. When
 * the request ends, the script calls one of two exported functions with the id, and settle finds,
 * removes and runs the callback. A reply of whatever HTTP status counts as a reply; nullopt means
 * that the request itself failed.
 */
#include "web/web_http.hpp"

#include <emscripten/emscripten.h>

#include <map>

namespace tessmoor::platform::web {

namespace {

using Done = std::function<void(std::optional<HttpReply>)>;

struct Waiting {
    int nextId = 1;
    std::map<int, Done> requests;
};

Waiting& waiting() {
    static Waiting all;
    return all;
}

// Hands a reply to the request's callback, once.
void settle(int id, std::optional<HttpReply> reply) {
    auto& requests = waiting().requests;
    const auto found = requests.find(id);
    if (found == requests.end()) return;
    // Taken out and erased before the call, so the callback may start a new request, and a second
    // answer for the same id finds nothing.
    const Done done = std::move(found->second);
    requests.erase(found);
    done(std::move(reply));
}

}  // namespace

}  // namespace tessmoor::platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void tessmoor_http_reply(int id, int status, const char* body) {
    tessmoor::platform::web::settle(id, tessmoor::platform::HttpReply{status, body});
}

EMSCRIPTEN_KEEPALIVE void tessmoor_http_failed(int id) { tessmoor::platform::web::settle(id, std::nullopt); }

}  // extern "C"

// clang-format off
// One request; a POST (with a body) carries its content type, and a
// keep-alive one may outlive the page.
EM_JS(void, tessmoor_http_fetch, (const char* address, const char* type, const char* body, int keepAlive, int id), {
    try {
        // A null pointer arrives here as 0 and makes a GET. An empty body is still a pointer, so
        // it posts.
        const post = body !== 0;
        const options = {method: post ? "POST" : "GET", cache: "no-store", credentials: "omit"};
        if (post) {
            options.headers = {"Content-Type": UTF8ToString(type)};
            options.body = UTF8ToString(body);
            options.keepalive = keepAlive !== 0;
        }
        fetch(UTF8ToString(address), options)
            .then((reply) => reply.text().then((text) => {
                const copy = allocateUTF8(text);
                try {
                    _tessmoor_http_reply(id, reply.status, copy);
                } finally {
                    _free(copy);
                }
            }))
            .catch(() => _tessmoor_http_failed(id));
    } catch (e) {
        _tessmoor_http_failed(id);
    }
});
// clang-format on

namespace tessmoor::platform::web {

void WebHttp::get(std::string_view path, std::function<void(std::optional<HttpReply>)> done) {
    const int id = waiting().nextId++;
    // Stored before the fetch starts, because a throw in the script reports the failure at once,
    // before this method returns.
    waiting().requests.emplace(id, std::move(done));
    tessmoor_http_fetch((base_ + std::string(path)).c_str(), nullptr, nullptr, 0, id);
}

void WebHttp::post(std::string_view path, const PostBody& body, std::function<void(std::optional<HttpReply>)> done) {
    const int id = waiting().nextId++;
    waiting().requests.emplace(id, std::move(done));
    tessmoor_http_fetch((base_ + std::string(path)).c_str(), body.contentType.c_str(), body.text.c_str(),
                        body.keepAlive ? 1 : 0, id);
}

}  // namespace tessmoor::platform::web
