#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// The per-player outfit component. So far: the outline shown in place of a
// new user's avatar and the outfit calls onboarding makes; the outfit itself
// arrives with the avatar.
class Spine_Player_Controller : public engine::Component {
public:
    // Shown instead of the avatar while a new user has none.
    engine::Ref<engine::GameObject> outlineSprite;

    virtual void SaveAvatarConfigToPreferences() {}
    virtual void SaveAvatarConfigToAssetService() {}
    virtual void ResetSkin() {}
};
