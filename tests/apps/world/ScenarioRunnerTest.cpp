#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/world/RoomEvents.h"
#include "apps/world/Scenario.h"
#include "apps/world/ScenarioRunner.h"
#include "apps/world/ScriptedHost.h"
#include "avatar/AvatarConfig.h"
#include "avatar/AvatarData.h"
#include "avatar/NetworkAvatarConfigManager.h"
#include "avatar/Spine_Player_Controller.h"
#include "platform/engine/Application.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/GraphicRaycaster.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/realtime/InstantiationPool.h"
#include "platform/realtime/Network.h"
#include "player/Player_Controller_Mobile.h"
#include "rooms/Pellmoor_Network.h"
#include "scenes/Scenes.h"
#include "services/ScriptedPeer.h"
#include "support/ItemIdMap.h"
#include "support/RoomCallbackRecorder.h"
#include "support/RoomFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The runner on the virtual clock, advanced every frame as the executable
// advances it. The test itself takes the world's room client into rooms,
// standing in for the room layer.
class ScenarioRunnerTest : public testsupport::RoomTest {
protected:
    ScenarioRunner& Run(const std::string& text, AvatarConfig peerOutfit = {}) {
        std::istringstream lines(text);
        std::string error;
        std::optional<Scenario> scenario = Scenario::Parse(lines, error);
        EXPECT_TRUE(scenario) << error;
        runner_.emplace(std::move(*scenario), host_, "http://127.0.0.1:1", *service, std::move(peerOutfit));
        engine::World::AddFrameHook([this] { runner_->Advance(engine::Time::time()); });
        return *runner_;
    }

    // The world's client, connected as user 42.
    realtime::RoomClient& World() {
        realtime::RoomClient& world = realtime::Network::Client();
        world.authValues = realtime::AuthenticationValues{"42"};
        world.ConnectUsingSettings(*service);
        return world;
    }

    void TearDown() override {
        runner_.reset();
        RoomTest::TearDown();
    }

private:
    ScriptedHost host_{"token"};
    std::optional<ScenarioRunner> runner_;
};

TEST_F(ScenarioRunnerTest, APeerLooksTheUserUpOnceASecondAndJoinsItsRoom) {
    realtime::RoomClient& world = World();
    std::vector<std::string> events;
    RoomEvents printed(world, [&events](const std::string& event) { events.push_back(event); });
    ScenarioRunner& runner = Run("at 0 peer 43 find 42\nexpect room joined with 2 players within 10\n");

    // The world enters its room after the peer's look-ups at about 0, 1 and
    // 2 s have found it outside any room.
    RunFor(2.5);
    realtime::RoomOptions options;
    options.publishUserId = true;
    ASSERT_TRUE(world.JoinOrCreateRoom("pair-42", options));
    RunFor(0.4);
    ASSERT_TRUE(world.InRoom());
    EXPECT_EQ(world.CurrentRoom()->PlayerCount(), 1);
    EXPECT_FALSE(runner.Done());

    // The next look-up finds it there.
    RunFor(0.5);
    EXPECT_EQ(world.CurrentRoom()->PlayerCount(), 2);
    EXPECT_TRUE(runner.Done());
    EXPECT_THAT(runner.failures(), IsEmpty());
    EXPECT_EQ(runner.HeldCount(), 1);
    EXPECT_THAT(events,
                ElementsAre("connected to master", "joined room \"pair-42\" in us with 1 player", "player entered 43"));
}

// Expectations settle in the order written: that the peer no longer sees
// the world's player counts only once it has seen it. The peer spawns its own
// player once it is in the room, with the user it found as partner.
TEST_F(ScenarioRunnerTest, ExpectationsSettleInOrderAndThePeerSpawnsItsPlayer) {
    // What the room layer registers when it is made.
    realtime::InstantiationPool::Register(scenes::NetworkedPlayerTemplate());
    Pellmoor_Network::RegisterCustomTypes();
    realtime::RoomClient& world = World();
    ScenarioRunner& runner =
        Run("at 0 peer 43 find 42\n"
            "expect peer 43 sees player 42 within 10\n"
            "expect player 43 within 10\n"
            "expect peer 43 sees no player 42 within 10\n");
    RunFor(0.5);
    realtime::RoomOptions options;
    options.publishUserId = true;
    ASSERT_TRUE(world.JoinOrCreateRoom("pair-42", options));
    RunFor(2);
    ASSERT_EQ(world.CurrentRoom()->PlayerCount(), 2);
    EXPECT_EQ(runner.HeldCount(), 0) << "the world has no player yet";

    ASSERT_NE(world.Instantiate(scenes::kNetworkedPlayerTemplate, {}, {}, 0,
                                {realtime::Value::Custom(AvatarConfig::AvatarConfigCompact{}),
                                 realtime::Value(std::string(R"({"user":{"id":42,"name":"Ann"}})")),
                                 realtime::Value(std::int32_t{43})}),
              nullptr);
    RunFor(0.5);
    EXPECT_EQ(runner.HeldCount(), 2);
    Player_Controller_Mobile* peers = Player_Controller_Mobile::playersByTizmoId()[43].Get();
    ASSERT_NE(peers, nullptr);
    EXPECT_EQ(peers->partnerPlayerId, 42);
    EXPECT_EQ(peers->username, "peer 43");

    world.LeaveRoom();
    RunFor(0.5);
    EXPECT_TRUE(runner.Done());
    EXPECT_THAT(runner.failures(), IsEmpty());
    EXPECT_EQ(runner.HeldCount(), 3);
}

// The shipped sample outfit, which the main job's peers wear.
AvatarConfig SampleOutfit() {
    AvatarConfig outfit;
    const SettingsLoad loaded =
        localservices::LoadOutfit(avatardata::Folder() + "/" + avatardata::kSampleOutfitFile, outfit);
    EXPECT_TRUE(loaded) << loaded.error;
    return outfit;
}

// The world with the shipped item id map, as the start scene loads it, and
// a room of its own that the peer of the scenario finds and joins.
class OutfitExpectationTest : public ScenarioRunnerTest {
protected:
    void SetUp() override {
        ScenarioRunnerTest::SetUp();
        // What the room layer registers when it is made.
        realtime::InstantiationPool::Register(scenes::NetworkedPlayerTemplate());
        Pellmoor_Network::RegisterCustomTypes();
    }

    static void LoadShippedItemIds() {
        testsupport::MakeIdMapManager(engine::TextAsset::Load(avatardata::Folder() + "/" + avatardata::kItemIdsFile));
        ASSERT_FALSE(NetworkAvatarConfigManager::IdsLocalMap().empty());
    }

    void EnterRoom(realtime::RoomClient& world) {
        RunFor(0.5);
        realtime::RoomOptions options;
        options.publishUserId = true;
        ASSERT_TRUE(world.JoinOrCreateRoom("pair-42", options));
    }
};

// The peer's player spawns in the sample outfit, coded with the shipped map,
// and the world's player of it shows that outfit; the world asks the peer for
// its outfit, and the peer answers with the same record.
TEST_F(OutfitExpectationTest, ThePeersPlayerShowsTheSampleOutfit) {
    LoadShippedItemIds();
    const AvatarConfig outfit = SampleOutfit();
    realtime::RoomClient& world = World();
    testsupport::RoomCallbackRecorder heard(world);
    ScenarioRunner& runner =
        Run("at 0 peer 43 find 42\n"
            "expect outfit 43 Tops/Hoodie Green within 5\n"
            "expect outfit 43 Hair/Long within 5\n",
            outfit);
    EnterRoom(world);
    RunFor(3);
    EXPECT_TRUE(runner.Done());
    EXPECT_THAT(runner.failures(), IsEmpty());
    EXPECT_EQ(runner.HeldCount(), 2);

    const Player_Controller_Mobile* peers = Player_Controller_Mobile::playersByTizmoId()[43].Get();
    ASSERT_NE(peers, nullptr);
    ASSERT_TRUE(peers->spinePlayerController && peers->spinePlayerController->avatarConfig);
    const AvatarConfig& shown = *peers->spinePlayerController->avatarConfig;
    EXPECT_EQ(shown.skinIds(), outfit.skinIds());
    EXPECT_EQ(shown.skinCategories(), outfit.skinCategories());

    const auto answer = std::ranges::find_if(heard.events, [](const realtime::EventData& event) {
        return event.code == Pellmoor_Network::kAvatarConfigResponseEvent;
    });
    ASSERT_NE(answer, heard.events.end()) << "the peer answers the world's request";
    EXPECT_NE(answer->sender, world.LocalPlayer().ActorNumber());
    const auto* record = answer->content.AsCustom<AvatarConfig::AvatarConfigCompact>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(*record, AvatarConfig::AvatarConfigCompact(outfit));
}

struct UnmetOutfit {
    const char* name;
    bool itemIds;
    const char* expectation;
    std::string failure;
};

class UnmetOutfitExpectationTest : public OutfitExpectationTest, public ::testing::WithParamInterface<UnmetOutfit> {};

// The peer wears the sample outfit; the expectation fails at its deadline,
// naming what the player wears.
TEST_P(UnmetOutfitExpectationTest, FailsAtItsDeadlineNamingWhatThePlayerWears) {
    if (GetParam().itemIds) LoadShippedItemIds();
    realtime::RoomClient& world = World();
    ScenarioRunner& runner = Run(std::string("at 0 peer 43 find 42\n") + GetParam().expectation + "\n", SampleOutfit());
    EnterRoom(world);
    RunFor(3);
    EXPECT_THAT(runner.failures(), IsEmpty()) << "open until its deadline";
    EXPECT_FALSE(runner.Done());
    RunFor(1);
    EXPECT_TRUE(runner.Done());
    EXPECT_THAT(runner.failures(), ElementsAre(GetParam().failure));
    EXPECT_EQ(runner.HeldCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnmetOutfitExpectationTest,
    ::testing::Values(
        UnmetOutfit{"ASkinTheOutfitDoesNotWear", true, "expect outfit 43 Hats/Beanie within 4",
                    "line 2: player 43 does not wear Hats/Beanie within 4 s (it wears Tops/Hoodie Green, "
                    "Bottoms/Shorts Khaki, Shoes/Sneakers White, Hair/Long, Hats/Cap, none)"},
        // Until a manager has parsed the map every id travels without a code.
        UnmetOutfit{"IdsSentWithoutTheItemIdMap", false, "expect outfit 43 Hair/Long within 4",
                    "line 2: player 43 does not wear Hair/Long within 4 s (it wears none, none, none, none, none, "
                    "none)"},
        UnmetOutfit{"APlayerTheWorldDoesNotHold", true, "expect outfit 44 Hair/Long within 4",
                    "line 2: player 44 does not wear Hair/Long within 4 s (no such player)"}),
    [](const ::testing::TestParamInfo<UnmetOutfit>& row) { return std::string(row.param.name); });

struct Unmet {
    const char* name;
    const char* scenario;
    // The room the world's client joins alone; nullptr: it only connects.
    const char* room;
    std::vector<std::string> failures;
};

class UnmetRoomExpectationTest : public ScenarioRunnerTest, public ::testing::WithParamInterface<Unmet> {};

TEST_P(UnmetRoomExpectationTest, FailsNamingItsLineAndWhereTheWorldsClientIs) {
    realtime::RoomClient& world = World();
    ScenarioRunner& runner = Run(GetParam().scenario);
    RunFrames(1);
    if (GetParam().room != nullptr) {
        ASSERT_TRUE(world.JoinOrCreateRoom(GetParam().room, {}));
    }
    RunFor(1.9);
    runner.Finish(2);
    EXPECT_EQ(runner.failures(), GetParam().failures);
    EXPECT_EQ(runner.HeldCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnmetRoomExpectationTest,
    ::testing::Values(
        Unmet{"ARoomOfAnotherSize",
              "expect room joined with 3 players within 1",
              "solo",
              {"line 1: room joined with 3 players not seen within 1 s (the world's client is in room \"solo\" with "
               "1 player)"}},
        Unmet{"APeerFindingAUserOutsideAnyRoom",
              "at 0 peer 43 find 42\nexpect room joined within 1",
              nullptr,
              {"line 2: room joined not seen within 1 s (the world's client is ConnectedToMaster)"}},
        Unmet{"APeerThatIsNotThere",
              "expect peer 43 sees player 42 within 1",
              nullptr,
              {"line 1: peer 43 does not see player 42 within 1 s (no such peer)"}},
        Unmet{"APlayerTheWorldDoesNotHold",
              "expect player 43 within 1",
              nullptr,
              {"line 1: player 43 not seen within 1 s (the world holds 0 players)"}},
        Unmet{"APeerWhoseTimeNeverComes",
              "at 5 peer 43 find 42",
              nullptr,
              {"line 1: peer 43 not started: the run ended after 2.0 s"}}),
    [](const ::testing::TestParamInfo<Unmet>& row) { return std::string(row.param.name); });

// A closet's save button, 200 x 100 at the centre of an 800 x 600 screen,
// on a panel of an overlay canvas that an event system reads touches for;
// the test counts its clicks.
class ObjectStepTest : public ScenarioRunnerTest {
protected:
    void SetUp() override {
        ScenarioRunnerTest::SetUp();
        clicks = 0;
        engine::Screen::SetResolution(800, 600);
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        engine::GameObject& closet = engine::GameObject::Create("Closet");
        closet.AddComponent<engine::Canvas>();
        closet.AddComponent<engine::GraphicRaycaster>();
        panel = &engine::GameObject::Create("Panel", &closet.transform());
        engine::RectTransform::Of(*panel).SetSizeDelta({800, 600});
        button = &engine::GameObject::Create("Save Button", &panel->transform());
        engine::RectTransform::Of(*button).SetSizeDelta({200, 100});
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>().onClick().AddListener([this] { ++clicks; });
        RunFrames(1);
    }

    engine::GameObject* panel = nullptr;
    engine::GameObject* button = nullptr;
    int clicks = 0;
};

// The tap comes down at its time and lifts a frame later, which the button
// reads as a click; with a finger the scenario's touch lines do not hold, and
// one tap after the other when two are due together.
TEST_F(ObjectStepTest, ATapClicksTheButtonAtTheCentreOfItsRectangle) {
    struct Row {
        const char* name;
        const char* scenario;
        int clicks;
        std::string printed;
    };
    const Row rows[] = {
        {"one tap", "at 0.5 tap Closet/Panel/Save Button\n", 1, "tap: Closet/Panel/Save Button at (400, 300)\n"},
        {"a tap while the scenario's finger is held elsewhere",
         "at 0 touch 0 down 10 10\nat 0.5 tap Closet/Panel/Save Button\n", 1,
         "touch: finger 0 down at (10, 10)\ntap: Closet/Panel/Save Button at (400, 300)\n"},
        {"two taps due together", "at 0.5 tap Closet/Panel/Save Button\nat 0.5 tap Closet/Panel/Save Button\n", 2,
         "tap: Closet/Panel/Save Button at (400, 300)\ntap: Closet/Panel/Save Button at (400, 300)\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        ::testing::internal::CaptureStdout();
        ScenarioRunner& runner = Run(row.scenario);
        RunFor(0.45);
        EXPECT_EQ(clicks, 0) << "not before its time";
        RunFor(0.2);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), row.printed);
        EXPECT_EQ(clicks, row.clicks);
        EXPECT_TRUE(runner.Done());
        EXPECT_THAT(runner.failures(), IsEmpty());
        EXPECT_FALSE(std::ranges::any_of(engine::Input::touches(), [](const engine::Touch& touch) {
            return touch.fingerId != 0;
        })) << "the tap's finger has lifted";
    }
}

// A tap no user could make fails the run, naming its line and the path, and
// touches nothing.
TEST_F(ObjectStepTest, ATapAtAnObjectAUserCannotTouchFailsTheRun) {
    struct Row {
        const char* name;
        std::function<void()> arrange;
        const char* path;
        std::string failure;
    };
    const Row rows[] = {
        {"a missing object", [] {}, "Closet/Panel/Load Button",
         "line 1: cannot tap Closet/Panel/Load Button: no such object"},
        {"an object on a hidden panel", [this] { panel->SetActive(false); }, "Closet/Panel/Save Button",
         "line 1: cannot tap Closet/Panel/Save Button: it is hidden"},
        {"an object below the screen's edge",
         [this] {
             engine::RectTransform::Of(*button).SetAnchoredPosition({0, -400});
         },
         "Closet/Panel/Save Button",
         "line 1: cannot tap Closet/Panel/Save Button: its centre (400, -100) is off the "
         "screen"},
        {"an object on no canvas", [] { engine::RectTransform::Of(engine::GameObject::Create("Loose")); }, "Loose",
         "line 1: cannot tap Loose: it shows on no canvas on the screen"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        row.arrange();
        ScenarioRunner& runner = Run(std::string("at 0.1 tap ") + row.path + "\n");
        RunFor(0.5);
        EXPECT_TRUE(runner.Done());
        EXPECT_THAT(runner.failures(), ElementsAre(row.failure));
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(engine::Input::touchCount(), 0);
    }
}

// A drag comes down at the object's centre, moves over frames to its end
// and lifts there, as a finger on a slider would; an end off the screen
// fails the run and touches nothing.
TEST_F(ObjectStepTest, ADragMovesAFingerFromTheObjectsCentreByItsDistance) {
    // A 400-pixel slider above the button, at 0.5, recording its values.
    std::vector<float> values;
    const auto makeSlider = [&]() -> engine::Slider& {
        values.clear();
        engine::GameObject& bar = engine::GameObject::Create("Slider", &panel->transform());
        engine::RectTransform::Of(bar).SetSizeDelta({400, 50});
        engine::RectTransform::Of(bar).SetAnchoredPosition({0, 150});
        bar.AddComponent<engine::Image>();
        auto& slider = bar.AddComponent<engine::Slider>();
        slider.SetValueWithoutNotify(0.5f);
        slider.onValueChanged().AddListener([&values](float value) { values.push_back(value); });
        RunFrames(1);
        return slider;
    };

    engine::Slider* slider = &makeSlider();
    ::testing::internal::CaptureStdout();
    ScenarioRunner* runner = &Run("at 0.1 drag Closet/Panel/Slider -100 0\nat 0.2 tap Closet/Panel/Save Button\n");
    RunFor(1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "drag: Closet/Panel/Slider from (400, 450) to (300, 450)\n"
              "tap: Closet/Panel/Save Button at (400, 300)\n");
    EXPECT_TRUE(runner->Done());
    EXPECT_THAT(runner->failures(), IsEmpty());
    EXPECT_GT(values.size(), 1u) << "the value follows the finger";
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(clicks, 1) << "the tap came down once the drag had lifted";
    EXPECT_EQ(engine::Input::touchCount(), 0);

    TearDown();
    SetUp();
    slider = &makeSlider();
    runner = &Run("at 0.1 drag Closet/Panel/Slider 0 200\n");
    RunFor(0.5);
    EXPECT_THAT(runner->failures(),
                ElementsAre("line 1: cannot drag Closet/Panel/Slider: its end (400, 650) is off the screen"));
    EXPECT_THAT(values, IsEmpty());
    EXPECT_EQ(engine::Input::touchCount(), 0);
}

// An object hidden now is found and counts once it is shown; one never
// shown fails at the deadline, saying whether it exists.
TEST_F(ObjectStepTest, AnObjectExpectedShownCountsOnceActiveInTheHierarchy) {
    panel->SetActive(false);
    ScenarioRunner& runner =
        Run("expect shown Closet/Panel/Save Button within 2\n"
            "expect shown Closet/Panel within 3\n"
            "expect shown Closet/Panel/Load Button within 3\n");
    RunFor(1);
    EXPECT_EQ(runner.HeldCount(), 0);
    panel->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(runner.HeldCount(), 2);
    RunFor(2.5);
    EXPECT_TRUE(runner.Done());
    EXPECT_THAT(runner.failures(),
                ElementsAre("line 3: object Closet/Panel/Load Button not shown within 3 s (no such object)"));

    TearDown();
    SetUp();
    panel->SetActive(false);
    ScenarioRunner& hidden = Run("expect shown Closet/Panel/Save Button within 1\n");
    RunFor(1.5);
    EXPECT_THAT(hidden.failures(),
                ElementsAre("line 1: object Closet/Panel/Save Button not shown within 1 s (it is hidden)"));
}

// The stored text preference must hold the text by the deadline; the
// failure gives the preference's size, never its text.
TEST_F(ScenarioRunnerTest, APreferenceExpectedToHoldATextCountsOnceItHoldsIt) {
    engine::Preferences::SetString("avatar", R"({"skins":["Hair/Short"]})");
    ScenarioRunner& runner = Run("expect preference avatar contains \"Hair/Long\"] within 2\n");
    RunFor(1);
    EXPECT_EQ(runner.HeldCount(), 0);
    engine::Preferences::SetString("avatar", R"({"skins":["Tops/Tee","Hair/Long"]})");
    RunFrames(1);
    EXPECT_TRUE(runner.Done());
    EXPECT_EQ(runner.HeldCount(), 1);
    EXPECT_THAT(runner.failures(), IsEmpty());

    TearDown();
    SetUp();
    engine::Preferences::SetString("avatar", R"({"skins":["Hair/Short"]})");
    engine::Preferences::SetInt("volume", 3);
    ScenarioRunner& unmet =
        Run("expect preference avatar contains Hats/Cap within 1\n"
            "expect preference volume contains 3 within 1\n"
            "expect preference token contains x within 1\n");
    RunFor(1.5);
    EXPECT_THAT(unmet.failures(),
                ElementsAre("line 1: preference avatar does not hold \"Hats/Cap\" within 1 s (it holds a text of 24 "
                            "characters)",
                            "line 2: preference volume does not hold \"3\" within 1 s (it holds no text)",
                            "line 3: preference token does not hold \"x\" within 1 s (no such preference)"));
}

}  // namespace
