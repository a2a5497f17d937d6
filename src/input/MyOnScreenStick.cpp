/*
 * Turns a finger held on a circular element into a vector for the listeners and moves the dot to
 * match. OnMyTouchDown keeps the shared touch record and decides whether the finger drags; Update
 * then reads the record's phase each frame, stepping the drag or releasing. While a finger is held
 * every frame is drawn, and afterwards the idle pace returns. The radius comes from Start, and
 * until then it is zero.
 */
#include "input/MyOnScreenStick.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/OnDemandRendering.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/GraphicsManager.h"

namespace {

// The graphics settings' pace; without them every frame is drawn, which is
// what those settings ask for anyway.
int IdleRenderFrameInterval() {
    if (const GraphicsManager* graphics = GraphicsManager::Instance()) return graphics->RenderFrameInterval();
    return 1;
}

}  // namespace

MyOnScreenStick::MyOnScreenStick() {
    Answer<std::shared_ptr<MyTouch>>("OnMyTouchDown",
                                     [this](std::shared_ptr<MyTouch>& touch) { OnMyTouchDown(touch); });
}

void MyOnScreenStick::Start() {
    if (const auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        // Half the width: corners at x 100 and 300 give a radius of 100. It is measured once, so a
        // later resize of the element is not followed.
        radius = (corners[2].x - corners[0].x) / 2;
    }
}

void MyOnScreenStick::OnMyTouchDown(const std::shared_ptr<MyTouch>& touch) {
    // Must come before TouchPosition, which reads the position through myTouch without a null
    // test.
    myTouch = touch;
    const engine::Vector2 d = TouchPosition() - Centre();
    if (d.Magnitude() <= radius) {
        dragging = true;
    } else if (engine::GameObject* edge = forwardEdgeClicks.Get()) {
        // The message takes a pointer it may change, so a copy is passed; it still shares the same
        // record.
        std::shared_ptr<MyTouch> forwarded = touch;
        edge->SendMessage("OnMyTouchDown", forwarded, engine::SendMessageOptions::DontRequireReceiver);
    }
    // Sends a first value at once, without waiting for a move; unless the stick is dragging it
    // does nothing.
    DragStep();
}

void MyOnScreenStick::Update() {
    if (myTouch) {
        engine::OnDemandRendering::SetRenderFrameInterval(1);
        switch (myTouch->touch.phase) {
            case engine::TouchPhase::Moved:
                DragStep();
                return;
            case engine::TouchPhase::Began:
            case engine::TouchPhase::Stationary:
                // Leaving here keeps the interval at 1; a finger that rests leaves the last value
                // in force, as no new one is sent.
                return;
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                Release();
                myTouch.reset();
                break;
        }
    }
    // Set again every idle frame: something else may have changed it.
    engine::OnDemandRendering::SetRenderFrameInterval(IdleRenderFrameInterval());
}

void MyOnScreenStick::CancelTouch() {
    if (!myTouch) return;
    Release();
    myTouch.reset();
}

engine::Vector2 MyOnScreenStick::TouchPosition() const {
    const engine::Vector2 screen = myTouch->touch.position;
    if (const engine::Camera* camera = uiCamera.Get()) {
        // The cast drops z, so distances are measured in the plane of x and y.
        return static_cast<engine::Vector2>(camera->ScreenToWorldPoint({screen.x, screen.y, 0}));
    }
    return screen;
}

engine::Vector2 MyOnScreenStick::Centre() const {
    return static_cast<engine::Vector2>(transform().position());
}

void MyOnScreenStick::DragStep() {
    if (!dragging) return;
    const engine::Vector2 centre = Centre();
    engine::Vector2 d = TouchPosition() - centre;
    const float limit = movementRange * radius;
    const float lengthSquared = d.x * d.x + d.y * d.y;
    // Pulls the displacement back to the limit, keeping its direction. With radius 100 and
    // movementRange 0.5 the limit is 50: a displacement of (60, 80) has length 100, becomes (30,
    // 40) and is sent as (0.6, 0.8). A length of zero never exceeds the limit, so the division is
    // not reached with it.
    if (lengthSquared > limit * limit) d = d * (limit / std::sqrt(lengthSquared));
    if (engine::GameObject* dot = joystickVisual.Get())
        dot->transform().SetPosition({centre.x + d.x, centre.y + d.y, 0});
    // A stick of no size cannot be pushed.
    onJoystickValues.Invoke(limit > 0 ? d * (1 / limit) : engine::Vector2{});
}

void MyOnScreenStick::Release() {
    if (dragging) {
        if (engine::GameObject* dot = joystickVisual.Get()) {
            const engine::Vector2 centre = Centre();
            dot->transform().SetPosition({centre.x, centre.y, 0});
        }
    }
    dragging = false;
    // Sent even if the finger never dragged, so listeners are back at zero after each release.
    onJoystickValues.Invoke({0, 0});
}
