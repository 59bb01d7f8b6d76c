// The socket side of HttpTestServer: reading one request, writing one reply.
#pragma once

#include "HttpTestServer.h"

#include <functional>

namespace testsupport::wire {

// Waits ms milliseconds (HttpReply::kForever: until the server stops);
// false when the server is stopping.
using StallFn = std::function<bool(int ms)>;

// Reads the request head and body (Content-Length or chunked) from a
// connected socket; answers "Expect: 100-continue". False when the client
// closed or sent something unreadable.
bool ReadRequest(int fd, HttpRequest& request);

// Writes the reply as scripted; returns when it is written, closed early on
// purpose, or the client went away. With keepAlive the reply offers the
// connection for another request when its body has a known end; true when it
// did and the whole reply went out.
bool WriteReply(int fd, const HttpRequest& request, const HttpReply& reply, const StallFn& stall,
                bool keepAlive = false);

} // namespace testsupport::wire
