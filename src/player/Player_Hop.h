#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Callback.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/realtime/NetworkBehaviour.h"

class SitPoint;
class Pseudo3DPlatform;
class Player_Collisions;
class Player_Movement;
class IsoSpriteSorting;
class DrawingTileQuadrant;
struct InputChannel;

// The player's pseudo-height: hops, seats and platforms. Every device
// simulates every player's hop; the room carries only the triggers (the four
// hop calls, "s" and "p"), so the body stays on the ground plane and only the
// visual and the draw order follow the height.
class Player_Hop : public realtime::NetworkBehaviour {
public:
    using PlayerHopInPlaceHandler = engine::Callback<void()>;

    Player_Hop();

    // Settings. Unset, the parent is the hop's own object and the neighbours
    // are the controller's.
    engine::Ref<engine::GameObject> playerVisual;
    engine::Ref<engine::GameObject> playerParent;
    engine::Ref<IsoSpriteSorting> isoSpriteSorting;
    engine::Ref<Player_Collisions> playerCollisions;
    engine::Ref<Player_Movement> playerMovement;
    engine::Ref<engine::GameObject> shadowParent;
    engine::Ref<IsoSpriteSorting> shadowIsoSpriteSorter;
    engine::Ref<IsoSpriteSorting> shadowHighlightIsoSpriteSorter;
    float hopTime = 0.5f;
    float hopHeight = 5;
    float highHopHeight = 10;
    float seatSortingBias = 2;
    float collisionHeight = 1;
    float groundingSpeedInNoJumpZone = 5;
    float coyoteTime = 0.25f;
    // Its hop event hops the home island's player; unset, the movement's.
    InputChannel* inputChannel = nullptr;

    // A hop on the spot, asked for by a tap on the sky; through the room.
    virtual void HopInPlace();
    // Onto the seat, or up from the one sat on with null; through the room.
    virtual void HopToSeat(SitPoint* seat);
    // The home island's hop and seats, without a room.
    void HopOffline();
    virtual void HopToSeatOffline(SitPoint* seat);

    // The uid of the seat sat on; none while getting up.
    std::optional<std::string> GetSittingOn() const;
    // The live seat of GetSittingOn; null while standing.
    virtual SitPoint* GetSitPoint() const;

    bool Grounded() const;
    float GetJumpVelocity() const;
    float GetAcceleration() const;

    void RegisterDrawingTile(DrawingTileQuadrant* tile);
    void ClearDrawingTile();
    DrawingTileQuadrant* lastVisitedDrawingTile() const;

    // Raised on the own, standing player before its hop in place is sent.
    void AddPlayerHopInPlace(PlayerHopInPlaceHandler handler);
    void RemovePlayerHopInPlace(const PlayerHopInPlaceHandler& handler);

    // True for the one fixed step after a hop in place, a stifled one too.
    bool hoppedInPlace = false;
    // Set every fixed step by whoever wants hops stifled; consumed each step.
    bool stifleHop = false;

    // Counts down to 0 while a hop runs; 0 or less: not hopping.
    float hopProgress = 0;
    // The own player's stand-up is asked for and it keeps to the ground
    // until it is carried out.
    bool stayOnGround() const { return _stayOnGround; }

    // Written every fixed step by the player's colliders from the zones it
    // stands in.
    bool nextJumpIsHighJump = false;
    bool noJumpAllowed = false;

    // Height above the ground plane; the platforms lift it.
    float zPos = 0;
    float zVel = 0;
    // The platform under the player in this physics step (the highest one
    // wins); consumed at the end of each fixed step.
    engine::Ref<Pseudo3DPlatform> onTopPlatform;
    // The own player's platform of the previous fixed step.
    engine::Ref<Pseudo3DPlatform> _oldPlatform;

    // The platform's id: the own player's is the one it stands on, another
    // player's comes from its owner's property "p"; -1 for none.
    int GetPlatformId() const;
    // The platform the player stands on; another player's only when its id
    // is registered here.
    Pseudo3DPlatform* GetPlatform() const;
    // What a moving platform carries: the own player's platform of the
    // previous step, since this step's is not known before its triggers.
    Pseudo3DPlatform* GetPlatformForMovingPlatforms() const;
    // The height of GetPlatform; 0 without one.
    float groundHeight() const;

    void Awake() override;
    void Start() override;
    // On the desktop in a development run, the space key hops the own
    // player in place.
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    // The own player publishes a new platform in "p" (only on a change, as
    // every player of the room runs this); then the step's platform is
    // consumed.
    void ReportPlatform();

    // The own player: its view is the local one and it has a controller.
    bool IsOwnPlayer() const;

private:
    void HopInPlaceRPC(const realtime::MessageInfo& info);
    void StifledHopRPC(const realtime::MessageInfo& info);
    void HopToSeatRPC(const realtime::Value& uid, const realtime::MessageInfo& info);
    void HopToPointRPC(engine::Vector2 point, const realtime::MessageInfo& info);
    // Only this player's own user is obeyed (SentByPlayersUser); the others
    // are ignored without a word.
    bool FromThisPlayersUser(const realtime::MessageInfo& info) const;

    void StartHop(bool useStartEnd, bool inPlace);
    void SeatVoice(const std::string& uid, bool join) const;
    int OwnerActorNr() const;

    engine::GameObject& Parent() const;
    Player_Collisions* Collisions() const;
    Player_Movement* Movement() const;
    engine::Vector3 CurrentPosition() const;
    void SetPosition(engine::Vector3 position) const;
    float ScaleY() const;
    void LowerSorting(float by) const;

    float _curHopHeight = 5;
    engine::Vector3 _hopStart{};
    engine::Vector3 _hopEnd{};
    float _hopStartSortingBias = 0;
    float _hopEndSortingBias = 0;
    engine::Ref<SitPoint> _lastSitPoint;
    bool _useStartEnd = false;
    bool _enableMovementWhenDone = false;
    bool _queueHopInPlace = false;
    int _stifleHopCooldown = 0;
    std::string _localSeatUid;
    float _playerVisualYOriginal = 0;
    float _isoSpriteSortingPositionOffsetYOriginal = 0;
    float _isoSpriteSortingPositionOffsetYOriginal2 = 0;
    float _shadowParentYOriginal = 0;
    float _shadowSortingPointYOriginal = 0;
    float _shadowHighlightSortingPointYOriginal = 0;
    engine::Vector2 _oldXY{};
    float _coyoteCooldown = 0;
    bool _wasGrounded = true;
    engine::Ref<DrawingTileQuadrant> _lastVisitedDrawingTile;
    bool _nullifySittingOnUntilNextOnGround = false;
    bool _stayOnGround = false;
    bool _isSending = false;
    // The own stand-up is on its way through the server. Seat writes are
    // seen here at once, so clearing "s" before it returns would leave the
    // player nothing to stand up from.
    bool _standUpRelaying = false;
    std::vector<PlayerHopInPlaceHandler> OnPlayerHopInPlace;
    InputChannel* listenedChannel_ = nullptr;
};
