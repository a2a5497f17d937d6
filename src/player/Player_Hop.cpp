/*
 * Simulates a player's height, hops and seats on top of a body that stays on the ground plane.
 * HopInPlace and HopToSeat send calls to the room; the RPC methods check the sender, and those
 * that really hop go through StartHop, as the offline methods do directly. FixedUpdate then
 * carries the hop out: it reads the seat and the ground height, moves zPos, places the visual, the
 * shadow and the sorting offsets, and finally detects the landing. The platform underfoot has to
 * be written to onTopPlatform before each FixedUpdate, because ReportPlatform clears it at the end
 * of the step.
 */
#include "player/Player_Hop.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/Messenger.h"
#include "app/SceneInformationManager.h"
#include "app/TapEvent.h"
#include "app/TizmoRoomType.h"
#include "input/Camera_Sound.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/realtime/Network.h"
#include "platform/realtime/NetworkView.h"
#include "platform/realtime/Player.h"
#include "player/PlayerChannels.h"
#include "player/Player_Collisions.h"
#include "player/Player_Controller_Mobile.h"
#include "player/Player_Movement.h"
#include "player/Pseudo3DPlatform.h"
#include "player/SenderRule.h"
#include "rooms/Pellmoor_Network.h"
#include "voice/AgoraPrivateRoom.h"
#include "voice/NftLandAgoraPrivateZone.h"
#include "world/DrawingTileQuadrant.h"
#include "world/SitPoint.h"
#include "world/sorting/IsoSpriteSorting.h"

namespace {
constexpr const char* kPlatformProperty = "p";
constexpr const char* kSeatProperty = "s";

void PlayAt(const char* sound, engine::Vector3 at) {
    if (Camera_Sound* sounds = Camera_Sound::OfMainCamera()) sounds->PlaySoundAtPosition(sound, {at.x, at.y}, 1);
}

void PlayUnplaced(const char* sound) {
    if (Camera_Sound* sounds = Camera_Sound::OfMainCamera()) sounds->PlaySound(sound);
}

// No listener is required, so a scene where nothing waits for this event can still seat players.
void BroadcastSeated(bool seated) {
    Messenger::Broadcast<bool>(TapEventName(TapEvent::PLAYER_HOP_TO_SEAT), seated,
                               MessengerMode::DONT_REQUIRE_LISTENER);
}

TizmoRoomType RoomType() {
    const Pellmoor_Network* network = Pellmoor_Network::Instance();
    return network != nullptr ? network->roomType : TizmoRoomType::None;
}

std::string PointText(engine::Vector2 point) {
    std::ostringstream text;
    text << "(" << point.x << ", " << point.y << ")";
    return text.str();
}
}  // namespace

Player_Hop::Player_Hop() {
    AnswerRpcWithInfo<>("HopInPlaceRPC", [this](const realtime::MessageInfo& info) { HopInPlaceRPC(info); });
    AnswerRpcWithInfo<>("StifledHopRPC", [this](const realtime::MessageInfo& info) { StifledHopRPC(info); });
    AnswerRpcWithInfo<realtime::Value>(
        "HopToSeatRPC",
        [this](const realtime::Value& uid, const realtime::MessageInfo& info) { HopToSeatRPC(uid, info); });
    AnswerRpcWithInfo<engine::Vector2>(
        "HopToPointRPC",
        [this](engine::Vector2 point, const realtime::MessageInfo& info) { HopToPointRPC(point, info); });
}

bool Player_Hop::IsOwnPlayer() const {
    const auto* view = gameObject().GetComponentInParent<realtime::NetworkView>();
    return view != nullptr && view->IsMine() &&
           gameObject().GetComponentInParent<Player_Controller_Mobile>() != nullptr;
}

int Player_Hop::GetPlatformId() const {
    const auto* view = gameObject().GetComponentInParent<realtime::NetworkView>();
    if (view == nullptr) return -1;
    // The own player answers from the current physics step and not from its property, which
    // follows only in ReportPlatform.
    if (IsOwnPlayer()) return onTopPlatform ? onTopPlatform->netId : -1;
    const realtime::Player* owner = view->Owner();
    if (owner == nullptr) return -1;
    const auto found = owner->CustomProperties().find(kPlatformProperty);
    if (found == owner->CustomProperties().end()) return -1;
    // A property of another type reads as null and counts as no platform.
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

// --- neighbours and placement ---

engine::GameObject& Player_Hop::Parent() const {
    return playerParent ? *playerParent : gameObject();
}

Player_Collisions* Player_Hop::Collisions() const {
    if (playerCollisions) return playerCollisions.Get();
    const auto* controller = gameObject().GetComponentInParent<Player_Controller_Mobile>();
    return controller != nullptr ? controller->playerCollisions.Get() : nullptr;
}

Player_Movement* Player_Hop::Movement() const {
    if (playerMovement) return playerMovement.Get();
    const auto* controller = gameObject().GetComponentInParent<Player_Controller_Mobile>();
    return controller != nullptr ? controller->playerMovement.Get() : nullptr;
}

engine::Vector3 Player_Hop::CurrentPosition() const {
    return Parent().transform().position();
}

void Player_Hop::SetPosition(engine::Vector3 position) const {
    Parent().transform().SetPosition(position);
}

float Player_Hop::ScaleY() const {
    // A scale of 0 becomes 1, because callers divide by the result.
    const float scale = gameObject().transform().localScale().y;
    return scale != 0 ? scale : 1;
}

void Player_Hop::LowerSorting(float by) const {
    // Both points get the same shift. FixedUpdate first resets the offsets from their originals,
    // so the shifts do not add up over the steps.
    if (!isoSpriteSorting) return;
    isoSpriteSorting->SorterPositionOffset.y -= by;
    isoSpriteSorting->SorterPositionOffset2.y -= by;
}

int Player_Hop::OwnerActorNr() const {
    const auto* view = gameObject().GetComponentInParent<realtime::NetworkView>();
    return view != nullptr ? view->OwnerActorNr() : -1;
}

// --- seats ---

std::optional<std::string> Player_Hop::GetSittingOn() const {
    // While getting up, the seat is hidden even if the owner's property still names it, so
    // FixedUpdate does not pull the player back onto it.
    if (_nullifySittingOnUntilNextOnGround) return std::nullopt;
    const auto* view = gameObject().GetComponentInParent<realtime::NetworkView>();
    const realtime::Player* owner = view != nullptr ? view->Owner() : nullptr;
    // Without an owner the seat is the one HopToSeatOffline stored.
    if (owner == nullptr) {
        if (!_localSeatUid.empty()) return _localSeatUid;
        return std::nullopt;
    }
    const auto found = owner->CustomProperties().find(kSeatProperty);
    if (found == owner->CustomProperties().end()) return std::nullopt;
    const std::string* uid = found->second.As<std::string>();
    if (uid == nullptr) return std::nullopt;
    return *uid;
}

SitPoint* Player_Hop::GetSitPoint() const {
    const std::optional<std::string> uid = GetSittingOn();
    return uid ? SitPoint::ByUidOrNull(*uid) : nullptr;
}

bool Player_Hop::Grounded() const {
    // Both tests are needed: at the start of a hop zPos still equals the ground height, and only
    // the positive zVel tells that the player is leaving it.
    return zPos <= groundHeight() && zVel <= 0;
}

// The speed that reaches _curHopHeight at half of hopTime: a height of 5 and a time of 0.5 s give
// 5 * 4 / 0.5 = 40.
float Player_Hop::GetJumpVelocity() const {
    return _curHopHeight * 4 / hopTime;
}

// The constant pull that brings the player back to its starting height after hopTime: 5 * -8 /
// 0.25 = -160. A speed of 40 is then used up after 0.25 s, at a height of 40 * 0.25 / 2 = 5.
float Player_Hop::GetAcceleration() const {
    return _curHopHeight * -8 / (hopTime * hopTime);
}

void Player_Hop::RegisterDrawingTile(DrawingTileQuadrant* tile) {
    _lastVisitedDrawingTile = tile;
}

void Player_Hop::ClearDrawingTile() {
    _lastVisitedDrawingTile = nullptr;
}

DrawingTileQuadrant* Player_Hop::lastVisitedDrawingTile() const {
    return _lastVisitedDrawingTile.Get();
}

void Player_Hop::AddPlayerHopInPlace(PlayerHopInPlaceHandler handler) {
    OnPlayerHopInPlace.push_back(std::move(handler));
}

// Takes out one equal handler, so a handler added twice has to be removed twice; an unknown one is
// ignored.
void Player_Hop::RemovePlayerHopInPlace(const PlayerHopInPlaceHandler& handler) {
    const auto found = std::find(OnPlayerHopInPlace.begin(), OnPlayerHopInPlace.end(), handler);
    if (found != OnPlayerHopInPlace.end()) OnPlayerHopInPlace.erase(found);
}

// The common start of all hops. With useStartEnd, FixedUpdate slides the body from _hopStart to
// _hopEnd, which the caller has to set; with inPlace, the next fixed step reports hoppedInPlace.
void Player_Hop::StartHop(bool useStartEnd, bool inPlace) {
    _curHopHeight = nextJumpIsHighJump ? highHopHeight : hopHeight;
    hopProgress = hopTime;
    // Uses up the grace time; otherwise a second tap right after take-off would pass the airborne
    // test in HopInPlace.
    _coyoteCooldown = 0;
    zVel = 4 * _curHopHeight / hopTime;
    _useStartEnd = useStartEnd;
    if (inPlace) _queueHopInPlace = true;
}

// --- networked hops ---

void Player_Hop::HopInPlace() {
    // A hop with a target, such as one to a seat, is not interrupted. A hop in place is held back
    // by the ground test further down.
    if (hopProgress > 0 && _useStartEnd) return;
    if (const std::optional<std::string> seat = GetSittingOn()) {
        const TizmoRoomType type = RoomType();
        // A tap while seated means standing up, except in these two room types, where the player
        // hops on the seat if it is jumpable and otherwise stays put.
        if (type != TizmoRoomType::Dating && type != TizmoRoomType::NftLand) {
            HopToSeat(nullptr);
            return;
        }
        const SitPoint* point = SitPoint::ByUidOrNull(*seat);
        if (point == nullptr || !point->jumpable) return;
    }
    auto* view = gameObject().GetComponentInParent<realtime::NetworkView>();
    if (view == nullptr) return;
    // A stifled hop is still sent, so that the clients see hoppedInPlace for one step although the
    // player does not leave the ground. It comes before the ground test and therefore also counts
    // in the air.
    if (stifleHop || _stifleHopCooldown > 0) {
        view->RPC("StifledHopRPC", realtime::RpcTarget::All);
        return;
    }
    // The cooldown is a grace time: for up to coyoteTime after the player runs off an edge, the
    // hop is still accepted.
    if (!Grounded() && _coyoteCooldown <= 0) return;
    if (IsOwnPlayer() && !GetSittingOn()) playerchannels::Raise(OnPlayerHopInPlace);
    view->RPC("HopInPlaceRPC", realtime::RpcTarget::All);
}

void Player_Hop::HopToSeat(SitPoint* seat) {
    // A recorded occupant stops the request before it is sent; -1 stands for a free seat. The
    // decision itself falls with TryOccupy in HopToSeatRPC, since another player may claim the
    // seat in the meantime.
    if (seat != nullptr && SitPoint::GetActorFromUID(seat->uid()) != -1) return;
    PlayUnplaced("hop");
    auto* view = gameObject().GetComponentInParent<realtime::NetworkView>();
    if (view == nullptr) return;
    if (view->IsMine()) {
        // Sitting down clears all three flags. Standing up sets _stayOnGround and
        // _standUpRelaying; the latter keeps FixedUpdate from repeating the request until the call
        // has come back.
        _isSending = false;
        _stayOnGround = seat == nullptr;
        _standUpRelaying = seat == nullptr;
    }
    if (seat != nullptr) {
        // Sent through the server, the call also returns to its sender that way, so rival claims
        // to one seat arrive in one order on the clients.
        view->RPC("HopToSeatRPC", realtime::RpcTarget::AllViaServer, seat->uid());
    } else {
        view->RPC("HopToSeatRPC", realtime::RpcTarget::AllViaServer, realtime::Value());
    }
}

bool Player_Hop::FromThisPlayersUser(const realtime::MessageInfo& info) const {
    return SentByPlayersUser(gameObject().GetComponentInParent<Player_Controller_Mobile>(), info);
}

void Player_Hop::HopInPlaceRPC(const realtime::MessageInfo& info) {
    if (!FromThisPlayersUser(info)) return;
    // Each client judges the zone by its own copy of the player; only the player's own device
    // plays the refusal.
    if (noJumpAllowed) {
        if (IsOwnPlayer()) PlayAt("no_can_do", CurrentPosition());
        return;
    }
    StartHop(false, true);
    PlayAt("hop", CurrentPosition());
}

void Player_Hop::StifledHopRPC(const realtime::MessageInfo& info) {
    if (!FromThisPlayersUser(info)) return;
    // There is no StartHop here: zPos and zVel stay as they are.
    _queueHopInPlace = true;
}

void Player_Hop::HopToSeatRPC(const realtime::Value& uidValue, const realtime::MessageInfo& info) {
    if (!FromThisPlayersUser(info)) return;
    const bool own = IsOwnPlayer();
    const int owner = OwnerActorNr();
    if (const std::string* uid = uidValue.As<std::string>()) {
        SitPoint* seat = SitPoint::ByUidOrNull(*uid);
        // The seat the room has for the player, also while it is still
        // getting up from it.
        const std::optional<std::string> previous = SitPoint::GetUIDFromActor(owner);
        // Changing straight from one seat to another leaves the old seat's voice room first. The
        // same uid is skipped, so a repeated call does not leave the room it is about to join.
        if (own && previous && *previous != *uid) SeatVoice(*previous, false);
        if (!SitPoint::TryOccupy(*uid, owner)) return;
        if (own) engine::Log::Info("Seated in seat: " + *uid);
        _hopStart = CurrentPosition();
        // A seat that is not found here gives a hop on the spot, with start and end equal.
        _hopEnd = seat != nullptr ? seat->transform().position() : _hopStart;
        StartHop(true, false);
        SeatVoice(*uid, true);
        BroadcastSeated(true);
        return;
    }
    // Null is the request to stand up; a value of any other type is ignored.
    if (!uidValue.IsNull()) return;
    if (own) _standUpRelaying = false;
    // Read before the seat is vacated and hidden below: GetSittingOn returns nothing afterwards,
    // while the uid is needed for the voice room, Vacate and the return point.
    const std::optional<std::string> sittingOn = GetSittingOn();
    if (!sittingOn) return;
    SeatVoice(*sittingOn, false);
    SitPoint::Vacate(*sittingOn, owner);
    if (own) engine::Log::Info("Vacating seat.");
    const SitPoint* seat = SitPoint::ByUidOrNull(*sittingOn);
    _hopStart = CurrentPosition();
    _hopEnd = seat != nullptr ? seat->returnPoint() : _hopStart;
    StartHop(true, false);
    _nullifySittingOnUntilNextOnGround = true;
    _enableMovementWhenDone = true;
    BroadcastSeated(false);
}

void Player_Hop::HopToPointRPC(engine::Vector2 point, const realtime::MessageInfo& info) {
    if (!FromThisPlayersUser(info)) return;
    // NaN or infinity would become _hopEnd and from there the position of the body.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        engine::Log::Warning("HopToPointRPC to " + PointText(point) + " dropped: the point is not finite");
        return;
    }
    if (IsOwnPlayer()) engine::Log::Info("Hop to point: " + PointText(point));
    _hopStart = CurrentPosition();
    _hopEnd = {point.x, point.y, 0};
    StartHop(true, false);
}

// Voice follows the own player's seat only, and a voice space has its own.
void Player_Hop::SeatVoice(const std::string& uid, bool join) const {
    if (!IsOwnPlayer() || RoomType() == TizmoRoomType::JubbChat) return;
    const SitPoint* seat = SitPoint::ByUidOrNull(uid);
    if (seat == nullptr) return;
    auto* room = seat->gameObject().GetComponentInParent<AgoraPrivateRoom>();
    if (room == nullptr) return;
    std::string scene;
    if (const SceneInformationManager* information = SceneInformationManager::Instance()) {
        scene = information->sceneInformation.name;
    }
    // Lower-cased so that a scene called "NftPark" matches as well. On a match the shared zone
    // joins and leaves the room, otherwise the seat's room does it itself.
    std::transform(scene.begin(), scene.end(), scene.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool land = scene.find("nft") != std::string::npos;
    if (join) {
        engine::Log::Info("Connecting to private room for seat: " + uid);
        if (land) {
            if (NftLandAgoraPrivateZone* zone = NftLandAgoraPrivateZone::Instance()) zone->JoinPrivateRoom(room);
        } else {
            room->ConnectToAgoraPrivateRoom();
        }
        return;
    }
    if (land) {
        if (NftLandAgoraPrivateZone* zone = NftLandAgoraPrivateZone::Instance()) zone->LeavePrivateRoom();
    } else {
        engine::Log::Info("Disconnecting from private room for sitting_on: " + uid);
        room->DisconnectFromAgoraPrivateRoom();
    }
}

// --- the home island ---

void Player_Hop::HopOffline() {
    if (!Grounded() && _coyoteCooldown <= 0) return;
    if (noJumpAllowed) {
        PlayAt("no_can_do", CurrentPosition());
        return;
    }
    // Comes before the sound below because HopToSeatOffline plays its own.
    if (GetSittingOn()) {
        HopToSeatOffline(nullptr);
        return;
    }
    PlayUnplaced("hop");
    StartHop(false, true);
}

void Player_Hop::HopToSeatOffline(SitPoint* seat) {
    PlayUnplaced("hop");
    _hopStart = CurrentPosition();
    if (seat != nullptr) {
        _localSeatUid = seat->uid();
        _hopEnd = seat->transform().position();
        StartHop(true, false);
        return;
    }
    // Looked up before _localSeatUid is cleared, since GetSitPoint finds the seat through that
    // uid.
    const SitPoint* current = GetSitPoint();
    _hopEnd = current != nullptr ? current->returnPoint() : _hopStart;
    _localSeatUid.clear();
    StartHop(true, false);
    _enableMovementWhenDone = true;
}

// --- lifecycle ---

void Player_Hop::Awake() {
    _curHopHeight = hopHeight;
}

void Player_Hop::Start() {
    // Settings arrive after creation, so the channel is taken here.
    InputChannel* channel = inputChannel;
    if (channel == nullptr) {
        if (Player_Movement* movement = Movement()) channel = &movement->inputChannel;
    }
    if (channel != nullptr) {
        channel->OnHopTriggered.push_back(engine::Callback<void()>::Of(this, &Player_Hop::HopOffline));
        listenedChannel_ = channel;
    }
    // These are the resting offsets that FixedUpdate starts from in each step; adding to the live
    // values instead would let the height pile up.
    if (playerVisual) _playerVisualYOriginal = playerVisual->transform().localPosition().y;
    if (isoSpriteSorting) {
        _isoSpriteSortingPositionOffsetYOriginal = isoSpriteSorting->SorterPositionOffset.y;
        _isoSpriteSortingPositionOffsetYOriginal2 = isoSpriteSorting->SorterPositionOffset2.y;
    }
    if (shadowParent) _shadowParentYOriginal = shadowParent->transform().localPosition().y;
    if (shadowIsoSpriteSorter) _shadowSortingPointYOriginal = shadowIsoSpriteSorter->SorterPositionOffset.y;
    if (shadowHighlightIsoSpriteSorter) {
        _shadowHighlightSortingPointYOriginal = shadowHighlightIsoSpriteSorter->SorterPositionOffset.y;
    }
    _curHopHeight = hopHeight;
    _oldXY = engine::Vector2(CurrentPosition());
}

void Player_Hop::OnDestroy() {
    if (listenedChannel_ == nullptr) return;
    auto& list = listenedChannel_->OnHopTriggered;
    // The entry is found by an equal callback made anew, so the object and method have to match
    // those used in Start.
    const auto found = std::find(list.begin(), list.end(), engine::Callback<void()>::Of(this, &Player_Hop::HopOffline));
    if (found != list.end()) list.erase(found);
    listenedChannel_ = nullptr;
}

void Player_Hop::Update() {
    if (engine::Application::isDesktopDevelopmentRun() && engine::Input::GetKeyDown(engine::KeyCode::Space) &&
        IsOwnPlayer()) {
        HopInPlace();
    }
}

void Player_Hop::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime();
    const float g = groundHeight();
    // In a no-jump zone a rise is cancelled and the player sinks at a fixed speed: at 5 units per
    // second, a step of 0.02 s takes 0.1 off zPos, stopping at the ground.
    if (noJumpAllowed && zPos > g) {
        zVel = 0;
        zPos = std::max(g, zPos - dt * groundingSpeedInNoJumpZone);
    }
    const std::optional<std::string> seat = GetSittingOn();
    Player_Collisions* collisions = Collisions();
    Player_Movement* movement = Movement();

    // Waits for the hop to finish, so the body is not pinned to the seat while still on its way.
    // The exact test works because the countdown and the landing below both set hopProgress to 0.
    if (seat && hopProgress == 0) {
        if (SitPoint* point = SitPoint::ByUidOrNull(*seat)) {
            if (!_stayOnGround) {
                if (!point->canMoveWhileSitting && point->setPositionConstantlyWhileSitting) {
                    SetPosition(point->transform().position());
                }
                if (collisions != nullptr) collisions->_curEnabled = point->canMoveWhileSitting;
                if (movement != nullptr && movement->movementEnabled() != point->canMoveWhileSitting) {
                    movement->SetMovementEnabled(point->canMoveWhileSitting);
                }
            } else if (IsOwnPlayer() && !_standUpRelaying) {
                // The stand-up has not reached "s" yet: clear it here and ask once more.
                SitPoint::Vacate(*seat, realtime::Network::Client().LocalPlayer().ActorNumber());
                if (!_isSending) {
                    HopToSeat(nullptr);
                    // Set after HopToSeat, which resets it; the other way round the mark would be
                    // lost and the request could be sent again.
                    _isSending = true;
                }
                return;
            }
        }
    }

    // Collisions and movement stay off while the body slides to or from a seat, as both could take
    // it off the path between _hopStart and _hopEnd.
    if (hopProgress > 0 && (seat || _enableMovementWhenDone)) {
        if (collisions != nullptr) collisions->_curEnabled = false;
        if (movement != nullptr && movement->movementEnabled()) movement->SetMovementEnabled(false);
    }

    // A player below the ground cannot walk out of a pit.
    if (!onTopPlatform && _oldPlatform && _oldPlatform->height < 0 && zPos < 0) {
        SetPosition({_oldXY.x, _oldXY.y, 0});
        onTopPlatform = _oldPlatform.Get();
    }

    // The position moves before the speed changes: with a speed of 40 and a step of 0.02 s, the
    // first step lifts zPos by 0.8 and leaves 40 - 3.2 = 36.8. The speed test below lets a rising
    // player pass the ground height without being caught by it.
    zPos += zVel * dt;
    if (zPos <= g && zVel <= 0) {
        zPos = g;
        zVel = 0;
    } else {
        zVel += dt * (-8 * _curHopHeight / (hopTime * hopTime));
    }

    // The exact comparison works because landing copies the ground height into zPos, so the
    // teleport waits until the player stands on the platform and does not catch it in the air
    // above.
    if (onTopPlatform && zPos == onTopPlatform->height && onTopPlatform->teleportTo) {
        SetPosition(onTopPlatform->teleportTo->transform().position());
        zPos = onTopPlatform->teleportZ;
        zVel = 0;
    }

    if (playerVisual) {
        engine::Vector3 local = playerVisual->transform().localPosition();
        local.y = _playerVisualYOriginal + zPos;
        playerVisual->transform().SetLocalPosition(local);
    }
    if (isoSpriteSorting) {
        // The height is divided by the object's y scale: a zPos of 4 at scale 2 lowers both
        // offsets by 2.
        isoSpriteSorting->SorterPositionOffset.y = _isoSpriteSortingPositionOffsetYOriginal - zPos / ScaleY();
        isoSpriteSorting->SorterPositionOffset2.y = _isoSpriteSortingPositionOffsetYOriginal2 - zPos / ScaleY();
    }
    if (shadowParent) {
        engine::Vector3 local = shadowParent->transform().localPosition();
        // The shadow lies on the ground under the player, so it follows g and not zPos.
        local.y = _shadowParentYOriginal + g;
        shadowParent->transform().SetLocalPosition(local);
    }
    auto shadowSorting = [g](IsoSpriteSorting* sorter, float original) {
        if (sorter == nullptr) return;
        const float scale = sorter->transform().localScale().y;
        sorter->SorterPositionOffset.y = original - g / (scale != 0 ? scale : 1);
    };
    shadowSorting(shadowIsoSpriteSorter.Get(), _shadowSortingPointYOriginal);
    shadowSorting(shadowHighlightIsoSpriteSorter.Get(), _shadowHighlightSortingPointYOriginal);

    if (!seat) {
        _hopEndSortingBias = 0;
        _hopStartSortingBias = 0;
        // On the way up from a seat the bias fades from the seat's value to 0. _lastSitPoint still
        // holds that seat from the steps in which the player sat.
        if (_useStartEnd) {
            _hopStartSortingBias = seatSortingBias + (_lastSitPoint ? _lastSitPoint->additionalSittingOnBias : 0);
        }
    } else {
        _hopStartSortingBias = 0;
        _lastSitPoint = GetSitPoint();
        _hopEndSortingBias = seatSortingBias + (_lastSitPoint ? _lastSitPoint->additionalSittingOnBias : 0);
    }

    if (hopProgress <= 0) {
        LowerSorting(_hopEndSortingBias / (2 * ScaleY()));
    } else {
        hopProgress = std::max(0.0f, hopProgress - dt);
        // In a no-jump zone the hop runs out four times as fast, by dt and another 3 * dt.
        if (noJumpAllowed) hopProgress = std::max(0.0f, hopProgress - 3 * dt);
        // The share of the hop already done: with 0.2 s left of 0.5 s, t is 0.6. On the way to a
        // seat with a bias of 2, the bias has then grown to 1.2 and lowers the offsets by 0.6 at
        // scale 1.
        const float t = std::clamp(1 - hopProgress / hopTime, 0.0f, 1.0f);
        if (_useStartEnd) SetPosition(_hopStart + (_hopEnd - _hopStart) * t);
        LowerSorting((_hopStartSortingBias + t * (_hopEndSortingBias - _hopStartSortingBias)) / (2 * ScaleY()));
    }

    _coyoteCooldown = std::max(0.0f, _coyoteCooldown - dt);
    const bool grounded = zPos <= g && zVel <= 0;
    if (grounded) {
        if (_wasGrounded) {
            // Refilled in each grounded step after the landing, so it starts to run down once the
            // ground is lost.
            _coyoteCooldown = coyoteTime;
        } else {
            // Landing ends the hop even if time is left, for example when the player comes down on
            // a higher platform.
            hopProgress = 0;
            if (_enableMovementWhenDone) {
                _enableMovementWhenDone = false;
                if (collisions != nullptr) collisions->_curEnabled = true;
            }
            if (seat) PlayAt("sit_down", CurrentPosition());
            _nullifySittingOnUntilNextOnGround = false;
        }
    }
    _wasGrounded = grounded;

    hoppedInPlace = false;
    if (_queueHopInPlace) {
        hoppedInPlace = true;
        _queueHopInPlace = false;
    }
    // Counted down before it is set again, so the block outlasts the step that consumed stifleHop:
    // set to 1 in this step, it still stops a tap before the next one, which takes it back to 0.
    if (_stifleHopCooldown >= 1) --_stifleHopCooldown;
    if (stifleHop) {
        _stifleHopCooldown = 1;
        stifleHop = false;
    }

    ReportPlatform();
    _oldXY = engine::Vector2(CurrentPosition());
}

void Player_Hop::ReportPlatform() {
    if (IsOwnPlayer() && onTopPlatform.Get() != _oldPlatform.Get()) {
        // Stepping off platform 7 sends -1 once; after that both sides are null and nothing more
        // is sent.
        _oldPlatform = onTopPlatform.Get();
        const std::int32_t id = onTopPlatform ? onTopPlatform->netId : -1;
        engine::Log::Info("Setting Platform property to: " + std::to_string(id));
        realtime::Network::Client().LocalPlayer().SetCustomProperties({{kPlatformProperty, realtime::Value(id)}});
    }
    // Cleared for other players' objects too, so a platform that is not reported again in the next
    // physics step no longer counts as underfoot.
    onTopPlatform = nullptr;
}
