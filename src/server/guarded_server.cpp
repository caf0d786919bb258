#include "server/guarded_server.hpp"

#include <arpa/inet.h>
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
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "server/deadline_stream.hpp"
#include "server/head_gathering.hpp"

namespace tessmoor::serve {

namespace {

thread_local bool closeRequested = false;

constexpr std::size_t ACCEPTS_PER_ROUND = 64;
// After the system refused a connection for want of descriptors or memory.
constexpr std::chrono::milliseconds ACCEPT_PAUSE{100};

[[noreturn]] void failWithErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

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

// Counts itself in for as long as it lives.
class CountedWhileAlive {
public:
    explicit CountedWhileAlive(std::atomic<std::size_t>& count) : count_(count) { ++count_; }
    ~CountedWhileAlive() { --count_; }
    CountedWhileAlive(const CountedWhileAlive&) = delete;
    CountedWhileAlive& operator=(const CountedWhileAlive&) = delete;

private:
    std::atomic<std::size_t>& count_;
};

}  // namespace

GuardedServer::GuardedServer(RequestProcessor processor, SSL_CTX* tls, ServerLimits limits)
    : processor_(std::move(processor)), tls_(tls), limits_(limits),
      open_(std::make_shared<std::atomic<std::size_t>>(0)) {
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd_ < 0) failWithErrno(errno, "cannot create an event descriptor");
}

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
    const std::string bare =
        host.size() > 2 && host.front() == '[' && host.back() == ']' ? host.substr(1, host.size() - 2) : host;
    if (const int error = ::getaddrinfo(bare.c_str(), std::to_string(port).c_str(), &hints, &found); error != 0) {
        throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                                "cannot resolve " + host + ": " + ::gai_strerror(error));
    }
    int lastError = 0;
    for (addrinfo* a = found; a != nullptr && listener_ < 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, a->ai_protocol);
        if (fd < 0) {
            lastError = errno;
            continue;
        }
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
    workers_ = std::make_unique<WorkerPool>(limits_.workers, limits_.workerStackBytes);
    std::vector<pollfd> entries;
    while (!stopping_) pollOnce(entries);
    ::close(listener_);  // new clients are refused from here on
    listener_ = -1;
    waiting_.clear();  // no request of theirs has begun
    workers_->shutdown();
}

// One turn of the loop: waits for the first socket to be ready, or the
// first deadline, and moves on whatever can move.
void GuardedServer::pollOnce(std::vector<pollfd>& entries) {
    std::vector<std::shared_ptr<Connection>> returned;
    {
        std::lock_guard lock(returnedMutex_);
        returned.swap(returned_);
    }
    for (auto& c : returned) advance(std::move(c), waiting_);  // their next head may be read ahead already

    const auto now = Clock::now();
    const bool accepting = *open_ < limits_.maxConnections && now >= acceptPausedUntil_;
    entries.clear();
    entries.push_back({wakeFd_, POLLIN, 0});
    entries.push_back({listener_, static_cast<short>(accepting ? POLLIN : 0), 0});
    Clock::time_point next = now + std::chrono::seconds(1);
    if (!accepting && acceptPausedUntil_ > now) next = std::min(next, acceptPausedUntil_);
    for (const auto& c : waiting_) {
        entries.push_back({c->fd, c->awaits, 0});
        next = std::min(next, c->deadline);
    }
    const int ready = ::poll(entries.data(), entries.size(), millisecondsUntil(next) + 1);
    if (stopping_) return;
    if (ready < 0) {
        if (errno != EINTR) std::this_thread::sleep_for(ACCEPT_PAUSE);  // out of memory for a moment
        return;
    }

    if (entries[0].revents != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t drained = ::read(wakeFd_, &count, sizeof count);
    }
    // Connections that are ready move on; those past their deadline are
    // closed (by dropping them).
    const auto checked = Clock::now();
    std::vector<std::shared_ptr<Connection>> still;
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
        auto& c = waiting_[i];
        if (entries[i + 2].revents != 0) {
            advance(std::move(c), still);
        } else if (checked < c->deadline) {
            still.push_back(std::move(c));
        }
    }
    waiting_ = std::move(still);
    if (entries[1].revents != 0) acceptWaiting();
}

// Moves a connection on as far as it goes without waiting, and puts it
// where its next step happens: with a worker, among the waiting, or gone.
void GuardedServer::advance(std::shared_ptr<Connection> connection, std::vector<std::shared_ptr<Connection>>& waiting) {
    const auto now = Clock::now();
    Next next = Next::Close;
    try {
        next = gatherHead(*connection, limits_, now);
    } catch (const std::exception&) {
        return;  // out of memory for its read-ahead: only this connection is dropped
    }
    switch (next) {
        case Next::Serve: workers_->enqueue([this, connection]() mutable { serveTurn(std::move(connection)); }); break;
        case Next::Wait:
            if (now < connection->deadline) waiting.push_back(std::move(connection));
            break;
        case Next::Close: break;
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
        auto c = std::make_shared<Connection>(limits_.headBytes);
        c->fd = fd;
        c->open = open_;
        c->wakeFd = wakeFd_;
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
            SSL_set_mode(c->ssl, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
        }
        awaitFirstHead(*c, limits_, Clock::now());
        advance(std::move(c), waiting_);
    }
}

// Answers the request whose head a connection has read ahead, and those
// after it that are read ahead whole too; then the connection goes back to
// the poll loop for the rest.
void GuardedServer::serveTurn(std::shared_ptr<Connection> connection) {
    Connection& c = *connection;
    try {
        do {
            const auto start = Clock::now();
            // The head is read ahead: the stream never waits for it.
            DeadlineStream stream(c, start, SendPace(start, limits_.sendWindow, limits_.sendWindowBytes));
            const auto afterHead = [&](httplib::Request&) { stream.extendReading(Clock::now() + limits_.bodyTime); };
            const bool last = c.answered + 1 >= limits_.requestsPerConnection || stopping_;
            bool closed = false;
            closeRequested = false;
            const bool answered = [&] {
                const CountedWhileAlive counted(inFlight_);
                return processor_(stream, last, closed, afterHead);
            }();
            ++c.answered;
            if (!answered || closed || last || closeRequested || stopping_) return;
        } while (nextHeadArrived(c));
    } catch (const std::exception&) {
        return;  // out of memory while answering: only this connection is dropped
    }
    awaitNextHead(c, limits_, Clock::now());
    handBack(std::move(connection));
}

void GuardedServer::handBack(std::shared_ptr<Connection> connection) {
    {
        std::lock_guard lock(returnedMutex_);
        returned_.push_back(std::move(connection));
    }
    wake();
}

void GuardedServer::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof one);
}

void GuardedServer::stop() {
    stopping_ = true;
    wake();
}

void GuardedServer::closeAfterThisAnswer() { closeRequested = true; }

}  // namespace tessmoor::serve
