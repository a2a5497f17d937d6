/*
 * Checks how an inventory of item ids, grouped by category, is written, read, united and stored in
 * the preferences. The first tests work on InventoryConfig alone, mostly comparing its JSON text.
 * The later ones put a text under one preferences key, then either start a PlayerInventoryManager
 * or call its static methods, and look at the key, the answer and the error log. Most tests are
 * tables whose rows share the same engine state, so a row that touches it has to end with Clear
 * before the next begins.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "avatar/InventoryConfig.h"
#include "avatar/PlayerInventoryManager.h"
#include "lands/PlayerNftSkinManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "support/EngineFixture.h"

namespace {

using engine::Preferences;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;
using Ids = std::vector<std::string>;

constexpr const char* kKey = "PlayerInventory";
// An inventory with a map that holds no categories. The tests keep this apart from one without a
// map, which is written as null.
constexpr const char* kEmpty = R"({"_categorizedItems":{}})";
constexpr const char* kApe = "NFT/NFT Sets/Ape 12";
constexpr const char* kRacer = "NFT/NFT Sets/Neon Racer";

// Two layers are unwrapped: the result says whether the text could be read, the optional whether
// it held an inventory. A failure in either is reported and an inventory without a map returned,
// because a function with a return value can't use the ASSERT macros and the caller must still get
// something usable.
InventoryConfig Read(const std::string& text) {
    json::Result<std::optional<InventoryConfig>> read = InventoryConfig::FromJson(text);
    EXPECT_TRUE(read.ok()) << text << ": " << read.error();
    EXPECT_TRUE(read.ok() && read->has_value()) << text << " reads as none";
    return read.ok() && read->has_value() ? **read : InventoryConfig();
}

// The helpers cover one round of a test: store a text, make the objects, look at the key and the
// log, then Clear. Objects made through StartManager and Wallet are remembered, so Clear can end
// them.
class InventoryTest : public testsupport::EngineTest {
protected:
    // A missing text leaves the key unset.
    static void StoreText(const std::optional<std::string>& text) {
        if (text) {
            Preferences::SetString(kKey, *text);
        } else {
            Preferences::DeleteKey(kKey);
        }
    }
    static std::optional<std::string> StoredText() {
        // An unset key has to differ from any stored text, since some tests expect that nothing
        // was written at all.
        if (!Preferences::HasKey(kKey)) return std::nullopt;
        return Preferences::GetString(kKey);
    }

    // Makes the manager and runs the frame in which it starts.
    void StartManager() {
        made_.push_back(&engine::GameObject::Create("PlayerInventoryManager"));
        made_.back()->AddComponent<PlayerInventoryManager>();
        // The frame has to run after the component is added; the start-up tests look at the stored
        // text right after this call.
        RunFrames(1);
    }

    // A wallet manager whose wallet holds outfits of these keys.
    PlayerNftSkinManager& Wallet(const Ids& keys) {
        made_.push_back(&engine::GameObject::Create("PlayerNftSkinManager"));
        auto& wallet = made_.back()->AddComponent<PlayerNftSkinManager>();
        // Only the keys matter to these tests, so each outfit's data is left at its defaults.
        for (const std::string& key : keys) wallet.skinNFTInventoryMap.emplace_back(key, NftOutfitDto{});
        return wallet;
    }

    // The inventory's error lines, whatever the reader's message.
    int ReadErrors() const {
        // Only the start of the message is fixed here. Searching backwards from position 0 can
        // match there alone, which makes this a test for a prefix.
        const std::string prefix = "PlayerInventoryManager: the stored inventory could not be read: ";
        return static_cast<int>(std::count_if(log->entries().begin(), log->entries().end(), [&](const auto& entry) {
            return entry.first == engine::LogLevel::Error && entry.second.rfind(prefix, 0) == 0;
        }));
    }

    // Ends what a row made, so the next starts without it.
    void Clear() {
        // The objects go first and a frame runs before the preferences and the log are emptied, so
        // that anything written or logged while they end doesn't reach the next row.
        for (engine::GameObject* object : made_) engine::Destroy(object);
        made_.clear();
        RunFrames(1);
        Preferences::DeleteAll();
        log->Clear();
    }

private:
    // Plain pointers that stay valid until Clear destroys the objects and empties the list;
    // without emptying it, a second Clear would destroy them again.
    std::vector<engine::GameObject*> made_;
};

// The stored form is exactly one member; categories keep the order they
// were added in, not a sorted one, and texts are escaped as JSON wants.
TEST_F(InventoryTest, TheStoredFormIsWrittenExactly) {
    InventoryConfig inventory;
    EXPECT_EQ(inventory.ToJson(), R"({"_categorizedItems":null})");
    inventory._categorizedItems.emplace();
    EXPECT_EQ(inventory.ToJson(), kEmpty);

    inventory.Add("Tops", "Tops/Tee");
    inventory.Add("Shoes", "Shoes/Boot \"Ré\"");
    // The second "Tops" id joins the list already there, so Tops stays ahead of Shoes, and the
    // repeat is kept: adding doesn't unite.
    inventory.Add("Tops", "Tops/Tee");
    const std::string written = inventory.ToJson();
    EXPECT_EQ(written, R"({"_categorizedItems":{"Tops":["Tops/Tee","Tops/Tee"],"Shoes":["Shoes/Boot \"Ré\""]}})");
    EXPECT_EQ(Read(written).ToJson(), written);
}

TEST_F(InventoryTest, ReadingTellsAMissingMapFromAnEmptyOneAndRefusesWhatIsNoInventory) {
    EXPECT_FALSE(Read("{}")._categorizedItems.has_value());
    EXPECT_FALSE(Read(R"({"_categorizedItems":null})")._categorizedItems.has_value());
    EXPECT_THAT(Read(kEmpty)._categorizedItems, ::testing::Optional(IsEmpty()));
    // Members the inventory doesn't know are skipped when reading and so are gone once it is
    // written again.
    EXPECT_EQ(Read(R"({"other":1,"_categorizedItems":{"A":["x"]}})").ToJson(), R"({"_categorizedItems":{"A":["x"]}})");

    // The text null reads without an error yet gives no inventory, so ok() alone doesn't allow
    // access to one. The check is an ASSERT because the next line looks inside the result.
    json::Result<std::optional<InventoryConfig>> none = InventoryConfig::FromJson("null");
    ASSERT_TRUE(none.ok()) << none.error();
    EXPECT_FALSE(none->has_value());

    // One wrong part refuses the whole text: in ["x",1] the good "x" isn't kept. A null is
    // accepted for the map but not for a category's list or an id.
    for (const char* text : {"", "not json", "[]", R"({"_categorizedItems":[]})", R"({"_categorizedItems":{"A":"x"}})",
                             R"({"_categorizedItems":{"A":null}})", R"({"_categorizedItems":{"A":["x",1]}})",
                             R"({"_categorizedItems":{"A":["x",null]}})"}) {
        EXPECT_FALSE(InventoryConfig::FromJson(text).ok()) << text;
    }
}

TEST_F(InventoryTest, AllItemsRunThroughTheCategoriesInOrderKeepingRepeats) {
    // Without a map there is no list at all, while an empty map gives an empty list.
    EXPECT_EQ(InventoryConfig().GetAllItems(), std::nullopt);
    EXPECT_THAT(Read(kEmpty).GetAllItems(), ::testing::Optional(IsEmpty()));
    EXPECT_THAT(Read(R"({"_categorizedItems":{"B":["x","y","x"],"A":["w","x"]}})").GetAllItems(),
                ::testing::Optional(ElementsAre("x", "y", "x", "w", "x")));
}

TEST_F(InventoryTest, IntegrateUnitesPerCategory) {
    struct Row {
        const char* name;
        std::string mine;
        // None: there is no other inventory.
        std::optional<std::string> theirs;
        std::string united;
    };
    // Repeats go only where both sides have the category. In the third row A is y, x, y here and
    // z, x, z there, which unites to y, x, z, while C keeps both of its v because the other side
    // has no C.
    const std::vector<Row> rows = {
        {"a shared category gains the new ids, another's own category comes over",
         R"({"_categorizedItems":{"A":["x","y"]}})", R"({"_categorizedItems":{"A":["y","z"],"B":["w"]}})",
         R"({"_categorizedItems":{"A":["x","y","z"],"B":["w"]}})"},
        {"categories only this one has stay, new ones follow in another's order",
         R"({"_categorizedItems":{"C":["v"],"A":["x"]}})", R"({"_categorizedItems":{"D":["d"],"A":["x"],"B":["w"]}})",
         R"({"_categorizedItems":{"C":["v"],"A":["x"],"D":["d"],"B":["w"]}})"},
        {"a united list holds each id once, this one's first",
         R"({"_categorizedItems":{"A":["y","x","y"],"C":["v","v"]}})", R"({"_categorizedItems":{"A":["z","x","z"]}})",
         R"({"_categorizedItems":{"A":["y","x","z"],"C":["v","v"]}})"},
        {"ids differing in case are different ids", R"({"_categorizedItems":{"A":["x"]}})",
         R"({"_categorizedItems":{"A":["X"]}})", R"({"_categorizedItems":{"A":["x","X"]}})"},
        {"no other inventory changes nothing", R"({"_categorizedItems":{"A":["x","x"]}})", std::nullopt,
         R"({"_categorizedItems":{"A":["x","x"]}})"},
        {"another without a map changes nothing", R"({"_categorizedItems":{"A":["x","x"]}})", "{}",
         R"({"_categorizedItems":{"A":["x","x"]}})"},
        {"without a map this one takes another's", "{}", R"({"_categorizedItems":{"B":["w","w"],"A":["x"]}})",
         R"({"_categorizedItems":{"B":["w","w"],"A":["x"]}})"},
        {"without a map this one takes another's empty one", "{}", kEmpty, kEmpty},
        {"neither has a map", "{}", "{}", R"({"_categorizedItems":null})"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        InventoryConfig mine = Read(row.mine);
        if (row.theirs) {
            const InventoryConfig theirs = Read(*row.theirs);
            mine.Integrate(&theirs);
            // The other inventory being const doesn't settle this, since lists can be shared
            // between the two; its text is compared with a fresh reading.
            EXPECT_EQ(theirs.ToJson(), Read(*row.theirs).ToJson()) << "another changed";
        } else {
            mine.Integrate(nullptr);
        }
        EXPECT_EQ(mine.ToJson(), row.united);
    }
}

// A category taken over is another's list itself; a united one is a list
// of its own, so that uniting further leaves another's alone.
TEST_F(InventoryTest, ACategoryTakenOverIsAnothersVeryList) {
    InventoryConfig mine = Read(R"({"_categorizedItems":{"A":["x","y"]}})");
    InventoryConfig theirs = Read(R"({"_categorizedItems":{"A":["y","z"],"B":["w"]}})");
    mine.Integrate(&theirs);
    // Find's results are compared for identity, not content: B is one list held by both, A is a
    // new one.
    EXPECT_EQ(mine.Find("B"), theirs.Find("B"));
    EXPECT_NE(mine.Find("A"), theirs.Find("A"));

    // Added after the union, w2 still shows up in both inventories because they share the list.
    theirs.Add("B", "w2");
    EXPECT_THAT(*mine.Find("B"), ElementsAre("w", "w2"));

    const InventoryConfig third = Read(R"({"_categorizedItems":{"B":["q"]}})");
    // Now B exists on both sides, so a new list w, w2, q replaces the shared one here and the
    // other inventory doesn't see q.
    mine.Integrate(&third);
    EXPECT_THAT(*mine.Find("B"), ElementsAre("w", "w2", "q"));
    EXPECT_THAT(*theirs.Find("B"), ElementsAre("w", "w2"));

    InventoryConfig empty;
    // Without a map of its own the inventory shares all of the other's lists, A included, which
    // above was united into a separate one.
    empty.Integrate(&theirs);
    EXPECT_EQ(empty.Find("A"), theirs.Find("A"));
    EXPECT_EQ(empty.Find("B"), theirs.Find("B"));
}

TEST_F(InventoryTest, UnitingAnInventoryWithItselfOnlyDropsRepeats) {
    InventoryConfig inventory = Read(R"({"_categorizedItems":{"B":["w","w"],"A":["x","y","x"],"C":[]}})");
    // Here the map being read is also the one being changed. Each category counts as shared, so
    // all lists lose their repeats, while the categories keep their places and the empty C stays.
    inventory.Integrate(&inventory);
    EXPECT_EQ(inventory.ToJson(), R"({"_categorizedItems":{"B":["w"],"A":["x","y"],"C":[]}})");

    InventoryConfig none;
    none.Integrate(&none);
    EXPECT_FALSE(none._categorizedItems.has_value());
}

TEST_F(InventoryTest, StartUpBringsTheStoredInventoryUpToDate) {
    struct Row {
        const char* name;
        // None: nothing is stored.
        std::optional<std::string> stored;
        std::string after;
        bool logged;
    };
    // An older id's category is the text before its first slash, so "Neck/Scarf/Red" goes to Neck,
    // and "Wings", having none, names its own. The last two rows expect unreadable text to be
    // replaced by the empty inventory and logged once.
    const std::vector<Row> rows = {
        {"the older form's ids go to their categories, which keep their first order",
         R"({"items":["Tops/Tee","Tops/Hoodie","Shoes/Boot"]})",
         R"({"_categorizedItems":{"Tops":["Tops/Tee","Tops/Hoodie"],"Shoes":["Shoes/Boot"]}})", false},
        {"a category's ids gather under it, repeats kept, and an id without a slash is its own category",
         R"({"items":["Hats/Cap","Wings","Tops/Tee","Hats/Cap","Neck/Scarf/Red"]})",
         R"({"_categorizedItems":{"Hats":["Hats/Cap","Hats/Cap"],"Wings":["Wings"],"Tops":["Tops/Tee"],)"
         R"("Neck":["Neck/Scarf/Red"]}})",
         false},
        {"older ids win over a map beside them",
         R"({"items":["Tops/Tee"],"_categorizedItems":{"Shoes":["Shoes/Boot"]}})",
         R"({"_categorizedItems":{"Tops":["Tops/Tee"]}})", false},
        {"the current form stays as it is", R"({"_categorizedItems":{"Shoes":["Shoes/Boot","Shoes/Boot"],"Tops":[]}})",
         R"({"_categorizedItems":{"Shoes":["Shoes/Boot","Shoes/Boot"],"Tops":[]}})", false},
        {"an older form without ids keeps the map beside it",
         R"({"items":[],"_categorizedItems":{"Shoes":["Shoes/Boot"]}})",
         R"({"_categorizedItems":{"Shoes":["Shoes/Boot"]}})", false},
        {"nothing stored", std::nullopt, kEmpty, false},
        {"an empty object", "{}", kEmpty, false},
        {"a null map", R"({"_categorizedItems":null})", kEmpty, false},
        {"the text null", "null", kEmpty, false},
        {"text that is not JSON", "{\"items\":[", kEmpty, true},
        {"a category that is no list", R"({"_categorizedItems":{"Tops":"Tops/Tee"}})", kEmpty, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The text must be in place before the manager starts, as start-up is what brings it up to
        // date.
        StoreText(row.stored);
        StartManager();
        EXPECT_EQ(StoredText(), row.after);
        EXPECT_EQ(ReadErrors(), row.logged ? 1 : 0);
        // The checks above are EXPECTs, so a failing row still gets here and doesn't spoil those
        // after it.
        Clear();
    }
}

TEST_F(InventoryTest, GetInventoryAnswersFromTheStoredInventoryAndTheWallet) {
    // "Tops/Tee" is twice in Tops and once more in Shoes, so the rows show repeats dropped both
    // within a category and across them.
    const std::string stored =
        R"({"_categorizedItems":{"Tops":["Tops/Tee","Tops/Hoodie","Tops/Tee"],"Shoes":["Shoes/Boot","Tops/Tee"],)"
        R"("NFT":["NFT/Old"]}})";
    struct Row {
        const char* name;
        std::optional<std::string> stored;
        const char* category;
        // None: no wallet manager.
        std::optional<Ids> wallet;
        Ids owned;
        bool logged;
    };
    const std::vector<Row> rows = {
        {"every category's ids, each once", stored, "", std::nullopt,
         Ids{"Tops/Tee", "Tops/Hoodie", "Shoes/Boot", "NFT/Old"}, false},
        {"one category's ids, each once", stored, "Tops", std::nullopt, Ids{"Tops/Tee", "Tops/Hoodie"}, false},
        {"categories are exact", stored, "tops", std::nullopt, Ids{}, false},
        {"a category not stored", stored, "Hats", Ids{kApe}, Ids{}, false},
        {"the NFT category adds the wallet's outfits", stored, "NFT", Ids{kApe, kRacer}, Ids{"NFT/Old", kApe, kRacer},
         false},
        {"every category leaves the wallet out", stored, "", Ids{kApe},
         Ids{"Tops/Tee", "Tops/Hoodie", "Shoes/Boot", "NFT/Old"}, false},
        {"without a wallet manager the NFT category has its stored ids", stored, "NFT", std::nullopt, Ids{"NFT/Old"},
         false},
        {"nothing stored, the wallet's outfits alone", std::nullopt, "NFT", Ids{kApe}, Ids{kApe}, false},
        {"a stored inventory without a map", "{}", "", std::nullopt, Ids{}, false},
        {"an unreadable one is logged and owns nothing", "[1,2]", "NFT", Ids{kApe}, Ids{kApe}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreText(row.stored);
        if (row.wallet) Wallet(*row.wallet);
        // The order of the answer is left open, but the number of ids isn't: a repeated id would
        // fail the match. No inventory manager is started, as the call is static.
        EXPECT_THAT(PlayerInventoryManager::GetInventory(row.category), UnorderedElementsAreArray(row.owned));
        // This holds for an unset key, which stays unset, and for unreadable text, which is left
        // as it was.
        EXPECT_EQ(StoredText(), row.stored) << "an answer stores nothing";
        EXPECT_EQ(ReadErrors(), row.logged ? 1 : 0);
        Clear();
    }
}

TEST_F(InventoryTest, AnItemAddedTwiceIsStoredTwiceAfterTheOthers) {
    PlayerInventoryManager::AddInventoryItem("Tops", "Tops/Tee");
    EXPECT_EQ(StoredText(), R"({"_categorizedItems":{"Tops":["Tops/Tee"]}})");
    PlayerInventoryManager::AddInventoryItem("Shoes", "Shoes/Boot");
    PlayerInventoryManager::AddInventoryItem("Tops", "Tops/Tee");
    EXPECT_EQ(StoredText(), R"({"_categorizedItems":{"Tops":["Tops/Tee","Tops/Tee"],"Shoes":["Shoes/Boot"]}})");
    // The repeat is stored, but the answer gives the id once.
    EXPECT_THAT(PlayerInventoryManager::GetInventory("Tops"), ElementsAre("Tops/Tee"));

    // Without a map the inventory counts as empty; an unreadable one too,
    // once logged.
    for (const char* stored : {"{}", R"({"_categorizedItems":null})", "null", "not json"}) {
        SCOPED_TRACE(stored);
        StoreText(stored);
        PlayerInventoryManager::AddInventoryItem("Hats", "Hats/Cap");
        EXPECT_EQ(StoredText(), R"({"_categorizedItems":{"Hats":["Hats/Cap"]}})");
        // The text is made a string first because comparing two const char pointers would compare
        // addresses.
        EXPECT_EQ(ReadErrors(), std::string(stored) == "not json" ? 1 : 0);
        Clear();
    }
}

TEST_F(InventoryTest, HairAndTheNftCategoryAreNeverStored) {
    struct Row {
        const char* name;
        // Both what is there before the call and what is expected after it; the item must leave
        // even an unset key unset.
        std::optional<std::string> stored;
        // None: no wallet manager.
        std::optional<std::string> walletCategory;
        const char* category;
    };
    const std::vector<Row> rows = {
        {"hair, nothing stored", std::nullopt, std::nullopt, "Hair"},
        {"hair into a stored inventory", "{}", "NFT", "Hair"},
        {"the wallet manager's category", R"({"_categorizedItems":{}})", "NFT", "NFT"},
        {"the NFT category also without a wallet manager", std::nullopt, std::nullopt, "NFT"},
        {"the wallet manager's category as the scene set it", "{}", "Wallet", "Wallet"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StoreText(row.stored);
        // The category is set on the component before the item is added, since the refusal depends
        // on what the wallet manager names at that time.
        if (row.walletCategory) Wallet({kApe}).category = *row.walletCategory;
        PlayerInventoryManager::AddInventoryItem(row.category, kApe);
        EXPECT_EQ(StoredText(), row.stored);
        Clear();
    }

    // Only the category the wallet manager names is the NFT one.
    Wallet({}).category = "Wallet";
    // With a wallet manager naming "Wallet", "NFT" is a category like any other and its item is
    // stored. The table's row without a wallet manager refuses the same call.
    PlayerInventoryManager::AddInventoryItem("NFT", kApe);
    EXPECT_EQ(StoredText(), R"({"_categorizedItems":{"NFT":["NFT/NFT Sets/Ape 12"]}})");
}

}  // namespace
