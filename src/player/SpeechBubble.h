#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/realtime/NetworkBehaviour.h"

namespace realtime {
class Player;
}

// The voice-on bubble above a player: the owner's room property "mp" for
// players already in the room, then the owner's "switchBubbleRPC" calls.
class SpeechBubble : public realtime::NetworkBehaviour {
public:
    static constexpr const char* kVoiceProperty = "mp";

    SpeechBubble();

    // Settings.
    engine::Ref<engine::GameObject> speechBubble;
    // The player never reads the room property.
    bool isOffline = false;

    // The own player joined or left voice: "mp" and the bubble on every
    // client follow.
    void ConnectedToAgora();
    void DisconnectedToAgora();
    // The owner of this view gets "mp".
    void SetBubbleProperty(bool on);
    // The room player owning this view; null outside a room.
    realtime::Player* GetOwnerPlayer() const;

    void Start() override;

private:
    void SwitchBubbleRPC(bool on, const realtime::MessageInfo& info);
    void Show(bool on);
};
