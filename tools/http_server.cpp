/*
 * Listens on a loopback TCP socket and gives each accepted connection a detached thread of its
 * own. The constructor opens the socket and throws if that fails; run() then loops until stop()
 * sets the flag and shuts the listener down. Connection threads are not waited for, so they share
 * ownership of the handler and may outlive the server object.
 */
#include "http_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <exception>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "http_connection.hpp"

namespace tessmoor::http {
namespace {

[[noreturn]] void failWithErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

sockaddr_in loopbackAddress(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

SocketHandle listenOnLoopback(std::uint16_t port) {
    SocketHandle listener(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (listener.fd() < 0) failWithErrno("cannot create a socket");
    const int on = 1;
    // Lets a restarted server bind the port while connections of the earlier run still linger in
    // TIME_WAIT.
    setsockopt(listener.fd(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = loopbackAddress(port);
    if (::bind(listener.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        failWithErrno("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    if (::listen(listener.fd(), SOMAXCONN) != 0) failWithErrno("cannot listen");
    return listener;
}

// With port 0 the system chooses during bind, so the real number has to be read back from the
// socket.
std::uint16_t boundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) failWithErrno("cannot read the port");
    return ntohs(address.sin_port);
}

}  // namespace

// Members are initialised in the order of their declaration: listener_ has to stay ahead of port_,
// which reads its descriptor.
HttpServer::HttpServer(std::uint16_t port, RequestHandler handler)
    : listener_(listenOnLoopback(port)), port_(boundPort(listener_.fd())),
      handler_(std::make_shared<const RequestHandler>(std::move(handler))) {}

void HttpServer::run() {
    while (!stopping_) {
        SocketHandle connection(::accept4(listener_.fd(), nullptr, nullptr, SOCK_CLOEXEC));
        // A wake-up by stop() also comes through here, and the loop condition then ends run().
        if (connection.fd() < 0) continue;  // the client gave up, or descriptors ran out for a moment
        try {
            std::thread([connection = std::move(connection), handler = handler_]() mutable {
                // An exception that left the thread function would end the whole program.
                try {
                    serveConnection(std::move(connection), *handler);
                } catch (const std::exception&) {
                    // Out of memory while answering: only this connection is dropped.
                }
            }).detach();
        } catch (const std::system_error&) {
            // No thread to spare: the connection closes and the client may retry.
        }
    }
}

void HttpServer::stop() {
    // Set before the shutdown, so that the woken run() finds the flag and does not go back to
    // accept.
    stopping_ = true;
    ::shutdown(listener_.fd(), SHUT_RDWR);  // wakes the accept in run()
}

}  // namespace tessmoor::http
