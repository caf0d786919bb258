#pragma once

#include <unistd.h>

#include <utility>

namespace tessmoor::http {

// Owns a socket descriptor and closes it when it goes.
class SocketHandle {
public:
    explicit SocketHandle(int fd) : fd_(fd) {}
    SocketHandle(SocketHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    SocketHandle& operator=(SocketHandle&&) = delete;
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    ~SocketHandle() {
        if (fd_ >= 0) ::close(fd_);
    }

    int fd() const { return fd_; }

private:
    int fd_;
};

}  // namespace tessmoor::http
