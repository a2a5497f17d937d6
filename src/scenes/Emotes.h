#pragma once

#include <string_view>

class EmojiSettings;

namespace scenes {

// The player's emote animations: state name and length in seconds.
struct EmoteClip {
    std::string_view state;
    float length;
};
inline constexpr EmoteClip kEmoteClips[] = {{"Wave", 1.2f}, {"Laugh", 1.0f}, {"Dance", 2.0f}};
// The emoji icon's animations.
inline constexpr EmoteClip kEmojiIconClips[] = {{"WaveIcon", 0.8f}};
// The skin an emote puts on.
inline constexpr std::string_view kPartyHatSkin = "Emotes/Party Hat";

// The pair world's emote table, by slot: 0 waves with an animated icon, 1
// laughs under a still icon, 2 dances in a party hat with the bubble only
// and a sound of its own, 3 shows an icon without a player animation.
EmojiSettings& PairWorldEmojis();

}  // namespace scenes
