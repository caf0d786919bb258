#pragma once

#include <chrono>
#include <cstddef>

namespace tessmoor::serve {

// How much one client may take of the server.
struct ServerLimits {
    std::size_t workers = 16;                   // threads answering requests, fixed
    std::size_t maxConnections = 1000;          // open at once; more wait in the listen backlog
    std::size_t headBytes = 16 * 1024;          // a request head, its blank line included
    std::chrono::milliseconds headTime{5000};   // to a whole head, from the connection or from a kept one's first byte
    std::chrono::milliseconds bodyTime{10000};  // to read a request's body after its head
    std::chrono::milliseconds idleTime{5000};   // a kept connection waits this long for its next request
    std::chrono::milliseconds sendTime{30000};  // to send one answer
    std::size_t requestsPerConnection = 100;
    // The stack of each worker: this size, whatever `ulimit -s` says.
    std::size_t workerStackBytes = 8 * 1024 * 1024;
};

}  // namespace tessmoor::serve
