#pragma once

#include "app/Singleton.h"
#include "voice/VoiceConnectionState.h"

// The owner of the stage voice channel, beside the main one. So far only
// whether it is connected.
class MultiChannelManager : public Singleton<MultiChannelManager> {
public:
    // Whether the stage channel exists and is connected.
    bool IsConnected() const { return stageConnectionState == VoiceConnectionState::Connected; }
    // Kept by the stage channel's callbacks once voice arrives; off until then.
    VoiceConnectionState stageConnectionState = VoiceConnectionState::Disconnected;
};
