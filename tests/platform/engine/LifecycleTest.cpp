/*
 * Checks when the engine calls a component's callbacks: recording components append "tag.Callback"
 * strings to a shared list, which is compared with the exact sequence expected. A test builds
 * objects, runs frames through the base fixture and clears the list between phases, so that an
 * assertion sees just what happened since. Outside a build, adding, activating and enabling show
 * up at once, while Start, the steps and destruction need a frame to run, so the order of calls in
 * a test is part of what it checks. Parameterised suites rerun one body over several frame
 * lengths, kinds of build and ways of declaring a step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::LogLevel;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testsupport::Events;

using testsupport::Recorder;

// The event list lives in the fixture: the world reset in TearDown still
// calls OnDestroy on whatever is left.
class LifecycleTest : public testsupport::EngineTest {
protected:
    // Only the events whose callback is the given one, in order.
    Events Only(const std::string& callback) const {
        Events out;
        for (const auto& e : events) {
            // The dot in front of the name has to match too, as one callback name can end in
            // another: for "Update", "r.FixedUpdate" has the right ending but a 'd' before it and
            // is left out, while "r.Update" is kept. The strict size test comes first so that the
            // index of that dot cannot wrap below zero.
            if (e.size() > callback.size() && e.compare(e.size() - callback.size(), callback.size(), callback) == 0 &&
                e[e.size() - callback.size() - 1] == '.') {
                out.push_back(e);
            }
        }
        return out;
    }

    Events events;
};

TEST_F(LifecycleTest, RunsEveryCallbackInOrderFromAddingToDestruction) {
    GameObject& object = GameObject::Create("object");
    auto& r = object.AddComponent<Recorder>(events, "r");
    // An active object wakes its components as they are added.
    EXPECT_THAT(events, ElementsAre("r.Awake", "r.OnEnable"));

    events.clear();
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre("r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"));

    // Destroyed from its own Update: the frame finishes before the goodbyes.
    events.clear();
    // Destroy only marks the object here, so the component whose Update is running stays valid
    // until the frame has ended. The callback is set after the first frame, which is why no Start
    // appears in the list below.
    r.onUpdate = [&] { engine::Destroy(&object); };
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre("r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"));

    // From here on r and object refer to something destroyed and must not be touched; the three
    // extra frames show that no callback trails behind.
    events.clear();
    RunFixedSteps(3);
    EXPECT_THAT(events, ElementsAre());
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheOthersOnTheObject) {
    GameObject& object = GameObject::Create("object");
    auto& doomed = object.AddComponent<Recorder>(events, "doomed");
    object.AddComponent<Recorder>(events, "kept");
    RunFixedSteps(1);

    events.clear();
    // Called between two frames, this still leaves the component one whole frame: it takes its
    // three steps beside the other one and goes at the end of it. Its OnDisable and OnDestroy are
    // therefore last in the list.
    engine::Destroy(&doomed);
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre("doomed.FixedUpdate", "kept.FixedUpdate", "doomed.Update", "kept.Update",
                                    "doomed.LateUpdate", "kept.LateUpdate", "doomed.OnDisable", "doomed.OnDestroy"));

    events.clear();
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre("kept.FixedUpdate", "kept.Update", "kept.LateUpdate"));
    // The object's own component list must have shrunk as well, not just the set of components
    // that get stepped.
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 1u);
}

// The length of the frame decides how many fixed steps fit into it: 1/60 s is too short for one,
// 0.02 s gives one and 0.05 s gives two.
struct FirstFrameCase {
    // Becomes the last part of the test's name, so it must be unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
    float frameSeconds;
    Events expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const FirstFrameCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstFrameTest : public LifecycleTest, public ::testing::WithParamInterface<FirstFrameCase> {};

// Start comes before whichever step a frame runs first, and only once.
TEST_P(FirstFrameTest, StartPrecedesTheFirstStep) {
    GameObject::Create("object").AddComponent<Recorder>(events, "r");
    // Drops the Awake and OnEnable that adding has just caused, so the expected lists can begin
    // with Start.
    events.clear();
    RunFrames(1, GetParam().frameSeconds);
    EXPECT_THAT(events, ElementsAreArray(GetParam().expected));
}

// The case without a fixed step shows that Start is not tied to FixedUpdate: it then comes
// directly before Update. With two fixed steps in the frame it still runs once, ahead of the
// first.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, FirstFrameTest,
    ::testing::Values(FirstFrameCase{"NoFixedStep", 1.0f / 60.0f, {"r.Start", "r.Update", "r.LateUpdate"}},
                      FirstFrameCase{"OneFixedStep", 0.02f, {"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}},
                      FirstFrameCase{"TwoFixedSteps",
                                     0.05f,
                                     {"r.Start", "r.FixedUpdate", "r.FixedUpdate", "r.Update", "r.LateUpdate"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(LifecycleTest, EveryUpdateOfAFrameRunsBeforeAnyLateUpdate) {
    GameObject::Create("a").AddComponent<Recorder>(events, "a");
    GameObject::Create("b").AddComponent<Recorder>(events, "b");
    // A frame run in advance uses up both Starts, leaving only steps in the one that is compared.
    RunFixedSteps(1);
    events.clear();
    RunFixedSteps(1);
    EXPECT_THAT(events,
                ElementsAre("a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

struct InactiveCase {
    const char* name;
    bool deactivateParent;  // otherwise the object itself
};

void PrintTo(const InactiveCase& c, std::ostream* os) {
    *os << c.name;
}

class InactiveAwakeTest : public LifecycleTest, public ::testing::WithParamInterface<InactiveCase> {};

TEST_P(InactiveAwakeTest, AwakeWaitsUntilTheObjectIsFirstActive) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    // The same object is switched off and on throughout the test. When it is the parent, the
    // child's own flag is never touched, so the child is inactive only through its parent.
    GameObject& switched = GetParam().deactivateParent ? parent : child;
    // Must come before the component is added, since adding to an active object would wake it on
    // the spot.
    switched.SetActive(false);

    child.AddComponent<Recorder>(events, "r");
    RunFixedSteps(3);
    EXPECT_THAT(events, ElementsAre());

    // Awake and OnEnable arrive from within SetActive, before any frame has run; Start is left for
    // the next frame.
    switched.SetActive(true);
    EXPECT_THAT(events, ElementsAre("r.Awake", "r.OnEnable"));
    events.clear();
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre("r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"));

    // A second activation enables again but never wakes or starts again.
    events.clear();
    // Both switches report at once, so the OnDisable and OnEnable pair precedes the steps of the
    // frame that follows.
    switched.SetActive(false);
    switched.SetActive(true);
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre("r.OnDisable", "r.OnEnable", "r.FixedUpdate", "r.Update", "r.LateUpdate"));
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, InactiveAwakeTest,
                         ::testing::Values(InactiveCase{"ObjectItself", false}, InactiveCase{"ItsParent", true}),
                         [](const auto& param) { return std::string(param.param.name); });

// OnDestroy is the counterpart of Awake: a component that was never awoken is not told of its end
// either. Two frames are run so that the destruction has been carried out and anything late would
// show.
TEST_F(LifecycleTest, AnObjectNeverActiveIsDestroyedWithoutAnyCallback) {
    GameObject& object = GameObject::Create("object");
    object.SetActive(false);
    object.AddComponent<Recorder>(events, "r");
    engine::Destroy(&object);
    RunFixedSteps(2);
    EXPECT_THAT(events, ElementsAre());
}

// A build (a scene's or a template's) wakes its components only once every
// object of it exists, so an Awake can look up what is built after it.
struct BuildCase {
    const char* name;
    // Runs `fill` as a build; it is given the parent for the built objects.
    std::function<void(const std::function<void(engine::Transform*)>& fill)> build;
};

void PrintTo(const BuildCase& c, std::ostream* os) {
    *os << c.name;
}

// The three kinds of build share one expected order, so a change to how one of them wakes its
// objects shows up against the others.
class BuildAwakeTest : public LifecycleTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(BuildAwakeTest, AwakeWaitsForTheWholeBuild) {
    GetParam().build([this](engine::Transform* parent) {
        auto& first = GameObject::Create("first", parent).AddComponent<Recorder>(events, "first");
        // Setting the callback after AddComponent works only because the build holds Awake back.
        // Outside a build Awake would already have run by now, and this function would not be
        // called.
        first.onAwake = [this] {
            GameObject* second = GameObject::Find("second");
            // Finding the object is not enough: its component must be there too, which shows that
            // waking waits for the components of the build and not just for its objects.
            events.push_back(second != nullptr && second->GetComponent<Recorder>() != nullptr ? "first sees second"
                                                                                              : "first misses second");
        };
        GameObject& second = GameObject::Create("second", parent);
        second.AddComponent<Recorder>(events, "second");
        // Marks the end of the fill. A component awoken too early would put its Awake in front of
        // this entry.
        events.push_back("built");
    });
    // Waking goes component by component: the first gets Awake and OnEnable before the second gets
    // its Awake. It is not one pass of all Awakes followed by one of all OnEnables.
    EXPECT_THAT(events, ElementsAre("built", "first.Awake", "first sees second", "first.OnEnable", "second.Awake",
                                    "second.OnEnable"));

    events.clear();
    RunFixedSteps(1);
    // The step that loads a scene wakes its objects without starting them, as the list above ends
    // in OnEnable. The Starts therefore fall into this frame for a scene just as for a template.
    EXPECT_THAT(Only("Start"), ElementsAre("first.Start", "second.Start"));
}

// Runs no frame: the caller looks at the events straight after, so Instantiate itself has to
// finish the build and wake it. The callback holds its own copy of fill, so it does not depend on
// the caller's reference.
void BuildAsTemplate(const std::function<void(engine::Transform*)>& fill) {
    auto crate = engine::Templates::Register("crate", [fill](GameObject& root) { fill(&root.transform()); });
    engine::Instantiate(crate);
}

// Passes a null parent, so the objects stand at the top of the scene rather than under a root as
// in the template. The step after LoadScene gives the engine a frame in which to build the scene
// before the caller checks the events.
void BuildAsScene(const std::function<void(engine::Transform*)>& fill) {
    engine::SceneManager::Register("level", [fill](engine::Scene&) { fill(nullptr); });
    engine::SceneManager::LoadScene("level");
    engine::World::Step(1.0f / 60.0f);
}

// A template copied while a scene is built belongs to that build.
void BuildAsTemplateInsideScene(const std::function<void(engine::Transform*)>& fill) {
    // The inner build must not wake anything by itself when it ends; waking is left to the scene's
    // build around it.
    auto crate = engine::Templates::Register("crate", [fill](GameObject& root) { fill(&root.transform()); });
    engine::SceneManager::Register("level", [crate](engine::Scene&) { engine::Instantiate(crate); });
    engine::SceneManager::LoadScene("level");
    engine::World::Step(1.0f / 60.0f);
}

INSTANTIATE_TEST_SUITE_P(Lifecycle, BuildAwakeTest,
                         ::testing::Values(BuildCase{"Template", BuildAsTemplate}, BuildCase{"Scene", BuildAsScene},
                                           BuildCase{"TemplateInsideScene", BuildAsTemplateInsideScene}),
                         [](const auto& param) { return std::string(param.param.name); });

// In the parameterised case nothing follows the nested Instantiate, so waking at its end would go
// unnoticed. Here the scene creates one more object after it, and the lookup in Awake succeeds
// only if waking waits for the outer build.
TEST_F(LifecycleTest, AnAwakeInsideABuildSeesLaterObjectsOfTheOuterBuild) {
    auto part = engine::Templates::Register("part", [this](GameObject& root) {
        auto& r = root.AddComponent<Recorder>(events, "part");
        r.onAwake = [this] { events.push_back(GameObject::Find("later") ? "part sees later" : "part misses later"); };
    });
    engine::SceneManager::Register("level", [part](engine::Scene&) {
        engine::Instantiate(part);
        GameObject::Create("later");
    });
    engine::SceneManager::LoadScene("level");
    RunFixedSteps(1);
    // Had the template woken its part on its own, the middle entry would read "part misses later".
    EXPECT_THAT(events, ElementsAre("part.Awake", "part sees later", "part.OnEnable"));
}

TEST_F(LifecycleTest, AnObjectDeactivatedDuringItsBuildWakesOnActivation) {
    GameObject* built = nullptr;
    auto crate = engine::Templates::Register("crate", [&](GameObject& root) {
        root.AddComponent<Recorder>(events, "r");
        // The component was added while the root was still active, but its Awake is pending until
        // the build ends. By then the object is inactive, so the wake has to be put off again
        // instead of being carried out or lost.
        root.SetActive(false);
        // The builder is handed the very object that ends up in the world, so its address can be
        // kept for use after the build.
        built = &root;
    });
    engine::Instantiate(crate);
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre());

    built->SetActive(true);
    EXPECT_THAT(events, ElementsAre("r.Awake", "r.OnEnable"));
}

TEST_F(LifecycleTest, EnablingAndDisablingPairsOnEnableWithOnDisable) {
    GameObject& object = GameObject::Create("object");
    auto& r = object.AddComponent<Recorder>(events, "r");
    RunFixedSteps(1);

    events.clear();
    r.SetEnabled(false);
    // A repeated call changes nothing and must stay silent: two calls, one OnDisable. The same
    // goes for the two enabling calls further down.
    r.SetEnabled(false);
    EXPECT_THAT(events, ElementsAre("r.OnDisable"));
    EXPECT_FALSE(r.isActiveAndEnabled());
    RunFixedSteps(2);
    EXPECT_THAT(events, ElementsAre("r.OnDisable"));

    events.clear();
    r.SetEnabled(true);
    r.SetEnabled(true);
    RunFixedSteps(1);
    // No Start here, because the component already had its one Start in the frame at the top of
    // the test.
    EXPECT_THAT(events, ElementsAre("r.OnEnable", "r.FixedUpdate", "r.Update", "r.LateUpdate"));

    // The object going inactive disables its enabled components as well.
    events.clear();
    object.SetActive(false);
    EXPECT_THAT(events, ElementsAre("r.OnDisable"));
    // The component's own flag survives the object going inactive; only the combined state turns
    // false. That kept flag is what lets the object's return bring the OnEnable back.
    EXPECT_TRUE(r.enabled());
    EXPECT_FALSE(r.isActiveAndEnabled());
    RunFixedSteps(1);
    object.SetActive(true);
    EXPECT_THAT(events, ElementsAre("r.OnDisable", "r.OnEnable"));

    // Enabled while its object is inactive: OnEnable waits for the object.
    events.clear();
    // Of these four switches only the first and the last change the combined state. Deactivating
    // the object finds the component already disabled and reports nothing, and enabling it under
    // an inactive object reports nothing yet.
    r.SetEnabled(false);
    object.SetActive(false);
    r.SetEnabled(true);
    EXPECT_THAT(events, ElementsAre("r.OnDisable"));
    object.SetActive(true);
    EXPECT_THAT(events, ElementsAre("r.OnDisable", "r.OnEnable"));
}

TEST_F(LifecycleTest, StartWaitsUntilTheComponentIsEnabled) {
    GameObject& object = GameObject::Create("object");
    auto& r = object.AddComponent<Recorder>(events, "r");
    // Awake and OnEnable have already run inside AddComponent, so only Start is outstanding. Three
    // frames pass without it, and it must still be owed once the component is enabled.
    r.SetEnabled(false);
    RunFixedSteps(3);
    EXPECT_THAT(events, ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable"));

    events.clear();
    r.SetEnabled(true);
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre("r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"));
}

TEST_F(LifecycleTest, StartWaitsUntilTheObjectIsActiveAndTheComponentEnabled) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>(events, "r");
    // Lets the first component have its Start now, so that in what follows only the later one is
    // still waiting for its own.
    RunFixedSteps(1);
    events.clear();
    auto& later = child.AddComponent<Recorder>(events, "later");
    parent.SetActive(false);
    RunFixedSteps(2);
    // Switched on and off again between two steps, it still waits.
    later.SetEnabled(false);
    parent.SetActive(true);
    RunFixedSteps(2);
    // The two frames with the parent inactive leave no trace. Disabling the later component
    // meanwhile adds no second OnDisable, and the parent's return enables only the first, which
    // then steps alone for two frames.
    EXPECT_THAT(events,
                ElementsAre("later.Awake", "later.OnEnable", "r.OnDisable", "later.OnDisable", "r.OnEnable",
                            "r.FixedUpdate", "r.Update", "r.LateUpdate", "r.FixedUpdate", "r.Update", "r.LateUpdate"));

    events.clear();
    later.SetEnabled(true);
    RunFixedSteps(1);
    // The overdue Start comes before the frame's first step of either component. In the steps the
    // older component still goes first, although the later one was enabled last.
    EXPECT_THAT(events, ElementsAre("later.OnEnable", "later.Start", "r.FixedUpdate", "later.FixedUpdate", "r.Update",
                                    "later.Update", "r.LateUpdate", "later.LateUpdate"));
}

TEST_F(LifecycleTest, DisablingDuringAFrameStopsTheRestOfThatFrame) {
    GameObject& object = GameObject::Create("object");
    auto& first = object.AddComponent<Recorder>(events, "first");
    auto& second = object.AddComponent<Recorder>(events, "second");
    RunFixedSteps(1);

    // The first switches off itself and the one after it within Update.
    first.onUpdate = [&] {
        // Each OnDisable is delivered inside this call, in the middle of the Update walk. The walk
        // must then check the second component's state when it reaches it, or "second.Update"
        // would still appear.
        first.SetEnabled(false);
        second.SetEnabled(false);
    };
    events.clear();
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre("first.FixedUpdate", "second.FixedUpdate", "first.Update", "first.OnDisable",
                                    "second.OnDisable"));

    // Likewise for the object going inactive.
    first.onUpdate = [&] { object.SetActive(false); };
    // The object is still active, so both components come back at once; the clear below removes
    // their OnEnable entries. Neither callback runs until the next frame.
    first.SetEnabled(true);
    second.SetEnabled(true);
    events.clear();
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre("first.FixedUpdate", "second.FixedUpdate", "first.Update", "first.OnDisable",
                                    "second.OnDisable"));
}

// The number after the tag is the execution order. Equal numbers are settled by when the component
// was added, across objects: "early1" on b precedes "early2" on a because it was added first.
TEST_F(LifecycleTest, ExecutionOrderSortsEveryStepLowerFirstThenByCreation) {
    // Spread over two objects, so the order is not just the component list.
    GameObject& a = GameObject::Create("a");
    GameObject& b = GameObject::Create("b");
    a.AddComponent<Recorder>(events, "late", 5);
    b.AddComponent<Recorder>(events, "early1", -1);
    a.AddComponent<Recorder>(events, "plain1", 0);
    a.AddComponent<Recorder>(events, "early2", -1);
    b.AddComponent<Recorder>(events, "plain2", 0);

    RunFixedSteps(1);
    // Worked out from the additions above: the two with -1 in the order they were added, then the
    // two with 0, then 5, although "late" was added before all of them.
    const Events sorted = {"early1", "early2", "plain1", "plain2", "late"};
    auto with = [&](const std::string& callback) {
        Events out;
        for (const auto& tag : sorted) out.push_back(tag + "." + callback);
        return out;
    };
    EXPECT_THAT(Only("Start"), ElementsAreArray(with("Start")));
    EXPECT_THAT(Only("FixedUpdate"), ElementsAreArray(with("FixedUpdate")));
    EXPECT_THAT(Only("Update"), ElementsAreArray(with("Update")));
    EXPECT_THAT(Only("LateUpdate"), ElementsAreArray(with("LateUpdate")));

    // One added later still goes ahead of those with a higher order.
    b.AddComponent<Recorder>(events, "earliest", -10);
    // With order 0 and added last, this one belongs behind "plain2" but still ahead of "late" with
    // its 5.
    a.AddComponent<Recorder>(events, "plain3", 0);
    RunFixedSteps(1);
    events.clear();
    RunFixedSteps(1);
    EXPECT_THAT(Only("Update"), ElementsAre("earliest.Update", "early1.Update", "early2.Update", "plain1.Update",
                                            "plain2.Update", "plain3.Update", "late.Update"));
}

// A component added during a step is awoken at once but gets no step before
// its Start, which runs at the next point where starts are due.
struct AddedDuringCase {
    const char* name;
    // Must be one of the three names compared in the test body; with another text no callback
    // would be set and nothing would be added.
    const char* step;
    Events expected;  // two frames of one fixed step each
};

void PrintTo(const AddedDuringCase& c, std::ostream* os) {
    *os << c.name;
}

class AddedDuringStepTest : public LifecycleTest, public ::testing::WithParamInterface<AddedDuringCase> {};

TEST_P(AddedDuringStepTest, GetsNoStepBeforeItsStart) {
    GameObject& object = GameObject::Create("object");
    auto& adder = object.AddComponent<Recorder>(events, "adder");
    bool added = false;
    auto addOnce = [&] {
        // The callback runs again in the second frame, and without this guard it would add a
        // second component then.
        if (added) return;
        added = true;
        // A lower order must not pull it into the running step.
        object.AddComponent<Recorder>(events, "new", -5);
    };
    const std::string step = GetParam().step;
    if (step == "FixedUpdate") adder.onFixedUpdate = addOnce;
    if (step == "Update") adder.onUpdate = addOnce;
    if (step == "LateUpdate") adder.onLateUpdate = addOnce;

    events.clear();
    RunFixedSteps(2);
    EXPECT_THAT(events, ElementsAreArray(GetParam().expected));
}

// Starts are due before each kind of step. Added in FixedUpdate, the new component starts before
// that frame's Update; added in Update, before its LateUpdate; added in LateUpdate, it has to wait
// for the next frame. Once started, its order of -5 puts it ahead of the adder.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, AddedDuringStepTest,
    ::testing::Values(
        AddedDuringCase{"FixedUpdate",
                        "FixedUpdate",
                        {"adder.Start", "adder.FixedUpdate", "new.Awake", "new.OnEnable", "new.Start", "new.Update",
                         "adder.Update", "new.LateUpdate", "adder.LateUpdate", "new.FixedUpdate", "adder.FixedUpdate",
                         "new.Update", "adder.Update", "new.LateUpdate", "adder.LateUpdate"}},
        AddedDuringCase{"Update",
                        "Update",
                        {"adder.Start", "adder.FixedUpdate", "adder.Update", "new.Awake", "new.OnEnable", "new.Start",
                         "new.LateUpdate", "adder.LateUpdate", "new.FixedUpdate", "adder.FixedUpdate", "new.Update",
                         "adder.Update", "new.LateUpdate", "adder.LateUpdate"}},
        AddedDuringCase{"LateUpdate",
                        "LateUpdate",
                        {"adder.Start", "adder.FixedUpdate", "adder.Update", "adder.LateUpdate", "new.Awake",
                         "new.OnEnable", "new.Start", "new.FixedUpdate", "adder.FixedUpdate", "new.Update",
                         "adder.Update", "new.LateUpdate", "adder.LateUpdate"}}),
    [](const auto& param) { return std::string(param.param.name); });

// A destroyed component's place in the walks passes to later ones, which
// step only as their own state allows, while the survivors go on stepping.
TEST_F(LifecycleTest, ComponentsMadeAfterOthersWereDestroyedStepByTheirOwnState) {
    // Lists the callbacks to leave out of the recording, which is everything but Update, so the
    // comparisons below contain Updates alone.
    const std::set<std::string> onlyUpdate = {"Awake",      "OnEnable",  "Start",    "FixedUpdate",
                                              "LateUpdate", "OnDisable", "OnDestroy"};
    GameObject& object = GameObject::Create("object");
    auto& a = object.AddComponent<Recorder>(events, "a", 0, onlyUpdate);
    object.AddComponent<Recorder>(events, "b", 0, onlyUpdate);
    auto& c = object.AddComponent<Recorder>(events, "c", 0, onlyUpdate);
    RunFixedSteps(1);
    engine::Destroy(&a);
    engine::Destroy(&c);
    // The destruction is carried out at the end of this frame, so both places are free before new
    // components are made.
    RunFixedSteps(1);

    // Three newcomers for two freed places, each in another state: under an inactive object,
    // disabled, and running. Only the last may step, whatever the component before it in that
    // place was doing.
    GameObject& asleep = GameObject::Create("asleep");
    asleep.SetActive(false);
    asleep.AddComponent<Recorder>(events, "d", 0, onlyUpdate);
    auto& e = object.AddComponent<Recorder>(events, "e", 0, onlyUpdate);
    e.SetEnabled(false);
    object.AddComponent<Recorder>(events, "f", 0, onlyUpdate);
    events.clear();
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre("b.Update", "f.Update"));

    e.SetEnabled(true);
    events.clear();
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAre("b.Update", "e.Update", "f.Update"));

    asleep.SetActive(true);
    events.clear();
    RunFixedSteps(1);
    // "d" was the last to begin stepping but goes second, because its turn depends on when it was
    // added and not on when it was activated.
    EXPECT_THAT(events, ElementsAre("b.Update", "d.Update", "e.Update", "f.Update"));
}

// However a class declares a step, the walk runs the function a virtual call
// would reach, and only for the steps the class overrides.
class PublicUpdate : public Component {
public:
    explicit PublicUpdate(Events& events) : events_(events) {}
    void Update() override { events_.push_back("PublicUpdate.Update"); }

protected:
    Events& events_;
};

// The access of an override plays no part in virtual dispatch, so this Update has to run although
// it cannot be named from outside the class.
class PrivateUpdate : public Component {
public:
    explicit PrivateUpdate(Events& events) : events_(events) {}

private:
    void Update() override { events_.push_back("PrivateUpdate.Update"); }
    Events& events_;
};

// Declares no step of its own; looking only at what the class itself declares would miss the
// Update it inherits.
class InheritsUpdate : public PublicUpdate {
public:
    using PublicUpdate::PublicUpdate;
};

// Overrides an override: only this version may run, and "PublicUpdate.Update" must not appear.
class OverridesAgain : public PublicUpdate {
public:
    using PublicUpdate::PublicUpdate;
    void Update() override { events_.push_back("OverridesAgain.Update"); }
};

// Public, protected and private steps in one class, so each step has to be found independently of
// the access of the others.
class EachStepItsWay : public Component {
public:
    explicit EachStepItsWay(Events& events) : events_(events) {}
    void FixedUpdate() override { events_.push_back("EachStepItsWay.FixedUpdate"); }

protected:
    void Update() override { events_.push_back("EachStepItsWay.Update"); }

private:
    void LateUpdate() override { events_.push_back("EachStepItsWay.LateUpdate"); }
    Events& events_;
};

struct StepDeclarationCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and are handed
    // the event list as an argument. Each names its component type at compile time, which is where
    // AddComponent learns the type.
    void (*add)(GameObject& object, Events& events);
    Events expected;  // one frame of one fixed step
};

void PrintTo(const StepDeclarationCase& c, std::ostream* os) {
    *os << c.name;
}

class StepDeclarationTest : public LifecycleTest, public ::testing::WithParamInterface<StepDeclarationCase> {};

TEST_P(StepDeclarationTest, RunsTheFunctionAVirtualCallWouldReach) {
    GameObject& object = GameObject::Create("object");
    GetParam().add(object, events);
    RunFixedSteps(1);
    EXPECT_THAT(events, ElementsAreArray(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lifecycle, StepDeclarationTest,
    ::testing::Values(StepDeclarationCase{"PublicOverride",
                                          [](GameObject& o, Events& e) { o.AddComponent<PublicUpdate>(e); },
                                          {"PublicUpdate.Update"}},
                      StepDeclarationCase{"PrivateOverride",
                                          [](GameObject& o, Events& e) { o.AddComponent<PrivateUpdate>(e); },
                                          {"PrivateUpdate.Update"}},
                      StepDeclarationCase{"InheritedOverride",
                                          [](GameObject& o, Events& e) { o.AddComponent<InheritsUpdate>(e); },
                                          {"PublicUpdate.Update"}},
                      StepDeclarationCase{"AnOverrideOfAnOverride",
                                          [](GameObject& o, Events& e) { o.AddComponent<OverridesAgain>(e); },
                                          {"OverridesAgain.Update"}},
                      StepDeclarationCase{
                          "EachStepDeclaredItsOwnWay",
                          [](GameObject& o, Events& e) { o.AddComponent<EachStepItsWay>(e); },
                          {"EachStepItsWay.FixedUpdate", "EachStepItsWay.Update", "EachStepItsWay.LateUpdate"}}),
    [](const auto& param) { return std::string(param.param.name); });

// Records before it throws, which shows that Update was reached. Its LateUpdate shows that the
// failure does not take it out of the rest of the frame or of later frames.
class Thrower : public Component {
public:
    explicit Thrower(Events& events) : events_(events) {}
    void Update() override {
        events_.push_back("thrower.Update");
        throw std::runtime_error("thrower broke");
    }
    void LateUpdate() override { events_.push_back("thrower.LateUpdate"); }

private:
    Events& events_;
};

TEST_F(LifecycleTest, AnExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    GameObject& object = GameObject::Create("object");
    object.AddComponent<Recorder>(events, "before");
    // Placed between the two recorders, one on the same object and one on another, so that both
    // what ran before the throw and what comes after it are covered.
    object.AddComponent<Thrower>(events);
    GameObject::Create("other").AddComponent<Recorder>(events, "after");
    events.clear();

    RunFixedSteps(2);
    const Events frame = {"before.Start",       "after.Start",     "before.FixedUpdate", "after.FixedUpdate",
                          "before.Update",      "thrower.Update",  "after.Update",       "before.LateUpdate",
                          "thrower.LateUpdate", "after.LateUpdate"};
    Events expected = frame;
    // The second frame repeats the first without its two Starts: 10 entries and then 8, 18 in all.
    expected.insert(expected.end(), frame.begin() + 2, frame.end());
    EXPECT_THAT(events, ElementsAreArray(expected));

    // One throw per frame over two frames; the text of the exception has to be part of each entry.
    EXPECT_EQ(log->Count(LogLevel::Exception), 2);
    for (const auto& [level, text] : log->entries()) {
        if (level == LogLevel::Exception) {
            EXPECT_NE(text.find("thrower broke"), std::string::npos) << text;
        }
    }
}

}  // namespace
