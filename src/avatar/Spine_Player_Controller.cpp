/*
 * Holds a player's outfit, draws it on the skeleton and passes it between the clients of a room. A
 * change enters through SetAvatarConfig, which either sends an RPC that arrives in
 * ReceiveFullSkinRPC or applies the outfit directly; both ways end in ApplyOutfit, which compares
 * it with oldAvatarConfig, stores it and has ShowHeldOutfit draw it. Outfits from spawn data and
 * answer events enter through OnPhotonInstantiate. Update reports visibility and runs the trigger
 * cool-down, while LateUpdate tints the skeleton from the held outfit.
 */
#include "avatar/Spine_Player_Controller.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/BuildManager.h"
#include "avatar/AssetApi.h"
#include "avatar/PlayerSkinManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/Player.h"
#include "platform/skeleton/Skeleton.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"

namespace {

// Null when the renderer has no player, so callers test the result before using it.
realtime::NetworkView* ViewOf(const Spine_Player_Controller& renderer) {
    return renderer.playerControllerMobile ? renderer.playerControllerMobile->photonView() : nullptr;
}

}  // namespace

void Spine_Player_Controller::Awake() {
    if (!playerControllerMobile) playerControllerMobile = gameObject().GetComponentInParent<Player_Controller_Mobile>();
}

void Spine_Player_Controller::Start() {
    if (!animatedSkeleton) animatedSkeleton = gameObject().GetComponent<skeleton::AnimatedSkeleton>();
    if (!mesh) mesh = gameObject().GetComponent<engine::MeshRenderer>();
    // Avatars out of every view are not updated.
    if (animatedSkeleton) animatedSkeleton->updateWhenInvisible = skeleton::AnimatedSkeleton::UpdateMode::Nothing;
}

void Spine_Player_Controller::Update() {
    // Runs for every player in every frame: each handle is resolved once.
    if (skeleton::AnimatedSkeleton* const animated = animatedSkeleton.Get()) {
        // Only a renderer whose outfit was taken away (SetSkin with none)
        // asks again, once a request is answered.
        if (!_skinInit && !_configRequestInProgress && !avatarConfig) {
            const realtime::NetworkView* view = ViewOf(*this);
            if (view != nullptr && view->Owner() != nullptr) {
                // Outside a room the request returns before it raises _configRequestInProgress, so
                // this is tried again in the next frame. Once sent, the flag holds further
                // requests back.
                RequestAvatarConfig(realtime::SendOptions{.reliable = true});
            }
        }
        const engine::MeshRenderer* const shown = mesh.Get();
        // A missing mesh counts as out of view. Start told the skeleton to do no updates while
        // invisible, so this report decides whether it animates.
        if (shown != nullptr && shown->isVisible()) {
            animated->OnBecameVisible();
        } else {
            animated->OnBecameInvisible();
        }
    }
    // Runs with or without a skeleton and stops at zero, which TriggerCheckAnimationWithCooldown
    // reads as run out.
    _avatarCheckAnimationCooldown = std::max(0.0f, _avatarCheckAnimationCooldown - engine::Time::deltaTime());
}

// Reads avatarConfig anew in each frame, so a colour edited in place shows without another apply.
// A changed skin needs ShowHeldOutfit.
void Spine_Player_Controller::LateUpdate() {
    if (!avatarConfig) return;
    skeleton::AnimatedSkeleton* const animated = animatedSkeleton.Get();
    if (animated == nullptr) return;
    if (skeleton::Skeleton* built = animated->skeleton()) avatarConfig->ApplyColorsToAnimatedSkeleton(*built);
}

void Spine_Player_Controller::SetAvatarConfig(std::optional<AvatarConfig> config, bool replicate, bool changeEffects) {
    if (outlineSprite) outlineSprite->SetActive(false);
    gameObject().SetActive(true);
    if (config) avatarConfig = std::move(config);
    // The flag is spent before the test for a held outfit, so a first call that finds none still
    // counts as the first.
    const bool first = std::exchange(_firstSetFullSkin, false);
    if (!avatarConfig) return;
    // Checked against a catalogue that has its skins only: an empty one
    // knows no id and would strip the whole outfit.
    const PlayerSkinManager* catalogue = PlayerSkinManager::Instance();
    if (catalogue != nullptr && !catalogue->skinIdToSkin.empty()) avatarConfig->Validate();
    // What is stored is the outfit as given: the copy rebuilt from the RPC
    // holds only what the compact form carries.
    const AvatarConfig shown = *avatarConfig;

    realtime::NetworkView* view = ViewOf(*this);
    // The RPC also reaches this client, so applying the outfit here as well would do the work
    // twice. Its last argument is always true: a replicated change plays effects on every client,
    // and changeEffects counts only when nothing was sent.
    const bool sent = replicate && view != nullptr && realtime::Network::Client().InRoom() &&
                      view->RPC(kSetFullSkinRpc, realtime::RpcTarget::All,
                                realtime::Value::Custom(AvatarConfig::AvatarConfigCompact(shown)), true);
    if (!sent) ApplyOutfit(shown, changeEffects);

    // The player is tested first so that two empty references do not pass for the own player.
    const bool own = playerControllerMobile && Player_Controller_Mobile::mine().Get() == playerControllerMobile.Get();
    if (own && replicate && !first) AvatarConfig::saveAvatarConfig(shown);
}

void Spine_Player_Controller::ReceiveFullSkinRPC(const realtime::Value& record, bool changeEffects,
                                                 const realtime::MessageInfo& info) {
    // Only the owner's own SetAvatarConfig sends this call; anyone else
    // would dress another user's avatar.
    const realtime::NetworkView* view = ViewOf(*this);
    // The null tests come first because the comparison reads both sides. With owner 2, a call from
    // actor 3 is dropped and logged as "#3", and one without a sender as "#?".
    if (info.sender == nullptr || view == nullptr || view->Owner() == nullptr ||
        info.sender->ActorNumber() != view->OwnerActorNr()) {
        engine::Log::Warning(std::string("Dropped ") + kSetFullSkinRpc + " from #" +
                             (info.sender != nullptr ? std::to_string(info.sender->ActorNumber()) : "?") +
                             ": the sender does not own the player");
        return;
    }
    const auto* compact = record.AsCustom<AvatarConfig::AvatarConfigCompact>();
    if (compact == nullptr) {
        engine::Log::Warning(std::string("Dropped ") + kSetFullSkinRpc + " from #" +
                             std::to_string(info.sender->ActorNumber()) + ": its outfit could not be read");
        return;
    }
    SetFullSkinRPC(*compact, changeEffects);
}

void Spine_Player_Controller::SetFullSkinRPC(const AvatarConfig::AvatarConfigCompact& record, bool changeEffects) {
    ApplyOutfit(record.ConvertToAvatarConfig(), changeEffects);
}

void Spine_Player_Controller::ApplyOutfit(AvatarConfig outfit, bool changeEffects) {
    // Compared before oldAvatarConfig is overwritten below; afterwards the two would be equal and
    // no change would be found. The first apply has nothing to compare with, so its list is empty
    // and it plays no effects.
    const std::vector<AvatarConfig::SkinText> changed =
        oldAvatarConfig ? outfit.GetChangedCategories(*oldAvatarConfig) : std::vector<AvatarConfig::SkinText>{};
    oldAvatarConfig = outfit.Clone();
    avatarConfig = std::move(outfit);
    ShowHeldOutfit();
    if (changeEffects) PlayChangeEffects(changed);
}

void Spine_Player_Controller::ShowHeldOutfit() {
    if (!avatarConfig) return;
    // Without a catalogue the skeleton keeps the default skin it was built
    // with.
    skeleton::Skeleton* built = animatedSkeleton ? animatedSkeleton->skeleton() : nullptr;
    if (built != nullptr && PlayerSkinManager::Instance() != nullptr) {
        // Skins go on first, the setup pose then shows their attachments, and the colours come
        // last because the pose resets slot colours.
        avatarConfig->ApplySkinsToAnimatedSkeleton(*built);
        built->SetToSetupPose();
        avatarConfig->ApplyColorsToAnimatedSkeleton(*built);
    }
    if (playerControllerMobile) avatarConfig->ApplyNameColors(*playerControllerMobile);
    if (mesh) mesh->SetEnabled(true);
}

// Needs avatarConfig to hold the new outfit already, as ApplyOutfit arranges, since it decides
// between the wearing and the removal effect. A full-skin change plays the default effect once and
// skips the category entries.
void Spine_Player_Controller::PlayChangeEffects(const std::vector<AvatarConfig::SkinText>& changed) {
    const std::string_view fullSkin = AvatarConfig::FullSkinCategory();
    const bool fullSkinChanged =
        std::any_of(changed.begin(), changed.end(), [&](const AvatarConfig::SkinText& c) { return c == fullSkin; });
    bool handled = false;
    if (!fullSkinChanged) {
        for (const AvatarConfig::SkinText& category : changed) {
            for (const CategoryEffectTemplate& entry : categoryEffectTemplates) {
                if (!category || entry.category != *category) continue;
                // One flag serves the whole list: if two categories changed and only one has an
                // entry, that entry plays and the default effect does not. An entry without a
                // template counts as handled too.
                handled = true;
                Spawn(avatarConfig->GetSkin(*category) ? entry.template_ : entry.removalTemplate);
                TriggerCheckAnimationWithCooldown(entry.animationTrigger);
            }
        }
    }
    if (fullSkinChanged || (!changed.empty() && !handled)) {
        Spawn(changeSkinEffectTemplate);
        TriggerCheckAnimationWithCooldown(defaultChangeSkinAnimationTrigger);
    }
}

void Spine_Player_Controller::Spawn(const engine::TemplatePtr& effect) {
    // A missing template is an error of the player's template.
    if (!effect) return;
    const engine::GameObject& at = playerControllerMobile ? playerControllerMobile->gameObject() : gameObject();
    engine::GameObject& made = engine::Instantiate(effect);
    made.transform().SetPosition(at.transform().position());
    made.transform().SetRotation(engine::Quaternion::Identity());
}

void Spine_Player_Controller::TriggerCheckAnimationWithCooldown(const std::string& trigger) {
    if (trigger.empty()) return;
    // Only a repeat of the last trigger is held back. With the 10 second default, the same trigger
    // 4 seconds later is ignored, while a different one fires, becomes the last and starts a new
    // 10 seconds.
    if (_lastAnimationTrigger == trigger && _avatarCheckAnimationCooldown > 0) return;
    _lastAnimationTrigger = trigger;
    _avatarCheckAnimationCooldown = avatarCheckAnimationCooldownTime;
    if (animator) animator->SetTrigger(trigger);
}

// Withdraws triggers that are set but not yet consumed. The cool-down is left running, so the last
// trigger stays held back until it ends.
void Spine_Player_Controller::CancelCheckAnimationTriggers() {
    if (!animator) return;
    animator->ResetTrigger(defaultChangeSkinAnimationTrigger);
    for (const CategoryEffectTemplate& entry : categoryEffectTemplates) animator->ResetTrigger(entry.animationTrigger);
}

void Spine_Player_Controller::OnPhotonInstantiate(const std::optional<AvatarConfig::AvatarConfigCompact>& record,
                                                  bool fromEvent) {
    if (!record && fromEvent) {
        engine::Log::Warning("Dropped an outfit answer: its outfit could not be read");
        return;
    }
    AvatarConfig outfit = record ? record->ConvertToAvatarConfig() : AvatarConfig();
    if (BuildManager::IsEditorDebuging()) {
        const std::vector<std::uint8_t> text =
            AvatarConfig::AvatarConfigCompact::Serialize(record.value_or(AvatarConfig::AvatarConfigCompact()));
        engine::Log::Info("Instantiating Spine Player Controller with skin " + std::string(text.begin(), text.end()));
    }
    // Spawn data that could not be read shows the empty outfit; the owner
    // is still asked for its current one.
    SetAvatarConfig(std::move(outfit), false, false);
    _skinInit = true;
    // Must come before the request below, which raises the flag again. Only spawn data leads to a
    // request; an answer that asked again would keep the two clients exchanging events.
    _configRequestInProgress = false;
    // Events at spawn travel unreliably; a lost one leaves the spawn outfit.
    if (!fromEvent) RequestAvatarConfig(realtime::SendOptions{.reliable = false});
}

void Spine_Player_Controller::RequestAvatarConfig(const realtime::SendOptions& delivery) {
    realtime::NetworkView* view = ViewOf(*this);
    realtime::RoomClient& client = realtime::Network::Client();
    if (view == nullptr || !client.InRoom()) return;
    realtime::RaiseEventOptions to;
    // Addressed to the client in control of the view, which can differ from the owner that
    // ReceiveFullSkinRPC checks for.
    to.targetActors = {view->ControllerActorNr()};
    client.RaiseEvent(Pellmoor_Network::kAvatarConfigRequestEvent, realtime::Value(std::uint8_t{0}), to, delivery);
    _configRequestInProgress = true;
}

void Spine_Player_Controller::SaveAvatarConfigToAssetService() {
    AssetApi* assets = AssetApi::Instance();
    if (avatarConfig && assets != nullptr) assets->UpdateAvatarConfig(*avatarConfig, true);
}

void Spine_Player_Controller::SaveAvatarConfigToPreferences() {
    if (avatarConfig) AvatarConfig::saveAvatarConfig(*avatarConfig);
}

void Spine_Player_Controller::ResetSkin() {
    const AvatarConfig held = avatarConfig.value_or(AvatarConfig());
    const AvatarConfig::SkinText hair = held.GetSkin("Hair");
    const engine::Color32 hairColor = held.GetColor(1);
    const engine::Color32 skinColor = held.GetColor(0);
    AvatarConfig reset;
    AvatarConfig::SetDefault(reset, "");
    // The kept values go in after SetDefault so that they win over the defaults. With no outfit
    // held, they come from an empty AvatarConfig.
    reset.SetSkin("Hair", hair);
    reset.SetColor(1, hairColor);
    reset.SetColor(0, skinColor);
    avatarConfig = std::move(reset);
    // Going past ApplyOutfit leaves oldAvatarConfig as it was, so the next applied outfit is
    // compared with the one from before the reset.
    ShowHeldOutfit();
}
