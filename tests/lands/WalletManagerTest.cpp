/*
 * Checks how WalletManager decides that a wallet is connected, and that PlayerNftSkinManager gives
 * the same answer without being handed the wallet. Setting walletAddress is enough; no frame has
 * to run.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lands/PlayerNftSkinManager.h"
#include "lands/WalletManager.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using WalletManagerTest = testsupport::EngineTest;

TEST_F(WalletManagerTest, AWalletIsConnectedByAnAddressThatIsNotEmptyAndAskingToConnectIsOnlyRecorded) {
    auto& wallet = engine::GameObject::Create("WalletManager").AddComponent<WalletManager>();
    auto& nft = engine::GameObject::Create("PlayerNftSkinManager").AddComponent<PlayerNftSkinManager>();
    struct Row {
        std::optional<std::string> address;
        bool connected;
    };
    // A missing address and an empty one both count as not connected.
    const Row rows[] = {{std::nullopt, false}, {"", false}, {"0x5e1f", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address.value_or("none"));
        wallet.walletAddress = row.address;
        EXPECT_EQ(wallet.IsConnected(), row.connected);
        EXPECT_EQ(nft.IsConnected(), row.connected);
    }
    wallet.walletAddress.reset();
    // Each request raises the counter, even when one was already made, and leaves the address
    // unset.
    wallet.ConnectWallet();
    wallet.ConnectWallet();
    EXPECT_EQ(wallet.connectWalletRequests, 2);
    EXPECT_FALSE(wallet.IsConnected()) << "the address comes from the host";
    EXPECT_FALSE(wallet.waitingForAddress);
}

}  // namespace
