#pragma once

#include "app/Singleton.h"
#include "voice/VoiceConnectionState.h"

// The owner of the voice engine. So far: a scene start shows the connecting
// notice when voice is there to connect, and a leave leaves its channel.
class Agora_Manager : public Singleton<Agora_Manager> {
public:
    // Leaves the current voice channel; nothing happens outside one.
    virtual void LeaveChannel() {}
    // Leaves voice at once, without the retries of a dropped connection.
    virtual void DisconnectWithoutRetry() {}

    // Whether the voice engine is connected to the main channel.
    bool IsConnected() const { return connectionState == VoiceConnectionState::Connected; }
    // Kept by the voice engine's callbacks once voice arrives; off until then.
    VoiceConnectionState connectionState = VoiceConnectionState::Disconnected;
};
