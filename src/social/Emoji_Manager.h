#pragma once

#include "app/Singleton.h"
#include "platform/engine/Ref.h"
#include "social/EmojiSettings.h"

// Holds the emote table of the scene and sends the emote menu's choice.
class Emoji_Manager : public Singleton<Emoji_Manager> {
public:
    static Emoji_Manager* inst() { return Instance(); }

    engine::Ref<EmojiSettings> emojiSettings;

    // The entry of the slot; null outside the table or without one.
    const EmojiEntry* Entry(int slot) const;

    // Shows the emote of the slot on the own player, on every client.
    void ShowEmote(int slot);
};
