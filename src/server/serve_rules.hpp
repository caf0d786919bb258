#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessmoor::serve {

// Whether a listening address reaches only this machine.
bool isLoopbackAddress(std::string_view address);

// Whether a request's Host header names this machine's loopback address or
// "localhost" (with or without a port): what a server bound to loopback
// answers, so that a foreign name pointed at 127.0.0.1 (DNS rebinding) gets
// nothing.
bool isLoopbackHostHeader(std::string_view host);

// Whether another origin may call a path with some method: the JSON
// exchanges (POST) and the season calendar (GET).
bool isCrossOriginPath(std::string_view path);

// The value of Access-Control-Allow-Origin for a `method` request of `path`
// from `origin` (its Origin header): the origin itself when it is a desktop
// page's and the path is open to it for that method; nothing otherwise. The
// desktop page's origin is "tessmoor://tessmoor.localhost" in the Linux
// program (its own scheme) and "http://tessmoor.localhost" in the Windows
// program's web view.
std::optional<std::string> allowedOrigin(std::string_view method, std::string_view path, std::string_view origin);

// Whether an Accept-Encoding header accepts brotli ("br" without q=0).
bool acceptsBrotli(std::string_view acceptEncoding);

// The game's folder on the service: "/tessmoor/" is the address a
// challenge shares.
inline constexpr std::string_view GAME_FOLDER = "/tessmoor";

// The page's own path for a request target. The page answers at the root
// and again under the game's folder, where "/tessmoor/assets/index-AbC.js"
// is the page's "/assets/index-AbC.js", so that the skeleton's relative
// addresses reach the files there too. Other targets are page paths as
// they are.
std::string_view pagePath(std::string_view target);

// Whether a packed file's path carries a hash of its content
// ("/assets/index-AbC123_z.js"), so that its bytes never change.
bool isContentHashed(std::string_view assetPath);

}  // namespace tessmoor::serve
