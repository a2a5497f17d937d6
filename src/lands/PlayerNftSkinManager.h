#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/SingletonPersistent.h"
#include "lands/NftOutfitDto.h"
#include "lands/WalletManager.h"

// The wallet's NFT outfits. So far whether a wallet is connected and which
// outfits it holds; the outfits arrive with reading the wallet's NFTs.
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

    // The closet tab and inventory category of the wallet's outfits.
    std::string category = kCategory;
    // What every outfit key starts with; a key is this, "/" and the NFT's
    // name.
    std::string categoryType = "NFT/NFT Sets";
    // The wallet's outfits by key, each key once, in the order first added.
    std::vector<std::pair<std::string, NftOutfitDto>> skinNFTInventoryMap;
    bool _isConnected = false;
};
