#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Callback.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// The scene-wide hub of parameterless named events ("OnPhotonConnect",
// "enable_joystick", "disable_joystick"). One per scene; its events go with
// the scene. All operations are static and find the scene's hub on first use.
//
//   EventManager::StartListening("OnPhotonConnect", this, &Sync::OnConnected);
class EventManager : public engine::Component {
public:
    using Listener = engine::Callback<void()>;

    // The scene's hub, found on first use; logs an error and returns nullptr
    // when the loaded scenes hold no active one.
    static EventManager* instance();

    static void StartListening(std::string_view eventName, Listener listener);
    template <typename T>
    static void StartListening(std::string_view eventName, T* target, void (T::*operation)()) {
        StartListening(eventName, Listener::Of(target, operation));
    }

    // Does nothing when the hub is gone (as while its scene is torn down).
    static void StopListening(std::string_view eventName, const Listener& listener);
    template <typename T>
    static void StopListening(std::string_view eventName, T* target, void (T::*operation)()) {
        StopListening(eventName, Listener::Of(target, operation));
    }

    static void TriggerEvent(std::string_view eventName);

    // Event name to its callbacks, in the order they were added.
    std::unique_ptr<std::map<std::string, std::vector<Listener>, std::less<>>> eventDictionary;

    void Init();

private:
    // The hub found last.
    static engine::Ref<EventManager>& eventManager();
};
