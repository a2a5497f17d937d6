#pragma once

#include "app/SceneType.h"
#include "platform/engine/Component.h"

// Keeps its object off outside one scene type: checked when enabled and at
// every fixed step, against the scene's descriptor.
class LimitBySceneType : public engine::Component {
public:
    SceneType sceneType = SceneType::Regular;

    void OnEnable() override;
    void FixedUpdate() override;

private:
    void Limit();
};
