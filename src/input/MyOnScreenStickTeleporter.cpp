/*
 * Moves the stick to where a finger lands, hands the finger on to it and brings it home at the
 * end. Both components hold the same touch record and each watches its phase, so whichever updates
 * first may see the end first.
 */
#include "input/MyOnScreenStickTeleporter.h"

#include "platform/engine/Camera.h"

MyOnScreenStickTeleporter::MyOnScreenStickTeleporter() {
    Answer<std::shared_ptr<MyTouch>>("OnMyTouchDown",
                                     [this](std::shared_ptr<MyTouch>& touch) { OnMyTouchDown(touch); });
}

bool MyOnScreenStickTeleporter::WantsTouch(const std::shared_ptr<MyTouch>& /*touch*/) {
    return enabled() && !_myTouch;
}

void MyOnScreenStickTeleporter::Start() {
    ReturnStick();
}

void MyOnScreenStickTeleporter::OnMyTouchDown(const std::shared_ptr<MyTouch>& touch) {
    // Kept even when there is no stick, so further fingers are refused until this one ends.
    _myTouch = touch;
    MyOnScreenStick* stick = myOnScreenStick.Get();
    if (stick == nullptr) return;
    engine::Vector2 point = touch->touch.position;
    // The stick's own camera is used so that both turn the same screen point into the same world
    // point.
    if (const engine::Camera* camera = stick->uiCamera.Get(); usingWorldCoordinates && camera != nullptr) {
        point = static_cast<engine::Vector2>(camera->ScreenToWorldPoint({point.x, point.y, 0}));
    }
    stick->transform().SetPosition({point.x, point.y, 0});
    // Under the finger, the stick starts dragging from its centre.
    stick->OnMyTouchDown(touch);
}

void MyOnScreenStickTeleporter::Update() {
    if (!_myTouch) return;
    const engine::TouchPhase phase = _myTouch->touch.phase;
    if (phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled) CancelTouch();
}

void MyOnScreenStickTeleporter::CancelTouch() {
    // The stick goes home first, because its release centres the dot on wherever the stick then
    // stands. If the stick has already released its finger in its own update, its CancelTouch does
    // nothing.
    if (_myTouch) {
        _myTouch.reset();
        ReturnStick();
    }
    if (MyOnScreenStick* stick = myOnScreenStick.Get()) stick->CancelTouch();
}

void MyOnScreenStickTeleporter::ReturnStick() const {
    MyOnScreenStick* stick = myOnScreenStick.Get();
    const engine::GameObject* rest = returnPoint.Get();
    if (stick != nullptr && rest != nullptr) stick->transform().SetPosition(rest->transform().position());
}
