#pragma once

#include "platform/engine/Animator.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Renderer.h"
#include "platform/realtime/NetworkBehaviour.h"

class Player_Animations;

// The emoji above the player and the player's emote, on every client, from
// the "emoting" call of the player's own user.
class Player_Emotes : public realtime::NetworkBehaviour {
public:
    Player_Emotes();

    // Settings.
    engine::Ref<Player_Animations> playerAnimations;
    engine::Ref<engine::SpriteRenderer> emoji_bubble_player;
    engine::Ref<engine::SpriteRenderer> emoji_icon_player;
    engine::Ref<engine::Animator> emoji_animator_player;
    // How long an emote stays shown, in seconds.
    float emoteTime = 1.7f;
    bool soundsEnabled = true;

    // The last emote shown; -1 before.
    int emojiSlot = -1;
    float _emoteTimer = 0;

    // The own player's emote of the slot, shown on every client.
    void showEmote(int slot);

    void Update() override;

private:
    void EmotingRPC(int slot, bool animated, const realtime::MessageInfo& info);
};
