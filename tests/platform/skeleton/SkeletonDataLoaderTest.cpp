/*
 * Reads skeleton data from JSON and checks the slots, skins and attachments that come out, or the
 * exact error when the input is malformed. Well-formed input comes from fixture files, and a table
 * of short texts supplies the malformed input. Accessory data is read against the main data,
 * because its skins are meant to be worn by a skeleton of the main data and both must agree on
 * their slots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonDataLoader.h"
#include "platform/skeleton/Skin.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using skeleton::Attachment;
using skeleton::SkeletonData;

// Finds a fixture beside this source through __FILE__, the path the compiler was given. The source
// tree must therefore be present when the tests run, and a relative path holds only from a
// matching working directory.
std::string Fixture(const char* name) {
    return (std::filesystem::path(__FILE__).parent_path() / name).string();
}

class SkeletonDataLoaderTest : public testsupport::EngineTest {
protected:
    // The tests use the reference after the local result is gone, so the result must not be what
    // owns the data. The check is an EXPECT because gtest's ASSERT macros return without a value
    // and do not compile in a function that returns one.
    SkeletonData& Main() {
        auto read = skeleton::LoadSkeletonData(Fixture("main_skeleton.json"));
        EXPECT_TRUE(read.ok()) << read.error();
        return *read.value();
    }
};

TEST_F(SkeletonDataLoaderTest, AFileGivesItsSlotsAndSkinsInOrder) {
    const SkeletonData& data = Main();
    // The data is named by the whole path passed to the loader, not by the bare file name.
    EXPECT_EQ(data.name(), Fixture("main_skeleton.json"));

    std::vector<std::string> slots;
    for (const skeleton::SlotData& slot : data.slots()) slots.push_back(slot.name);
    // The slot indexes used below are positions in this list: 0 is the body, 3 the hat and 4 the
    // shadow.
    EXPECT_EQ(slots, (std::vector<std::string>{"body", "hair", "top", "hat", "shadow"}));
    EXPECT_EQ(data.slots()[0].color, Color::White()) << "no colour is white";
    EXPECT_EQ(data.slots()[1].color, Color::White());
    // Channels run from 0 to 1: the byte 0x66 is 102, and 102 / 255 gives the shadow an alpha of
    // 0.4.
    EXPECT_EQ(data.slots()[4].color, (Color{0, 0, 0, 0x66 / 255.0f}));
    EXPECT_EQ(data.slots()[2].attachmentName, "top");
    // A slot without a setup attachment holds nullopt, which is distinct from an empty name.
    EXPECT_EQ(data.slots()[3].attachmentName, std::nullopt);

    std::vector<std::string> skins;
    for (const auto& skin : data.skins()) skins.push_back(skin->name());
    EXPECT_EQ(skins, (std::vector<std::string>{"default", "Hair/Bob", "Tops/Tee", "Hats/Cap"}));
    ASSERT_NE(data.defaultSkin(), nullptr);
    // The default skin is the same object as its entry in the list, not a copy of it.
    EXPECT_EQ(data.defaultSkin(), data.skins()[0]);

    const skeleton::Skin& cap = *data.FindSkin("Hats/Cap");
    ASSERT_EQ(cap.entries().size(), 2u);
    // The entry for slot 3 stands before the one for slot 1, so a skin's entries are not sorted by
    // slot.
    EXPECT_EQ(cap.entries()[0].slotIndex, 3);
    EXPECT_EQ(cap.entries()[0].name, "hat_squishesHair");
    EXPECT_EQ(cap.entries()[1].slotIndex, 1);
    const Attachment& hat = *cap.GetAttachment(3, "hat_squishesHair");
    EXPECT_EQ(hat.shape, Attachment::Shape::Ellipse);
    // A Rect is x, y, width, height, so this hat spans x -0.3 to 0.3 and y 1.8 to 2.1.
    EXPECT_EQ(hat.area, (engine::Rect{-0.3f, 1.8f, 0.6f, 0.3f}));
    EXPECT_EQ(hat.color, (Color{0xCC / 255.0f, 0x22 / 255.0f, 0x22 / 255.0f, 1}));
    EXPECT_EQ(data.defaultSkin()->GetAttachment(4, "shadow")->color, Color::White()) << "no colour is white";
    EXPECT_EQ(data.FindSkin("Tops/Tee")->GetAttachment(2, "top")->shape, Attachment::Shape::Rectangle);

    // A skeleton of the data shows the default skin's setup attachments.
    const skeleton::Skeleton live(data);
    // Compares the attachments themselves, not their contents: the skeleton shows the very one
    // that the skin holds.
    EXPECT_EQ(live.slots()[0].attachment(), data.defaultSkin()->GetAttachment(0, "body"));
    EXPECT_EQ(live.slots()[4].color(), data.slots()[4].color);
}

TEST_F(SkeletonDataLoaderTest, AccessoryDataIsRiggedToTheMainDatasSlots) {
    SkeletonData& mainData = Main();
    // Passing the main data makes the reader compare the slots by name and order. Skin entries
    // refer to slots by index, so without that agreement an accessory's hat could land on another
    // slot.
    auto read = skeleton::LoadSkeletonData(Fixture("accessory_skeleton.json"), &mainData);
    ASSERT_TRUE(read.ok()) << read.error();
    const SkeletonData& accessory = *read.value();
    // Its slots' colours and setup attachments are its own.
    EXPECT_EQ(accessory.slots()[1].color, (Color{0x80 / 255.0f, 0x80 / 255.0f, 0x80 / 255.0f, 1}));
    // Data without a default skin is valid, and callers must expect null here.
    EXPECT_EQ(accessory.defaultSkin(), nullptr);

    // Its skins go on a skeleton of the main data, slot for slot.
    skeleton::Skeleton live(mainData);
    // The skin goes on first, because the crown is then looked up by slot and attachment name and
    // comes from this skin.
    live.SetSkin(accessory.FindSkin("Hats/Crown"));
    ASSERT_TRUE(live.SetAttachment("hat", "crown"));
    EXPECT_EQ(live.FindSlot("hat")->attachment()->color, (Color{1, 0xD7 / 255.0f, 0, 1}));
}

TEST_F(SkeletonDataLoaderTest, AFileThatBreaksTheFormGivesAnErrorNamingFileAndEntryAndNoData) {
    // The accessory rows are measured against the five slots body, hair, top, hat, shadow.
    // Swapping hair and top fails at slots[1], the first mismatch; a sixth slot, cape, fails at
    // slots[5]; a list that matches but stops after four fails on the count.
    const SkeletonData& mainData = Main();
    // The error is the whole message, compared exactly, so a change of wording in the reader
    // breaks its row. The accessory flag decides whether the text is read against the main data.
    struct Row {
        const char* name;
        const char* text;
        bool accessory;
        const char* error;
    };
    // Positions in the messages count from 0, while the parser's columns count from 1. In the
    // first row the stray brace is the 12th character. In the repeated slot row, body stands at 0
    // and again at 2, so the error names slots[2] and points back to slots[0]. Each text breaks
    // one rule only, which keeps the expected message independent of the order of the checks.
    const std::vector<Row> rows = {
        {"text that is not JSON", R"({"slots": [})", false,
         "bad.json: parse error at line 1, column 12: syntax error while parsing value - unexpected '}'; expected "
         "'[', '{', or a literal"},
        {"a required member missing", R"({"slots": []})", false, "bad.json: missing required key \"skins\""},
        {"a member of another kind", R"({"slots": [{"name": 3}], "skins": []})", false,
         "bad.json: \"slots[0].name\": expected a string, got 3"},
        {"an unknown shape",
         R"({"slots": [{"name": "hat"}], "skins": [{"name": "Hats/Cap", "attachments": [
             {"slot": "hat", "name": "hat", "shape": "triangle", "x": 0, "y": 0, "width": 1, "height": 1}]}]})",
         false, "bad.json: \"skins[0].attachments[0].shape\": unknown value \"triangle\""},
        {"an attachment without its whole box",
         R"({"slots": [{"name": "hat"}], "skins": [{"name": "Hats/Cap", "attachments": [
             {"slot": "hat", "name": "hat", "shape": "ellipse", "x": 0, "y": 0, "width": 1}]}]})",
         false, "bad.json: missing required key \"skins[0].attachments[0].height\""},
        {"a repeated slot", R"({"slots": [{"name": "body"}, {"name": "hair"}, {"name": "body"}], "skins": []})", false,
         "bad.json: slots[2] \"body\": repeated slot (first at slots[0])"},
        {"a slot colour that does not parse",
         R"({"slots": [{"name": "body"}, {"name": "hair", "color": "white"}], "skins": []})", false,
         "bad.json: slots[1] \"hair\": the colour \"white\" does not parse"},
        {"an attachment of an unknown slot",
         R"({"slots": [{"name": "hat"}], "skins": [{"name": "default"}, {"name": "Hats/Cap", "attachments": [
             {"slot": "hats", "name": "hat", "shape": "ellipse", "x": 0, "y": 0, "width": 1, "height": 1}]}]})",
         false, "bad.json: skins[1] \"Hats/Cap\", attachments[0] \"hat\": unknown slot \"hats\""},
        {"an attachment filed twice in a skin",
         R"({"slots": [{"name": "hair"}], "skins": [{"name": "Hair/Bob", "attachments": [
             {"slot": "hair", "name": "hair", "shape": "ellipse", "x": 0, "y": 0, "width": 1, "height": 1},
             {"slot": "hair", "name": "hair", "shape": "rectangle", "x": 0, "y": 0, "width": 1, "height": 1}]}]})",
         false,
         "bad.json: skins[0] \"Hair/Bob\", attachments[1] \"hair\": repeated attachment of the slot \"hair\" "
         "(first at attachments[0])"},
        {"an attachment colour that does not parse",
         R"({"slots": [{"name": "hair"}], "skins": [{"name": "Hair/Bob", "attachments": [
             {"slot": "hair", "name": "hair", "shape": "ellipse", "x": 0, "y": 0, "width": 1, "height": 1,
              "color": "#12345"}]}]})",
         false, "bad.json: skins[0] \"Hair/Bob\", attachments[0] \"hair\": the colour \"#12345\" does not parse"},
        {"a repeated skin",
         R"({"slots": [], "skins": [{"name": "default"}, {"name": "Hair/Bob"}, {"name": "Hair/Bob"}]})", false,
         "bad.json: skins[2] \"Hair/Bob\": repeated skin (first at skins[1])"},
        {"accessory slots in another order",
         R"({"slots": [{"name": "body"}, {"name": "top"}, {"name": "hair"}, {"name": "hat"}, {"name": "shadow"}],
             "skins": []})",
         true, "bad.json: slots[1] \"top\": unlike the main data's slot \"hair\""},
        {"accessory slots past the main data's",
         R"({"slots": [{"name": "body"}, {"name": "hair"}, {"name": "top"}, {"name": "hat"}, {"name": "shadow"},
             {"name": "cape"}], "skins": []})",
         true, "bad.json: slots[5] \"cape\": unlike the main data's slots, which end before it"},
        {"accessory slots short of the main data's",
         R"({"slots": [{"name": "body"}, {"name": "hair"}, {"name": "top"}, {"name": "hat"}], "skins": []})", true,
         "bad.json: slots: 4 slots, unlike the main data's 5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // No file is opened here: bad.json is only the name that the error starts with.
        auto read = skeleton::ReadSkeletonData(row.text, "bad.json", row.accessory ? &mainData : nullptr);
        EXPECT_FALSE(read.ok());
        EXPECT_EQ(read.error(), row.error);
    }

    // Reading from disk has a failure of its own, and its message starts with the full path that
    // was asked for.
    const std::string missing = Fixture("no_such_skeleton.json");
    auto read = skeleton::LoadSkeletonData(missing);
    EXPECT_FALSE(read.ok());
    EXPECT_EQ(read.error(), missing + ": the file cannot be read");
}

}  // namespace
