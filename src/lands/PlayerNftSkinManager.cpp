/*
 * Keeps the wallet's outfits in a list searched by key and applies them to avatars and closet
 * cells. StoreOutfits fills the list, and OutfitPictureArrived later adds a picture to an entry
 * and announces it. The readers look an outfit up afresh on each call, so they see the latest
 * entry.
 */
#include "lands/PlayerNftSkinManager.h"

#include <utility>

#include "app/MessengerEvents.h"
#include "avatar/AvatarConfig.h"
#include "avatar/InventoryCell.h"
#include "avatar/InventoryPanel.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIGradient.h"

const NftOutfitDto* PlayerNftSkinManager::FindOutfit(std::string_view outfitId) const {
    for (const auto& [key, outfit] : skinNFTInventoryMap) {
        if (key == outfitId) return &outfit;
    }
    return nullptr;
}

NftOutfitDto* PlayerNftSkinManager::FindOutfit(std::string_view outfitId) {
    // as_const selects the const overload; without it this function would call itself without end.
    // Casting the const away is allowed because the object here is not const.
    return const_cast<NftOutfitDto*>(std::as_const(*this).FindOutfit(outfitId));
}

engine::Sprite* PlayerNftSkinManager::Background(std::string_view name) const {
    for (const auto& ref : backgroundSpriteAtlas) {
        // Empty references are skipped, and the first sprite of that name wins.
        if (engine::Sprite* sprite = ref.Get(); sprite != nullptr && sprite->name() == name) return sprite;
    }
    return nullptr;
}

void PlayerNftSkinManager::SetSkin(AvatarConfig& avatarConfig, const std::string& outfitId) const {
    const NftOutfitDto* outfit = FindOutfit(outfitId);
    if (outfit == nullptr) {
        AvatarConfig::SetDefault(avatarConfig, "");
        return;
    }
    for (const NftSkinDto& piece : outfit->Skins) {
        // Applied in list order, so a later piece replaces an earlier one of its category.
        avatarConfig.SetSkin(AvatarConfig::CategoryName(piece.SkinCategory), piece.SkinName);
    }
}

void PlayerNftSkinManager::SetCellParams(InventoryCell& cell, const std::string& outfitId) const {
    const NftOutfitDto* outfit = FindOutfit(outfitId);
    if (outfit == nullptr) return;
    engine::Sprite* picture = outfit->NftSprite.Get();
    if (picture == nullptr && outfit->CellBackgroundName) picture = Background(*outfit->CellBackgroundName);
    // Reached both when the outfit names no background and when the atlas lacks the named one.
    if (picture == nullptr) picture = Background(defaultBackgroundName);

    // The preview, the gradient and the image are each optional; a cell without one of them still
    // gets the rest.
    if (skeleton::AnimatedSkeleton* preview = cell.animatedSkeleton.Get()) preview->gameObject().SetActive(false);
    if (auto* gradient = cell.gameObject().GetComponent<engine::UIGradient>()) gradient->SetEnabled(false);
    if (auto* image = cell.gameObject().GetComponent<engine::Image>()) image->SetSprite(picture);
}

engine::Sprite* PlayerNftSkinManager::GetOutfitImage(const std::string& outfitId) const {
    const NftOutfitDto* outfit = FindOutfit(outfitId);
    return outfit != nullptr ? outfit->NftSprite.Get() : nullptr;
}

void PlayerNftSkinManager::StoreOutfits(std::vector<std::pair<std::string, NftOutfitDto>> outfits) {
    for (auto& [key, outfit] : outfits) {
        // Replaces the whole entry, picture included: an outfit stored again without its picture
        // shows a background until the picture arrives anew.
        if (NftOutfitDto* held = FindOutfit(key)) {
            *held = std::move(outfit);
        } else {
            // Growing the vector may move its entries, so a pointer from FindOutfit must not be
            // kept across this call.
            skinNFTInventoryMap.emplace_back(std::move(key), std::move(outfit));
        }
    }
    // Comes after the loop, so the closet redraws once with all outfits in place.
    if (InventoryPanel* closet = InventoryPanel::Instance()) closet->RefreshInventory();
}

void PlayerNftSkinManager::OutfitPictureArrived(const std::string& outfitId, engine::Sprite& picture) {
    if (NftOutfitDto* outfit = FindOutfit(outfitId)) outfit->NftSprite = &picture;
    // Broadcast for a key the wallet does not hold as well, though nothing was stored then.
    Messenger::Broadcast(messenger_events::kNftImageDownloaded, MessengerMode::DONT_REQUIRE_LISTENER);
}
