#pragma once

#include <httplib.h>

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace tessmoor::testing {

// The path of a file of tests/update/certs.
std::string testCertificateFile(std::string_view name);

// An HTTPS server with the test authority's certificate for the given host
// names: "localhost" (localhost and 127.0.0.1) or "wrong-host".
std::unique_ptr<httplib::Server> testHttpsServer(std::string_view hostNames);

// A server with its routes set, listening on 127.0.0.1 at a free port from
// construction to destruction.
class LoopbackServer {
public:
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "https://localhost" gives "https://localhost:PORT".
    std::string origin(std::string_view schemeAndHost) const;

private:
    std::unique_ptr<httplib::Server> server_;
    int port_;
    std::thread thread_;
};

}  // namespace tessmoor::testing
