#pragma once

#include "platform/realtime/NetworkBehaviour.h"

// Shows one sky, chosen by the owner of the object's view at random among
// the object's children, on every device. Until a sky is chosen and once
// the room layer is initialised, the owner chooses and sends it to all,
// and any other device asks the master client every 10 seconds.
class NetSky : public realtime::NetworkBehaviour {
public:
    // The shown child; -1 while none is chosen.
    int skyIndex = -1;
    // Run-time state: seconds until the next request, never below 0.
    float _requestStateCooldown = 0;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Step();
    void SetSkyRPC(int index, const realtime::MessageInfo& info);
    void RequestSkyRPC(int actor);
};
