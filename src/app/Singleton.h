#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Statics.h"

// Base of the world's managers: the first T to be created becomes
// T::Instance(); a later one destroys its own object. The slot is never
// cleared: once its object is destroyed Instance() reads as absent and the
// next T created takes the slot.
template <typename T>
class Singleton : public engine::Component {
public:
    // The current instance, or nullptr when there is none.
    static T* Instance() { return _instance().Get(); }

    // The creation step. A subclass that extends it calls this first or last.
    // Work a subclass does after it also runs on a duplicate whose destruction
    // is pending.
    void Awake() override {
        T* current = Instance();
        if (current != nullptr && current != this) {
            engine::Log::Info(gameObject().name() + ": singleton already exists. Destroying");
            engine::Destroy(&gameObject());
            return;
        }
        _instance() = engine::Ref<T>(static_cast<T*>(this));
    }

private:
    static engine::Ref<T>& _instance() {
        static engine::ResettableStatic<engine::Ref<T>> slot;
        return slot.Get();
    }
};
