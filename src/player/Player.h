#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody2D.h"

// A bare keyboard mover for trying scenes out on the desktop: the arrows or
// W/A/S/D move its own body, one axis at a time, and nothing turns it. No
// player component uses it.
class Player : public engine::Component {
public:
    static constexpr float speed = 100;

    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Rigidbody2D> body_;
};
