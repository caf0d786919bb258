#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "update/https_client.hpp"

namespace tessmoor::update {

// Gathers one answer from libcurl's callbacks: the head from its lines
// (libcurl gives no reason phrase, and a Content-Length of 0 for a 204 that
// sent none), the body within its cap, and each piece of it passed on as it
// arrives. A redirect libcurl follows starts the head again; its body never
// arrives here.
class ResponseCollector {
public:
    ResponseCollector(std::size_t maxBodyBytes, const ChunkHandler& onChunk)
        : maxBodyBytes_(maxBodyBytes), onChunk_(onChunk) {}
    ResponseCollector(const ResponseCollector&) = delete;  // libcurl holds its address
    ResponseCollector& operator=(const ResponseCollector&) = delete;

    // Makes the handle's transfer report here.
    CURLcode attach(CURL* handle);
    // Why the collector stopped the transfer, when it did.
    const std::optional<std::string>& failure() const { return failure_; }
    HttpsResponse finish() { return std::move(response_); }

private:
    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self);
    void takeHeader(std::string_view line);
    bool takeBody(std::string_view chunk);
    bool passOn(std::string_view chunk);

    std::size_t maxBodyBytes_;
    const ChunkHandler& onChunk_;
    HttpsResponse response_;
    std::optional<std::string> failure_;
};

std::string bodyTooLargeText(std::size_t maxBodyBytes);

}  // namespace tessmoor::update
