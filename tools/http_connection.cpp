#include "http_connection.hpp"

#include <sys/socket.h>
#include <sys/time.h>

#include <array>
#include <cerrno>
#include <span>
#include <string>
#include <string_view>

#include "http_request.hpp"

namespace tessmoor::http {
namespace {

constexpr std::string_view HEAD_END = "\r\n\r\n";
constexpr timeval IDLE_LIMIT{30, 0};  // for both waiting on the client and sending to it
constexpr std::size_t MAX_DRAINED_BYTES = 64 * 1024;

enum class HeadStatus { complete, tooLarge, closed };

struct HeadRead {
    HeadStatus status;
    std::string head;  // without the blank line, when complete
};

void limitIdleTime(int fd) {
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &IDLE_LIMIT, sizeof IDLE_LIMIT);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &IDLE_LIMIT, sizeof IDLE_LIMIT);
}

// Bytes received into `chunk`; 0 when the client closed the connection, went
// idle too long or the connection failed.
std::size_t receive(int fd, std::span<char> chunk) {
    for (;;) {
        const ssize_t received = ::recv(fd, chunk.data(), chunk.size(), 0);
        if (received >= 0) return static_cast<std::size_t>(received);
        if (errno != EINTR) return 0;
    }
}

// Reads until `pending` holds a whole head, takes it out and returns it;
// bytes after the head stay in `pending` for the next request.
HeadRead readHead(int fd, std::string& pending) {
    std::array<char, 4096> chunk{};
    std::size_t searchFrom = 0;
    for (;;) {
        const std::size_t end = pending.find(HEAD_END, searchFrom);
        if (end != std::string::npos) {
            if (end + HEAD_END.size() > MAX_HEAD_BYTES) return {HeadStatus::tooLarge, {}};
            HeadRead read{HeadStatus::complete, pending.substr(0, end)};
            pending.erase(0, end + HEAD_END.size());
            return read;
        }
        if (pending.size() >= MAX_HEAD_BYTES) return {HeadStatus::tooLarge, {}};
        searchFrom = pending.size() < HEAD_END.size() ? 0 : pending.size() - HEAD_END.size() + 1;
        const std::size_t received = receive(fd, chunk);
        if (received == 0) return {HeadStatus::closed, {}};
        pending.append(chunk.data(), received);
    }
}

bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

// Ends the sending side and reads what the client still sends, so that the
// reply is not cut off by a reset for unread bytes when the socket closes.
void finishSending(int fd) {
    ::shutdown(fd, SHUT_WR);
    std::array<char, 4096> chunk{};
    for (std::size_t drained = 0; drained < MAX_DRAINED_BYTES;) {
        const std::size_t received = receive(fd, chunk);
        if (received == 0) return;
        drained += received;
    }
}

}  // namespace

void serveConnection(SocketHandle connection, const RequestHandler& handler) {
    const int fd = connection.fd();
    limitIdleTime(fd);
    std::string pending;
    for (;;) {
        HeadRead read = readHead(fd, pending);
        if (read.status == HeadStatus::closed) return;
        const Reply reply =
            read.status == HeadStatus::tooLarge ? refuseRequest(431) : answerRequest(read.head, handler);
        if (!sendAll(fd, reply.bytes)) return;
        if (!reply.keepAlive) {
            finishSending(fd);
            return;
        }
    }
}

}  // namespace tessmoor::http
