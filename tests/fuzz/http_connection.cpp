// The bytes a client sends on one connection to tessmoor-serve: request
// heads, one after the other, answered from the packed page. The client's end
// sends the input, closes its sending side and reads every reply.
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>

#include "http_connection.hpp"
#include "page_serving.hpp"
#include "property.hpp"
#include "served_page.hpp"

using namespace tessmoor;

namespace {

// Larger inputs could fill the socket before the server reads.
constexpr std::size_t MAX_INPUT_BYTES = 64 * 1024;

void sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::string receiveAll(int fd) {
    std::string received;
    std::array<char, 4096> chunk{};
    for (ssize_t n; (n = ::recv(fd, chunk.data(), chunk.size(), 0)) > 0;) received.append(chunk.data(), n);
    return received;
}

shell::Response servePage(std::string_view target) {
    return shell::serve(fuzzing::servedPage().table(), target, fuzzing::POLICY);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > MAX_INPUT_BYTES) return -1;
    std::array<int, 2> ends{};
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends.data()) != 0) return 0;
    const http::SocketHandle client(ends[0]);
    std::string replies;
    std::thread clientSide([&] {
        sendAll(client.fd(), {reinterpret_cast<const char*>(data), size});
        ::shutdown(client.fd(), SHUT_WR);
        replies = receiveAll(client.fd());
    });
    http::serveConnection(http::SocketHandle(ends[1]), servePage);
    clientSide.join();
    fuzzing::require(replies.empty() || replies.starts_with("HTTP/1.1 "), "every reply is an HTTP/1.1 answer");
    return 0;
}
