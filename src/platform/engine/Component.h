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
class Component;

namespace detail {
class FrameLoop;
class PhysicsWorld;

// The per-step callbacks a component class overrides, each called as that
// class's own function, so the frame's walk finds it without reading the
// component. Null where the class keeps the base's empty callback: a
// component without a LateUpdate costs nothing there.
using StepCall = void (*)(Component&);
struct StepCalls {
    StepCall fixedUpdate = nullptr;
    StepCall update = nullptr;
    StepCall lateUpdate = nullptr;
    // Whether the class overrides each contact callback; the physics step
    // calls only those that do.
    bool triggerEnter = true;
    bool triggerStay = true;
    bool triggerExit = true;
    bool collisionEnter = true;
    bool collisionExit = true;
};
}  // namespace detail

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
    friend class detail::PhysicsWorld;
    friend void Destroy(Component* component);

    // Whether the per-step walk calls it (started, enabled, not destroyed, on
    // an active object) is kept in the world's flags, beside those of the
    // components walked before and after it; slot_ is its place there, held
    // while it is in a step list.
    static constexpr unsigned kNoSlot = ~0U;
    unsigned slot_ = kNoSlot;
    void RefreshRunnable();

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool destroyRequested_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    // Awoken but held back from Start while disabled or inactive; it goes
    // back to the start queue when it becomes active and enabled.
    bool startWaiting_ = false;
    int order_ = 0;
    int liveInvokes_ = 0;
    const detail::StepCalls* stepCalls_ = nullptr;
    std::vector<RoutineState*> routines_;
    std::vector<MessageHandler> handlers_;
};

namespace detail {
// A callback that cannot be looked at (declared private in the class) counts
// as overridden and goes through the virtual call; one the class declares
// (or inherits from a class between it and Component) is called directly,
// which is the same function since the component is made as exactly a T.
#define WORLD_STEP_CALL(Step)                                                             \
    [] {                                                                                  \
        if constexpr (!requires { &T::Step; }) {                                          \
            return +[](Component& c) { c.Step(); };                                       \
        } else if constexpr (std::is_same_v<decltype(&T::Step), void (Component::*)()>) { \
            return StepCall{nullptr};                                                     \
        } else if constexpr (std::is_convertible_v<decltype(&T::Step), void (T::*)()>) {  \
            return +[](Component& c) { static_cast<T&>(c).T::Step(); };                   \
        } else {                                                                          \
            return +[](Component& c) { c.Step(); };                                       \
        }                                                                                 \
    }()

// A contact callback the class cannot show (declared private) counts as
// overridden.
#define WORLD_HEARS(Callback, Argument)                                                     \
    [] {                                                                                    \
        if constexpr (!requires { &T::Callback; }) {                                        \
            return true;                                                                    \
        } else {                                                                            \
            return !std::is_same_v<decltype(&T::Callback), void (Component::*)(Argument&)>; \
        }                                                                                   \
    }()

template <typename T>
inline constexpr StepCalls kStepCallsOf{WORLD_STEP_CALL(FixedUpdate),
                                        WORLD_STEP_CALL(Update),
                                        WORLD_STEP_CALL(LateUpdate),
                                        WORLD_HEARS(OnTriggerEnter2D, Collider2D),
                                        WORLD_HEARS(OnTriggerStay2D, Collider2D),
                                        WORLD_HEARS(OnTriggerExit2D, Collider2D),
                                        WORLD_HEARS(OnCollisionEnter2D, Collision2D),
                                        WORLD_HEARS(OnCollisionExit2D, Collision2D)};

#undef WORLD_HEARS
#undef WORLD_STEP_CALL
}  // namespace detail

}  // namespace engine
