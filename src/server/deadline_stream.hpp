#pragma once

#include <httplib.h>

#include "server/guarded_connection.hpp"
#include "server/send_pace.hpp"

namespace tessmoor::serve {

// A connection as httplib reads and writes it on a worker, within the
// deadline of the request being read and the pace its answer must be taken
// at. Its head is in the read-ahead already; the body, if any, may still
// have to be waited for.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(Connection& connection, Clock::time_point readDeadline, SendPace pace)
        : c_(connection), readDeadline_(readDeadline), pace_(pace) {}

    void extendReading(Clock::time_point deadline) { readDeadline_ = deadline; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return c_.fd; }

private:
    bool fill();

    Connection& c_;
    Clock::time_point readDeadline_;
    SendPace pace_;
};

}  // namespace tessmoor::serve
