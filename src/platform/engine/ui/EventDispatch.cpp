/*
 * Runs each handler call through detail::Guarded, labelled as an interface event.
 */
#include "platform/engine/ui/EventDispatch.h"

#include "platform/engine/WorldState.h"

namespace engine {

void EventDispatch::Guard(const std::function<void()>& call) {
    detail::Guarded("Interface event", call);
}

}  // namespace engine
