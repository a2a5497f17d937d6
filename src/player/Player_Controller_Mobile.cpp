#include "player/Player_Controller_Mobile.h"

#include "app/BuildManager.h"
#include "app/EventManager.h"
#include "app/SessionUserManager.h"
#include "avatar/AvatarConfig.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/Application.h"
#include "platform/engine/Find.h"
#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Collisions.h"
#include "player/Player_Movement.h"

engine::Ref<Player_Controller_Mobile>& Player_Controller_Mobile::mine() {
    static engine::ResettableStatic<engine::Ref<Player_Controller_Mobile>> value;
    return value.Get();
}

Player_Controller_Mobile::Registry& Player_Controller_Mobile::playersByTizmoId() {
    static engine::ResettableStatic<Registry> value;
    return value.Get();
}

Player_Controller_Mobile::Registry& Player_Controller_Mobile::fromActorNumber() {
    static engine::ResettableStatic<Registry> value;
    return value.Get();
}

Player_Controller_Mobile::Player_Controller_Mobile() {
    // The outfit sits on an object of its own, out of reach of the view's
    // calls, which go to this object's components.
    AnswerRpc<AvatarConfig::AvatarConfigCompact, bool>(
        Spine_Player_Controller::kSetFullSkinRpc,
        [this](const AvatarConfig::AvatarConfigCompact& record, bool changeEffects) {
            if (spinePlayerController) spinePlayerController->SetFullSkinRPC(record, changeEffects);
        });
}

void Player_Controller_Mobile::Awake() {
    // A scene without a hub (a test stage, the start scene's offline player)
    // has no joystick events to hear.
    if (engine::FindObjectOfType<EventManager>() == nullptr) return;
    EventManager::StartListening("disable_joystick", this, &Player_Controller_Mobile::disableMovement);
    EventManager::StartListening("enable_joystick", this, &Player_Controller_Mobile::enableMovement);
}

void Player_Controller_Mobile::OnPhotonInstantiate(const realtime::MessageInfo& info) {
    const realtime::ValueArray& data = info.view != nullptr ? info.view->InstantiationData() : realtime::ValueArray{};
    auto at = [&](std::size_t index) -> const realtime::Value* { return index < data.size() ? &data[index] : nullptr; };

    const std::string* json = at(1) != nullptr ? at(1)->As<std::string>() : nullptr;
    playerJson = json != nullptr ? *json : "";
    if (json::Result<PlayerJsonClass> record = PlayerJsonClass::FromJson(playerJson)) {
        username = record->user.name.value_or("");
        tizmoUserId = record->user.id;
        profilePhotoUrl = record->profilePhoto.value_or("");
    }
    const std::int32_t* partner = at(2) != nullptr ? at(2)->As<std::int32_t>() : nullptr;
    partnerPlayerId = partner != nullptr ? *partner : 0;

    playersByTizmoId()[tizmoUserId] = this;
    if (playerName) playerName->SetText(username);
    if (BuildManager::IsEditorDebuging()) {
        engine::Log::Info("Inside Callback the name passed is: " + gameObject().name() + ".");
    }
    if (info.view != nullptr && info.view->Owner() != nullptr) {
        registeredActor_ = info.view->OwnerActorNr();
        registeredByActor_ = true;
        fromActorNumber()[registeredActor_] = this;
    }

    if (spinePlayerController) {
        const auto* outfit = at(0) != nullptr ? at(0)->AsCustom<AvatarConfig::AvatarConfigCompact>() : nullptr;
        spinePlayerController->OnPhotonInstantiate(
            outfit != nullptr ? std::optional<AvatarConfig::AvatarConfigCompact>(*outfit) : std::nullopt, false);
    }
    _isMine = info.view != nullptr && info.view->IsMine();
}

void Player_Controller_Mobile::Start() {
    if (BuildManager::IsDebugMode() && engine::Application::isDevelopmentRun()) {
        engine::Log::Info("Created Player_Controller_Mobile");
    }
    realtime::NetworkView* view = photonView();
    if (view != nullptr && view->IsMine()) {
        _willManualInstantiate = false;
        BecomeMine();
    }
    if (_willManualInstantiate) ManualInitialize();
    _hasInitialized = true;
}

void Player_Controller_Mobile::BecomeMine() {
    mine() = this;
    if (playerMovement) playerMovement->isMine = true;
    if (playerCollisions) playerCollisions->isMine = true;
    if (playerMovement) playerMovement->SetJoystickInput();
    SessionUserManager* session = SessionUserManager::Instance();
    thisPlayer = session != nullptr && session->sessionUser ? *session->sessionUser : PlayerJsonClass();
    RefreshName();
}

void Player_Controller_Mobile::ManualInstantiate(const PlayerJsonClass& record, bool isMine) {
    playerJsonClass = record;
    _willManualInstantiate = true;
    _isMine = isMine;
    if (_hasInitialized) ManualInitialize();
}

void Player_Controller_Mobile::ManualInitialize() {
    thisPlayer = playerJsonClass;
    if (_isMine) {
        BecomeMine();
    }
    RefreshName();
}

void Player_Controller_Mobile::Refresh(const PlayerJsonClass& record) {
    thisPlayer = record;
    RefreshName();
}

void Player_Controller_Mobile::RefreshName() {
    if (!playerName) return;
    // A test user's name is not shown in a release build.
    if (thisPlayer.isTestJson && BuildManager::IsReleaseMode()) {
        playerName->SetText("");
        return;
    }
    playerName->SetText(thisPlayer.user.name.value_or(""));
}

void Player_Controller_Mobile::disableMovement() {
    if (playerMovement) playerMovement->SetEnabled(false);
}

void Player_Controller_Mobile::enableMovement() {
    if (playerMovement) playerMovement->SetEnabled(true);
}

void Player_Controller_Mobile::OnDestroy() {
    EventManager::StopListening("disable_joystick", this, &Player_Controller_Mobile::disableMovement);
    EventManager::StopListening("enable_joystick", this, &Player_Controller_Mobile::enableMovement);
    playersByTizmoId().erase(tizmoUserId);
    if (mine().Get() == this) mine() = nullptr;
    if (registeredByActor_) fromActorNumber().erase(registeredActor_);
}
