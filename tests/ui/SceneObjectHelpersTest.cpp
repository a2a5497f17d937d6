/*
 * Checks small helper components that switch, destroy, copy or move scene objects, each on objects
 * built in the test itself. A test adds a helper, sets its public fields, then changes an active
 * state, calls the helper or lets frames or fixed steps run, and looks at the objects. The fields
 * have to be set before that trigger, because the helper reads them when it acts. Objects that may
 * be destroyed are watched through Ref, which turns false once its object is gone.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Template.h"
#include "support/EngineFixture.h"
#include "support/PhysicsObjects.h"
#include "ui/ActivateObjectsByZone.h"
#include "ui/ActivationScript.h"
#include "ui/CanvasGroupFadeTransition.h"
#include "ui/DestroyAfterTime.h"
#include "ui/DestroyOnAnimatorFinished.h"
#include "ui/DisableChildrenOnCreate.h"
#include "ui/DisableOnFirstUpdate.h"
#include "ui/DisableOnStart.h"
#include "ui/EnableOtherObjectsWithMe.h"
#include "ui/HideChildAboveTransform.h"
#include "ui/InstantiateFromEvent.h"
#include "ui/SetPositionToOtherTransform.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class SceneObjectHelpersTest : public testsupport::EngineTest {
protected:
    // The state is set before a test adds a component, so a helper put on an inactive object does
    // not wake until that object is switched on.
    static GameObject& Object(const char* name, bool active) {
        auto& object = GameObject::Create(name);
        object.SetActive(active);
        return object;
    }
};

TEST_F(SceneObjectHelpersTest, ActivationScriptSwitchesOnThenOffBeforeTheFirstFrame) {
    auto& on = Object("On", false);
    auto& off = Object("Off", true);
    auto& both = Object("Both", false);
    auto& script = GameObject::Create("Script").AddComponent<ActivationScript>();
    script.turnOnObjects = {&on, &both};
    script.turnOffObjects = {&off, &both};
    // Adding the script and filling its lists switches nothing yet; it acts with the first frame.
    EXPECT_FALSE(on.activeSelf());
    RunFrames(1);
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    EXPECT_FALSE(both.activeSelf()) << "an object in both lists ends off";
}

// A trigger zone at the origin and a body that can be put in and out of it.
class ZoneTest : public SceneObjectHelpersTest {
protected:
    void SetUp() override {
        SceneObjectHelpersTest::SetUp();
        auto& zoneObject = testsupport::BoxObject("Zone", {0, 0}, {2, 2}, true);
        zone = &zoneObject.AddComponent<ActivateObjectsByZone>();
        lamp = &Object("Lamp", false);
        zone->turnOnObjects = {lamp};
        auto& visitorObject = testsupport::BoxObject("Visitor", {10, 0}, {1, 1});
        visitor = &testsupport::AddBody(visitorObject, engine::RigidbodyType2D::Dynamic);
        // Without gravity the body stays where Put() places it instead of falling out of the zone.
        visitor->SetGravityScale(0);
    }

    // Setting the position is not enough to raise an event; the physics steps after it have to
    // notice that the boxes began or ceased to overlap.
    void Put(engine::Vector2 position) {
        visitor->SetPosition(position);
        RunFixedSteps(2);
    }

    ActivateObjectsByZone* zone = nullptr;
    GameObject* lamp = nullptr;
    engine::Rigidbody2D* visitor = nullptr;
};

TEST_F(ZoneTest, AnEnterZoneSwitchesWhenAnythingEnters) {
    Put({10, 0});
    EXPECT_FALSE(lamp->activeSelf());
    Put({0, 0});
    EXPECT_TRUE(lamp->activeSelf());
    // Switched off by hand, so that a wrong switch on leaving would show.
    lamp->SetActive(false);
    Put({10, 0});
    EXPECT_FALSE(lamp->activeSelf()) << "leaving does not count";
}

TEST_F(ZoneTest, AnExitZoneSwitchesWhenSomethingLeaves) {
    zone->zoneEventType = ZoneEventType::Exit;
    Put({0, 0});
    EXPECT_FALSE(lamp->activeSelf());
    Put({10, 0});
    EXPECT_TRUE(lamp->activeSelf());
}

// The timer is compared before the step's time is added, and equality counts: a time of 0 ends in
// the first step, and 0.04 is reached in the third, after two steps alive.
TEST_F(SceneObjectHelpersTest, DestroyAfterTimeDestroysInTheFirstStepThatReachedTheTime) {
    struct Case {
        float destroyTime;
        int stepsAlive;  // steps after which it is still there
    };
    // With 0.05 and steps of 0.02 the timer reads 0, 0.02, 0.04, 0.06 at the
    // checks: gone in the fourth step.
    for (Case c : {Case{0.05f, 3}, Case{0, 0}, Case{0.04f, 2}}) {
        auto& object = GameObject::Create("Spark");
        object.AddComponent<DestroyAfterTime>().destroyTime = c.destroyTime;
        Ref<GameObject> ref(&object);
        RunFixedSteps(c.stepsAlive);
        EXPECT_TRUE(ref) << c.destroyTime;
        RunFixedSteps(1);
        EXPECT_FALSE(ref) << c.destroyTime;
    }
}

TEST_F(SceneObjectHelpersTest, DestroyOnAnimatorFinishedWaitsForTheEndOfTheState) {
    auto& controller = engine::Asset::Create<engine::AnimatorController>();
    controller.layers.push_back({.name = "Base", .states = {{.name = "Pop", .length = 0.5f}}});
    for (bool withTarget : {false, true}) {
        auto& object = GameObject::Create("Effect");
        object.AddComponent<engine::Animator>().SetController(&controller);
        auto& destroyer = object.AddComponent<DestroyOnAnimatorFinished>();
        auto& other = GameObject::Create("Other");
        if (withTarget) destroyer.toDestroy = &other;
        Ref<GameObject> self(&object);
        Ref<GameObject> target(&other);

        // 3 frames of 0.125 seconds are 0.375, still inside the state's 0.5 seconds; 6 frames are
        // 0.75, past its end.
        RunFrames(3, 0.125f);
        EXPECT_TRUE(self);
        EXPECT_TRUE(target);
        RunFrames(3, 0.125f);
        // Exactly one of the two goes: the target if one is set, otherwise the helper's own
        // object.
        EXPECT_EQ(static_cast<bool>(self), withTarget);
        EXPECT_EQ(static_cast<bool>(target), !withTarget);
        RunFrames(3, 0.125f);
        EXPECT_EQ(static_cast<bool>(self), withTarget) << "the target's end does not take its own object along";
    }
}

TEST_F(SceneObjectHelpersTest, DisableChildrenOnCreateSwitchesOffDirectChildrenOnly) {
    auto& parent = Object("Parent", false);
    auto& child = GameObject::Create("Child", &parent.transform());
    auto& grandchild = GameObject::Create("Grandchild", &child.transform());
    // The parent is inactive, so the helper sleeps until SetActive(true) below wakes it. That call
    // alone switches the child off, as no frame runs in between.
    parent.AddComponent<DisableChildrenOnCreate>();
    EXPECT_TRUE(child.activeSelf()) << "not before it is created";
    parent.SetActive(true);
    EXPECT_FALSE(child.activeSelf());
    // activeSelf() is the object's own switch, which stays on even though the child above it is
    // off.
    EXPECT_TRUE(grandchild.activeSelf());
}

TEST_F(SceneObjectHelpersTest, DisableOnFirstUpdateDisablesOnceOnly) {
    auto& object = GameObject::Create("Hint");
    auto& disabler = object.AddComponent<DisableOnFirstUpdate>();
    RunFixedSteps(1);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_TRUE(disabler._didDisable);
    // The helper has spent its one switch, which _didDisable records, so an object switched on
    // again stays on.
    object.SetActive(true);
    RunFixedSteps(3);
    EXPECT_TRUE(object.activeSelf());
}

TEST_F(SceneObjectHelpersTest, DisableOnStartDisablesBeforeTheFirstFrame) {
    auto& object = GameObject::Create("Placeholder");
    object.AddComponent<DisableOnStart>();
    RunFrames(1);
    EXPECT_FALSE(object.activeSelf());
    // A component starts only once, so switching the object on again does not disable it a second
    // time.
    object.SetActive(true);
    RunFrames(2);
    EXPECT_TRUE(object.activeSelf());
}

TEST_F(SceneObjectHelpersTest, EnableOtherObjectsWithMeFollowsItsOwnObjectAndSkipsDestroyedOnes) {
    auto& other = Object("Other", false);
    auto& opposite = Object("Opposite", true);
    auto& gone = Object("Gone", false);
    auto& me = Object("Me", false);
    auto& follower = me.AddComponent<EnableOtherObjectsWithMe>();
    follower.others = {&gone, &other};
    follower.disableWithMe = {&gone, &opposite};
    // The destroyed object comes first in both lists, so skipping it must not end the walk through
    // the rest.
    engine::Destroy(&gone);
    RunFrames(1);

    // Both lists take effect inside SetActive(), as no frame runs before the checks.
    me.SetActive(true);
    EXPECT_TRUE(other.activeSelf());
    EXPECT_FALSE(opposite.activeSelf());
    me.SetActive(false);
    EXPECT_FALSE(other.activeSelf());
    EXPECT_TRUE(opposite.activeSelf());
}

TEST_F(SceneObjectHelpersTest, EnableOtherObjectsWithMeCanGoThroughTransitions) {
    auto& panel = GameObject::Create("Panel");
    auto& fade = panel.AddComponent<CanvasGroupFadeTransition>();
    // Sets the panel up as fully shown, so that the fade out has its whole way to go.
    fade.progress = 1;
    fade.doFadeIn = true;
    auto& me = GameObject::Create("Me");
    auto& follower = me.AddComponent<EnableOtherObjectsWithMe>();
    follower.withTransition = true;
    follower.others = {&panel};
    me.SetActive(false);
    EXPECT_TRUE(panel.activeSelf()) << "fading out";
    EXPECT_FALSE(fade.doFadeIn);
    // The panel is switched off only when the fade has ended; 1.1 seconds cover the default fade
    // time, which this test leaves as it is.
    RunFor(1.1);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(SceneObjectHelpersTest, HideChildAboveTransformShowsTheObjectUnlessItIsHigher) {
    auto& target = GameObject::Create("Neck");
    target.transform().SetPosition({0, 1, 0});
    auto& me = GameObject::Create("Collar");
    auto& hat = GameObject::Create("Hat", &me.transform());
    auto& hider = me.AddComponent<HideChildAboveTransform>();
    hider.objectToHide = &hat;
    hider.target = &target;
    // The target is at height 1. Equal height still shows the hat, 1.5 hides it, and going back
    // down to 0 must show it again.
    for (auto [y, shown] :
         {std::pair{0.5f, true}, std::pair{1.0f, true}, std::pair{1.5f, false}, std::pair{0.0f, true}}) {
        me.transform().SetPosition({3, y, 0});
        RunFrames(1);
        EXPECT_EQ(hat.activeSelf(), shown) << y;
    }
}

TEST_F(SceneObjectHelpersTest, InstantiateFromEventMakesACopyBelowItAtTheOffset) {
    auto& spawner = GameObject::Create("Spawner");
    spawner.transform().SetPosition({10, 0, 0});
    auto& maker = spawner.AddComponent<InstantiateFromEvent>();
    maker.DoInstantiate();
    EXPECT_EQ(spawner.transform().childCount(), 0) << "nothing without a template";

    maker.template_ = engine::Templates::Register("Heart", [](GameObject&) {});
    maker.offset = {1, 2, 0};
    maker.DoInstantiate();
    ASSERT_EQ(spawner.transform().childCount(), 1);
    engine::Transform& copy = spawner.transform().GetChild(0);
    EXPECT_EQ(copy.gameObject().name(), "Heart");
    // The offset is local to the spawner, so {1, 2, 0} under a spawner at x 10 gives the world
    // position {11, 2, 0}.
    EXPECT_EQ(copy.localPosition(), (Vector3{1, 2, 0}));
    EXPECT_EQ(copy.position(), (Vector3{11, 2, 0}));
}

TEST_F(SceneObjectHelpersTest, SetPositionToOtherTransformFollowsAfterTheUpdates) {
    auto& other = GameObject::Create("Leader");
    auto& follower = GameObject::Create("Follower").AddComponent<SetPositionToOtherTransform>();
    follower.otherTransform = &other;
    follower.offset = {0, 1, 0};
    for (Vector3 at : {Vector3{1, 2, 3}, Vector3{-4, 0, 1}}) {
        // The leader moves before the frame, and the follower must have caught up by its end: {1,
        // 2, 3} gives {1, 3, 3}, and {-4, 0, 1} gives {-4, 1, 1}.
        other.transform().SetPosition(at);
        RunFrames(1);
        EXPECT_EQ(follower.transform().position(), (at + Vector3{0, 1, 0}));
    }
}

}  // namespace
