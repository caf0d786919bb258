/*
 * Picks a handler for each request by path, then checks the method, and turns what the handler
 * finds into a status and body. The route table in routeFor also serves handles and routePattern,
 * so all three agree on which paths belong here. The handlers for posts parse the body first and
 * reach the store only with a well-formed request. Every refusal carries a short JSON error.
 */
#include "service/game_service.hpp"

#include <algorithm>
#include <array>

#include "service/hello_protocol.hpp"
#include "service/key_hash.hpp"
#include "service/sync_protocol.hpp"
#include "service/update_files.hpp"

namespace tessmoor::service {

namespace {

constexpr const char* JSON_TYPE = "application/json";

// The message is pasted in without escaping, so it must hold no quotes, backslashes or control
// characters.
ServiceReply jsonError(int status, std::string_view message) {
    return {status, JSON_TYPE, "{\"error\":\"" + std::string(message) + "\"}", ""};
}

std::string fileType(std::string_view name) { return name.ends_with(".json") ? JSON_TYPE : "application/octet-stream"; }

}  // namespace

struct GameService::Route {
    std::string_view path;
    bool prefix;  // every path under `path`
    std::string_view method;
    ServiceReply (GameService::*answer)(const ServiceRequest&);

    // With prefix set, "/updates/" matches "/updates/a.json" and "/updates/" itself, but not
    // "/updates".
    bool matches(std::string_view requested) const { return prefix ? requested.starts_with(path) : requested == path; }
    // HEAD as GET: the transport leaves out the body.
    bool allows(std::string_view requested) const {
        return requested == method || (method == "GET" && requested == "HEAD");
    }
};

GameService::GameService(AccountStore& store, ServiceOptions options, std::function<std::string()> utcDay)
    : store_(store), options_(std::move(options)), utcDay_(std::move(utcDay)) {}

const GameService::Route* GameService::routeFor(std::string_view path) {
    static const std::array<Route, 4> ROUTES{{
        {"/seasons.json", false, "GET", &GameService::seasons},
        {"/api/sync", false, "POST", &GameService::sync},
        {"/api/hello", false, "POST", &GameService::hello},
        {"/updates/", true, "GET", &GameService::updates},
    }};
    // The first match wins, so a new entry that overlaps another must stand before the broader
    // one. The table is static, which keeps the returned pointer valid.
    const auto found = std::find_if(ROUTES.begin(), ROUTES.end(), [&](const Route& r) { return r.matches(path); });
    return found == ROUTES.end() ? nullptr : &*found;
}

bool GameService::handles(std::string_view path) { return routeFor(path) != nullptr; }

std::optional<std::string_view> GameService::routePattern(std::string_view path) {
    const Route* route = routeFor(path);
    if (route == nullptr) return std::nullopt;
    return route->path;
}

ServiceReply GameService::handle(const ServiceRequest& request) {
    const Route* route = routeFor(request.path);
    if (route == nullptr) return jsonError(404, "not found");
    if (!route->allows(request.method)) {
        ServiceReply refused = jsonError(405, "method not allowed");
        // A POST to "/seasons.json" is told "GET, HEAD"; a GET of "/api/sync" is told "POST".
        refused.allow = route->method == "GET" ? "GET, HEAD" : std::string(route->method);
        return refused;
    }
    return (this->*(route->answer))(request);
}

ServiceReply GameService::seasons(const ServiceRequest&) {
    if (!options_.seasonsText) return jsonError(404, "no calendar");
    return {200, JSON_TYPE, *options_.seasonsText, ""};
}

ServiceReply GameService::sync(const ServiceRequest& request) {
    const std::optional<SyncRequest> sync = readSyncRequest(request.body);
    if (!sync) return jsonError(400, "bad request");
    SyncVerdict verdict = SyncVerdict::UnknownKey;
    std::optional<SyncReply> reply;
    // The store may run this change more than once: an insert that meets an account created since
    // the read starts again on that account, and the later reply replaces the earlier one.
    const bool stored = store_.update(keyHash(sync->player), [&](std::optional<AccountRecord>& account) {
        verdict = applySync(account, *sync);
        if (account) reply = replyOf(*account);
        return verdict != SyncVerdict::UnknownKey;  // a stale request still merged its progress
    });
    // Checked before the reply, because the change may have filled the reply in although the
    // commit then failed.
    if (!stored) return jsonError(503, "storage unavailable");
    if (!reply) return jsonError(404, "unknown key");
    return {200, JSON_TYPE, syncReplyText(*reply), ""};
}

ServiceReply GameService::hello(const ServiceRequest& request) {
    const std::optional<HelloPing> ping = readHelloPing(request.body);
    if (!ping) return jsonError(400, "bad request");
    // The day comes from the service's clock, not from the ping. utcDay_ is called without a lock,
    // so it must bear concurrent calls.
    if (!store_.countHello({utcDay_(), ping->game, ping->platform, ping->first}))
        return jsonError(503, "storage unavailable");
    return {204, "", "", ""};
}

ServiceReply GameService::updates(const ServiceRequest& request) {
    if (!options_.updatesFolder) return jsonError(404, "not found");
    std::optional<std::string> bytes = readUpdateFile(*options_.updatesFolder, request.path);
    if (!bytes) return jsonError(404, "not found");
    // An empty manifest says so: there is no update to offer right now.
    if (bytes->empty() && request.path.ends_with(".json")) return {204, "", "", ""};
    // An empty file that is not JSON still gets 200, with an empty body.
    return {200, fileType(request.path), std::move(*bytes), ""};
}

}  // namespace tessmoor::service
