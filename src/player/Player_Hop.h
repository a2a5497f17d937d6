#pragma once

#include "platform/engine/Component.h"

class SitPoint;

// The player's pseudo-height: hops, seats and platforms. So far only what the
// touch controls, the camera and the seats ask of it; its behaviour comes
// with it.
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
};
