#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace engine {

// Hands an event to the components of an object that take it (those
// implementing the handler interface H, enabled, on an active object), in
// the order of the object's components. Each handler runs inside the catch
// that logs an exception and goes on with the next.
class EventDispatch {
public:
    // True when any component of the object took the event.
    template <typename H, typename F>
    static bool Send(GameObject& target, F&& call) {
        auto components = target.components();
        bool any = false;
        for (const auto& c : components) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<H*>(c.get())) {
                any = true;
                Guard([&] { call(*handler); });
            }
        }
        return any;
    }

    // Whether the object has a component that would take the event.
    template <typename H>
    static bool CanHandle(const GameObject& object) {
        for (const auto& c : object.components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()) != nullptr) return true;
        }
        return false;
    }

    // The object itself or its nearest ancestor that would take the event;
    // null when none would.
    template <typename H>
    static GameObject* FindHandler(GameObject* start) {
        for (Transform* t = start != nullptr ? &start->transform() : nullptr; t != nullptr; t = t->parent()) {
            if (CanHandle<H>(t->gameObject())) return &t->gameObject();
        }
        return nullptr;
    }

    // Sends the event to the nearest object from start upwards that takes
    // it; returns that object, or null.
    template <typename H, typename F>
    static GameObject* SendUpwards(GameObject* start, F&& call) {
        GameObject* handler = FindHandler<H>(start);
        if (handler != nullptr) Send<H>(*handler, std::forward<F>(call));
        return handler;
    }

private:
    static void Guard(const std::function<void()>& call);
};

}  // namespace engine
