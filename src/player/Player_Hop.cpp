#include "player/Player_Hop.h"

#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/Player.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Pseudo3DPlatform.h"

namespace {
constexpr const char* kPlatformProperty = "p";
}  // namespace

bool Player_Hop::IsOwnPlayer() const {
    const auto* view = gameObject().GetComponentInParent<realtime::NetworkView>();
    return view != nullptr && view->IsMine() &&
           gameObject().GetComponentInParent<Player_Controller_Mobile>() != nullptr;
}

int Player_Hop::GetPlatformId() const {
    const auto* view = gameObject().GetComponentInParent<realtime::NetworkView>();
    if (view == nullptr) return -1;
    if (IsOwnPlayer()) return onTopPlatform ? onTopPlatform->netId : -1;
    const realtime::Player* owner = view->Owner();
    if (owner == nullptr) return -1;
    const auto found = owner->CustomProperties().find(kPlatformProperty);
    if (found == owner->CustomProperties().end()) return -1;
    const std::int32_t* id = found->second.As<std::int32_t>();
    return id != nullptr ? *id : -1;
}

Pseudo3DPlatform* Player_Hop::GetPlatform() const {
    if (gameObject().GetComponentInParent<realtime::NetworkView>() == nullptr) return nullptr;
    if (IsOwnPlayer()) return onTopPlatform.Get();
    return Pseudo3DPlatform::Find(GetPlatformId());
}

Pseudo3DPlatform* Player_Hop::GetPlatformForMovingPlatforms() const {
    if (IsOwnPlayer()) return _oldPlatform.Get();
    return Pseudo3DPlatform::Find(GetPlatformId());
}

float Player_Hop::groundHeight() const {
    const Pseudo3DPlatform* platform = GetPlatform();
    return platform != nullptr ? platform->height : 0;
}

void Player_Hop::FixedUpdate() {
    ReportPlatform();
}

void Player_Hop::ReportPlatform() {
    if (IsOwnPlayer() && onTopPlatform.Get() != _oldPlatform.Get()) {
        _oldPlatform = onTopPlatform.Get();
        const std::int32_t id = onTopPlatform ? onTopPlatform->netId : -1;
        engine::Log::Info("Setting Platform property to: " + std::to_string(id));
        realtime::Network::Client().LocalPlayer().SetCustomProperties({{kPlatformProperty, realtime::Value(id)}});
    }
    onTopPlatform = nullptr;
}
