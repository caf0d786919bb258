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
    // While it takes an answer, a client must take sendWindowBytes within
    // every sendWindow (about 1 KiB/s); one that takes fewer, or stops
    // reading, is dropped when its window runs out (see SendPace). There is
    // no limit on a whole answer's time: a large one on a slow line takes
    // as long as it takes.
    std::chrono::milliseconds sendWindow{30000};
    std::size_t sendWindowBytes = 32 * 1024;
    std::size_t requestsPerConnection = 100;
    // The stack of each worker: this size, whatever `ulimit -s` says.
    std::size_t workerStackBytes = 8 * 1024 * 1024;
};

}  // namespace tessmoor::serve
