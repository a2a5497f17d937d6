/*
 * Looks up slots in the emote table and passes a chosen one to the own player's emotes, if
 * present.
 */
#include "social/Emoji_Manager.h"

#include "player/Player_Controller_Mobile.h"
#include "player/Player_Emotes.h"

const EmojiEntry* Emoji_Manager::Entry(int slot) const {
    const EmojiSettings* settings = emojiSettings.Get();
    // With three entries, slots 0 to 2 pass; -1 and 3 give null.
    if (settings == nullptr || slot < 0 || slot >= static_cast<int>(settings->emojis.size())) return nullptr;
    return &settings->emojis[static_cast<std::size_t>(slot)];
}

void Emoji_Manager::ShowEmote(int slot) {
    Player_Controller_Mobile* own = Player_Controller_Mobile::mine().Get();
    if (own == nullptr || own->playerEmotes.Get() == nullptr) return;
    own->playerEmotes->showEmote(slot);
}
