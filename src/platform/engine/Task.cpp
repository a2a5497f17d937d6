/*
 * Offers a delay that a token can cut short, and a join over tasks without a value.
 */
#include "platform/engine/Task.h"

namespace engine {

Task<void> Tasks::Delay(double seconds, CancellationToken token) {
    TaskCompletionSource<void> source;
    if (token.IsCancellationRequested()) {
        source.TrySetCanceled();
        return source.GetTask();
    }
    // Timer and token complete the same shared state; the first wins and the other's Try call
    // changes nothing.
    detail::AddDelayTimer(seconds, [source]() mutable { source.TrySetResult(); });
    token.Register([source]() mutable { source.TrySetCanceled(); });
    return source.GetTask();
}

Task<void> Tasks::WhenAll(std::vector<Task<void>> tasks) {
    for (auto& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            // Reported below, in list order, once all have ended.
        }
    }
    for (auto& task : tasks) task.Result();
}

}  // namespace engine
