#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <httplib.h>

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
    std::function<bool(std::string_view path)> isServicePath;
    std::function<service::ServiceReply(const service::ServiceRequest&)> answerService;
};

// Sets up `server` to answer the page (GET and HEAD of any other path, at
// the root and under the game's folder) and the game service's paths,
// refusing foreign Host headers on loopback and opening the exchanges and
// the calendar to the desktop page's origins only.
void installRoutes(httplib::Server& server, Routes routes);

// Prepares a request for the routes once its head is read: the page's
// answers choose their encoding themselves (the packed brotli bytes or the
// plain ones), so httplib is not left to compress them again.
void takeOverEncoding(httplib::Request& req);

}  // namespace tessmoor::serve
