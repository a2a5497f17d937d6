#include "avatar/Spine_Player_Controller.h"

#include <utility>

#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"

void Spine_Player_Controller::Awake() {
    if (!playerControllerMobile) playerControllerMobile = gameObject().GetComponentInParent<Player_Controller_Mobile>();
}

void Spine_Player_Controller::SetAvatarConfig(std::optional<AvatarConfig> config, bool replicate, bool changeEffects) {
    if (config) avatarConfig = std::move(config);
    const bool first = std::exchange(_firstSetFullSkin, false);
    if (!avatarConfig) return;
    // What is stored is the outfit as given: the copy rebuilt from the RPC
    // holds only what the compact form carries.
    const AvatarConfig shown = *avatarConfig;

    realtime::NetworkView* view = playerControllerMobile ? playerControllerMobile->photonView() : nullptr;
    if (replicate && view != nullptr && realtime::Network::Client().InRoom()) {
        view->RPC(kSetFullSkinRpc, realtime::RpcTarget::All,
                  realtime::Value::Custom(AvatarConfig::AvatarConfigCompact(shown)), true);
    } else {
        ApplyLocally(shown, changeEffects);
    }

    const bool own = playerControllerMobile && Player_Controller_Mobile::mine().Get() == playerControllerMobile.Get();
    if (own && replicate && !first) AvatarConfig::saveAvatarConfig(shown);
}

void Spine_Player_Controller::SetFullSkinRPC(const AvatarConfig::AvatarConfigCompact& record, bool changeEffects) {
    ApplyLocally(record.ConvertToAvatarConfig(), changeEffects);
}

void Spine_Player_Controller::ApplyLocally(AvatarConfig config, bool changeEffects) {
    // The skeleton and the change effects come with the renderer.
    (void)changeEffects;
    avatarConfig = std::move(config);
}

void Spine_Player_Controller::OnPhotonInstantiate(const std::optional<AvatarConfig::AvatarConfigCompact>& record,
                                                  bool fromEvent) {
    if (record) {
        SetAvatarConfig(record->ConvertToAvatarConfig(), false, false);
        _skinInit = true;
    }
    _configRequestInProgress = false;
    // Events at spawn travel unreliably; a lost one leaves the spawn outfit.
    if (!fromEvent) RequestAvatarConfig(realtime::SendOptions{.reliable = false});
}

void Spine_Player_Controller::RequestAvatarConfig(const realtime::SendOptions& delivery) {
    realtime::NetworkView* view = playerControllerMobile ? playerControllerMobile->photonView() : nullptr;
    realtime::RoomClient& client = realtime::Network::Client();
    if (view == nullptr || !client.InRoom()) return;
    realtime::RaiseEventOptions to;
    to.targetActors = {view->ControllerActorNr()};
    client.RaiseEvent(Pellmoor_Network::kAvatarConfigRequestEvent, realtime::Value(std::uint8_t{0}), to, delivery);
    _configRequestInProgress = true;
}

void Spine_Player_Controller::SaveAvatarConfigToPreferences() {
    if (avatarConfig) AvatarConfig::saveAvatarConfig(*avatarConfig);
}
