/*
 * Serves HTTP connections with one polling thread and a fixed pool of workers. run() polls an
 * event descriptor, the listener and the connections in waiting_; one with something to read goes
 * to serveTurn on a worker, which answers and hands it back through returned_, guarded by
 * returnedMutex_. A connection closes when its last shared_ptr goes, and its destructor lowers the
 * open count and wakes the loop. listen() must succeed before run(), and run() must have returned
 * before the server is destroyed.
 */
#include "guarded_server.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace tessmoor::serve {

using Clock = std::chrono::steady_clock;

namespace {

// Set by closeAfterThisAnswer() while the processor runs and read by serveTurn afterwards on the
// same thread, so workers do not see each other's requests.
thread_local bool closeRequested = false;

constexpr std::size_t READ_CHUNK = 16 * 1024;
// Bounds one round of accepting, so that a rush of new clients cannot keep the loop from the
// connections already waiting.
constexpr std::size_t ACCEPTS_PER_ROUND = 64;
// After the system refused a connection for want of descriptors or memory.
constexpr std::chrono::milliseconds ACCEPT_PAUSE{100};

[[noreturn]] void failWithErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A deadline in the past gives 0, because poll takes a negative timeout as waiting without
    // end. The upper bound keeps the value within an int; callers check the clock again after a
    // shorter wait.
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Waits until the socket is ready for `events` or the deadline passes.
bool waitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, millisecondsUntil(deadline));
        // An error or a hang-up counts as ready too; the read or write that follows finds out
        // which it was.
        if (ready > 0) return true;
        if (ready < 0 && errno == EINTR) continue;
        // poll may time out early, since the wait is rounded down and capped, so the clock decides
        // whether time is up.
        if (ready < 0 || Clock::now() >= deadline) return false;
    }
}

// For any other address family the port is left as it was and the text comes out empty, as the
// buffer starts zeroed.
void addressText(const sockaddr_storage& address, std::string& ip, int& port) {
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        ::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size());
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size());
        port = ntohs(v6.sin6_port);
    }
    ip = text.data();
}

}  // namespace

// One client's connection, with what was read ahead of the request being parsed.
struct GuardedServer::Connection {
    int fd = -1;
    SSL* ssl = nullptr;
    bool handshaken = false;
    // Shared with the server; the destructor lowers it, so it may be set only together with
    // raising the count.
    std::shared_ptr<std::atomic<std::size_t>> open;
    int wakeFd = -1;  // told when the connection closes, so that accepting may go on
    std::string readAhead;
    // The bytes from here to the end of readAhead are still unread.
    std::size_t readFrom = 0;
    Clock::time_point deadline;  // of the wait for bytes, while the connection waits
    std::size_t answered = 0;
    std::string remoteIp, localIp;
    int remotePort = 0, localPort = 0;

    // The TLS goodbye needs the socket, so it goes before the close. The count falls before the
    // wake, so that the loop, once woken, sees the free place.
    ~Connection() {
        if (ssl != nullptr) {
            if (handshaken) SSL_shutdown(ssl);  // one attempt: the peer need not answer
            SSL_free(ssl);
        }
        if (fd >= 0) ::close(fd);
        if (open) --*open;
        const std::uint64_t one = 1;
        if (wakeFd >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(wakeFd, &one, sizeof one);
        }
    }

    // Bytes that OpenSSL has already decrypted no longer show up in a poll of the socket, so they
    // have to be asked for separately.
    bool hasReadAhead() const { return readFrom < readAhead.size() || (ssl != nullptr && SSL_pending(ssl) > 0); }
};

namespace {

// A connection as httplib reads and writes it, within the deadlines of the
// request being answered.
class DeadlineStream final : public httplib::Stream {
public:
    DeadlineStream(GuardedServer::Connection& connection, Clock::time_point readDeadline,
                   Clock::time_point writeDeadline)
        : c_(connection), readDeadline_(readDeadline), writeDeadline_(writeDeadline) {}

    void extendReading(Clock::time_point deadline) { readDeadline_ = deadline; }

    bool is_readable() const override { return c_.hasReadAhead() || waitFor(c_.fd, POLLIN, readDeadline_); }
    bool is_writable() const override { return waitFor(c_.fd, POLLOUT, writeDeadline_); }

    ssize_t read(char* ptr, size_t size) override {
        // The socket is read only when the read-ahead is used up. A successful fill() that brought
        // nothing means the end of the input, and the count below becomes 0.
        if (c_.readFrom == c_.readAhead.size() && !fill()) return -1;
        const std::size_t count = std::min(size, c_.readAhead.size() - c_.readFrom);
        if (count == 0) return 0;  // the client closed its side
        std::memcpy(ptr, c_.readAhead.data() + c_.readFrom, count);
        c_.readFrom += count;
        return static_cast<ssize_t>(count);
    }

    // May send less than `size`; the result tells the caller how much went out.
    ssize_t write(const char* ptr, size_t size) override {
        if (size == 0) return 0;
        for (;;) {
            if (c_.ssl != nullptr) {
                // SSL_write takes an int, so the size is capped below its limit.
                const int sent = SSL_write(c_.ssl, ptr, static_cast<int>(std::min<size_t>(size, 1 << 30)));
                if (sent > 0) return sent;
                const int error = SSL_get_error(c_.ssl, sent);
                if (error == SSL_ERROR_WANT_WRITE && waitFor(c_.fd, POLLOUT, writeDeadline_)) continue;
                // TLS may have to read before it can write; that wait still counts against the
                // write deadline.
                if (error == SSL_ERROR_WANT_READ && waitFor(c_.fd, POLLIN, writeDeadline_)) continue;
                return -1;
            }
            // MSG_NOSIGNAL makes a vanished peer an error here instead of a SIGPIPE that could end
            // the process.
            const ssize_t sent = ::send(c_.fd, ptr, size, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent >= 0) return sent;
            if (errno == EINTR) continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(c_.fd, POLLOUT, writeDeadline_)) continue;
            return -1;
        }
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = c_.remoteIp;
        port = c_.remotePort;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = c_.localIp;
        port = c_.localPort;
    }
    socket_t socket() const override { return c_.fd; }

private:
    // Reads what the client has sent, waiting until the read deadline;
    // false when the deadline passed or the connection failed. Leaves the
    // read-ahead empty when the client closed its side.
    bool fill() {
        // Opens room for a whole chunk; keep() then cuts it to what arrived and fail() empties it,
        // so filler bytes are never taken for input.
        c_.readAhead.resize(READ_CHUNK);
        c_.readFrom = 0;
        for (;;) {
            if (c_.ssl != nullptr) {
                const int got = SSL_read(c_.ssl, c_.readAhead.data(), static_cast<int>(READ_CHUNK));
                if (got > 0) return keep(static_cast<std::size_t>(got));
                const int error = SSL_get_error(c_.ssl, got);
                // The peer ended the TLS session properly, which counts as end of input just like
                // a recv of 0.
                if (error == SSL_ERROR_ZERO_RETURN) return keep(0);
                if (error == SSL_ERROR_WANT_READ && waitFor(c_.fd, POLLIN, readDeadline_)) continue;
                if (error == SSL_ERROR_WANT_WRITE && waitFor(c_.fd, POLLOUT, readDeadline_)) continue;
                return fail();
            }
            const ssize_t got = ::recv(c_.fd, c_.readAhead.data(), READ_CHUNK, MSG_DONTWAIT);
            if (got >= 0) return keep(static_cast<std::size_t>(got));
            if (errno == EINTR) continue;
            if ((errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(c_.fd, POLLIN, readDeadline_)) continue;
            return fail();
        }
    }

    bool keep(std::size_t count) {
        c_.readAhead.resize(count);
        return true;
    }

    bool fail() {
        c_.readAhead.clear();
        return false;
    }

    GuardedServer::Connection& c_;
    Clock::time_point readDeadline_;
    Clock::time_point writeDeadline_;
};

// The TLS handshake of a new connection, within the deadline.
bool shakeHands(GuardedServer::Connection& c, Clock::time_point deadline) {
    for (;;) {
        const int done = SSL_do_handshake(c.ssl);
        // Marked only on success, because the destructor says goodbye only on a finished
        // handshake.
        if (done == 1) return c.handshaken = true;
        const int error = SSL_get_error(c.ssl, done);
        if (error == SSL_ERROR_WANT_READ && waitFor(c.fd, POLLIN, deadline)) continue;
        if (error == SSL_ERROR_WANT_WRITE && waitFor(c.fd, POLLOUT, deadline)) continue;
        return false;
    }
}

}  // namespace

GuardedServer::GuardedServer(RequestProcessor processor, SSL_CTX* tls, ServerLimits limits)
    : processor_(std::move(processor)), tls_(tls), limits_(limits),
      open_(std::make_shared<std::atomic<std::size_t>>(0)) {
    // Non-blocking, so neither draining it nor waking through it can hold up a thread.
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) failWithErrno(errno, "cannot create an event descriptor");
}

// The order matters: workers still use this object and may hand connections back, so they finish
// first. Then the lists are emptied while wakeFd_ is still open, since each closing connection
// writes to it.
GuardedServer::~GuardedServer() {
    stop();
    if (workers_) workers_->shutdown();
    waiting_.clear();
    returned_.clear();
    if (listener_ >= 0) ::close(listener_);
    ::close(wakeFd_);
}

std::uint16_t GuardedServer::listen(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // getaddrinfo does not take the brackets of an IPv6 host, so "[::1]" is looked up as "::1".
    const std::string bare =
        host.size() > 2 && host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
    if (const int error = ::getaddrinfo(bare.c_str(), std::to_string(port).c_str(), &hints, &found); error != 0) {
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "cannot resolve " + host + ": " + ::gai_strerror(error));
    }
    int lastError = 0;
    // Takes the first address that can be both bound and listened on; if none can, the error of
    // the last attempt is reported.
    for (addrinfo* a = found; a != nullptr && listener_ < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
        // Lets a restarted server bind its port while old connections linger in TIME_WAIT.
        const int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, SOMAXCONN) == 0) {
            listener_ = fd;
        } else {
            lastError = errno;
            ::close(fd);
        }
    }
    ::freeaddrinfo(found);
    if (listener_ < 0) failWithErrno(lastError, "cannot listen on " + host + ":" + std::to_string(port));

    // Asks the socket itself, because for port 0 the system has only now chosen the number.
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    if (::getsockname(listener_, reinterpret_cast<sockaddr*>(&bound), &length) != 0) {
        failWithErrno(errno, "cannot read the port");
    }
    std::string ip;
    int boundPort = 0;
    addressText(bound, ip, boundPort);
    return static_cast<std::uint16_t>(boundPort);
}

void GuardedServer::run() {
    workers_ = std::make_unique<httplib::ThreadPool>(limits_.workers);
    std::vector<pollfd> entries;
    while (!stopping_) {
        {
            std::lock_guard lock(returnedMutex_);
            // Taken over before the poll list is built, so that waiting_ stays unchanged until the
            // results have been matched to it.
            for (auto& c : returned_) waiting_.push_back(std::move(c));
            returned_.clear();
        }
        const auto now = Clock::now();
        const bool accepting = *open_ < limits_.maxConnections && now >= acceptPausedUntil_;
        entries.clear();
        entries.push_back({wakeFd_, POLLIN, 0});
        // The listener keeps its place even while nothing is accepted, so connection i is at entry
        // i + 2.
        entries.push_back({listener_, static_cast<short>(accepting ? POLLIN : 0), 0});
        Clock::time_point next = now + std::chrono::seconds(1);
        if (!accepting && acceptPausedUntil_ > now) next = std::min(next, acceptPausedUntil_);
        for (const auto& c : waiting_) {
            entries.push_back({c->fd, POLLIN, 0});
            next = std::min(next, c->deadline);
        }
        // The wait is rounded down, so 1 is added: with 0.4 ms left, a timeout of 0 would make the
        // loop spin until the deadline.
        const int ready = ::poll(entries.data(), entries.size(), millisecondsUntil(next) + 1);
        if (stopping_) break;
        if (ready < 0) {
            if (errno != EINTR) std::this_thread::sleep_for(ACCEPT_PAUSE);  // out of memory for a moment
            // After a failed poll the results mean nothing, so the round starts over.
            continue;
        }

        if (entries[0].revents != 0) {
            std::uint64_t count = 0;
            // One read resets the counter, however many wakes have piled up.
            [[maybe_unused]] const ssize_t drained = ::read(wakeFd_, &count, sizeof count);
        }
        // Connections with bytes to read go to a worker; silent ones past
        // their deadline are closed (by dropping them).
        const auto checked = Clock::now();
        std::vector<std::shared_ptr<Connection>> still;
        for (std::size_t i = 0; i < waiting_.size(); ++i) {
            auto& c = waiting_[i];
            if (entries[i + 2].revents != 0) {
                // The connection leaves waiting_ with this round, so it is not polled while a
                // worker uses it. A hang-up also lands here, and the worker finds the end of
                // input.
                workers_->enqueue([this, c]() mutable { serveTurn(std::move(c)); });
            } else if (checked < c->deadline) {
                still.push_back(std::move(c));
            }
        }
        waiting_ = std::move(still);
        // Comes last because it appends to waiting_, and new connections have no entry in this
        // round's results.
        if (entries[1].revents != 0) acceptWaiting();
    }
}

void GuardedServer::acceptWaiting() {
    for (std::size_t i = 0; i < ACCEPTS_PER_ROUND && *open_ < limits_.maxConnections; ++i) {
        sockaddr_storage remote{};
        socklen_t length = sizeof remote;
        const int fd =
            ::accept4(listener_, reinterpret_cast<sockaddr*>(&remote), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                acceptPausedUntil_ = Clock::now() + ACCEPT_PAUSE;  // no spinning while none are free
            }
            return;  // EAGAIN: none left; anything else: the client gave up
        }
        auto c = std::make_shared<Connection>();
        c->fd = fd;
        c->open = open_;
        c->wakeFd = wakeFd_;
        // Raised as soon as `open` is set, so that every later way out, including the `continue`
        // below, is balanced by the destructor.
        ++*open_;
        addressText(remote, c->remoteIp, c->remotePort);
        sockaddr_storage local{};
        length = sizeof local;
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0) {
            addressText(local, c->localIp, c->localPort);
        }
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (tls_ != nullptr) {
            c->ssl = SSL_new(tls_);
            if (c->ssl == nullptr || SSL_set_fd(c->ssl, fd) != 1) continue;
            SSL_set_accept_state(c->ssl);
            // SSL_write may then return after part of the data, and a retry may pass the data from
            // another address.
            SSL_set_mode(c->ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        }
        c->deadline = Clock::now() + limits_.headTime;
        waiting_.push_back(std::move(c));
    }
}

void GuardedServer::serveTurn(std::shared_ptr<Connection> connection) {
    Connection& c = *connection;
    try {
        // The first bytes of a TLS client belong to the handshake, so it is done on the worker.
        // Returning drops the last reference and closes the connection.
        if (c.ssl != nullptr && !c.handshaken && !shakeHands(c, Clock::now() + limits_.headTime)) return;
        do {
            const auto start = Clock::now();
            DeadlineStream stream(c, start + limits_.headTime, start + limits_.sendTime);
            // Called by the processor between head and body, so the body gets its own time instead
            // of the rest of the head's.
            const auto afterHead = [&](httplib::Request&) { stream.extendReading(Clock::now() + limits_.bodyTime); };
            // With a limit of 100, the request that finds 99 answered is the last. A stopping
            // server also ends the connection after this answer.
            const bool last = c.answered + 1 >= limits_.requestsPerConnection || stopping_;
            bool closed = false;
            // The worker may still carry the flag from an earlier request.
            closeRequested = false;
            const bool answered = processor_(stream, last, closed, afterHead);
            ++c.answered;
            if (!answered || closed || last || closeRequested) return;
        } while (c.hasReadAhead());
    } catch (const std::exception&) {
        return;  // out of memory while answering: only this connection is dropped
    }
    c.readAhead.clear();
    c.readFrom = 0;
    // Set before handing back: from then on the polling thread may use the connection, and `c`
    // must not be touched.
    c.deadline = Clock::now() + limits_.idleTime;
    handBack(std::move(connection));
}

void GuardedServer::handBack(std::shared_ptr<Connection> connection) {
    {
        std::lock_guard lock(returnedMutex_);
        returned_.push_back(std::move(connection));
    }
    // Without this the loop would notice the connection only when its current poll ends.
    wake();
}

void GuardedServer::wake() {
    const std::uint64_t one = 1;
    // The write can fail because the counter is full, but then the descriptor is readable already
    // and the loop wakes anyway.
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void GuardedServer::stop() {
    // Set before the wake, or the loop could wake, see no stop and go back to polling.
    stopping_ = true;
    wake();
}

void GuardedServer::closeAfterThisAnswer() { closeRequested = true; }

}  // namespace tessmoor::serve
