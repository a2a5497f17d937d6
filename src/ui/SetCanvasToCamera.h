#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Canvas.h"

// Gives the canvas on its object the camera of a given object name, looking
// every frame until the canvas has a camera, since the camera may arrive
// later (with another scene, say).
class SetCanvasToCamera : public engine::Component {
public:
    std::string cameraName;

    void Start() override;
    // Of several cameras of that name the last found wins.
    void Update() override;

private:
    engine::Ref<engine::Canvas> canvas_;
};
