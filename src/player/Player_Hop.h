#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class SitPoint;
class Pseudo3DPlatform;

// The player's pseudo-height: hops, seats and platforms. So far what the
// touch controls, the camera, the seats, the colliders and the platforms ask
// of it; the hop itself comes with it.
class Player_Hop : public engine::Component {
public:
    // A hop on the spot, asked for by a tap on the sky.
    virtual void HopInPlace() {}
    // Onto the seat, or up from the one sat on with null; through the room.
    virtual void HopToSeat(SitPoint* /*seat*/) {}
    // The same on the home island, without a room.
    virtual void HopToSeatOffline(SitPoint* /*seat*/) {}
    // The seat the player sits on; null while standing.
    virtual SitPoint* GetSitPoint() const { return nullptr; }

    // Counts down to 0 while a hop runs; 0 or less: not hopping.
    float hopProgress = 0;

    // Written every fixed step by the player's colliders from the zones it
    // stands in.
    bool nextJumpIsHighJump = false;
    bool noJumpAllowed = false;

    // Height above the ground plane; the platforms lift it.
    float zPos = 0;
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

    void FixedUpdate() override;

protected:
    // The own player publishes a new platform in "p" (only on a change, as
    // every player of the room runs this); then the step's platform is
    // consumed.
    void ReportPlatform();

    // The own player: its view is the local one and it has a controller.
    bool IsOwnPlayer() const;
};
