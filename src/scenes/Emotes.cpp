/*
 * Builds the pair world's emote table in code, with a fresh settings asset and new icon sprites on
 * each call.
 */
#include "scenes/Emotes.h"

#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/Sprite.h"
#include "social/EmojiSettings.h"

namespace scenes {

namespace {
engine::Sprite* Icon(const std::string& name) {
    auto& sprite = engine::Asset::Create<engine::Sprite>(engine::Vector2{64, 64});
    sprite.SetName(name);
    return &sprite;
}
}  // namespace

EmojiSettings& PairWorldEmojis() {
    auto& settings = engine::Asset::Create<EmojiSettings>();
    settings.SetName("PairWorldEmojis");
    EmojiEntry wave;
    wave.sprite = Icon("wave");
    wave.animatedSprite = Icon("wave_animated");
    // A state from kEmojiIconClips, while playerAnim takes one from kEmoteClips; renaming either
    // means changing both places.
    wave.emoteAnim = "WaveIcon";
    wave.playerAnim = "Wave";
    EmojiEntry laugh;
    laugh.sprite = Icon("laugh");
    laugh.playerAnim = "Laugh";
    EmojiEntry dance;
    dance.playerAnim = "Dance";
    dance.skinId = std::string(kPartyHatSkin);
    // Spelled as in kWorldSounds, where this sound lasts 1 second against the dance's 2.
    dance.soundCue = "party_horn";
    dance.showEmoji = false;
    EmojiEntry heart;
    heart.sprite = Icon("heart");
    // Position is the slot: an entry inserted before heart would move it from 3 to 4.
    settings.emojis = {wave, laugh, dance, heart};
    return settings;
}

}  // namespace scenes
