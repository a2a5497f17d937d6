#pragma once

#include <optional>
#include <string>
#include <vector>

#include "avatar/AvatarConfig.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Template.h"
#include "platform/realtime/NetworkBehaviour.h"
#include "platform/realtime/Types.h"
#include "platform/realtime/Value.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/SkeletonData.h"

class Player_Controller_Mobile;

// The avatar renderer of a player: the outfit the avatar shows, put on the
// player's skeleton and tinted every frame, the name label's colour, the
// effects and animation triggers of an outfit change, and how the outfit
// moves between the clients of a room (spawn data, the request and answer
// events, the "SetFullSkinRPC" call).
class Spine_Player_Controller : public engine::Component {
public:
    static constexpr const char* kSetFullSkinRpc = "SetFullSkinRPC";

    // The effect and trigger of a change in one category.
    struct CategoryEffectTemplate {
        std::string category;
        // Spawned when the category holds an item after the change.
        engine::TemplatePtr template_;
        // Spawned when it holds none.
        engine::TemplatePtr removalTemplate;
        // May be empty.
        std::string animationTrigger;
    };

    // Found on this object at start when the template leaves them unset.
    engine::Ref<skeleton::AnimatedSkeleton> animatedSkeleton;
    // The player this outfit belongs to; found above the component when the
    // template leaves it unset.
    engine::Ref<Player_Controller_Mobile> playerControllerMobile;
    // Kept with the template; the catalogue has its own accessory data.
    std::vector<engine::Ref<skeleton::SkeletonData>> accessorySkeletonData;
    engine::Ref<engine::MeshRenderer> mesh;
    // Receives the change triggers.
    engine::Ref<engine::Animator> animator;
    // Spawned for a full-skin change and for a change no entry handles.
    engine::TemplatePtr changeSkinEffectTemplate;
    std::vector<CategoryEffectTemplate> categoryEffectTemplates;
    std::string defaultChangeSkinAnimationTrigger = "avatar_outfit_check";
    // Shown instead of the avatar while a new user has none; hidden by the
    // first apply.
    engine::Ref<engine::GameObject> outlineSprite;
    // Seconds before the same trigger may fire again.
    float avatarCheckAnimationCooldownTime = 10.0f;

    // A request for the owner's outfit has been sent and not answered.
    bool _configRequestInProgress = false;
    // The outfit the avatar shows; none until one is applied.
    std::optional<AvatarConfig> avatarConfig;
    // A copy of the outfit "SetFullSkinRPC" applied last, which the change
    // effects compare against: the closet edits avatarConfig in place, so
    // the copy keeps what was shown before. None before the first apply.
    std::optional<AvatarConfig> oldAvatarConfig;
    // An outfit from the room has been applied.
    bool _skinInit = false;
    std::optional<std::string> _lastAnimationTrigger;
    float _avatarCheckAnimationCooldown = 0;

    // Shows the outfit (none: the one held), after dropping what it wears
    // that the catalogue cannot show (once the catalogue has its skins; an
    // outfit is kept as given before). Replicated while the world is in a room: every
    // client, this one at once, applies it from the RPC; otherwise it is
    // applied here, with effects as asked. The own player's outfit is also
    // stored when replicated, except on the component's very first call.
    virtual void SetAvatarConfig(std::optional<AvatarConfig> config, bool replicate, bool changeEffects);
    // The replicated outfit arriving, on every client: shown at once, with
    // the change effects when asked.
    void SetFullSkinRPC(const AvatarConfig::AvatarConfigCompact& record, bool changeEffects);
    // The call as received: applied only when its sender owns the player's
    // view; a record that could not be read changes nothing.
    void ReceiveFullSkinRPC(const realtime::Value& record, bool changeEffects, const realtime::MessageInfo& info);

    // The outfit a player was made with (none when it could not be read: the
    // empty outfit shows), or the one an outfit answer brought (none changes
    // nothing). After the spawn data the view's controlling client is asked
    // for its current outfit.
    virtual void OnPhotonInstantiate(const std::optional<AvatarConfig::AvatarConfigCompact>& record, bool fromEvent);
    // Room event 2 with the byte 0 to the client that controls the player's
    // view; nothing outside a room.
    void RequestAvatarConfig(const realtime::SendOptions& delivery);

    // Stores the held outfit's JSON under "AvatarConfig"; nothing while none
    // is held.
    virtual void SaveAvatarConfigToPreferences();
    // Puts the shown outfit into the asset-service record and uploads it;
    // nothing while none is shown or there is no client.
    virtual void SaveAvatarConfigToAssetService();
    // The default outfit with the held hair and the hair and skin colours,
    // shown at once; not validated, sent or stored.
    virtual void ResetSkin();
    // Fires the trigger unless it is empty, or it fired last and its
    // cool-down has not run out.
    void TriggerCheckAnimationWithCooldown(const std::string& trigger);
    // Clears the default trigger and every entry's trigger on the animator.
    void CancelCheckAnimationTriggers();
    // Holds the outfit and nothing else.
    void SetSkin(std::optional<AvatarConfig> config) { avatarConfig = std::move(config); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Holds the outfit and shows it, with the change effects against the
    // outfit applied before when asked.
    void ApplyOutfit(AvatarConfig outfit, bool changeEffects);
    // Puts the held outfit on the skeleton and the name label and shows the
    // mesh.
    void ShowHeldOutfit();
    void PlayChangeEffects(const std::vector<AvatarConfig::SkinText>& changed);
    void Spawn(const engine::TemplatePtr& effect);

    bool _firstSetFullSkin = true;
};
