/*
 * Makes the world's room client on first request, together with the frame hook that pumps it, and
 * keeps callback components registered with it while they are enabled.
 */
#include "platform/realtime/Network.h"

#include <memory>

#include "platform/engine/Application.h"
#include "platform/engine/Statics.h"
#include "platform/engine/World.h"

namespace realtime {

namespace {

struct WorldClient {
    std::unique_ptr<RoomClient> client;
};

WorldClient& Held() {
    static engine::ResettableStatic<WorldClient> held;
    return *held;
}

}  // namespace

RoomClient& Network::Client() {
    WorldClient& held = Held();
    if (!held.client) {
        held.client = std::make_unique<RoomClient>("world", kBestRegionPreference);
        held.client->makesObjects = true;
        // The hook goes with the world that a reset replaces, as the client does.
        engine::World::AddFrameHook([] {
            // Looked up anew each frame, since a captured reference would dangle once the client
            // is replaced.
            RoomClient& client = Network::Client();
            // Set before Pump, so that this frame's pump already follows the pause.
            client.SetPaused(engine::Application::isPaused());
            client.Pump();
        });
    }
    return *held.client;
}

RoomCallbacks::~RoomCallbacks() = default;

void CallbackComponent::OnEnable() {
    Network::Client().AddCallbackTarget(this);
}

void CallbackComponent::OnDisable() {
    Network::Client().RemoveCallbackTarget(this);
}

}  // namespace realtime
