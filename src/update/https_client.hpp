#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "update/request_headers.hpp"

namespace tessmoor::update {

inline constexpr std::size_t defaultMaxBodyBytes = 256 * 1024 * 1024;

// The slowest a request may go: a transfer that moves fewer than
// `bytesPerSecond` for `window` on end (a server that stops sending, say)
// fails, as does a connection not made within `window`. A slow but steady
// one goes on however long it takes.
struct TransferPace {
    long bytesPerSecond = 1024;
    std::chrono::seconds window{30};
};

struct HttpsRequest {
    std::string url;
    std::string defaultAccept;  // sent as Accept unless `headers` hold an Accept of their own
    HeaderList headers = {};
    std::optional<std::chrono::milliseconds> timeout =
        std::nullopt;  // for the whole exchange, when the caller gives one
    std::size_t maxBodyBytes = defaultMaxBodyBytes;
    TransferPace slowest = {};
};

// What comes before the body of the final answer (after any redirects).
struct ResponseHead {
    long status = 0;
    std::string reason;
    std::optional<std::uint64_t> contentLength;  // when the server sent a valid one
};

struct HttpsResponse {
    ResponseHead head;
    std::string body;
};

// The answer, or the reason there is none: a transport failure, a refused
// request, an over-long body.
struct HttpsResult {
    std::optional<HttpsResponse> response;
    std::string failure;
};

// Called with each piece of the body as it arrives; the body is still
// collected in the result.
using ChunkHandler = std::function<void(const ResponseHead& head, std::string_view chunk)>;

struct HttpsClientSettings {
    // A certificate authority trusted in addition to the system's (the test
    // builds' own authority).
    std::optional<std::filesystem::path> extraAuthorityFile;
};

// Blocking GET requests over HTTPS only, with verified certificates and host
// names, no cookies and at most a few redirects (to HTTPS addresses only).
// Safe to use from several threads at once; each request has its own
// connection.
class HttpsClient {
public:
    explicit HttpsClient(HttpsClientSettings settings = {}) : settings_(std::move(settings)) {}

    // Never throws: every failure is in the result.
    HttpsResult get(const HttpsRequest& request, const ChunkHandler& onChunk = {}) const;

private:
    HttpsClientSettings settings_;
};

}  // namespace tessmoor::update
