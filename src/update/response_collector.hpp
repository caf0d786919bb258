#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "update/https_client.hpp"

namespace tessmoor::update {

// Gathers one answer: its head, then its body piece by piece within its cap,
// each piece passed on to the caller's handler as it arrives.
class ResponseCollector {
public:
    ResponseCollector(std::size_t maxBodyBytes, const ChunkHandler& onChunk)
        : maxBodyBytes_(maxBodyBytes), onChunk_(onChunk) {}

    // Refuses, with the failure kept, a head announcing a body over the cap.
    bool takeHead(ResponseHead head);
    // False once the body passes its cap or the handler fails; the reason
    // is then in failure().
    bool takeBody(std::string_view chunk);
    const std::optional<std::string>& failure() const { return failure_; }
    HttpsResponse finish() { return std::move(response_); }

private:
    bool passOn(std::string_view chunk);

    std::size_t maxBodyBytes_;
    const ChunkHandler& onChunk_;
    HttpsResponse response_;
    std::optional<std::string> failure_;
};

std::string bodyTooLargeText(std::size_t maxBodyBytes);

}  // namespace tessmoor::update
