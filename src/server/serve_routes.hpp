#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <httplib.h>

#include "server/request_log.hpp"
#include "serving/asset_table.hpp"
#include "service/game_service.hpp"

namespace tessmoor::serve {

// The largest request body the service reads; a larger one gets 413.
inline constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;

// What the routes answer from.
struct Routes {
    shell::AssetTable page;
    std::string contentPolicy;
    bool loopbackOnly = true;  // answer only Host headers naming this machine's loopback address
    // The pattern of the service's route a path falls under; none for the
    // page's paths.
    std::function<std::optional<std::string_view>(std::string_view path)> serviceRoute;
    std::function<service::ServiceReply(const service::ServiceRequest&)> answerService;
    std::function<bool()> storeAnswers;                   // for GET /healthz
    std::function<void(const RequestOutcome&)> answered;  // told of every request once its answer is sent
};

// The health check's path: 200 while the store answers, 503 when not.
inline constexpr std::string_view HEALTH_PATH = "/healthz";

// Sets up `server` to answer the page (GET and HEAD of any other path, at
// the root and under the game's folder), the health check and the game
// service's paths,
// refusing foreign Host headers on loopback and opening the exchanges and
// the calendar to the desktop page's origins only.
void installRoutes(httplib::Server& server, Routes routes);

// Prepares a request for the routes once its head is read: the page's
// answers choose their encoding themselves (the packed brotli bytes or the
// plain ones), so httplib is not left to compress them again.
void takeOverEncoding(httplib::Request& req);

}  // namespace tessmoor::serve
