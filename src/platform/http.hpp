#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessmoor::platform {

// An answer of the game service: its status and its body text.
struct HttpReply {
    int status = 0;
    std::string body;

    bool ok() const { return status >= 200 && status < 300; }
};

struct PostBody {
    std::string contentType;
    std::string text;
    bool keepAlive = false;
};

// Requests to the game service, by path under its base address. They carry
// no cookies or credentials and bypass every cache. The callback runs once
// with the reply, or with none when no reply came (no connection, refused,
// aborted); it may never run at all.
class Http {
public:
    virtual ~Http() = default;
    virtual void get(std::string_view path, std::function<void(std::optional<HttpReply>)> done) = 0;
    // A POST of the body with its content type; a keep-alive request may
    // outlive the page.
    virtual void post(std::string_view path, const PostBody& body,
                      std::function<void(std::optional<HttpReply>)> done) = 0;
};

}  // namespace tessmoor::platform
