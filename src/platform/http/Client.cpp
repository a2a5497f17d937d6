#include "platform/http/Client.h"

#include <utility>

#include "platform/http/Transfer.h"

namespace http {

Response Client::Send(const Request& request) {
    return *detail::Transfer::Run(request, nullptr);
}

engine::Task<Response> Client::SendAsync(Request request, engine::CancellationToken token) {
    auto cancel = detail::CancelSignal::Watch(token);
    return engine::Tasks::Run(
        [request = std::move(request), cancel] {
            std::optional<Response> response = detail::Transfer::Run(request, cancel.get());
            if (!response) throw engine::OperationCanceledException();
            return std::move(*response);
        },
        token);
}

}  // namespace http
