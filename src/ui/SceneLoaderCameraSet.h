#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Canvas;
}

// Points a canvas at the main camera of the scene it is created in.
class SceneLoaderCameraSet : public engine::Component {
public:
    engine::Ref<engine::Canvas> canvas;

    void Awake() override;
};
