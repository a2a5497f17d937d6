#pragma once

#include <memory>

#include "input/MyTouch.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Event.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// The stick's value: x and y each in [-1, 1], length at most 1.
using MyVector2Event = engine::Event<engine::Vector2>;

// The on-screen stick the user walks with: a circular interface element that
// turns a held finger into a value for its listeners. It takes its finger
// from the touch dispatcher's "OnMyTouchDown" (directly, or through the
// teleporter) and then follows the shared record, which the dispatcher
// refreshes every frame. Main thread only.
class MyOnScreenStick : public engine::Component {
public:
    MyOnScreenStick();

    MyVector2Event onJoystickValues;
    // The dot that shows where the stick is pushed; optional.
    engine::Ref<engine::GameObject> joystickVisual;
    // Turns touch positions into world points; empty on an overlay canvas,
    // where screen pixels are world units.
    engine::Ref<engine::Camera> uiCamera;
    // Receives the fingers that land on the element outside its circle.
    engine::Ref<engine::GameObject> forwardEdgeClicks;
    // Times the radius: the displacement that gives a value of length 1.
    float movementRange = 50;

    // State, written only by the stick.
    bool dragging = false;
    std::shared_ptr<MyTouch> myTouch;
    // Half the element's width in world units.
    float radius = 0;

    void OnMyTouchDown(const std::shared_ptr<MyTouch>& touch);
    // Releases a held finger; without one it does nothing.
    void CancelTouch();

    void Start() override;
    void Update() override;

private:
    engine::Vector2 TouchPosition() const;
    engine::Vector2 Centre() const;
    void DragStep();
    void Release();
};
