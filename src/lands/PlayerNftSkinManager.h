#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/SingletonPersistent.h"
#include "lands/NftOutfitDto.h"
#include "lands/WalletManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class InventoryCell;

// The wallet's NFT outfits: whether a wallet is connected, which outfits it
// holds, putting one on an avatar and showing one in a closet cell. The
// wallet starts empty; the outfits arrive with reading the wallet's NFTs
// (StoreOutfits) and their pictures later (OutfitPictureArrived).
class PlayerNftSkinManager : public SingletonPersistent<PlayerNftSkinManager> {
public:
    // The category a manager starts with; NFT skins are told by it also
    // while no manager exists.
    static constexpr const char* kCategory = "NFT";

    // A wallet manager exists and knows an address; the answer is kept.
    bool IsConnected() {
        const WalletManager* wallet = WalletManager::Instance();
        _isConnected = wallet != nullptr && wallet->IsConnected();
        return _isConnected;
    }

    // The outfit keys, in the order they were first added, for this
    // manager's category; none for any other category or the empty one.
    std::vector<std::string> getNFTSkins(std::string_view requested) const {
        std::vector<std::string> keys;
        if (requested.empty() || requested != category) return keys;
        for (const auto& [key, outfit] : skinNFTInventoryMap) keys.push_back(key);
        return keys;
    }

    // The wallet holds an outfit of this key.
    bool ContainsSkinInWallet(std::string_view key) const {
        for (const auto& [held, outfit] : skinNFTInventoryMap) {
            if (held == key) return true;
        }
        return false;
    }

    // Puts every piece of the wallet outfit on the avatar, in order, each in
    // its category (of two pieces in one category the later stays); other
    // categories keep their skins. For a key the wallet does not hold, the
    // default items go back on instead.
    void SetSkin(AvatarConfig& avatarConfig, const std::string& outfitId) const;
    // Shows a wallet outfit in a closet cell: hides the cell's skeleton
    // preview, switches its colour gradient off and shows in its image the
    // outfit's picture, else the background named by the outfit, else the
    // default background (none when the atlas lacks it). Nothing for a key
    // the wallet does not hold.
    void SetCellParams(InventoryCell& cell, const std::string& outfitId) const;
    // The outfit's downloaded picture; none before it arrives or for a key
    // the wallet does not hold.
    engine::Sprite* GetOutfitImage(const std::string& outfitId) const;

    // The end of reading the wallet's outfits: each is stored under its key
    // (replacing the outfit of that key in its place, or added last), then
    // the closet, when there is one, redraws its cells.
    void StoreOutfits(std::vector<std::pair<std::string, NftOutfitDto>> outfits);
    // An outfit's picture was downloaded: it is kept with the outfit when the
    // wallet holds the key, and "nft_image_downloaded" is broadcast (a
    // listener is not required) so that a closet shows it.
    void OutfitPictureArrived(const std::string& outfitId, engine::Sprite& picture);

    // The closet tab and inventory category of the wallet's outfits.
    std::string category = kCategory;
    // What every outfit key starts with; a key is this, "/" and the NFT's
    // name.
    std::string categoryType = "NFT/NFT Sets";
    // The wallet's outfits by key, each key once, in the order first added.
    std::vector<std::pair<std::string, NftOutfitDto>> skinNFTInventoryMap;
    bool _isConnected = false;
    // The closet cells' background pictures, by their names.
    std::vector<engine::Ref<engine::Sprite>> backgroundSpriteAtlas;
    // The background of an outfit without one, or whose one is missing.
    std::string defaultBackgroundName = "Purple Rain";

private:
    // The outfit held under the key; null when there is none.
    const NftOutfitDto* FindOutfit(std::string_view outfitId) const;
    NftOutfitDto* FindOutfit(std::string_view outfitId);
    // The atlas picture of the name; null when the atlas lacks it.
    engine::Sprite* Background(std::string_view name) const;
};
