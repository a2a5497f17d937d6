#pragma once

#include "app/SingletonPersistent.h"
#include "lands/WalletManager.h"

// The wallet's NFT outfits. So far only whether a wallet is connected.
class PlayerNftSkinManager : public SingletonPersistent<PlayerNftSkinManager> {
public:
    // A wallet manager exists and knows an address; the answer is kept.
    bool IsConnected() {
        const WalletManager* wallet = WalletManager::Instance();
        _isConnected = wallet != nullptr && wallet->IsConnected();
        return _isConnected;
    }

    bool _isConnected = false;
};
