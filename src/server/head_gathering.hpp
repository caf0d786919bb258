#pragma once

#include "server/guarded_connection.hpp"
#include "server/server_limits.hpp"

namespace tessmoor::serve {

// What a connection in the poll loop is ready for.
enum class Next {
    Wait,   // for its socket to be ready for c.awaits, until c.deadline
    Serve,  // by a worker: its read-ahead holds a whole request head
    Close,
};

// Sets up a new connection to gather its first request head, within the
// head time from now.
void awaitFirstHead(Connection& c, const ServerLimits& limits, Clock::time_point now);

// Takes a connection as far as it goes without waiting: the TLS handshake,
// then the bytes of its request head into the read-ahead. A head over the
// cap is answered 431, and the client's last bytes are read and dropped for
// a moment so that the answer is not lost to a reset.
Next gatherHead(Connection& c, const ServerLimits& limits, Clock::time_point now);

// After an answer: keeps what the client sent beyond that request as the
// start of its next head, and says whether that head is whole already.
bool nextHeadArrived(Connection& c);

// Sets up a connection, after its answer, to wait for its next request in
// the poll loop: the idle time for its first byte, the head time once
// bytes of it are there.
void awaitNextHead(Connection& c, const ServerLimits& limits, Clock::time_point now);

}  // namespace tessmoor::serve
