#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "service/account_store.hpp"

// The game service's exchanges, apart from any transport: the season
// calendar, synchronisation, the daily hello and the update files. The HTTP
// side hands each request whose path `handles` accepts to `handle` and sends
// back the reply as it is.
namespace tessmoor::service {

struct ServiceRequest {
    std::string method;  // "GET", "POST", ...
    std::string path;    // decoded, without the query text
    std::string body;
};

struct ServiceReply {
    int status = 404;
    std::string contentType;  // empty for a reply without a body
    std::string body;
    std::string allow;  // the methods the path answers, for status 405
};

struct ServiceOptions {
    std::optional<std::string> seasonsText;  // a calendar file the caller has validated
    std::optional<std::filesystem::path> updatesFolder;
};

class GameService {
public:
    // `utcDay` gives the current UTC date as "YYYY-MM-DD" (hellos are counted
    // per day). The store must outlive the service.
    GameService(AccountStore& store, ServiceOptions options, std::function<std::string()> utcDay);

    // Whether the service answers this path: "/seasons.json", "/api/sync",
    // "/api/hello" and everything under "/updates/". The rest is the page's.
    static bool handles(std::string_view path);

    // The pattern of the route a path falls under ("/api/sync", "/updates/"),
    // for logs and figures that must not carry the path itself; none for
    // the page's paths.
    static std::optional<std::string_view> routePattern(std::string_view path);

    // The reply to one request. Safe to call from several threads at once.
    ServiceReply handle(const ServiceRequest& request);

private:
    struct Route;
    static const Route* routeFor(std::string_view path);

    ServiceReply seasons(const ServiceRequest& request);
    ServiceReply sync(const ServiceRequest& request);
    ServiceReply hello(const ServiceRequest& request);
    ServiceReply updates(const ServiceRequest& request);

    AccountStore& store_;
    const ServiceOptions options_;
    const std::function<std::string()> utcDay_;
};

}  // namespace tessmoor::service
