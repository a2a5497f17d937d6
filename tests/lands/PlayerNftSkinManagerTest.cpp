/*
 * Exercises PlayerNftSkinManager, which holds a wallet's outfits by key, from lookup to dressing
 * an AvatarConfig, drawing an inventory cell and announcing pictures. Outfits enter through
 * StoreOutfits or straight into skinNFTInventoryMap, and the other calls look their key up there.
 * An outfit carries a background name, a downloaded picture and a list of pieces, in that order,
 * and each test fills just the parts it needs. Closet redraws are observed through a recorder
 * component, picture news through the Messenger.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/Messenger.h"
#include "app/MessengerEvents.h"
#include "avatar/AvatarConfig.h"
#include "avatar/InventoryCell.h"
#include "lands/PlayerNftSkinManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIGradient.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "support/EngineFixture.h"
#include "support/StandInRecorders.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using PlayerNftSkinManagerTest = testsupport::EngineTest;
using Category = AvatarConfig::SkinCategory;

// Keys are full paths that begin with the manager's categoryType, "NFT/NFT Sets".
constexpr const char* kRacer = "NFT/NFT Sets/Neon Racer";
constexpr const char* kApe = "NFT/NFT Sets/Ape 12";

TEST_F(PlayerNftSkinManagerTest, TheWalletsOutfitKeysAnswerItsOwnCategoryOnly) {
    auto& wallet = engine::GameObject::Create("PlayerNftSkinManager").AddComponent<PlayerNftSkinManager>();
    EXPECT_EQ(wallet.category, "NFT");
    EXPECT_EQ(wallet.categoryType, "NFT/NFT Sets");
    // With nothing stored, the manager's own category gives an empty list and a lookup gives
    // false.
    EXPECT_THAT(wallet.getNFTSkins("NFT"), IsEmpty());
    EXPECT_FALSE(wallet.ContainsSkinInWallet(kRacer));

    wallet.skinNFTInventoryMap = {{kRacer, {}}, {kApe, {}}};
    // ElementsAre also checks order: the keys come back as they were stored, not sorted, since
    // "Ape 12" would otherwise come first.
    EXPECT_THAT(wallet.getNFTSkins("NFT"), ElementsAre(kRacer, kApe));
    EXPECT_THAT(wallet.getNFTSkins("Tops"), IsEmpty());
    EXPECT_THAT(wallet.getNFTSkins(""), IsEmpty());
    EXPECT_TRUE(wallet.ContainsSkinInWallet(kApe));
    // A key matches only as a whole and with its exact case: "ape 12" is not "Ape 12", and the
    // bare prefix is no key.
    EXPECT_FALSE(wallet.ContainsSkinInWallet("NFT/NFT Sets/ape 12"));
    EXPECT_FALSE(wallet.ContainsSkinInWallet("NFT/NFT Sets"));

    // A category the scene sets is the one answered; the empty one never is.
    wallet.category = "";
    // Here the asked category equals the manager's own, both empty, and the answer is still an
    // empty list.
    EXPECT_THAT(wallet.getNFTSkins(""), IsEmpty());
    wallet.category = "Wallet";
    EXPECT_THAT(wallet.getNFTSkins("Wallet"), ElementsAre(kRacer, kApe));
    EXPECT_THAT(wallet.getNFTSkins("NFT"), IsEmpty());
}

// Makes a 64 x 64 sprite with a name, because a background is found in the atlas by sprite name.
engine::Sprite& Picture(const std::string& name) {
    auto& sprite = engine::Asset::Create<engine::Sprite>(engine::Vector2{64, 64});
    sprite.SetName(name);
    return sprite;
}

PlayerNftSkinManager& Wallet() {
    return engine::GameObject::Create("PlayerNftSkinManager").AddComponent<PlayerNftSkinManager>();
}

// Dressing works per category. A held key replaces just the categories its pieces name; a key not
// held resets tops and shoes to their defaults, takes the hat off and leaves the hair alone.
TEST_F(PlayerNftSkinManagerTest, AnOutfitPutsItsPiecesOnAndAKeyNotHeldPutsTheDefaultItemsBack) {
    auto& wallet = Wallet();
    // Two pieces share Tops on purpose: they are applied in list order, so Hoodie Gold overwrites
    // Hoodie Red.
    wallet.StoreOutfits({{kRacer,
                          {std::nullopt,
                           {},
                           {{Category::Tops, "NFT/NFT Tops/Hoodie Red"},
                            {Category::Hats, "NFT/NFT Hats/Cap Blue__DOES_HALF_SQUISH_HAIR"},
                            {Category::Tops, "NFT/NFT Tops/Hoodie Gold"}}}}});
    AvatarConfig worn;
    // Tops starts with a skin that the outfit must replace, while Hair and Shoes have no piece and
    // must survive the first SetSkin.
    worn.SetSkin("Hair", "Hair/Bob");
    worn.SetSkin("Shoes", "Shoes/Boots");
    worn.SetSkin("Tops", "Tops/Tee");

    wallet.SetSkin(worn, kRacer);
    EXPECT_EQ(worn.GetSkin("Tops"), "NFT/NFT Tops/Hoodie Gold") << "the later of two pieces stays";
    EXPECT_EQ(worn.GetSkin("Hats"), "NFT/NFT Hats/Cap Blue__DOES_HALF_SQUISH_HAIR");
    EXPECT_EQ(worn.GetSkin("Shoes"), "Shoes/Boots") << "a category without a piece keeps its skin";
    EXPECT_EQ(worn.GetSkin("Hair"), "Hair/Bob");

    // kApe was not stored, so this call takes the reset path. Shoes, untouched by the outfit
    // before, now change as well.
    wallet.SetSkin(worn, kApe);
    EXPECT_EQ(worn.GetSkin("Tops"), AvatarConfig::_defaultTop);
    EXPECT_EQ(worn.GetSkin("Shoes"), AvatarConfig::_defaultShoes);
    // Hats have no default item: the category ends without a value rather than with an empty name.
    EXPECT_FALSE(worn.GetSkin("Hats").has_value());
    EXPECT_EQ(worn.GetSkin("Hair"), "Hair/Bob");
}

TEST_F(PlayerNftSkinManagerTest, AnOutfitsCellShowsItsPictureElseItsBackgroundElseTheDefaultOne) {
    engine::Sprite& sunset = Picture("Sunset");
    engine::Sprite& purple = Picture("Purple Rain");
    engine::Sprite& photo = Picture("photo");
    // The cell starts with this sprite, which no row expects as a result, so a cell left alone can
    // be told from one that was redrawn.
    engine::Sprite& before = Picture("skeleton frame");
    struct Row {
        const char* what;
        const char* key;
        NftOutfitDto outfit;
        engine::Sprite* shown;  // null: the cell is left as it was
    };
    // The rows follow the order of preference: picture first, then the named background, then
    // Purple Rain. In the first row Sunset is in the atlas too, yet the photo wins.
    const Row rows[] = {
        {"a downloaded picture", kRacer, {"Sunset", &photo, {}}, &photo},
        {"a background the atlas holds", kRacer, {"Sunset", {}, {}}, &sunset},
        {"a background the atlas lacks", kRacer, {"Dawn", {}, {}}, &purple},
        {"no background", kRacer, {std::nullopt, {}, {}}, &purple},
        {"a key the wallet does not hold", kApe, {"Sunset", &photo, {}}, nullptr},
    };
    auto& wallet = Wallet();
    // The atlas holds Sunset and the fallback Purple Rain but no Dawn, which sends the third row
    // to the fallback.
    wallet.backgroundSpriteAtlas = {&sunset, &purple};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // StoreOutfits adds to what is held, so the map is emptied to keep one row's outfit out of
        // the next.
        wallet.skinNFTInventoryMap.clear();
        // The outfit is stored under kRacer in every row; the last row asks for kApe and so
        // misses.
        wallet.StoreOutfits({{kRacer, row.outfit}});
        auto& object = engine::GameObject::Create("Cell");
        auto& image = object.AddComponent<engine::Image>();
        image.SetSprite(&before);
        auto& gradient = object.AddComponent<engine::UIGradient>();
        auto& cell = object.AddComponent<InventoryCell>();
        // The skeleton sits on a child object, so it can be switched off without hiding the cell's
        // own image.
        auto& preview = engine::GameObject::Create("Skeleton", &object.transform());
        cell.animatedSkeleton = &preview.AddComponent<skeleton::AnimatedSkeleton>();

        wallet.SetCellParams(cell, row.key);
        // A shown sprite takes the place of both the skeleton preview and the gradient; on a miss
        // all three keep their state.
        const bool shown = row.shown != nullptr;
        EXPECT_EQ(image.sprite(), shown ? row.shown : &before);
        EXPECT_EQ(preview.activeSelf(), !shown);
        EXPECT_EQ(gradient.enabled(), !shown);
    }
}

struct PictureListener {
    int heard = 0;
    void Heard() { ++heard; }
};

TEST_F(PlayerNftSkinManagerTest, ReadOutfitsRedrawTheClosetAndAnArrivedPictureIsKeptAndBroadcast) {
    auto& wallet = Wallet();
    // Without a closet the outfits are stored all the same.
    wallet.StoreOutfits({{kRacer, {"Sunset", {}, {}}}});
    EXPECT_THAT(wallet.getNFTSkins("NFT"), ElementsAre(kRacer));

    // The recorder is created after the first StoreOutfits, so its list starts with the second
    // one.
    auto& closet = engine::GameObject::Create("Closet").AddComponent<testsupport::ClosetRecorder>();
    // kApe is new and goes to the end; kRacer is replaced where it stands, so its background turns
    // from Sunset to Dawn while it stays in front.
    wallet.StoreOutfits({{kApe, {}}, {kRacer, {"Dawn", {}, {}}}});
    EXPECT_THAT(closet.calls, ElementsAre("RefreshInventory()"));
    EXPECT_THAT(wallet.getNFTSkins("NFT"), ElementsAre(kRacer, kApe)) << "a stored key keeps its place";
    EXPECT_EQ(wallet.skinNFTInventoryMap.front().second.CellBackgroundName, "Dawn");

    PictureListener listener;
    // The listener is a local object registered by address, so it has to be removed again before
    // the test returns.
    Messenger::AddListener(messenger_events::kNftImageDownloaded, &listener, &PictureListener::Heard);
    EXPECT_EQ(wallet.GetOutfitImage(kApe), nullptr) << "not downloaded yet";
    engine::Sprite& picture = Picture("ape");
    wallet.OutfitPictureArrived(kApe, picture);
    EXPECT_EQ(listener.heard, 1);
    EXPECT_EQ(wallet.GetOutfitImage(kApe), &picture);
    EXPECT_EQ(wallet.GetOutfitImage(kRacer), nullptr);

    // The broadcast goes out even when no outfit has the key; the picture is then not stored, and
    // no outfit is created for it.
    wallet.OutfitPictureArrived("NFT/NFT Sets/Gone", Picture("gone"));
    EXPECT_EQ(listener.heard, 2);
    EXPECT_EQ(wallet.GetOutfitImage("NFT/NFT Sets/Gone"), nullptr) << "no outfit to keep it";
    // One refresh comes from StoreOutfits and one from each of the two arrived pictures.
    EXPECT_THAT(closet.calls, ElementsAre("RefreshInventory()", "RefreshInventory()", "RefreshInventory()"))
        << "the closet hears pictures on the bus, also one without an outfit";
    Messenger::RemoveListener(messenger_events::kNftImageDownloaded, &listener, &PictureListener::Heard);

    // Nobody listening is no fault.
    wallet.OutfitPictureArrived(kApe, picture);
}

}  // namespace
