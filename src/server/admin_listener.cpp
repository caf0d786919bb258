/*
 * Serves the metrics text over HTTP from the background. start() binds on the caller's thread, so
 * a failure is thrown there and the port is known before the listening thread exists; stop() ends
 * the listening and joins that thread, and the destructor relies on it.
 */
#include "server/admin_listener.hpp"

#include <system_error>

#include "metrics/exposition.hpp"

namespace tessmoor::serve {

AdminListener::AdminListener(std::function<std::string()> metricsText) {
    server_.new_task_queue = [] { return new httplib::ThreadPool(1); };
    server_.Get("/metrics", [metricsText = std::move(metricsText)](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        // Called anew for each scrape on the pool's thread, so whatever metricsText reads must
        // allow that.
        res.set_content(metricsText(), std::string(metrics::EXPOSITION_TYPE));
    });
}

AdminListener::~AdminListener() { stop(); }

std::uint16_t AdminListener::start(const AdminAddress& address) {
    int port = address.port;
    const bool bound =
        port == 0 ? (port = server_.bind_to_any_port(address.host)) > 0 : server_.bind_to_port(address.host, port);
    if (!bound) {
        throw std::system_error(std::make_error_code(std::errc::address_not_available),
                                "cannot listen for the admin on " + address.host + ":" + std::to_string(address.port));
    }
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    return static_cast<std::uint16_t>(port);
}

void AdminListener::stop() {
    server_.stop();
    // Not joinable before start() or after an earlier stop(), so a repeated stop() passes through.
    if (thread_.joinable()) thread_.join();
}

}  // namespace tessmoor::serve
