#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lands/PlayerNftSkinManager.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using PlayerNftSkinManagerTest = testsupport::EngineTest;

constexpr const char* kRacer = "NFT/NFT Sets/Neon Racer";
constexpr const char* kApe = "NFT/NFT Sets/Ape 12";

TEST_F(PlayerNftSkinManagerTest, TheWalletsOutfitKeysAnswerItsOwnCategoryOnly) {
    auto& wallet = engine::GameObject::Create("PlayerNftSkinManager").AddComponent<PlayerNftSkinManager>();
    EXPECT_EQ(wallet.category, "NFT");
    EXPECT_EQ(wallet.categoryType, "NFT/NFT Sets");
    EXPECT_THAT(wallet.getNFTSkins("NFT"), IsEmpty());
    EXPECT_FALSE(wallet.ContainsSkinInWallet(kRacer));

    wallet.skinNFTInventoryMap = {{kRacer, {}}, {kApe, {}}};
    EXPECT_THAT(wallet.getNFTSkins("NFT"), ElementsAre(kRacer, kApe));
    EXPECT_THAT(wallet.getNFTSkins("Tops"), IsEmpty());
    EXPECT_THAT(wallet.getNFTSkins(""), IsEmpty());
    EXPECT_TRUE(wallet.ContainsSkinInWallet(kApe));
    EXPECT_FALSE(wallet.ContainsSkinInWallet("NFT/NFT Sets/ape 12"));
    EXPECT_FALSE(wallet.ContainsSkinInWallet("NFT/NFT Sets"));

    // A category the scene sets is the one answered; the empty one never is.
    wallet.category = "";
    EXPECT_THAT(wallet.getNFTSkins(""), IsEmpty());
    wallet.category = "Wallet";
    EXPECT_THAT(wallet.getNFTSkins("Wallet"), ElementsAre(kRacer, kApe));
    EXPECT_THAT(wallet.getNFTSkins("NFT"), IsEmpty());
}

}  // namespace
