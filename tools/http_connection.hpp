#pragma once

#include "http_exchange.hpp"
#include "socket_handle.hpp"

namespace tessmoor::http {

// Serves the requests arriving on one accepted connection, one after the
// other, until the client closes it, stays idle too long, sends a request
// after which the connection cannot be kept, or a send fails. Returns when the
// connection is closed.
void serveConnection(SocketHandle connection, const RequestHandler& handler);

}  // namespace tessmoor::http
