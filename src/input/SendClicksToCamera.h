#pragma once

#include <memory>

#include "input/MyTouch.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

// Turns a finger coming down on its world object into a click for the
// camera: "OnObjectClicked" with its object to the camera's object (which
// must take it; the platform logs when nothing does), then "OnThisClicked"
// to its own object.
class SendClicksToCamera : public engine::Component {
public:
    SendClicksToCamera();

    // The camera that receives the clicks; the main camera while empty,
    // looked up at start and again at each touch.
    engine::Ref<engine::Camera> myCamera;

    void Start() override;
    void OnMyTouchDown(const std::shared_ptr<MyTouch>& touch);
};
