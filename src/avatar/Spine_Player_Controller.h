#pragma once

#include <optional>

#include "avatar/AvatarConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// The per-player outfit component. So far: the outline shown in place of a
// new user's avatar, the outfit calls onboarding makes and the compact outfit
// a player was made with, kept until the renderer shows it.
class Spine_Player_Controller : public engine::Component {
public:
    // Shown instead of the avatar while a new user has none.
    engine::Ref<engine::GameObject> outlineSprite;

    // The outfit a player was made with (none when its owner sent none), or
    // the one an outfit response brought.
    virtual void OnPhotonInstantiate(const std::optional<AvatarConfig::AvatarConfigCompact>& record, bool fromEvent) {
        (void)fromEvent;
        receivedOutfit = record;
    }
    std::optional<AvatarConfig::AvatarConfigCompact> receivedOutfit;

    virtual void SaveAvatarConfigToPreferences() {}
    virtual void SaveAvatarConfigToAssetService() {}
    virtual void ResetSkin() {}
};
