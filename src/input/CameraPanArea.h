#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class CameraPanning;

// A trigger that pans the main camera to a fixed point, at a zoom of its
// own, while the own player stands in it.
class CameraPanArea : public engine::Component {
public:
    engine::Vector2 targetPosWorld{};
    float targetZoom = 1;

    // Whether the own player stood in the trigger during the last physics
    // step.
    bool wantsPan = false;
    // Set by the trigger's stay callbacks after a physics step, taken over
    // by wantsPan at the next fixed step.
    bool _queueWantsPan = false;

    // Joins the main camera's pan areas before the first frame.
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnDestroy() override;

private:
    engine::Ref<CameraPanning> panning_;
};
