#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// On a desktop development run, where the window is not a phone's screen,
// moves its object (the stick) under another parent and keeps it at a fixed
// scale. On devices it does nothing.
class FixOnscreenStickInEditor : public engine::Component {
public:
    engine::Ref<engine::GameObject> newParent;
    float newScale = 10;

    void Start() override;
    // Again after every frame's updates: layout code may rescale it.
    void LateUpdate() override;

private:
    void ApplyScale();
};
