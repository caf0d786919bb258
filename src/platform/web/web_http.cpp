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
EM_JS(void, tessmoor_http_get, (const char* address, int id), {
    try {
        fetch(UTF8ToString(address), {method: "GET", cache: "no-store", credentials: "omit"})
            .then((reply) => reply.text().then((body) => {
                const text = allocateUTF8(body);
                try {
                    _tessmoor_http_reply(id, reply.status, text);
                } finally {
                    _free(text);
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
    waiting().requests.emplace(id, std::move(done));
    tessmoor_http_get((base_ + std::string(path)).c_str(), id);
}

}  // namespace tessmoor::platform::web
