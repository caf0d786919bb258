#include "update/response_collector.hpp"

#include <exception>

#include "update/head_lines.hpp"

namespace tessmoor::update {

std::string bodyTooLargeText(std::size_t maxBodyBytes) {
    return "the response body is larger than the limit of " + std::to_string(maxBodyBytes) + " bytes";
}

CURLcode ResponseCollector::attach(CURL* handle) {
    const CURLcode codes[] = {
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &ResponseCollector::onHeader),
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, this),
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &ResponseCollector::onBody),
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this),
    };
    for (const CURLcode code : codes) {
        if (code != CURLE_OK) return code;
    }
    return CURLE_OK;
}

std::size_t ResponseCollector::onHeader(char* data, std::size_t size, std::size_t count, void* self) {
    try {
        static_cast<ResponseCollector*>(self)->takeHeader(std::string_view(data, size * count));
        return size * count;
    } catch (...) {
        return 0;  // out of memory: libcurl ends the transfer
    }
}

std::size_t ResponseCollector::onBody(char* data, std::size_t size, std::size_t count, void* self) {
    // Any other count than the one given makes libcurl end the transfer.
    return static_cast<ResponseCollector*>(self)->takeBody(std::string_view(data, size * count)) ? size * count : 0;
}

void ResponseCollector::takeHeader(std::string_view line) {
    if (auto status = parseStatusLine(line)) {
        response_.head = ResponseHead{status->code, std::move(status->reason), std::nullopt};
    } else if (auto length = parseContentLength(line)) {
        response_.head.contentLength = length;
    }
}

bool ResponseCollector::takeBody(std::string_view chunk) {
    if (chunk.size() > maxBodyBytes_ - response_.body.size()) {
        failure_ = bodyTooLargeText(maxBodyBytes_);
        return false;
    }
    return passOn(chunk);
}

// No exception may cross libcurl's C frames: a failing handler ends the
// transfer instead.
bool ResponseCollector::passOn(std::string_view chunk) {
    try {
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
