#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/engine/Cancellation.h"
#include "platform/http/Request.h"
#include "platform/http/Response.h"

namespace http::detail {

// Carries a cancellation request into a running transfer: it is raised from
// any thread and wakes the transfer's wait, so the abort does not wait for
// the next progress tick.
class CancelSignal {
public:
    // A signal raised when the token is cancelled. The token holds it weakly,
    // since a token outlives the transfers it was given to.
    static std::shared_ptr<CancelSignal> Watch(const engine::CancellationToken& token);

    bool IsRaised() const { return raised_; }
    void Raise();

    // While attached, raising wakes the multi handle's wait.
    void Attach(CURLM* multi);
    void Detach();

private:
    std::atomic<bool> raised_{false};
    std::mutex mutex_;
    CURLM* multi_ = nullptr;
};

// One exchange on a pooled connection slot, on the calling thread. Returns
// no response when the signal aborted it.
class Transfer {
public:
    static std::optional<Response> Run(const Request& request, CancelSignal* cancel);
};

}  // namespace http::detail
