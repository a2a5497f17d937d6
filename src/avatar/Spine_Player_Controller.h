#pragma once

#include <optional>

#include "avatar/AvatarConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/realtime/Types.h"

class Player_Controller_Mobile;

// The per-player outfit component: the outfit the avatar shows, how it moves
// between the clients of a room, and the outline shown in place of a new
// user's avatar. Putting the outfit on the skeleton comes with the renderer.
class Spine_Player_Controller : public engine::Component {
public:
    static constexpr const char* kSetFullSkinRpc = "SetFullSkinRPC";

    // Shown instead of the avatar while a new user has none.
    engine::Ref<engine::GameObject> outlineSprite;
    // The player this outfit belongs to; found above the component when the
    // template leaves it unset.
    engine::Ref<Player_Controller_Mobile> playerControllerMobile;

    // The outfit the avatar shows; none until one is applied.
    std::optional<AvatarConfig> avatarConfig;
    // An outfit from the room has been applied.
    bool _skinInit = false;
    // A request for the owner's outfit has been sent and not answered.
    bool _configRequestInProgress = false;

    // Shows the outfit (none: the one shown). Replicated while the world is
    // in a room: every client, this one at once, applies it from the RPC;
    // otherwise it is applied here. The own player's outfit is also stored
    // when replicated, except on the component's very first call.
    virtual void SetAvatarConfig(std::optional<AvatarConfig> config, bool replicate, bool changeEffects);
    // The replicated outfit arriving, on every client.
    void SetFullSkinRPC(const AvatarConfig::AvatarConfigCompact& record, bool changeEffects);

    // The outfit a player was made with (none when its owner sent none), or
    // the one an outfit response brought; after the spawn data the view's
    // controlling client is asked for its current outfit.
    virtual void OnPhotonInstantiate(const std::optional<AvatarConfig::AvatarConfigCompact>& record, bool fromEvent);
    // Room event 2 with the byte 0 to the client that controls the player's
    // view; nothing outside a room.
    void RequestAvatarConfig(const realtime::SendOptions& delivery);

    // Stores the shown outfit's JSON under "AvatarConfig"; nothing while none
    // is shown.
    virtual void SaveAvatarConfigToPreferences();
    virtual void SaveAvatarConfigToAssetService() {}
    virtual void ResetSkin() {}

    void Awake() override;

private:
    // Keeps the outfit as the one shown.
    void ApplyLocally(AvatarConfig config, bool changeEffects);

    bool _firstSetFullSkin = true;
};
