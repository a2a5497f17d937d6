#pragma once

#include "platform/engine/Component.h"

class SitPoint;

// The player's pseudo-height: hops, seats and platforms. So far only what the
// touch controls and the camera ask of it; its behaviour comes with it.
class Player_Hop : public engine::Component {
public:
    // A hop on the spot, asked for by a tap on the sky.
    virtual void HopInPlace() {}
    // The seat the player sits on; null while standing.
    virtual SitPoint* GetSitPoint() const { return nullptr; }
};
