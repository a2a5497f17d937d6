#pragma once

#include <optional>
#include <string>

#include "app/Singleton.h"
#include "platform/engine/Log.h"

// The user's wallet. So far the address the host hands over, and the
// user's requests to link one.
class WalletManager : public Singleton<WalletManager> {
public:
    std::optional<std::string> walletAddress;
    bool waitingForAddress = false;
    // How often the user asked to link a wallet.
    int connectWalletRequests = 0;

    // An address is known.
    bool IsConnected() const { return walletAddress.has_value() && !walletAddress->empty(); }

    // The user asked to link a wallet. So far only recorded: the address
    // arrives through SetWalletAddress.
    void ConnectWallet() { ++connectWalletRequests; }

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
