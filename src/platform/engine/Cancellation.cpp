/*
 * Each callback registered on a token with state goes to one runner: the flag and list change
 * under one mutex, so either Cancel takes it or Register runs it.
 */
#include "platform/engine/Cancellation.h"

namespace engine {

void CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) return;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->cancelled) {
            state_->callbacks.push_back(std::move(callback));
            return;
        }
    }
    callback();
}

void CancellationTokenSource::Cancel() {
    std::vector<std::function<void()>> callbacks;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->cancelled) return;
        state_->cancelled = true;
        callbacks.swap(state_->callbacks);
    }
    // Runs unlocked, so a callback can itself call Register or Cancel without deadlocking.
    for (auto& callback : callbacks) callback();
}

}  // namespace engine
