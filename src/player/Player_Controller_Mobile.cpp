/*
 * Sets up a player from either a network spawn or a manual call and keeps the lookups by which
 * other code finds it. A networked player gets its record, name and outfit in OnPhotonInstantiate,
 * and Start then calls BecomeMine if the view is the local user's; a manual one goes through
 * ManualInstantiate and ManualInitialize. BecomeMine is shared by both paths and fills mine(). The
 * stored outfit lives in the preferences and is read afresh through StoredOutfit, so a change must
 * be saved before a refresh can show it. OnDestroy takes the player out of the lookups again.
 */
#include "player/Player_Controller_Mobile.h"

#include <cstdint>
#include <string>

#include "app/BuildManager.h"
#include "app/EventManager.h"
#include "app/PlayerManager.h"
#include "app/RemoteConfigs.h"
#include "app/SessionUserManager.h"
#include "avatar/AssetApi.h"
#include "avatar/AvatarConfig.h"
#include "avatar/PlayerSkinManager.h"
#include "avatar/Spine_Player_Controller.h"
#include "lands/PlayerNftSkinManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Find.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Statics.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/Room.h"
#include "player/Player_Collisions.h"
#include "player/Player_Movement.h"
#include "rooms/Pellmoor_Network.h"
#include "ui/OnboardingManager.h"

// Returned by reference because callers assign through it; the value is built on first use.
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
    // The record is taken as any value so that one that could not be read
    // still reaches the renderer, which logs it.
    AnswerRpcWithInfo<realtime::Value, bool>(
        Spine_Player_Controller::kSetFullSkinRpc,
        [this](const realtime::Value& record, bool changeEffects, const realtime::MessageInfo& info) {
            if (spinePlayerController) spinePlayerController->ReceiveFullSkinRPC(record, changeEffects, info);
        });
    AnswerRpcWithInfo<>("ForceToLeaveRPC", [this](const realtime::MessageInfo& info) { ForceToLeaveRPC(info); });
}

void Player_Controller_Mobile::Awake() {
    // A scene without a hub (a test stage, the start scene's offline player)
    // has no joystick events to hear.
    if (engine::FindObjectOfType<EventManager>() == nullptr) return;
    EventManager::StartListening("disable_joystick", this, &Player_Controller_Mobile::disableMovement);
    EventManager::StartListening("enable_joystick", this, &Player_Controller_Mobile::enableMovement);
}

void Player_Controller_Mobile::OnPhotonInstantiate(const realtime::MessageInfo& info) {
    // The conditional yields a temporary, which this const reference keeps alive to the end of the
    // method, so the pointers from at() stay valid.
    const realtime::ValueArray& data = info.view != nullptr ? info.view->InstantiationData() : realtime::ValueArray{};
    // Slot 0 holds the compact outfit, 1 the JSON record and 2 the partner's id. A missing slot
    // gives null, and the reads below test for it, so short data leads to defaults instead of a
    // read past the end.
    auto at = [&](std::size_t index) -> const realtime::Value* { return index < data.size() ? &data[index] : nullptr; };

    const std::string* json = at(1) != nullptr ? at(1)->As<std::string>() : nullptr;
    playerJson = json != nullptr ? *json : "";
    // A record that cannot be parsed leaves the name, id and photo as they were; the player is
    // still registered below under the id it has.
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
        // The number is stored so that OnDestroy can remove the entry without asking the view for
        // its owner.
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
        // A view owned by the local user wins over a pending manual setup, so BecomeMine does not
        // run a second time below.
        _willManualInstantiate = false;
        BecomeMine();
    }
    // Handles a ManualInstantiate that came before Start; one that comes later sees
    // _hasInitialized and runs at once.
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
    // For the own player BecomeMine replaces this with the session's record, so the manual record
    // is the one shown only for others.
    thisPlayer = playerJsonClass;
    if (_isMine) {
        BecomeMine();
        CheckIfUsingValidNFTSkin();
        if (engine::Preferences::HasKey(AvatarConfig::kPreferenceKey)) {
            engine::Log::Info("Found the avatar config in the stored preferences");
        }
    }
    RefreshSkin();
    RefreshName();
}

// Changes the record and the label only; the outfit, username and tizmoUserId, and with it the
// lookup key, stay.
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

// Gives nullopt when nothing is stored and also when the stored config cannot be read, which is
// logged; a successful read may be empty as well. Callers therefore test one optional and need not
// tell these cases apart.
std::optional<AvatarConfig> Player_Controller_Mobile::StoredOutfit() {
    if (!engine::Preferences::HasKey(AvatarConfig::kPreferenceKey)) return std::nullopt;
    json::Result<std::optional<AvatarConfig>> stored = AssetApi::GetAvatarConfig();
    if (!stored) {
        engine::Log::Error("The stored avatar config cannot be read: " + stored.error());
        return std::nullopt;
    }
    return std::move(stored.value());
}

void Player_Controller_Mobile::RefreshSkin() {
    std::optional<AvatarConfig> config = StoredOutfit();
    if (config && config->fullSkin()) {
        // The check may have stored the default items in its place.
        CheckIfUsingValidNFTSkin();
        config = StoredOutfit();
    }
    if (!config) return;
    if (spinePlayerController) spinePlayerController->SetAvatarConfig(*config, true, false);

    const PlayerSkinManager* skins = PlayerSkinManager::Instance();
    const std::size_t slots = skins != nullptr ? skins->colorSlots.size() : 0;
    // With 4 slots and 3 stored colours, slots 0 to 2 are passed over and slot 3 deletes the
    // stored outfit and asks for the character dialog.
    for (std::size_t slot = 0; slot < slots; ++slot) {
        // A stored white was chosen (the shade slider can force white); only
        // a slot with no stored colour means the avatar was never finished.
        if (slot < config->colorSerializables.size()) continue;
        OnboardingManager* onboarding = OnboardingManager::Instance();
        // The stored outfit is kept when there is no onboarding to replace it or when it has no
        // skin categories.
        if (onboarding == nullptr || config->skinCategories().empty()) continue;
        engine::Preferences::DeleteKey(AvatarConfig::kPreferenceKey);
        onboarding->TryOpenDismissableCharacterCreationDialog();
    }
}

// Swaps a stored full skin for the default items unless the NFT skin manager reports a connection.
// A missing manager counts as not connected, but without a PlayerManager nothing is checked at
// all.
void Player_Controller_Mobile::CheckIfUsingValidNFTSkin() {
    if (PlayerManager::Instance() == nullptr) return;
    std::optional<AvatarConfig> config = StoredOutfit();
    if (!config || !config->fullSkin()) return;
    PlayerNftSkinManager* nft = PlayerNftSkinManager::Instance();
    if (nft != nullptr && nft->IsConnected()) return;

    config->SetFullSkin(std::nullopt);
    AvatarConfig::SetDefault(*config, "");
    // Saved before returning because RefreshSkin reads the preferences again to see the change.
    AvatarConfig::saveAvatarConfig(*config);
    // The stored outfit belongs to the own player, so the change is shown there, whichever player
    // ran the check.
    Player_Controller_Mobile* own = mine().Get();
    if (own != nullptr && own->spinePlayerController) own->spinePlayerController->SetAvatarConfig(*config, false, true);
}

void Player_Controller_Mobile::disableMovement() {
    if (playerMovement) playerMovement->SetEnabled(false);
}

void Player_Controller_Mobile::enableMovement() {
    if (playerMovement) playerMovement->SetEnabled(true);
}

// Sent to the target alone; whether to obey is decided on the target's side, in ForceToLeaveRPC.
void Player_Controller_Mobile::ForceToLeave(const realtime::Player& target) {
    if (realtime::NetworkView* view = photonView()) view->RPC("ForceToLeaveRPC", target);
}

void Player_Controller_Mobile::ForceToLeaveRPC(const realtime::MessageInfo& info) {
    if (!MayForceToLeave(info.sender)) {
        engine::Log::Warning("ForceToLeaveRPC from " +
                             (info.sender != nullptr ? info.sender->ToString() : std::string("an unknown player")) +
                             " ignored: only the master client, as an admin or the land's owner, may send it");
        return;
    }
    Pellmoor_Network::playerDidLeaveGame();
}

// Room user ids are what each client claims for itself, so this only adds to
// the kick tools' own checks: a leave may be forced by the master client
// alone, and only by an admin or, in a land, by the land's owner.
bool Player_Controller_Mobile::MayForceToLeave(const realtime::Player* sender) {
    // An empty user id is turned away here, as it would otherwise equal an empty landOwnerId.
    if (sender == nullptr || !sender->IsMasterClient() || sender->UserId().empty()) return false;
    const std::string& userId = sender->UserId();
    // Ids are compared as decimal text, so admin 42 matches "42" but not "042". Without a list the
    // land rule still applies.
    if (const auto admins = RemoteConfigs::Instance().getAdminIDList()) {
        for (const std::int32_t id : *admins) {
            if (std::to_string(id) == userId) return true;
        }
    }
    const Pellmoor_Network* network = Pellmoor_Network::Instance();
    const bool land = network != nullptr &&
                      (network->roomType == TizmoRoomType::NftLand || network->roomType == TizmoRoomType::PRIVATE_V2);
    const realtime::Room* room = realtime::Network::Client().CurrentRoom();
    if (!land || room == nullptr) return false;
    const auto owner = room->CustomProperties().find("landOwnerId");
    if (owner == room->CustomProperties().end()) return false;
    const std::string* ownerId = owner->second.As<std::string>();
    return ownerId != nullptr && *ownerId == userId;
}

void Player_Controller_Mobile::OnDestroy() {
    EventManager::StopListening("disable_joystick", this, &Player_Controller_Mobile::disableMovement);
    EventManager::StopListening("enable_joystick", this, &Player_Controller_Mobile::enableMovement);
    playersByTizmoId().erase(tizmoUserId);
    // Cleared only by the player it points to, so destroying another player leaves the own one
    // registered.
    if (mine().Get() == this) mine() = nullptr;
    // A player spawned without an owner was not entered, so its registeredActor_ must not be used
    // to erase an entry.
    if (registeredByActor_) fromActorNumber().erase(registeredActor_);
}
