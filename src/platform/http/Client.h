#pragma once

#include "platform/engine/Cancellation.h"
#include "platform/engine/Task.h"
#include "platform/http/Request.h"
#include "platform/http/Response.h"

namespace http {

// Sends requests. Connections are kept open and reused across requests to
// the same host (unless a request forbids it). Neither form raises an error
// for a transport failure or any HTTP status; see Response.
class Client {
public:
    // Sends on the calling thread and waits for the reply.
    static Response Send(const Request& request);

    // Sends on a worker; the task completes on that worker, and code that
    // awaits it resumes on the main thread. Cancelling the token aborts the
    // transfer, also one in progress, and the task ends cancelled.
    static engine::Task<Response> SendAsync(Request request, engine::CancellationToken token = {});
};

}  // namespace http
