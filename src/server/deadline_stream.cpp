/*
 * Lets httplib read and write a connection through attempts that do not block, with poll doing the
 * waiting up to a deadline. Reads are served from the connection's read-ahead, which fill()
 * replaces only once it is used up; bytes beyond this request stay in the connection for the next
 * one. Writes go straight out, and the pace is told of each amount sent, since its deadline bounds
 * the next wait.
 */
#include "server/deadline_stream.hpp"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tessmoor::serve {

namespace {

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A deadline already past gives 0, so poll looks once without waiting; the upper limit of a
    // minute keeps the value within an int.
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Waits until the socket is ready for `events` or the deadline passes.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, millisecondsUntil(deadline));
        if (ready > 0) return true;
        if (ready < 0 && errno == EINTR) continue;
        // A poll can run out before the deadline, through the minute's limit or the rounding down
        // to milliseconds; then the loop goes round again.
        if (ready < 0 || Clock::now() >= deadline) return false;
    }
}

}  // namespace

bool DeadlineStream::is_readable() const { return c_.hasReadAhead() || waitFor(c_.fd, POLLIN, readDeadline_); }

bool DeadlineStream::is_writable() const { return waitFor(c_.fd, POLLOUT, pace_.deadline()); }

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (c_.readFrom == c_.readAhead.size() && !fill()) return -1;
    const std::size_t count = std::min(size, c_.readAhead.size() - c_.readFrom);
    std::memcpy(ptr, c_.readAhead.data() + c_.readFrom, count);
    c_.readFrom += count;
    return static_cast<ssize_t>(count);
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    if (size == 0) return 0;
    for (;;) {
        const Attempt sent = writeSome(c_, ptr, size);
        if (sent.count > 0) {
            pace_.took(sent.count, Clock::now());
            return static_cast<ssize_t>(sent.count);
        }
        // Under TLS a write may first need to read, so the wait is for the event the attempt
        // named, not always POLLOUT.
        if (!sent.blocked() || !waitFor(c_.fd, sent.awaits, pace_.deadline())) return -1;
    }
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    ip = c_.remoteIp;
    port = c_.remotePort;
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    ip = c_.localIp;
    port = c_.localPort;
}

// Reads what the client has sent into the emptied read-ahead, waiting
// until the read deadline; false when the deadline passed, the client
// closed its side or the connection failed.
bool DeadlineStream::fill() {
    c_.readAhead.resize(READ_CHUNK);
    c_.readFrom = 0;
    for (;;) {
        const Attempt read = readSome(c_, c_.readAhead.data(), READ_CHUNK);
        if (read.count > 0 || !read.blocked() || !waitFor(c_.fd, read.awaits, readDeadline_)) {
            // After a failure the count is 0 and this empties the buffer; otherwise hasReadAhead()
            // would take its filler for data.
            c_.readAhead.resize(read.count);
            return read.count > 0;
        }
    }
}

}  // namespace tessmoor::serve
