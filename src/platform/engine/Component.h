#pragma once

#include <coroutine>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Messages.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Routine;
class RoutineState;
class World;
class Collider2D;
struct Collision2D;

namespace detail {
class FrameLoop;
}

// A routine started by a component; used to stop that routine alone.
struct RoutineHandle {
    RoutineState* slot = nullptr;
    unsigned long id = 0;
    explicit operator bool() const { return id != 0; }
};

// Base of all behaviour attached to a game object.
//
// Lifecycle, in the order the engine calls it:
//   Awake      once, when the component's object is first active (for objects
//              built with a scene or a template: after the whole build)
//   OnEnable   each time it becomes enabled on an active object
//   Start      once, before its first FixedUpdate, Update or LateUpdate
//   FixedUpdate / Update / LateUpdate   each step while enabled and active
//   OnDisable  each time it stops being enabled on an active object
//   OnDestroy  once, at the end of the frame in which it was destroyed
// The per-step callbacks a component class overrides; the frame loop calls
// only those, so a component without a LateUpdate costs nothing there.
enum ComponentStep : unsigned { kStepFixedUpdate = 1, kStepUpdate = 2, kStepLateUpdate = 4 };

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    bool IsAlive() const override;

    // Orders the per-step callbacks: lower values run first, equal values in
    // the order the components were created. Read once, when added.
    virtual int ExecutionOrder() const { return 0; }

    // Routines. A routine runs at once up to its first wait. It stops when it
    // ends, when stopped, and when this component's object is deactivated or
    // destroyed. Starting one on an inactive object logs an error.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed and repeating calls on the scaled clock. A name lets
    // CancelInvoke(name) and IsInvoking(name) address them.
    void Invoke(std::function<void()> call, float delaySeconds, std::string name = {});
    void InvokeRepeating(std::function<void()> call, float delaySeconds, float repeatSeconds, std::string name = {});
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view name) const;

    // Name messages this component answers.
    const std::vector<MessageHandler>& messageHandlers() const { return handlers_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // 2D physics contacts of this object's colliders (and of the colliders of
    // its body's children), delivered after the physics step that saw them
    // begin, go on and end. Stay comes in every later step of an overlap.
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}

protected:
    // Declares that this component answers a name message without argument
    // (it also answers when the sender passes one, ignoring it).
    void Answer(std::string name, std::function<void()> handler);

    // Declares that this component answers a name message whose argument is
    // an A; the handler sees the sender's value.
    template <typename A, typename F>
    void Answer(std::string name, F handler) {
        handlers_.push_back({std::move(name), [handler = std::move(handler)](MessageArg& arg) mutable {
                                 if (arg.type == nullptr || *arg.type != typeid(A)) {
                                     return false;
                                 }
                                 handler(*static_cast<A*>(arg.value));
                                 return true;
                             }});
    }

private:
    friend class GameObject;
    friend class detail::FrameLoop;
    friend void Destroy(Component* component);

    // Started, enabled, not destroyed and on an active object: the one test
    // the per-step walk makes, kept next to the vtable pointer.
    bool runnable_ = false;
    void RefreshRunnable();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyRequested_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    int order_ = 0;
    int liveInvokes_ = 0;
    unsigned steps_ = 0;  // which of FixedUpdate, Update, LateUpdate its class overrides
    std::vector<RoutineState*> routines_;
    std::vector<MessageHandler> handlers_;
};

namespace detail {
// A callback that cannot be looked at (declared private in the class) counts
// as overridden.
template <typename T>
constexpr unsigned StepsOverriddenBy() {
    unsigned steps = 0;
    if constexpr (!requires { &T::FixedUpdate; }) {
        steps |= kStepFixedUpdate;
    } else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) {
        steps |= kStepFixedUpdate;
    }
    if constexpr (!requires { &T::Update; }) {
        steps |= kStepUpdate;
    } else if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) {
        steps |= kStepUpdate;
    }
    if constexpr (!requires { &T::LateUpdate; }) {
        steps |= kStepLateUpdate;
    } else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) {
        steps |= kStepLateUpdate;
    }
    return steps;
}
}  // namespace detail

}  // namespace engine
