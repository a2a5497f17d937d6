/*
 * Keeps named events and calls their listeners through the hub object that a static handle points
 * to. Adding and triggering go through a lookup that searches for a hub when the handle is empty,
 * while removing uses the handle alone. The callbacks live in the hub itself, so a new hub starts
 * with none.
 */
#include "app/EventManager.h"

#include "platform/engine/Find.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Statics.h"

engine::Ref<EventManager>& EventManager::eventManager() {
    static engine::ResettableStatic<engine::Ref<EventManager>> hub;
    return hub.Get();
}

void EventManager::Init() {
    // A repeated call keeps the existing map, so listeners already added survive it.
    if (!eventDictionary)
        eventDictionary = std::make_unique<std::map<std::string, std::vector<Listener>, std::less<>>>();
}

EventManager* EventManager::instance() {
    // A handle whose hub was destroyed reads as null, so the search below runs again.
    if (EventManager* hub = eventManager().Get()) return hub;
    EventManager* found = engine::FindObjectOfType<EventManager>();
    eventManager() = engine::Ref<EventManager>(found);
    if (found == nullptr) {
        engine::Log::Error("There needs to be one active EventManager script on an object in your scene.");
        return nullptr;
    }
    found->Init();
    return found;
}

void EventManager::StartListening(std::string_view eventName, Listener listener) {
    EventManager* hub = instance();
    if (hub == nullptr) return;
    auto& events = *hub->eventDictionary;
    auto it = events.find(eventName);
    if (it == events.end()) it = events.emplace(std::string(eventName), std::vector<Listener>{}).first;
    it->second.push_back(std::move(listener));
}

void EventManager::StopListening(std::string_view eventName, const Listener& listener) {
    // Reading the handle directly avoids a search, and its error log, when no hub is left.
    EventManager* hub = eventManager().Get();
    if (hub == nullptr || !hub->eventDictionary) return;
    auto& events = *hub->eventDictionary;
    auto it = events.find(eventName);
    if (it == events.end()) return;
    auto& listeners = it->second;
    for (auto l = listeners.begin(); l != listeners.end(); ++l) {
        // Just the first match goes, so a listener added twice needs two removals. Erasing
        // invalidates l, hence the break.
        if (*l == listener) {
            listeners.erase(l);
            break;
        }
    }
}

void EventManager::TriggerEvent(std::string_view eventName) {
    EventManager* hub = instance();
    if (hub == nullptr) return;
    auto it = hub->eventDictionary->find(eventName);
    if (it == hub->eventDictionary->end()) return;
    // Listeners added or removed by a callback take effect next time.
    auto listeners = it->second;
    for (const auto& listener : listeners) listener();
}
