#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

// A seat a player hops onto. Who sits where is kept nowhere but in the
// players' room property "s" (the seat's uid), so a player who leaves frees
// the seat without clean-up and a late joiner learns every seat from the
// player list.
class SitPoint : public engine::Component {
public:
    SitPoint();

    // A player seated here faces right; false: left.
    bool faceRight = true;
    // Where a player lands when standing up; every seat has one.
    engine::Ref<engine::GameObject> returnTransform;
    // The seated player keeps walking (the kart's seat).
    bool canMoveWhileSitting = false;
    // While seated and unable to move, the player is pinned here every
    // physics step.
    bool setPositionConstantlyWhileSitting = true;
    // While the own player sits here the camera pans to GetCameraOffsetWorld.
    bool useCameraOffset = false;
    // A point local to the seat, or a world point when the flag below is set
    // (many seats of one stand can share one target).
    engine::Vector2 cameraOffset{};
    bool cameraOffsetIsWorldCoordinate = false;
    // The camera's zoom while the own player sits here; 1 leaves it.
    float cameraZoom = 1;
    // Added to a seated player's sorting bias, for unusually tall or low seats.
    float additionalSittingOnBias = 0;
    // In rooms where hopping on a seat is allowed, whether this one allows it.
    bool jumpable = true;

    // The uid of a seat at that point: floor(x * 100) "," floor(y * 100).
    // Seats in one 0.01 cell share it.
    static std::string UidAt(engine::Vector2 position);

    // Every seat by uid; a later seat with the same uid replaces the earlier,
    // a destroyed one reads as absent.
    using Registry = std::map<std::string, engine::Ref<SitPoint>, std::less<>>;
    static Registry& byUid();
    // The live seat of that uid; null for an empty or unknown uid.
    static SitPoint* ByUidOrNull(const std::string& uid);

    // The actor number of the last player in the room's list whose "s" is
    // the uid; -1 when nobody's is.
    static int GetActorFromUID(const std::string& uid);
    // The "s" of the first player with that actor number; none without such
    // a player or while it stands.
    static std::optional<std::string> GetUIDFromActor(int actorNumber);
    // Records the actor on the seat, leaving its previous seat first. False,
    // with nothing written, when anyone (the actor too) is recorded on it.
    static bool TryOccupy(const std::string& uid, int actorNumber);
    // Clears the actor's "s". A seat recorded for someone else is logged but
    // cleared all the same: the actor's own word wins.
    static void Vacate(const std::string& uid, int actorNumber);

    const std::string& uid() const { return uid_; }
    // The world position of returnTransform.
    engine::Vector3 returnPoint() const;
    int occupyingActor() const { return GetActorFromUID(uid_); }

    // The camera target as a world point.
    engine::Vector2 GetCameraOffsetWorld() const;

    // The tap message: the own player hops here unless already hopping.
    void OnThisClicked();
    // The same without a room, for the home island.
    void HopToSeatOffline();

    // Takes the uid and enters the registry. A zoom of 0 in the scene data
    // means "unchanged".
    void Awake() override;

private:
    std::string uid_;
};
