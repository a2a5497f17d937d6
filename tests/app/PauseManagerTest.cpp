/*
 * Pins down what a pause switches off and what a resume brings back. SetPause switches off the
 * active roots that are not exempt and records them in _currentlyPaused; SetUnpause activates the
 * recorded ones, empties the list and puts the stick back at its height. The later tests end the
 * manager during a pause, by a scene change, alone or at logout, and check which objects return.
 * The counts kept in the fixture show what the components themselves noticed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/PauseManager.h"
#include "app/PersistentObjectsManager.h"
#include "bridge/NativeConnectionManager.h"
#include "input/MyInputManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::LogLevel;
using engine::Ref;

struct Activity {
    int enables = 0;
    int disables = 0;
};

// Counts how often its object is switched on and off, to show that a pause
// really stops the components below a root. The counts outlive the probe.
class ActivityProbe : public engine::Component {
public:
    // Keeps a reference, so the Activity must live longer than the component.
    explicit ActivityProbe(Activity& counts) : counts_(counts) {}
    // Adding the probe to an active object already counts as one enable, so a pause and a resume
    // bring the count to 2.
    void OnEnable() override { ++counts_.enables; }
    void OnDisable() override { ++counts_.disables; }

private:
    Activity& counts_;
};

// The world in scene "Lounge" (where pausing is allowed): two scene roots, a
// manager kept across scenes, the bridge, an object named KeepAcrossScenes,
// a whitelisted object and the pause manager. The input manager's stick sits
// at local height 50.
class PauseManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::Register("Lounge", [](engine::Scene&) {});
        engine::SceneManager::Register("Elsewhere", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("Lounge");
        // The scene load needs a frame to take effect; the world is built after it so that its
        // objects belong to Lounge.
        RunFrames(1);

        world = &GameObject::Create("World");
        GameObject::Create("Player", &world->transform()).AddComponent<ActivityProbe>(worldActivity);
        hud = &GameObject::Create("HUD");
        kept = &GameObject::Create("Session");
        kept->AddComponent<ActivityProbe>(keptActivity);
        PersistentObjectsManager::KeepAcrossScenes(*kept);
        bridge = &GameObject::Create("Bridge");
        bridge->AddComponent<NativeConnectionManager>();
        PersistentObjectsManager::KeepAcrossScenes(*bridge);
        keepMarker = &GameObject::Create("KeepAcrossScenes");
        PersistentObjectsManager::KeepAcrossScenes(*keepMarker);
        listed = &GameObject::Create("Loading Overlay");

        GameObject& inputObject = GameObject::Create("Input");
        // The object stays off while it is put together, so the input manager comes alive with its
        // joystick set and the stick already at height 50.
        inputObject.SetActive(false);
        input = &inputObject.AddComponent<MyInputManager>();
        stick = &GameObject::Create("Stick", &inputObject.transform());
        stick->transform().SetLocalPosition({0, 50, 0});
        input->joystick = &stick->AddComponent<MyOnScreenStick>();
        inputObject.SetActive(true);

        pause = MakeManager();
        pause->whitelist = {listed};
    }

    // Leaves the whitelist empty. It also serves the test that needs a second manager in another
    // scene.
    PauseManager* MakeManager() {
        auto* manager = &GameObject::Create("Pause").AddComponent<PauseManager>();
        // Lounge is the second entry, so a match at any place in the list has to count.
        manager->allowedScenes = {"HomeIsland", "Lounge"};
        return manager;
    }

    float StickHeight() const { return stick->transform().localPosition().y; }

    GameObject* world = nullptr;
    Activity worldActivity;
    GameObject* hud = nullptr;
    GameObject* kept = nullptr;
    Activity keptActivity;
    GameObject* bridge = nullptr;
    GameObject* keepMarker = nullptr;
    GameObject* listed = nullptr;
    MyInputManager* input = nullptr;
    GameObject* stick = nullptr;
    PauseManager* pause = nullptr;
};

TEST_F(PauseManagerTest, PauseSwitchesOffSceneAndKeptRootsButSparesTheExemptOnes) {
    pause->SetPause();

    EXPECT_FALSE(world->activeSelf());
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_FALSE(input->gameObject().activeSelf());
    // The probe sits on Player, a child of World. It is switched off through its parent, while the
    // list of paused objects holds the root alone.
    EXPECT_EQ(worldActivity.disables, 1);
    EXPECT_EQ(keptActivity.disables, 1);
    EXPECT_TRUE(pause->gameObject().activeSelf());
    EXPECT_TRUE(bridge->activeSelf());
    EXPECT_TRUE(keepMarker->activeSelf());
    EXPECT_TRUE(listed->activeSelf());
    // Scene roots first, then the kept ones.
    ASSERT_EQ(pause->_currentlyPaused.size(), 4u);
    // The four are World, HUD, Input and Session. The pause object, the bridge, KeepAcrossScenes
    // and the whitelisted overlay are left out.
    EXPECT_TRUE(pause->_currentlyPaused[0].Is(world));
    EXPECT_TRUE(pause->_currentlyPaused[3].Is(kept));

    // Moved away from 50, so that the check after the resume shows a real reset.
    stick->transform().SetLocalPosition({0, 7, 0});
    pause->SetUnpause();

    for (GameObject* object : {world, hud, kept, &input->gameObject()}) EXPECT_TRUE(object->activeSelf());
    // One enable from the creation and one from the resume.
    EXPECT_EQ(worldActivity.enables, 2);
    EXPECT_FLOAT_EQ(StickHeight(), 50);
    EXPECT_TRUE(pause->_currentlyPaused.empty());
}

TEST_F(PauseManagerTest, PauseOutsideTheAllowedScenesChangesNothing) {
    struct Case {
        const char* name;
        std::vector<std::string> allowed;
    };
    // An empty list allows no scene at all; it does not mean every scene.
    const Case cases[] = {{"no allowed scenes", {}}, {"another scene only", {"HomeIsland"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the warning of the first row would satisfy the check of the second.
        log->Clear();
        pause->allowedScenes = c.allowed;
        // Switched off beforehand, so that a resume which activated every root would be noticed.
        hud->SetActive(false);

        pause->SetPause();

        EXPECT_TRUE(log->Has(LogLevel::Warning, "Pause not allowed in this scene!"));
        EXPECT_TRUE(world->activeSelf());
        EXPECT_TRUE(kept->activeSelf());
        EXPECT_TRUE(pause->_currentlyPaused.empty());

        // The resume activates nothing, not even what was off before, and
        // only re-places the stick.
        stick->transform().SetLocalPosition({0, 7, 0});
        pause->SetUnpause();
        EXPECT_FALSE(hud->activeSelf());
        EXPECT_FLOAT_EQ(StickHeight(), 50);
        // Puts the HUD back on for the next row.
        hud->SetActive(true);
    }
}

TEST_F(PauseManagerTest, ResumeWithoutPauseOnlyReplacesTheStick) {
    hud->SetActive(false);
    stick->transform().SetLocalPosition({0, 7, 0});

    // The list of paused objects is empty, so nothing is activated, but the stick is still put
    // back.
    pause->SetUnpause();

    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FLOAT_EQ(StickHeight(), 50);
}

TEST_F(PauseManagerTest, ObjectOffBeforeThePauseStaysOffAfterTheResume) {
    hud->SetActive(false);
    kept->SetActive(false);

    // Objects that are already off are not recorded, which is why the resume leaves them off.
    pause->SetPause();
    pause->SetUnpause();

    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(kept->activeSelf());
    EXPECT_TRUE(world->activeSelf());
}

TEST_F(PauseManagerTest, SecondPauseAddsWhatCameOnInBetweenAndOneResumeRestoresAll) {
    pause->SetPause();
    hud->SetActive(true);
    GameObject& spawned = GameObject::Create("Spawned");

    pause->SetPause();

    EXPECT_FALSE(hud->activeSelf());
    EXPECT_FALSE(spawned.activeSelf());
    // Four entries from the first pause plus HUD and Spawned from the second. World is still off
    // and is not added again, while HUD now stands in the list twice.
    EXPECT_EQ(pause->_currentlyPaused.size(), 6u);

    pause->SetUnpause();

    for (GameObject* object : {world, hud, kept, &spawned}) EXPECT_TRUE(object->activeSelf());
}

TEST_F(PauseManagerTest, ObjectDestroyedWhilePausedIsSkippedByTheResume) {
    pause->SetPause();
    // The Ref turns false once the object is gone, whereas the raw hud pointer must not be used
    // after the frame below.
    Ref<GameObject> gone = hud;
    engine::Destroy(hud);
    RunFrames(1);
    // Makes sure that the list really holds a dead entry when the resume walks over it.
    ASSERT_FALSE(gone);

    pause->SetUnpause();

    EXPECT_TRUE(world->activeSelf());
    EXPECT_TRUE(kept->activeSelf());
}

TEST_F(PauseManagerTest, PauseForFiveSecondsResumesOnTheClock) {
    pause->PauseFor5Seconds();
    EXPECT_FALSE(world->activeSelf());

    // The two runs add up to 5.1 seconds, so the checks lie just before and just after the five
    // second mark.
    RunFor(4.9);
    EXPECT_FALSE(world->activeSelf());

    RunFor(0.2);
    EXPECT_TRUE(world->activeSelf());
    EXPECT_TRUE(kept->activeSelf());
}

TEST_F(PauseManagerTest, PersistentObjectsAreTheKeptRootsWithoutTheLookupObject) {
    const std::vector<GameObject*> first = PauseManager::GetPersistentObjects();
    // A second look in the same frame, while the first look's object waits
    // for its destruction.
    const std::vector<GameObject*> second = PauseManager::GetPersistentObjects();

    // The order is that of the KeepAcrossScenes calls in SetUp. The bridge and the marker are
    // included: sparing them is the work of SetPause, not of this lookup.
    const std::vector<GameObject*> expected = {kept, bridge, keepMarker};
    EXPECT_EQ(first, expected);
    EXPECT_EQ(second, expected);
    RunFrames(1);
    EXPECT_EQ(PauseManager::GetPersistentObjects(), expected);
}

TEST_F(PauseManagerTest, SceneChangeUnderAPauseBringsTheKeptObjectsBack) {
    pause->SetPause();
    Ref<GameObject> sceneObject = world;

    engine::SceneManager::LoadScene("Elsewhere");
    RunFrames(1);

    EXPECT_FALSE(sceneObject);
    // The manager belonged to Lounge and went with it, so the fixture's pause pointer is no longer
    // usable from here on.
    EXPECT_EQ(PauseManager::Instance(), nullptr);
    EXPECT_TRUE(kept->activeSelf());
    // One enable from the creation, one from the manager's end.
    EXPECT_EQ(keptActivity.enables, 2);

    // A manager of the next scene pauses and resumes them as usual.
    PauseManager* next = MakeManager();
    next->allowedScenes = {"Elsewhere"};
    next->SetPause();
    EXPECT_FALSE(kept->activeSelf());
    next->SetUnpause();
    EXPECT_TRUE(kept->activeSelf());
}

TEST_F(PauseManagerTest, ManagerDestroyedAloneUnderAPauseBringsEverythingBack) {
    pause->SetPause();

    engine::Destroy(&pause->gameObject());
    RunFrames(1);
    // The kept root is back after the frame that destroys the manager; the scene roots are checked
    // one frame later.
    EXPECT_TRUE(kept->activeSelf());

    RunFrames(1);
    EXPECT_TRUE(world->activeSelf());
    EXPECT_TRUE(hud->activeSelf());
    EXPECT_EQ(worldActivity.enables, 2);
}

TEST_F(PauseManagerTest, LogoutUnderAPauseLeavesTheDestroyedObjectsAlone) {
    pause->SetPause();

    // The manager goes first, while the kept objects wait for their end.
    engine::Destroy(&pause->gameObject());
    PersistentObjectsManager::DestroyAll();
    RunFrames(2);

    // The single enable is the one from the creation: the kept object was not switched on again on
    // its way out. The count can still be read because it lives in the fixture, not in the probe.
    EXPECT_EQ(keptActivity.enables, 1);
    // World is a scene object, which DestroyAll does not touch, so it does come back.
    EXPECT_TRUE(world->activeSelf());
}

}  // namespace
