/*
 * Exercises a static event hub that forwards named events to member functions and whose instance
 * lives on an object of the current scene. The fixture registers two scenes that create a hub and
 * one that creates none, then loads the first, so a test switches between hub, new hub and no hub
 * by loading a scene. Two probes append their names to a shared list, which shows both the calls
 * and their order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "support/EngineFixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Probe {
    std::vector<std::string>* heard;
    std::string name;
    void Heard() { heard->push_back(name); }
};

class EventManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SceneManager::Register(
            "Room", [](engine::Scene&) { engine::GameObject::Create("Events").AddComponent<EventManager>(); });
        engine::SceneManager::Register(
            "Other room", [](engine::Scene&) { engine::GameObject::Create("Events").AddComponent<EventManager>(); });
        engine::SceneManager::Register("Bare", [](engine::Scene&) {});
        Load("Room");
    }
    void Load(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        // The frame gives the requested scene a chance to start before a test looks for its hub.
        RunFrames(1);
    }

    // Both probes store the address of this list, so clearing it between two steps resets what
    // either of them has heard.
    std::vector<std::string> heard;
    Probe a{&heard, "A"};
    Probe b{&heard, "B"};
};

TEST_F(EventManagerTest, TriggerCallsTheEventsCallbacksInOrder) {
    EventManager::StartListening("OnPhotonConnect", &a, &Probe::Heard);
    EventManager::StartListening("OnPhotonConnect", &b, &Probe::Heard);
    // B also listens under a second name; if a trigger reached more than its own name, B would be
    // heard twice below.
    EventManager::StartListening("enable_joystick", &b, &Probe::Heard);
    EventManager::TriggerEvent("OnPhotonConnect");
    EXPECT_THAT(heard, ElementsAre("A", "B"));

    heard.clear();
    EventManager::StopListening("OnPhotonConnect", &a, &Probe::Heard);
    EventManager::TriggerEvent("OnPhotonConnect");
    EXPECT_THAT(heard, ElementsAre("B"));
}

TEST_F(EventManagerTest, TriggeringANameWithoutListenersDoesNothing) {
    EventManager::TriggerEvent("disable_joystick");
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
}

TEST_F(EventManagerTest, TheNextScenesHubStartsWithoutEvents) {
    EventManager::StartListening("OnPhotonConnect", &a, &Probe::Heard);
    // Kept only to be compared with the next hub; its scene is about to be replaced, so it must
    // not be dereferenced after the load.
    EventManager* first = EventManager::instance();
    Load("Other room");
    EXPECT_NE(EventManager::instance(), first);
    // A was registered with the first hub only. Registrations are not carried over, so a listener
    // that outlives its scene has to start listening again.
    EventManager::TriggerEvent("OnPhotonConnect");
    EXPECT_THAT(heard, IsEmpty());
}

TEST_F(EventManagerTest, StopListeningAfterTheHubIsGoneDoesNothingAndLogsNothing) {
    EventManager::StartListening("OnPhotonConnect", &a, &Probe::Heard);
    Load("Bare");
    // Drops whatever was logged up to here, so that the check below sees the output of
    // StopListening alone.
    log->Clear();
    EventManager::StopListening("OnPhotonConnect", &a, &Probe::Heard);
    EXPECT_THAT(log->entries(), IsEmpty()) << "it must not search for a new hub";
}

TEST_F(EventManagerTest, WithoutAnActiveHubListeningAndTriggeringLogAnError) {
    Load("Bare");
    EventManager::StartListening("OnPhotonConnect", &a, &Probe::Heard);
    EventManager::TriggerEvent("OnPhotonConnect");
    // One error comes from each of the two calls. The count is taken before the instance() lookups
    // below, so they have no part in it.
    EXPECT_EQ(log->CountOf("There needs to be one active EventManager script on an object in your scene."), 2);
    EXPECT_EQ(EventManager::instance(), nullptr);
    EXPECT_THAT(heard, IsEmpty());

    // An inactive hub does not count.
    engine::GameObject& hub = engine::GameObject::Create("Events");
    hub.AddComponent<EventManager>();
    hub.SetActive(false);
    EXPECT_EQ(EventManager::instance(), nullptr);
    // The same component is found again once its object is active; no second hub has to be added.
    hub.SetActive(true);
    EXPECT_NE(EventManager::instance(), nullptr);
}

}  // namespace
