/*
 * Sends an emote request to the room and, when it arrives, shows the emoji's icon, bubble,
 * animation and sound on the player it belongs to. showEmote only sends the call; EmotingRPC
 * checks the sender, looks the slot up in Emoji_Manager and starts _emoteTimer, and Update hides
 * the emoji once that timer has run out.
 */
#include "player/Player_Emotes.h"

#include <cctype>
#include <string>

#include "input/Camera_Sound.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Animations.h"
#include "player/Player_Controller_Mobile.h"
#include "player/SenderRule.h"
#include "social/Emoji_Manager.h"

namespace {
// The entry's own cue wins; otherwise the lower-cased animation name makes the sound, so a
// playerAnim of "Wave" gives "emoji_wave".
std::string SoundOf(const EmojiEntry& entry) {
    if (!entry.soundCue.empty()) return entry.soundCue;
    if (entry.playerAnim.empty()) return "emoji_none";
    std::string sound = "emoji_";
    for (const char c : entry.playerAnim) sound += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return sound;
}
}  // namespace

Player_Emotes::Player_Emotes() {
    AnswerRpcWithInfo<int, bool>("emoting", [this](int slot, bool animated, const realtime::MessageInfo& info) {
        EmotingRPC(slot, animated, info);
    });
}

void Player_Emotes::showEmote(int slot) {
    if (realtime::NetworkView* view = photonView()) view->RPC("emoting", realtime::RpcTarget::All, slot, true);
}

void Player_Emotes::EmotingRPC(int slot, bool animated, const realtime::MessageInfo& info) {
    if (!SentByPlayersUser(gameObject().GetComponentInParent<Player_Controller_Mobile>(), info)) return;
    const Emoji_Manager* emojis = Emoji_Manager::inst();
    const EmojiEntry* found = emojis != nullptr ? emojis->Entry(slot) : nullptr;
    if (found == nullptr) return;
    // A copy: the table may change while the emote plays.
    const EmojiEntry entry = *found;

    // Clears what an earlier emote may have left, since a new one can arrive before the old one
    // has timed out.
    if (emoji_icon_player) emoji_icon_player->SetSprite(nullptr);
    if (emoji_animator_player) emoji_animator_player->SetEnabled(false);
    if (entry.showEmoji && emoji_icon_player) {
        if (animated && !entry.emoteAnim.empty()) {
            emoji_icon_player->SetSprite(entry.animatedSprite.Get());
            if (emoji_animator_player) {
                emoji_animator_player->SetEnabled(true);
                emoji_animator_player->Play(entry.emoteAnim, -1, 0);
            }
        } else {
            emoji_icon_player->SetSprite(entry.sprite.Get());
        }
    }

    emojiSlot = slot;
    if (emoji_bubble_player) emoji_bubble_player->SetEnabled(entry.usesBubble);
    if (emoji_icon_player) emoji_icon_player->SetEnabled(entry.showEmoji);

    if (playerAnimations) playerAnimations->Emote(entry);
    // Restarts the full time, so an emote arriving 1 s into another one still gets its own 1.7 s.
    _emoteTimer = emoteTime;

    if (!soundsEnabled) return;
    if (Camera_Sound* sounds = Camera_Sound::OfMainCamera()) {
        const engine::Vector3 at = transform().position();
        sounds->PlaySoundAtPosition(SoundOf(entry), {at.x, at.y}, 1);
    }
}

void Player_Emotes::Update() {
    // Lets the hiding below run once, in the frame where the timer reaches zero.
    if (_emoteTimer <= 0) return;
    _emoteTimer -= engine::Time::deltaTime();
    if (_emoteTimer > 0) return;
    if (emoji_bubble_player) emoji_bubble_player->SetEnabled(false);
    if (emoji_icon_player) emoji_icon_player->SetEnabled(false);
    if (emoji_animator_player) emoji_animator_player->SetEnabled(false);
}
