/*
 * Checks how the slots of a skeleton come to show their attachments: from the setup pose, from a
 * skin put on or swapped, from a lookup by slot and attachment name, and from a component that
 * builds its skeleton out of a data asset. The fixture makes one asset with six slots and four
 * skins before each test. Attachments are compared as shared pointers, so two are equal only when
 * they are the same object. What a swap does depends on what the slots show at that moment, so the
 * order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Template.h"
#include "platform/skeleton/AnimatedSkeleton.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/Skin.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using skeleton::AnimatedSkeleton;
using skeleton::Attachment;
using skeleton::Skeleton;
using skeleton::SkeletonData;
using skeleton::Skin;
using Art = std::shared_ptr<const Attachment>;

// Each call makes a separate object, so two pieces made with the same x would still compare
// unequal; x only gives each piece its own rectangle.
Art MakeArt(float x) {
    return std::make_shared<const Attachment>(Attachment{Attachment::Shape::Rectangle, {x, 0, 1, 1}, Color::White()});
}

// Slots 0 body, 1 top, 2 hair, 3 hat (no setup attachment), 4 shadow (a
// setup colour of its own), 5 cape (a setup attachment no skin holds). The
// swim skin files its cap under "hood", the hoodie's name in the hat slot.
class SkeletonTest : public testsupport::EngineTest {
protected:
    // The values double as slot indexes in the skins' entries and in slots(), so their order must
    // match the slot list in SetUp.
    enum SlotIndex { kBody, kTop, kHair, kHat, kShadow, kCape };

    // GoogleTest builds a new fixture object for each test, and SetUp hands these same pointers to
    // the skins, so a test can expect a slot to show exactly one of them.
    const Art body = MakeArt(0), tee = MakeArt(1), hairShort = MakeArt(2), shadow = MakeArt(3);
    const Art hoodie = MakeArt(4), hood = MakeArt(5);
    const Art swimsuit = MakeArt(6), swimCap = MakeArt(7), tanBody = MakeArt(8);
    const Art hairLong = MakeArt(9);
    // Differs from white, the setup colour of the other five slots, so a slot that lost its own
    // colour is noticed.
    const Color shadowColor{0, 0, 0, 0.3f};

    // Files the entries in the order given; the expected list in the run-time skin test relies on
    // that order.
    static std::shared_ptr<Skin> MakeSkin(std::string name, std::vector<std::tuple<int, const char*, Art>> entries) {
        auto skin = std::make_shared<Skin>(std::move(name));
        for (auto& [slot, attachment, art] : entries) skin->SetAttachment(slot, attachment, art);
        return skin;
    }

    void SetUp() override {
        EngineTest::SetUp();
        // Only the address is kept, and the fixture never deletes the asset. The strings at the
        // end of the slot rows are setup attachment names, looked up in a skin, not attachments
        // themselves.
        data = &engine::Asset::Create<SkeletonData>(
            std::vector<skeleton::SlotData>{{"body", Color::White(), "body"},
                                            {"top", Color::White(), "top"},
                                            {"hair", Color::White(), "hair"},
                                            {"hat", Color::White(), std::nullopt},
                                            {"shadow", shadowColor, "shadow"},
                                            {"cape", Color::White(), "cape"}},
            std::vector<std::shared_ptr<const Skin>>{
                MakeSkin("default", {{kBody, "body", body},
                                     {kTop, "top", tee},
                                     {kHair, "hair", hairShort},
                                     {kShadow, "shadow", shadow}}),
                MakeSkin("Tops/Hoodie", {{kTop, "top", hoodie}, {kHat, "hood", hood}}),
                MakeSkin("Outfits/Swim", {{kBody, "body", tanBody}, {kTop, "top", swimsuit}, {kHat, "hood", swimCap}}),
                MakeSkin("Hair/Long", {{kHair, "hair", hairLong}})});
    }

    SkeletonData* data = nullptr;

    // What each slot shows, in slot order.
    static std::vector<Art> Shown(const Skeleton& live) {
        // Copies the pointers, so the result is a snapshot that later changes to the skeleton do
        // not touch. An empty slot gives a null element, which keeps positions equal to slot
        // indexes.
        std::vector<Art> shown;
        for (const skeleton::Slot& slot : live.slots()) shown.push_back(slot.attachment());
        return shown;
    }
};

TEST_F(SkeletonTest, AFreshSkeletonWearsNoSkinAndShowsTheDefaultSkinsSetupAttachments) {
    const Skeleton live(*data);
    EXPECT_EQ(live.skin(), nullptr);
    // The hat is null because it names no setup attachment, the cape because no skin has an entry
    // called "cape".
    EXPECT_EQ(Shown(live), (std::vector<Art>{body, tee, hairShort, nullptr, shadow, nullptr}));
    EXPECT_EQ(live.slots()[kShadow].color(), shadowColor);
    EXPECT_EQ(live.slots()[kTop].color(), Color::White());
    EXPECT_EQ(live.FindSlotIndex("hat"), kHat);
    // An unknown slot name gives null, so a caller has to check before using the result.
    EXPECT_EQ(live.FindSlot("wings"), nullptr);
}

TEST_F(SkeletonTest, TheFirstSkinGivesEachSlotItsSetupAttachmentWhereTheSkinHasOne) {
    Skeleton live(*data);
    // With no skin worn before, slots are matched by setup name: the hoodie files "top" for the
    // top slot, so the tee gives way, while body and hair have no entry in it and keep the default
    // skin's.
    ASSERT_TRUE(live.SetSkin("Tops/Hoodie"));
    EXPECT_EQ(live.skin(), data->FindSkin("Tops/Hoodie"));
    // The hood is filed under a name the hat slot does not start with.
    EXPECT_EQ(Shown(live), (std::vector<Art>{body, hoodie, hairShort, nullptr, shadow, nullptr}));
}

TEST_F(SkeletonTest, ASwapTakesTheNewSkinsAttachmentOfTheNameShownOrKeepsWhatTheSlotShows) {
    Skeleton live(*data);
    live.SetSkin("Tops/Hoodie");
    // The hat has to be filled by hand, since putting on the hoodie leaves it empty. Once it shows
    // the hoodie's "hood", the next swap has a name to match.
    ASSERT_TRUE(live.SetAttachment("hat", "hood"));
    ASSERT_EQ(Shown(live), (std::vector<Art>{body, hoodie, hairShort, hood, shadow, nullptr}));

    // The hoodie's top and hood give way to the swim skin's of the same
    // names; the body shows the default skin's, not the hoodie's, so it
    // stays although the swim skin has a body of its own.
    live.SetSkin("Outfits/Swim");
    EXPECT_EQ(Shown(live), (std::vector<Art>{body, swimsuit, hairShort, swimCap, shadow, nullptr}));

    // The long hair has no top, so the swimsuit stays; the hair shows the
    // default skin's, not the swim skin's, so it stays too.
    live.SetSkin("Hair/Long");
    EXPECT_EQ(Shown(live), (std::vector<Art>{body, swimsuit, hairShort, swimCap, shadow, nullptr}));
    // The worn skin changes even when no slot does, so skin() alone does not tell what the slots
    // show.
    EXPECT_EQ(live.skin()->name(), "Hair/Long");
}

TEST_F(SkeletonTest, WearingTheSkinWornOrNoSkinChangesNoSlot) {
    Skeleton live(*data);
    live.SetSkin("Outfits/Swim");
    // The emptied top is the marker: if wearing the same skin again reapplied it, the swimsuit
    // would come back.
    live.slots()[kTop].SetAttachment(nullptr);
    live.SetSkin("Outfits/Swim");
    const std::vector<Art> shown = {tanBody, nullptr, hairShort, nullptr, shadow, nullptr};
    EXPECT_EQ(Shown(live), shown);
    // The typed empty pointer picks the overload that takes a skin rather than a name. Taking the
    // skin off does not bring back the default body; the tan one stays.
    live.SetSkin(std::shared_ptr<const Skin>());
    EXPECT_EQ(live.skin(), nullptr);
    EXPECT_EQ(Shown(live), shown);
}

TEST_F(SkeletonTest, TheSetupPoseTakesTheSetupColoursAndAttachmentsFromTheSkinElseTheDefaultSkin) {
    Skeleton live(*data);
    live.SetSkin("Outfits/Swim");
    live.SetAttachment("hat", "hood");
    live.slots()[kTop].SetAttachment(nullptr);
    // Red is no slot's setup colour, so the colour checks below fail for a slot the reset passes
    // over.
    for (skeleton::Slot& slot : live.slots()) slot.SetColor(Color::Red());

    // The top returns to the swimsuit and the hood put on by hand is cleared; the hair comes from
    // the default skin because the swim skin has none.
    live.SetToSetupPose();
    // The hat has no setup attachment; the cape's is in neither skin.
    EXPECT_EQ(Shown(live), (std::vector<Art>{tanBody, swimsuit, hairShort, nullptr, shadow, nullptr}));
    EXPECT_EQ(live.slots()[kShadow].color(), shadowColor);
    EXPECT_EQ(live.slots()[kBody].color(), Color::White());
}

TEST_F(SkeletonTest, ARunTimeSkinAddsSkinsInOrderAndTheLaterEntryWins) {
    auto combined = std::make_shared<Skin>("character-base");
    combined->AddSkin(*data->defaultSkin());
    combined->AddSkin(*data->FindSkin("Tops/Hoodie"));
    // Reads the skin anew on each call, so it also shows the state after the last AddSkin below.
    const auto entries = [&] {
        std::vector<std::tuple<int, std::string, Art>> listed;
        for (const Skin::Entry& entry : combined->entries())
            listed.emplace_back(entry.slotIndex, entry.name, entry.attachment);
        return listed;
    };
    // The hoodie's top replaces the tee where the tee was filed.
    EXPECT_EQ(entries(), (std::vector<std::tuple<int, std::string, Art>>{{kBody, "body", body},
                                                                         {kTop, "top", hoodie},
                                                                         {kHair, "hair", hairShort},
                                                                         {kShadow, "shadow", shadow},
                                                                         {kHat, "hood", hood}}));
    // Slot and name together form the key, and case counts: "hood" is found for the hat, but not
    // for the top, nor as "Hood".
    EXPECT_EQ(combined->GetAttachment(kHat, "hood"), hood);
    EXPECT_EQ(combined->GetAttachment(kTop, "hood"), nullptr);
    EXPECT_EQ(combined->GetAttachment(kHat, "Hood"), nullptr);

    Skeleton live(*data);
    // The data asset does not hold this skin, so it is passed as a pointer instead of being looked
    // up by name.
    live.SetSkin(combined);
    live.SetAttachment("hat", "hood");
    EXPECT_EQ(Shown(live), (std::vector<Art>{body, hoodie, hairShort, hood, shadow, nullptr}));

    // Adding the default skin again puts its tee back in the same place.
    combined->AddSkin(*data->defaultSkin());
    EXPECT_EQ(std::get<Art>(entries()[1]), tee);
    // Four default entries plus the hood make five; adding the same slot and name again replaces
    // an entry and never appends one.
    EXPECT_EQ(entries().size(), 5u);
}

TEST_F(SkeletonTest, ALookUpOfWhatIsNotThereIsLoggedAndChangesNothing) {
    Skeleton live(*data);
    live.SetSkin("Tops/Hoodie");
    const std::vector<Art> shown = Shown(live);
    struct Row {
        const char* name;
        // A plain function pointer, so the lambdas in the rows cannot capture and get the skeleton
        // as their argument.
        bool (*change)(Skeleton&);
        const char* logged;
    };
    const std::vector<Row> rows = {
        {"an unknown skin", [](Skeleton& s) { return s.SetSkin("Tops/Cape"); },
         "Skeleton: no skin named \"Tops/Cape\""},
        {"an unknown slot", [](Skeleton& s) { return s.SetAttachment("wings", "top"); },
         "Skeleton: no slot named \"wings\""},
        {"an attachment no skin files for the slot", [](Skeleton& s) { return s.SetAttachment("top", "hood"); },
         "Skeleton: no attachment \"hood\" for the slot \"top\""},
    };
    // The rows share one skeleton and the log is not cleared between them, so each row needs a
    // message of its own. In the last row "hood" does exist in the worn skin, but for the hat
    // slot.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.change(live));
        EXPECT_TRUE(log->Has(engine::LogLevel::Warning, row.logged));
        EXPECT_EQ(live.skin()->name(), "Tops/Hoodie");
        EXPECT_EQ(Shown(live), shown);
    }
}

TEST_F(SkeletonTest, TheComponentBuildsItsSkeletonFromItsDataWhenItInitialises) {
    const engine::TemplatePtr dressed = engine::Templates::Register("Dressed", [this](engine::GameObject& root) {
        auto& animated = root.AddComponent<AnimatedSkeleton>();
        // Not built while the object is being built.
        EXPECT_EQ(animated.skeleton(), nullptr);
        // Set after the component is added, so the skeleton can only be built from it at a later
        // step. The animator and renderer are added later still, yet must be found.
        animated.skeletonDataAsset = data;
        root.AddComponent<engine::Animator>();
        root.AddComponent<engine::MeshRenderer>();
    });
    AnimatedSkeleton& animated = *engine::Instantiate(dressed).GetComponent<AnimatedSkeleton>();
    ASSERT_NE(animated.skeleton(), nullptr);
    EXPECT_EQ(animated.skeleton()->data(), data);
    EXPECT_EQ(animated.skeleton()->skin(), nullptr);
    EXPECT_NE(animated.animator(), nullptr);
    EXPECT_NE(animated.meshRenderer(), nullptr);

    // The skin marks this particular skeleton: it survives a plain Initialize and is gone once
    // Initialize(true) has built another.
    animated.skeleton()->SetSkin("Hair/Long");
    animated.Initialize();
    EXPECT_EQ(animated.skeleton()->skin()->name(), "Hair/Long") << "a built skeleton is kept";
    animated.Initialize(true);
    EXPECT_EQ(animated.skeleton()->skin(), nullptr) << "a fresh one on overwrite";
    EXPECT_EQ(Shown(*animated.skeleton()), (std::vector<Art>{body, tee, hairShort, nullptr, shadow, nullptr}));

    auto& bare = engine::GameObject::Create("Bare").AddComponent<AnimatedSkeleton>();
    EXPECT_EQ(bare.skeleton(), nullptr) << "no data, no skeleton";
    EXPECT_EQ(bare.animator(), nullptr);
}

TEST_F(SkeletonTest, WhileTheMeshIsNotVisibleTheComponentIsInItsInvisibleUpdateMode) {
    using Mode = AnimatedSkeleton::UpdateMode;
    auto& animated = engine::GameObject::Create("Player").AddComponent<AnimatedSkeleton>();
    EXPECT_EQ(animated.updateMode(), Mode::FullUpdate);
    animated.OnBecameInvisible();
    EXPECT_EQ(animated.updateMode(), Mode::FullUpdate) << "by default it is updated while invisible too";
    // The new setting is picked up by the next OnBecameInvisible, without the mesh having become
    // visible in between.
    animated.updateWhenInvisible = Mode::Nothing;
    animated.OnBecameInvisible();
    EXPECT_EQ(animated.updateMode(), Mode::Nothing);
    // A repeated call must leave the mode as it is, and one OnBecameVisible is enough to end it.
    animated.OnBecameInvisible();
    EXPECT_EQ(animated.updateMode(), Mode::Nothing);
    animated.OnBecameVisible();
    EXPECT_EQ(animated.updateMode(), Mode::FullUpdate);
}

}  // namespace
