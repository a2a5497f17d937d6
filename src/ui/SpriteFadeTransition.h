#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "ui/ShowHideTransition.h"

// Fades the sprites on its object and below it; their colliders take part
// only once the sprites are fully shown.
class SpriteFadeTransition : public ShowHideTransition {
public:
    // The active sprite renderers on its object and below, taken before the
    // first frame.
    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;

    // Takes the sprites again, after sprites were added below it.
    void Refresh();

    void Start() override;

protected:
    void ApplyTransition(float value) override;
};
