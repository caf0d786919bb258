/*
 * Runs an HTTP or HTTPS server on a free loopback port in a thread of its own, from construction
 * to destruction.
 */
#include "update/loopback_server.hpp"

#include <stdexcept>

namespace tessmoor::testing {

std::string testCertificateFile(std::string_view name) { return std::string(TESSMOOR_TEST_CERTIFICATES "/") += name; }

// For "localhost" this loads test-only-localhost.pem and test-only-localhost.key.
std::unique_ptr<httplib::Server> testHttpsServer(std::string_view hostNames) {
    const std::string stem = "test-only-" + std::string(hostNames);
    const std::string certificate = testCertificateFile(stem + ".pem");
    const std::string key = testCertificateFile(stem + ".key");
    return std::make_unique<httplib::SSLServer>(certificate.c_str(), key.c_str());
}

LoopbackServer::LoopbackServer(std::unique_ptr<httplib::Server> server)
    : server_(std::move(server)), port_(server_->bind_to_any_port("127.0.0.1")) {
    // Thrown before the thread exists, so there is nothing to join.
    if (!server_->is_valid() || port_ <= 0) throw std::runtime_error("the loopback server could not start");
    // The port is bound already, so origin() is right even before the loop runs.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

LoopbackServer::~LoopbackServer() {
    // stop() before the loop runs would leave it running.
    while (!server_->is_running()) std::this_thread::yield();
    server_->stop();
    thread_.join();
}

std::string LoopbackServer::origin(std::string_view schemeAndHost) const {
    return std::string(schemeAndHost) + ":" + std::to_string(port_);
}

}  // namespace tessmoor::testing
