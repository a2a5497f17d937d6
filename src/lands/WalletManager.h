#pragma once

#include <optional>
#include <string>

#include "app/Singleton.h"
#include "platform/engine/Log.h"

// The user's wallet. So far the address the host hands over.
class WalletManager : public Singleton<WalletManager> {
public:
    std::optional<std::string> walletAddress;
    bool waitingForAddress = false;

    // An address is known.
    bool IsConnected() const { return walletAddress.has_value() && !walletAddress->empty(); }

    void SetWalletAddress(const std::optional<std::string>& address) {
        if (!address) {
            engine::Log::Error("Invalid value for Wallet Address");
            return;
        }
        engine::Log::Info("Received Wallet Address:" + *address);
        walletAddress = address;
        waitingForAddress = false;
    }
};
