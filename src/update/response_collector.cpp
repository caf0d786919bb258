/*
 * Collects a response under a size cap and keeps the reason when it stops. The head goes first,
 * since passOn hands the stored head to the handler with each chunk.
 */
#include "update/response_collector.hpp"

#include <exception>

namespace tessmoor::update {

std::string bodyTooLargeText(std::size_t maxBodyBytes) {
    return "the response body is larger than the limit of " + std::to_string(maxBodyBytes) + " bytes";
}

bool ResponseCollector::takeHead(ResponseHead head) {
    response_.head = std::move(head);
    // A missing length counts as 0 and passes; takeBody then holds the cap against what really
    // arrives.
    if (response_.head.contentLength.value_or(0) <= maxBodyBytes_) return true;
    failure_ = bodyTooLargeText(maxBodyBytes_);
    return false;
}

bool ResponseCollector::takeBody(std::string_view chunk) {
    // The stored body never exceeds the cap, so the subtraction cannot wrap. With a cap of 10 and
    // 8 bytes held, a chunk of 3 is refused because 3 > 2.
    if (chunk.size() > maxBodyBytes_ - response_.body.size()) {
        failure_ = bodyTooLargeText(maxBodyBytes_);
        return false;
    }
    return passOn(chunk);
}

// A failing handler ends the transfer with its reason.
bool ResponseCollector::passOn(std::string_view chunk) {
    try {
        // The handler runs before the append, so a chunk it throws on is not in the stored body.
        if (onChunk_) onChunk_(response_.head, chunk);
        response_.body.append(chunk);
        return true;
    } catch (const std::exception& error) {
        failure_ = std::string("reading the response body failed: ") + error.what();
    } catch (...) {
        failure_ = "reading the response body failed";
    }
    return false;
}

}  // namespace tessmoor::update
