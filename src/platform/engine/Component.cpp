/*
 * Passes a component's routines and delayed calls to the frame loop, and mirrors its state into
 * the world's runnable flags. A change of enabled refreshes that flag before the frame loop hears
 * of it. Message handlers stay in the component, each reporting whether it accepted the argument.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/WorldState.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::IsAlive() const {
    // False as soon as the component or its object is marked destroyed, even while the memory
    // still exists.
    return !destroyed_ && gameObject_ != nullptr && !gameObject_->destroyed_;
}

// The stored flag is a snapshot: call this again after changing anything it is computed from.
void Component::RefreshRunnable() {
    // Without a slot there is no flag to write, and kNoSlot would index far out of range.
    if (slot_ == kNoSlot) return;
    detail::State().runnable[slot_] =
        started_ && enabled_ && !destroyed_ && gameObject_ != nullptr && gameObject_->activeInHierarchy_;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    RefreshRunnable();
    // On an inactive object the new value is just recorded; the frame loop is not told.
    if (!gameObject_->activeInHierarchy()) return;
    if (enabled) {
        detail::FrameLoop::ComponentBecameActive(*this);
    } else {
        detail::FrameLoop::ComponentBecameInactive(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return detail::FrameLoop::StartRoutineFor(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    // A default handle has id 0 and tests false, so stopping it does nothing.
    if (handle) detail::FrameLoop::StopRoutine(handle);
}

void Component::StopAllRoutines() {
    detail::FrameLoop::StopRoutinesOf(*this);
}

void Component::Invoke(std::function<void()> call, float delaySeconds, std::string name) {
    detail::FrameLoop::AddInvoke(*this, std::move(call), delaySeconds, 0, false, std::move(name));
}

void Component::InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds, std::string name) {
    detail::FrameLoop::AddInvoke(*this, std::move(call), delaySeconds, repeatSeconds, true, std::move(name));
}

void Component::CancelInvoke() {
    detail::FrameLoop::CancelInvokesOf(*this, nullptr);
}

void Component::CancelInvoke(std::string_view name) {
    // The frame loop takes a pointer to a string, so the view is copied into a local that outlives
    // the call.
    std::string key(name);
    detail::FrameLoop::CancelInvokesOf(*this, &key);
}

bool Component::IsInvoking() const {
    return detail::FrameLoop::HasInvoke(*this, nullptr);
}

bool Component::IsInvoking(std::string_view name) const {
    std::string key(name);
    return detail::FrameLoop::HasInvoke(*this, &key);
}

void Component::Answer(std::string name, std::function<void()> handler) {
    handlers_.push_back({std::move(name), [handler = std::move(handler)](MessageArg&) {
                             handler();
                             return true;
                         }});
}

}  // namespace engine
