#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include <httplib.h>

#include "server/admin_address.hpp"

namespace tessmoor::serve {

// The operator's own listener, apart from the public port: GET /metrics
// answers the figures in Prometheus' text format; everything else is 404.
// One thread answers, one request at a time: a collector scrapes now and
// then.
class AdminListener {
public:
    explicit AdminListener(std::function<std::string()> metricsText);
    ~AdminListener();
    AdminListener(const AdminListener&) = delete;
    AdminListener& operator=(const AdminListener&) = delete;

    // Listens on the address and answers on a thread of its own; returns
    // the port (a free one for port 0). Throws std::system_error when it
    // cannot listen.
    std::uint16_t start(const AdminAddress& address);

    // Stops answering; returns once the thread has ended.
    void stop();

private:
    httplib::Server server_;
    std::thread thread_;
};

}  // namespace tessmoor::serve
