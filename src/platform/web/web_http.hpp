#pragma once

#include <string>

#include "http.hpp"

namespace tessmoor::platform::web {

// Requests through the browser's fetch, to paths under the service's base
// address, without credentials and without the HTTP cache.
class WebHttp : public Http {
public:
    explicit WebHttp(std::string base) : base_(std::move(base)) {}
    void get(std::string_view path, std::function<void(std::optional<HttpReply>)> done) override;
    void post(std::string_view path, const PostBody& body, std::function<void(std::optional<HttpReply>)> done) override;

private:
    std::string base_;
};

}  // namespace tessmoor::platform::web
