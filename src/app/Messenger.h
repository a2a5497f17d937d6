#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/engine/Callback.h"

enum class MessengerMode { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };

// The steps every arity of Messenger shares, and its table of events. Each
// event name is bound to one callback signature, set by its first listener.
class MessengerInternal {
public:
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    struct Entry {
        std::type_index signature = std::type_index(typeid(void));
        std::string signatureName;
        // Each element is a engine::Callback<Signature>; empty only after an empty
        // callback was added.
        std::vector<std::shared_ptr<const void>> listeners;
    };

    // Event name (exact, case-sensitive) to its listeners.
    static std::map<std::string, Entry, std::less<>>& eventTable();
    // The mode of a broadcast that names none.
    static MessengerMode& DEFAULT_MODE();

    static void OnListenerAdding(std::string_view eventType, std::type_index signature, const std::string& name);
    static void OnListenerRemoving(std::string_view eventType, std::type_index signature, const std::string& name);
    static void OnListenerRemoved(std::string_view eventType);
    static void OnBroadcasting(std::string_view eventType, MessengerMode mode);
    static BroadcastException CreateBroadcastSignatureException(std::string_view eventType);

    template <typename Signature>
    static void AddListener(std::string_view eventType, engine::Callback<Signature> handler) {
        OnListenerAdding(eventType, typeid(Signature), SignatureName<Signature>());
        Entry& entry = eventTable().find(eventType)->second;
        if (!handler) return;  // an empty callback only makes the entry
        entry.signature = typeid(Signature);
        entry.signatureName = SignatureName<Signature>();
        entry.listeners.push_back(std::make_shared<const engine::Callback<Signature>>(std::move(handler)));
    }

    template <typename Signature>
    static void RemoveListener(std::string_view eventType, const engine::Callback<Signature>& handler) {
        OnListenerRemoving(eventType, typeid(Signature), SignatureName<Signature>());
        auto& listeners = eventTable().find(eventType)->second.listeners;
        for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
            if (*static_cast<const engine::Callback<Signature>*>(it->get()) == handler) {
                listeners.erase(std::next(it).base());
                break;
            }
        }
        OnListenerRemoved(eventType);
    }

    // A copy of the listeners in the order they were added; empty for a
    // name without an entry. Throws when their signature is another.
    template <typename Signature>
    static std::vector<std::shared_ptr<const void>> GetInvocationList(std::string_view eventType) {
        auto& table = eventTable();
        auto it = table.find(eventType);
        if (it == table.end()) return {};
        const Entry& entry = it->second;
        if (!entry.listeners.empty() && entry.signature != std::type_index(typeid(Signature))) {
            throw CreateBroadcastSignatureException(eventType);
        }
        return entry.listeners;
    }

    // A readable name of a callback signature, for the failure texts.
    template <typename Signature>
    static std::string SignatureName();

    static std::string TypeName(const std::type_info& type);
};

// An event of the bus: its name there and the signature of its listeners
// (void(Args...)). The world's events are declared in app/MessengerEvents.h.
template <typename Signature>
struct MessengerEvent {
    std::string_view name;
};

// The static event bus keyed by event-name text. Events carry zero to three
// typed arguments; the argument types (and, for the request form, the result
// type) make the event's signature. Failures throw MessengerInternal's
// ListenerException or BroadcastException; callers let them end the operation.
//
// The world's code names its events by their MessengerEvent, which fixes the
// signature; the text forms serve the bus's own checks.
//
//   Messenger::AddListener(messenger_events::kDecodeLandDeepLink, this, &Lands::OnDeepLink);
//   Messenger::Broadcast(messenger_events::kDecodeLandDeepLink, link);
//   Messenger::Broadcast(messenger_events::kOpenPhotoGallery, MessengerMode::DONT_REQUIRE_LISTENER);
class Messenger {
public:
    template <typename... Args, typename T>
    static void AddListener(MessengerEvent<void(Args...)> event, T* target, void (T::*operation)(Args...)) {
        AddListener<Args...>(event.name, target, operation);
    }
    template <typename... Args, typename T>
    static void RemoveListener(MessengerEvent<void(Args...)> event, T* target, void (T::*operation)(Args...)) {
        RemoveListener<Args...>(event.name, target, operation);
    }
    // The event's arguments, then the mode when not DEFAULT_MODE.
    template <typename... Args, typename... Rest>
    static void Broadcast(MessengerEvent<void(Args...)> event, Rest&&... rest) {
        Broadcast<Args...>(event.name, std::forward<Rest>(rest)...);
    }
    // Whether the event has a listener now.
    template <typename Signature>
    static bool HasListener(MessengerEvent<Signature> event) {
        return !MessengerInternal::GetInvocationList<Signature>(event.name).empty();
    }

    template <typename... Args, typename T>
    static void AddListener(std::string_view eventType, T* target, void (T::*operation)(Args...)) {
        MessengerInternal::AddListener<void(Args...)>(eventType,
                                                      engine::Callback<void(Args...)>::Of(target, operation));
    }
    template <typename... Args>
    static void AddListener(std::string_view eventType, void (*function)(Args...)) {
        MessengerInternal::AddListener<void(Args...)>(eventType, engine::Callback<void(Args...)>::Of(function));
    }
    template <typename... Args, typename T>
    static void RemoveListener(std::string_view eventType, T* target, void (T::*operation)(Args...)) {
        MessengerInternal::RemoveListener<void(Args...)>(eventType,
                                                         engine::Callback<void(Args...)>::Of(target, operation));
    }
    template <typename... Args>
    static void RemoveListener(std::string_view eventType, void (*function)(Args...)) {
        MessengerInternal::RemoveListener<void(Args...)>(eventType, engine::Callback<void(Args...)>::Of(function));
    }

    // Listeners of the request form return a value.
    template <typename R, typename... Args, typename T>
    static void AddRequestListener(std::string_view eventType, T* target, R (T::*operation)(Args...)) {
        MessengerInternal::AddListener<R(Args...)>(eventType, engine::Callback<R(Args...)>::Of(target, operation));
    }
    template <typename R, typename... Args, typename T>
    static void RemoveRequestListener(std::string_view eventType, T* target, R (T::*operation)(Args...)) {
        MessengerInternal::RemoveListener<R(Args...)>(eventType, engine::Callback<R(Args...)>::Of(target, operation));
    }

    // Calls every listener with the arguments, in DEFAULT_MODE.
    template <typename... Args>
    static void Broadcast(std::string_view eventType, std::type_identity_t<Args>... args) {
        Broadcast<Args...>(eventType, args..., MessengerInternal::DEFAULT_MODE());
    }

    // Calls every listener with the arguments, in the given mode.
    template <typename... Args>
    static void Broadcast(std::string_view eventType, std::type_identity_t<Args>... args, MessengerMode mode) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        // Listeners added or removed by a callback take effect next time.
        auto listeners = MessengerInternal::GetInvocationList<void(Args...)>(eventType);
        for (const auto& listener : listeners) {
            (*static_cast<const engine::Callback<void(Args...)>*>(listener.get()))(args...);
        }
    }

    // The request form: each listener's result goes to onResult before the
    // next listener is called.
    template <typename R, typename... Args>
    static void Broadcast(std::string_view eventType, std::type_identity_t<Args>... args,
                          const std::function<void(R)>& onResult,
                          MessengerMode mode = MessengerInternal::DEFAULT_MODE()) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        auto listeners = MessengerInternal::GetInvocationList<R(Args...)>(eventType);
        for (const auto& listener : listeners) {
            onResult((*static_cast<const engine::Callback<R(Args...)>*>(listener.get()))(args...));
        }
    }
};

namespace messenger_detail {
template <typename Signature>
struct SignatureParts;
template <typename R, typename... Args>
struct SignatureParts<R(Args...)> {
    static std::string Name() {
        std::vector<std::string> parts = {MessengerInternal::TypeName(typeid(Args))...};
        if constexpr (!std::is_void_v<R>) parts.push_back(MessengerInternal::TypeName(typeid(R)));
        std::string name = std::is_void_v<R> ? "Callback" : "Func";
        if (parts.empty()) return name;
        name += "<";
        for (std::size_t i = 0; i < parts.size(); ++i) name += (i ? ", " : "") + parts[i];
        return name + ">";
    }
};
}  // namespace messenger_detail

template <typename Signature>
std::string MessengerInternal::SignatureName() {
    return messenger_detail::SignatureParts<Signature>::Name();
}
