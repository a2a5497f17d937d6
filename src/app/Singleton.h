#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Statics.h"

// Which object of a class is its single instance.
enum class SingletonRule {
    // The first one created; a later one logs "<its object's name>: singleton
    // already exists. Destroying" and destroys its own object.
    FirstWinsLogged,
    // The same without the log line.
    FirstWinsSilent,
    // Each one created takes the slot.
    LastWins,
    // A plain object, not a component: made by the first Instance() and kept
    // until the engine resets its statics.
    MadeOnFirstUse,
    // The first one created is cached; once it is gone, Instance() takes the
    // one it finds in the loaded scenes and caches that. A later one is
    // neither destroyed nor marked: it simply is not the instance.
    CachedOrFound,
};

// Base of the world's managers: T::Instance() is the instance the rule
// chooses. The slot is never cleared: once its object is destroyed
// Instance() reads as absent and the next T created takes the slot. Base is
// the component class the manager is besides (a room-service callback
// component, for one); it derives from engine::Component.
template <typename T, SingletonRule Rule = SingletonRule::FirstWinsLogged, typename Base = engine::Component>
class Singleton : public Base {
public:
    // The current instance, or nullptr when there is none.
    static T* Instance() {
        if constexpr (Rule == SingletonRule::CachedOrFound) {
            if (!Slot()) Slot() = engine::Ref<T>(engine::FindObjectOfType<T>());
        }
        return Slot().Get();
    }

    // This one lost the slot at creation and its object is being destroyed.
    bool IsDuplicate() const { return duplicate_; }

    // The creation step. A subclass that extends it calls this first or last.
    // Work a subclass does after it also runs on a duplicate whose destruction
    // is pending; IsDuplicate() tells it apart.
    void Awake() override {
        if constexpr (Rule == SingletonRule::CachedOrFound) {
            if (!Slot()) Slot() = engine::Ref<T>(static_cast<T*>(this));
            return;
        } else if constexpr (Rule != SingletonRule::LastWins) {
            T* current = Instance();
            if (current != nullptr && current != this) {
                if constexpr (Rule == SingletonRule::FirstWinsLogged) {
                    engine::Log::Info(this->gameObject().name() + ": singleton already exists. Destroying");
                }
                duplicate_ = true;
                engine::Destroy(&this->gameObject());
                return;
            }
        }
        Slot() = engine::Ref<T>(static_cast<T*>(this));
    }

private:
    static engine::Ref<T>& Slot() {
        static engine::ResettableStatic<engine::Ref<T>> slot;
        return slot.Get();
    }

    bool duplicate_ = false;
};

// The made-on-first-use form. T makes its constructor private and befriends
// this base; a T with an OnFirstUse() has it run once the object is in its
// slot, so that whatever that work reaches finds this one.
template <typename T, typename Base>
class Singleton<T, SingletonRule::MadeOnFirstUse, Base> {
public:
    // Never null.
    static T& Instance() {
        std::unique_ptr<T>& slot = Slot();
        if (!slot) {
            slot.reset(new T());
            if constexpr (requires { slot->OnFirstUse(); }) slot->OnFirstUse();
        }
        return *slot;
    }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static engine::ResettableStatic<std::unique_ptr<T>> slot;
        return slot.Get();
    }
};
