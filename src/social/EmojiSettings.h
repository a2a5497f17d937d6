#pragma once

#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

// The emote table: one entry per emote slot of the emote menu.
class EmojiSettings : public engine::Asset {
public:
    struct EmojiEntry {
        // The icon, and the one the icon's animation plays with.
        engine::Ref<engine::Sprite> sprite;
        engine::Ref<engine::Sprite> animatedSprite;
        // State of the icon's animator; "" for none.
        std::string emoteAnim;
        // State of the player's animator; "" for none.
        std::string playerAnim;
        // Skin the player wears for the emote; "" for none.
        std::string skinId;
        // World sound; "" for the one derived from the player animation.
        std::string soundCue;
        bool usesBubble = true;
        bool showEmoji = true;
    };

    std::vector<EmojiEntry> emojis;
};

using EmojiEntry = EmojiSettings::EmojiEntry;
