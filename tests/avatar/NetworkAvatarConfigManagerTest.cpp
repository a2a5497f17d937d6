/*
 * Tests the two static maps that NetworkAvatarConfigManager fills from a JSON list of pairs: item
 * key to 16-bit code, and code back to key. A manager is handed a text asset, parses it, and the
 * tests read the outcome through the static accessors and the fixture's log. The maps belong to
 * the class and not to one manager, so a parse starts from whatever they already hold. The table
 * test therefore sets both by hand before each row, while the other two go through the shipped map
 * and the singleton.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "avatar/NetworkAvatarConfigManager.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "support/EngineFixture.h"
#include "support/ItemIdMap.h"

namespace {

using engine::LogLevel;
using Ids = std::map<std::string, std::uint16_t>;
using Codes = std::map<std::uint16_t, std::string>;
using NetworkAvatarConfigManagerTest = testsupport::EngineTest;

// The name set here is the one the expected error messages quote, so the two have to change
// together.
engine::TextAsset* Text(const std::string& text) {
    auto& asset = engine::Asset::Create<engine::TextAsset>(text);
    asset.SetName("ids.json");
    return &asset;
}

TEST_F(NetworkAvatarConfigManagerTest, TheShippedFormFillsBothMapsAndTheManagerOutlivesItsScene) {
    // The maps are static and can be read with no manager made; entries left by an earlier test
    // would fail here.
    EXPECT_TRUE(NetworkAvatarConfigManager::IdsNetworkMap().empty()) << "empty before any manager";
    engine::TextAsset* map = engine::TextAsset::Load(testsupport::ItemIdMapPath());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->name(), "item_id_map.json");

    // The maps are read straight after this call and the test runs no frame itself, so the helper
    // has to return with the parse done.
    NetworkAvatarConfigManager& manager = testsupport::MakeIdMapManager(map);
    EXPECT_EQ(NetworkAvatarConfigManager::Instance(), &manager);
    EXPECT_EQ(NetworkAvatarConfigManager::IdsNetworkMap(), (Ids{{"Tops/Hoodie Red", 12},
                                                                {"Bottoms/Jeans", 40},
                                                                {"Hair/Bob", 7},
                                                                {"Shoes/Boots", 3},
                                                                {"Full Skins/Astronaut", 100}}));
    // The exact inverse of the ids, which works only because the five codes differ.
    EXPECT_EQ(NetworkAvatarConfigManager::IdsLocalMap(), (Codes{{12, "Tops/Hoodie Red"},
                                                                {40, "Bottoms/Jeans"},
                                                                {7, "Hair/Bob"},
                                                                {3, "Shoes/Boots"},
                                                                {100, "Full Skins/Astronaut"}}));
    EXPECT_TRUE(engine::IsKeptAcrossScenes(manager.gameObject()));
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// Each text is parsed after the first map ("Hair/Bob" 7, "Hats/Cap" 9) is in.
TEST_F(NetworkAvatarConfigManagerTest, AParseAddsToTheIdsAndRebuildsTheCodesOnlyWhenEveryCodeIsOnce) {
    // The ids and codes are the full contents expected after the parse, not just what the text
    // adds.
    struct Row {
        const char* name;
        std::string text;
        Ids ids;
        Codes codes;
        std::string error;  // empty: none
    };
    // In the repeated code row, Tops/Tee takes 9 while Hats/Cap has it, so the ids grow to three
    // entries and the codes stay at two. In the last row 65536 is one past the largest 16-bit
    // value, and the valid Tops/Tee before it is not added either: the whole text has to be read
    // before a map is touched.
    const std::vector<Row> rows = {
        {"a repeated key keeps its last code",
         R"({"pairs":[{"key":"Tops/Tee","value":1},{"key":"Tops/Tee","value":2}]})",
         {{"Hair/Bob", 7}, {"Hats/Cap", 9}, {"Tops/Tee", 2}},
         {{7, "Hair/Bob"}, {9, "Hats/Cap"}, {2, "Tops/Tee"}},
         ""},
        {"a key given again replaces its code, and the old code is gone",
         R"({"pairs":[{"key":"Hair/Bob","value":8}]})",
         {{"Hair/Bob", 8}, {"Hats/Cap", 9}},
         {{8, "Hair/Bob"}, {9, "Hats/Cap"}},
         ""},
        {"a repeated code keeps the codes as they were",
         R"({"pairs":[{"key":"Tops/Tee","value":9}]})",
         {{"Hair/Bob", 7}, {"Hats/Cap", 9}, {"Tops/Tee", 9}},
         {{7, "Hair/Bob"}, {9, "Hats/Cap"}},
         "NetworkAvatarConfigManager: the code 9 is given to both \"Hats/Cap\" and \"Tops/Tee\"; the codes are not "
         "read back"},
        {"no pairs changes nothing",
         R"({"paris":[]})",
         {{"Hair/Bob", 7}, {"Hats/Cap", 9}},
         {{7, "Hair/Bob"}, {9, "Hats/Cap"}},
         "NetworkAvatarConfigManager: the item id map ids.json has no \"pairs\""},
        {"a code beyond 16 bits changes nothing",
         R"({"pairs":[{"key":"Tops/Tee","value":1},{"key":"Tops/Big","value":65536}]})",
         {{"Hair/Bob", 7}, {"Hats/Cap", 9}},
         {{7, "Hair/Bob"}, {9, "Hats/Cap"}},
         "NetworkAvatarConfigManager: the item id map ids.json cannot be read: \"pairs[1].value\": 65536 is out of "
         "range (0 to "
         "65535)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this reset the Tops/Tee of the first row would still be in the ids of the
        // second.
        NetworkAvatarConfigManager::IdsNetworkMap() = {{"Hair/Bob", 7}, {"Hats/Cap", 9}};
        NetworkAvatarConfigManager::IdsLocalMap() = {{7, "Hair/Bob"}, {9, "Hats/Cap"}};
        log->Clear();

        // A plain local with no game object, so the parse is called by hand.
        NetworkAvatarConfigManager manager;
        manager.avatarConfigTextAsset = Text(row.text);
        manager.parseAvatarConfig();
        EXPECT_EQ(NetworkAvatarConfigManager::IdsNetworkMap(), row.ids);
        EXPECT_EQ(NetworkAvatarConfigManager::IdsLocalMap(), row.codes);
        if (row.error.empty()) {
            EXPECT_EQ(log->Count(LogLevel::Error), 0);
        } else {
            EXPECT_TRUE(log->Has(LogLevel::Error, row.error)) << log->entries().back().second;
        }
    }
}

// After a scene reload a second manager comes with the scene: it logs, parses
// the same map again and destroys its own object; the maps stay as they were.
TEST_F(NetworkAvatarConfigManagerTest, ASecondManagerParsesTheSameMapAndLeavesTheSameMaps) {
    engine::TextAsset* map = engine::TextAsset::Load(testsupport::ItemIdMapPath());
    ASSERT_NE(map, nullptr);
    NetworkAvatarConfigManager& first = testsupport::MakeIdMapManager(map, "First");
    // Copies, so a change made by the second manager cannot alter what is expected.
    const Ids ids = NetworkAvatarConfigManager::IdsNetworkMap();
    const Codes codes = NetworkAvatarConfigManager::IdsLocalMap();

    NetworkAvatarConfigManager& second = testsupport::MakeIdMapManager(map, "Second");
    // The second manager is used only before the frame runs, since its object is destroyed and the
    // reference would dangle.
    EXPECT_TRUE(second.IsDuplicate());
    EXPECT_TRUE(log->Has(LogLevel::Info, "Second: singleton already exists. Destroying"));
    RunFrames(1);
    EXPECT_EQ(NetworkAvatarConfigManager::Instance(), &first);
    EXPECT_EQ(NetworkAvatarConfigManager::IdsNetworkMap(), ids);
    EXPECT_EQ(NetworkAvatarConfigManager::IdsLocalMap(), codes);
    // Two empty maps would also compare equal, so the size shows that there was something to keep.
    EXPECT_EQ(ids.size(), 5u);
    EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

}  // namespace
