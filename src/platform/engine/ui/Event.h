#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/Callback.h"
#include "platform/engine/Ref.h"

namespace engine {

// A list of listeners that interface elements call (a click, a new value).
// A listener is a plain call, removed by the id AddListener returned, or an
// operation on a target, which can also be removed by naming the two again.
// A target that is an engine object is skipped once it is destroyed.
template <typename... Args>
class Event {
public:
    using Call = std::function<void(Args...)>;

    Event() = default;
    // A list belongs to one element: copies would share their entries.
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    int AddListener(Call call) {
        auto entry = std::make_shared<Entry>();
        entry->callback = Listener::FromCall(std::move(call));
        return Add(std::move(entry));
    }

    template <typename T>
    int AddListener(T* target, void (T::*operation)(Args...)) {
        auto entry = std::make_shared<Entry>();
        entry->callback = Listener::Of(target, operation);
        if constexpr (std::is_base_of_v<Object, T>) {
            Ref<T> weak(target);
            entry->alive = [weak] { return static_cast<bool>(weak); };
        }
        return Add(std::move(entry));
    }

    // False when no listener has that id.
    bool RemoveListener(int id) {
        return RemoveWhere([id](const Entry& e) { return e.id == id; });
    }

    // Removes every listener that calls this operation on this target.
    template <typename T>
    bool RemoveListener(T* target, void (T::*operation)(Args...)) {
        const Listener wanted = Listener::Of(target, operation);
        return RemoveWhere([&](const Entry& e) { return e.callback == wanted; });
    }

    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        entries_.clear();
    }

    int listenerCount() const { return static_cast<int>(entries_.size()); }

    // Calls the listeners present when the call starts, in the order they
    // were added; one removed meanwhile is not called, one added meanwhile
    // waits for the next call. A throwing listener ends the call.
    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (e->removed || (e->alive && !e->alive())) continue;
            e->callback(args...);
        }
    }

private:
    using Listener = Callback<void(Args...)>;

    struct Entry {
        int id = 0;
        bool removed = false;
        Listener callback;
        std::function<bool()> alive;
    };

    int Add(std::shared_ptr<Entry> entry) {
        entry->id = nextId_++;
        entries_.push_back(std::move(entry));
        return entries_.back()->id;
    }

    template <typename F>
    bool RemoveWhere(F matches) {
        bool any = false;
        std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
            if (!matches(*e)) return false;
            e->removed = true;
            any = true;
            return true;
        });
        return any;
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 1;
};

}  // namespace engine
