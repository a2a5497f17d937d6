#pragma once

#include "platform/engine/Collider2D.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// A trigger that hops the own player to a fixed point when it walks in.
// Only the own device sends the hop; every client then shows it.
class HopToCheckpointOnEnter : public engine::Component {
public:
    // Where the player lands; without one, the nearest marker on this object
    // or above it is taken at start.
    engine::Ref<engine::GameObject> checkpoint;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
