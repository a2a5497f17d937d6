/*
 * Checks the object model, from destruction and lookup through transforms and scenes to templates.
 * Tests build small hierarchies, act on them and then advance the engine with RunFrames, because
 * destruction and scene loads take effect at the end of a frame. Tag gives lookups a label to
 * compare, and Recorder writes lifecycle callbacks to the fixture's event list. The helper
 * functions flatten results into lists of strings, so one comparison covers both content and
 * order. Derived fixtures add a fixed tree or the parameters of table-driven cases.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Find.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"
#include "support/LifecycleRecorder.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::LogLevel;
using engine::Ref;
using engine::SceneManager;
using engine::Transform;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::Events;

// A component that only carries a label, to tell found components apart.
class Tag : public Component {
public:
    // In the initialiser the outer `label` is the member and the inner one the parameter, which
    // hides the member there.
    explicit Tag(std::string label) : label(std::move(label)) {}
    std::string label;
};

// Another type, which searches for a Tag must pass over.
class Other : public Component {};

// Records the callbacks that matter here as "<tag>.<callback>"; the other
// per-step callbacks would only add noise.
class Recorder : public testsupport::Recorder {
public:
    // The callbacks named last are left out of the events, so LateUpdate is the per-step callback
    // that appears in the lists below. Leaving Update out of the events does not silence the
    // onUpdate hook, which several tests rely on.
    Recorder(Events& events, std::string tag)
        : testsupport::Recorder(events, std::move(tag), 0, {"FixedUpdate", "Update"}) {}
};

// Works for any component type with a `label` and keeps the order of the search result, so tests
// can compare search order directly. The pointers are followed unchecked and must not be null.
template <typename T>
std::vector<std::string> Labels(const std::vector<T*>& found) {
    std::vector<std::string> out;
    for (const T* t : found) out.push_back(t->label);
    return out;
}

// Lists direct children in sibling order and does not go deeper.
std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> out;
    for (int i = 0; i < t.childCount(); ++i) out.push_back(t.GetChild(i).gameObject().name());
    return out;
}

// Objects kept across scenes are not among a scene's roots, so they are missing here even while
// they are alive.
std::vector<std::string> RootNames(const engine::Scene& scene) {
    std::vector<std::string> out;
    for (const GameObject* o : scene.GetRootGameObjects()) out.push_back(o->name());
    return out;
}

// The tolerance absorbs the rounding of rotations: in float, the cosine of 90 degrees comes out
// close to 0 but not exactly 0.
void ExpectNear(Vector3 actual, Vector3 expected) {
    constexpr float kTolerance = 1e-4f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

class ObjectsTest : public testsupport::EngineTest {
protected:
    // An object with a labelled Tag, optionally under a parent.
    GameObject& Tagged(const std::string& name, GameObject* parent = nullptr) {
        GameObject& o = GameObject::Create(name, parent != nullptr ? &parent->transform() : nullptr);
        o.AddComponent<Tag>(name);
        return o;
    }

    // Shared by the recorders of a test, so callbacks of different objects appear in the order in
    // which they ran.
    Events events;
};

// ---- Destruction ---------------------------------------------------------

TEST_F(ObjectsTest, DestroyedObjectStaysUsableUntilTheEndOfTheFrame) {
    GameObject& victim = Tagged("victim");
    victim.AddComponent<Recorder>(events, "victim");
    auto& actor = GameObject::Create("actor").AddComponent<Recorder>(events, "actor");
    RunFrames(1);

    std::vector<std::string> seen;
    bool done = false;
    // The hook would run again in any later frame; `done` keeps the request and its checks to a
    // single time. Destroying from inside an Update leaves a LateUpdate still to come in the same
    // frame, which is what the event list then looks for.
    actor.onUpdate = [&] {
        if (done) return;
        done = true;
        engine::Destroy(&victim);
        seen.push_back(GameObject::Find("victim") == &victim ? "found" : "missing");
        seen.push_back(victim.GetComponent<Tag>() != nullptr ? "has tag" : "no tag");
        seen.push_back(std::to_string(engine::FindObjectsOfType<Tag>().size()));
        seen.push_back(victim.IsAlive() && victim.IsDestroyRequested() ? "alive, doomed" : "wrong state");
    };
    // Drops the callbacks of the first frame, such as Awake and Start, so that the list holds the
    // frame of the destruction alone.
    events.clear();
    RunFrames(1);
    EXPECT_THAT(seen, ElementsAre("found", "has tag", "1", "alive, doomed"));
    // The doomed object still takes part in the rest of the frame.
    EXPECT_THAT(events, ElementsAre("victim.LateUpdate", "actor.LateUpdate", "victim.OnDisable", "victim.OnDestroy"));

    EXPECT_EQ(GameObject::Find("victim"), nullptr);
    // Searching with inactive objects included rules out that the victim was merely switched off.
    EXPECT_THAT(engine::FindObjectsOfType<Tag>(true), IsEmpty());
    EXPECT_THAT(RootNames(*SceneManager::GetActiveScene()), ElementsAre("actor"));
}

TEST_F(ObjectsTest, RefsReadAsAbsentOnceTheirObjectIsDestroyed) {
    GameObject& parent = Tagged("parent");
    GameObject& child = Tagged("child", &parent);
    GameObject& survivor = Tagged("survivor");
    // Destroyed on its own further down while its object lives on, to separate the end of a
    // component from the end of its object.
    auto& loneComponent = survivor.AddComponent<Other>();

    Ref<GameObject> object(&parent);
    Ref<GameObject> objectCopy = object;
    Ref<Tag> component(parent.GetComponent<Tag>());
    // Converting to a Ref of the base class must keep the tie to the same component, so this one
    // has to turn empty as well.
    Ref<Component> widened = component;
    Ref<GameObject> childRef(&child);
    Ref<Tag> childComponent(child.GetComponent<Tag>());
    Ref<Other> destroyedAlone(&loneComponent);
    Ref<GameObject> survivorRef(&survivor);

    engine::Destroy(&parent);
    engine::Destroy(&loneComponent);
    // A copy taken while destruction is pending follows the object too.
    Ref<GameObject> lateCopy = object;
    EXPECT_TRUE(lateCopy);
    EXPECT_EQ(component.Get(), parent.GetComponent<Tag>());

    RunFrames(1);
    // From here on `parent`, `child` and `loneComponent` refer to destroyed objects, so the checks
    // go through the refs instead.
    EXPECT_FALSE(object);
    EXPECT_FALSE(objectCopy);
    EXPECT_FALSE(lateCopy);
    EXPECT_EQ(lateCopy.Get(), nullptr);
    EXPECT_FALSE(component);
    EXPECT_FALSE(widened);
    // Destroy was never called on the child; its refs turn empty because the parent took it along.
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(childComponent);
    EXPECT_FALSE(destroyedAlone);
    EXPECT_FALSE(engine::Exists(objectCopy));

    ASSERT_TRUE(survivorRef);
    EXPECT_EQ(survivorRef->GetComponent<Other>(), nullptr);
    EXPECT_NE(survivorRef->GetComponent<Tag>(), nullptr);
    // Identity outlives the object.
    EXPECT_TRUE(objectCopy == object);
    // Both checks use a ref whose Get() is now null. Equality therefore cannot rest on the pointer
    // read back: two refs to the same dead object still match, and a dead one differs from a live
    // one.
    EXPECT_FALSE(objectCopy == survivorRef);
}

TEST_F(ObjectsTest, DestroyingAParentDestroysItsWholeSubtree) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    GameObject& grandchild = GameObject::Create("grandchild", &child.transform());
    GameObject& inactiveChild = GameObject::Create("inactive child", &parent.transform());
    parent.AddComponent<Recorder>(events, "parent");
    child.AddComponent<Recorder>(events, "child");
    grandchild.AddComponent<Recorder>(events, "grandchild");
    inactiveChild.AddComponent<Recorder>(events, "inactive");
    // The Recorder is added while the object is still active and so has woken before the object is
    // switched off. Its OnDestroy is expected even though it is inactive when the parent goes.
    inactiveChild.SetActive(false);
    GameObject& sibling = Tagged("sibling");
    Ref<GameObject> grandchildRef(&grandchild);
    RunFrames(1);

    events.clear();
    engine::Destroy(&parent);
    RunFrames(1);
    std::vector<std::string> destroyed;
    // Other callbacks also arrive in this frame; filtering leaves the order of destruction, which
    // runs from parent to child and finishes one branch before starting the next.
    for (const auto& e : events) {
        if (e.ends_with(".OnDestroy")) destroyed.push_back(e);
    }
    EXPECT_THAT(destroyed,
                ElementsAre("parent.OnDestroy", "child.OnDestroy", "grandchild.OnDestroy", "inactive.OnDestroy"));
    EXPECT_FALSE(grandchildRef);
    EXPECT_EQ(GameObject::Find("grandchild"), nullptr);
    EXPECT_THAT(engine::FindObjectsOfType<Recorder>(true), IsEmpty());
    EXPECT_THAT(RootNames(*SceneManager::GetActiveScene()), ElementsAre("sibling"));
    EXPECT_TRUE(sibling.IsAlive());
}

TEST_F(ObjectsTest, DestroyingAChildTakesItOutOfItsParent) {
    GameObject& parent = GameObject::Create("parent");
    GameObject::Create("first", &parent.transform());
    GameObject& middle = GameObject::Create("middle", &parent.transform());
    GameObject::Create("last", &parent.transform());
    engine::Destroy(&middle);
    // Destruction is still pending, so the child keeps its place in the parent until the frame
    // ends.
    EXPECT_EQ(parent.transform().childCount(), 3);

    RunFrames(1);
    // The gap closes and the remaining children keep their order.
    EXPECT_THAT(ChildNames(parent.transform()), ElementsAre("first", "last"));
    EXPECT_EQ(parent.transform().Find("middle"), nullptr);
}

// ---- Finding -------------------------------------------------------------

// root
// ├── a
// │   └── a1 (inactive)
// └── b (inactive)
//     └── b1
class HierarchyTest : public ObjectsTest {
protected:
    // Tags are named after their objects, so the label lists in the tests read like the tree
    // above. The single Other on `a` serves searches that must pass over objects without a match.
    void SetUp() override {
        ObjectsTest::SetUp();
        root = &Tagged("root");
        a = &Tagged("a", root);
        a1 = &Tagged("a1", a);
        b = &Tagged("b", root);
        b1 = &Tagged("b1", b);
        a->AddComponent<Other>();
        a1->SetActive(false);
        b->SetActive(false);
    }

    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
    GameObject* b1 = nullptr;
};

TEST_F(HierarchyTest, ComponentsInChildrenWalkDepthFirstAndSkipInactiveUnlessAsked) {
    EXPECT_THAT(Labels(root->GetComponentsInChildren<Tag>()), ElementsAre("root", "a"));
    EXPECT_THAT(Labels(root->GetComponentsInChildren<Tag>(true)), ElementsAre("root", "a", "a1", "b", "b1"));
    // b1 is active itself but not in the hierarchy.
    EXPECT_TRUE(b1->activeSelf());
    // The search begins at an object that is itself inactive, so even b1, whose own switch is on,
    // is not reported.
    EXPECT_THAT(Labels(b->GetComponentsInChildren<Tag>()), IsEmpty());
    EXPECT_THAT(Labels(b->GetComponentsInChildren<Tag>(true)), ElementsAre("b", "b1"));
    EXPECT_EQ(root->GetComponentsInChildren<Other>().size(), 1u);
}

TEST_F(HierarchyTest, ComponentInChildrenFindsTheFirstInDepthFirstOrder) {
    EXPECT_EQ(root->GetComponentInChildren<Tag>()->label, "root");
    EXPECT_EQ(root->GetComponentInChildren<Other>(), a->GetComponent<Other>());
    // An inactive starting object yields null rather than its own component.
    EXPECT_EQ(b->GetComponentInChildren<Tag>(), nullptr);
    ASSERT_NE(b->GetComponentInChildren<Tag>(true), nullptr);
    EXPECT_EQ(b->GetComponentInChildren<Tag>(true)->label, "b");

    // Once a is gone, the first Tag below it in order is a1 (inactive).
    engine::Destroy(a->GetComponent<Tag>());
    RunFrames(1);
    // `a` has lost its Tag and a1 is inactive, so nothing is left for a search that skips inactive
    // objects.
    EXPECT_EQ(a->GetComponentInChildren<Tag>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Tag>(true)->label, "a1");
}

TEST_F(HierarchyTest, ComponentInParentTakesTheNearest) {
    GameObject& bare = GameObject::Create("bare", &a1->transform());
    GameObject& deepest = GameObject::Create("deepest", &bare.transform());
    // "bare" has no Tag, so the search climbs past it to a1. That a1 is inactive does not matter
    // in this direction, unlike in the searches downwards.
    EXPECT_EQ(deepest.GetComponentInParent<Tag>()->label, "a1");
    // The object itself counts as the nearest candidate.
    EXPECT_EQ(a1->GetComponentInParent<Tag>()->label, "a1");
    // a1 comes first on the way up but has no Other, so the search continues to `a`.
    EXPECT_EQ(deepest.GetComponentInParent<Other>(), a->GetComponent<Other>());
    EXPECT_EQ(root->GetComponentInParent<Other>(), nullptr);
}

TEST_F(HierarchyTest, FindObjectsOfTypeHonoursIncludeInactive) {
    GameObject& inactiveRoot = Tagged("inactive root");
    inactiveRoot.SetActive(false);
    Tagged("second root");
    // Roots come in the order they were created, and each subtree is finished before the next
    // root. "inactive root" is missing although it was created before "second root".
    EXPECT_THAT(Labels(engine::FindObjectsOfType<Tag>()), ElementsAre("root", "a", "second root"));
    EXPECT_THAT(Labels(engine::FindObjectsOfType<Tag>(true)),
                ElementsAre("root", "a", "a1", "b", "b1", "inactive root", "second root"));
    EXPECT_EQ(engine::FindObjectOfType<Tag>()->label, "root");
    // Lookup by name goes by activity in the hierarchy: b1 is switched on itself, but its parent
    // is off.
    EXPECT_EQ(GameObject::Find("b1"), nullptr);
    EXPECT_EQ(GameObject::Find("a"), a);
}

TEST_F(HierarchyTest, SetActivePropagatesToTheWholeSubtree) {
    root->SetActive(false);
    for (GameObject* o : {root, a, a1, b, b1}) EXPECT_FALSE(o->activeInHierarchy()) << o->name();
    // Switching the root off leaves the children's own switches alone, which is why switching it
    // on again can restore the earlier state.
    EXPECT_TRUE(a->activeSelf());

    root->SetActive(true);
    EXPECT_TRUE(a->activeInHierarchy());
    // Those switched off themselves stay off, and so does what is below them.
    EXPECT_FALSE(a1->activeInHierarchy());
    EXPECT_FALSE(b1->activeInHierarchy());

    // b1 was never switched itself, so turning on its parent is enough to bring it back.
    b->SetActive(true);
    EXPECT_TRUE(b1->activeInHierarchy());
    EXPECT_THAT(Labels(engine::FindObjectsOfType<Tag>()), ElementsAre("root", "a", "b", "b1"));
}

// Moves one object from an active parent to an inactive one and then to the root. Its own switch
// stays on throughout, so the callbacks come from the change of parent alone and arrive at once,
// without a frame being run.
TEST_F(HierarchyTest, ReparentingFollowsTheNewParentsActivity) {
    a1->SetActive(true);
    a1->AddComponent<Recorder>(events, "a1");
    // Adding the Recorder to an active object has already produced callbacks, which would
    // otherwise stand at the front of the lists below.
    events.clear();

    a1->transform().SetParent(&b->transform());
    EXPECT_FALSE(a1->activeInHierarchy());
    EXPECT_THAT(events, ElementsAre("a1.OnDisable"));

    a1->transform().SetParent(nullptr);
    EXPECT_TRUE(a1->activeInHierarchy());
    EXPECT_THAT(events, ElementsAre("a1.OnDisable", "a1.OnEnable"));
}

// ---- Transform -----------------------------------------------------------

struct PlacementCase {
    const char* name;
    Vector3 parentPosition;
    Vector3 parentEuler;
    Vector3 parentScale;
    Vector3 childLocal;
    // The parent's position plus its rotation applied to the scaled local position. In the last
    // row (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0) and moved to
    // (10, 2, 0).
    Vector3 expectedWorld;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacementTest : public ObjectsTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, ChildWorldPositionFollowsItsParent) {
    const PlacementCase& c = GetParam();
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition(c.parentPosition);
    parent.transform().SetEulerAngles(c.parentEuler);
    parent.transform().SetLocalScale(c.parentScale);
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.transform().SetLocalPosition(c.childLocal);

    ExpectNear(child.transform().position(), c.expectedWorld);
    // Compared exactly, because a local position has to read back as it was set, without a detour
    // through world space.
    EXPECT_EQ(child.transform().localPosition(), c.childLocal);

    // Setting the world position back gives the same local one.
    child.transform().SetPosition(c.expectedWorld);
    ExpectNear(child.transform().localPosition(), c.childLocal);
}

// In ScaleBeforeRotation the order decides the result: scaling first gives (2, 0, 0) and then (0,
// 2, 0), while turning first would give (0, 1, 0), which a scale of (2, 1, 1) leaves as it is. The
// names become part of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Objects, PlacementTest,
    ::testing::Values(PlacementCase{"Translation", {10, 0, 0}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {11, 2, 3}},
                      PlacementCase{"RotationAboutZ", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
                      PlacementCase{"RotationAboutY", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {1, 0, 0}, {0, 0, -1}},
                      PlacementCase{"Scale", {0, 0, 0}, {0, 0, 0}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}},
                      // The parent's scale acts along the parent's own axes.
                      PlacementCase{"ScaleBeforeRotation", {0, 0, 0}, {0, 0, 90}, {2, 1, 1}, {1, 0, 0}, {0, 2, 0}},
                      PlacementCase{
                          "ScaleThenRotateThenTranslate", {10, 0, 0}, {0, 0, 90}, {2, 2, 2}, {1, 0, 0}, {10, 2, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ObjectsTest, PlacementComposesDownAChain) {
    GameObject& top = GameObject::Create("top");
    top.transform().SetPosition({0, 5, 0});
    top.transform().SetEulerAngles({0, 0, 90});
    GameObject& middle = GameObject::Create("middle", &top.transform());
    middle.transform().SetLocalPosition({1, 0, 0});
    middle.transform().SetLocalEulerAngles({0, 0, 90});
    middle.transform().SetLocalScale({2, 2, 2});
    GameObject& bottom = GameObject::Create("bottom", &middle.transform());
    bottom.transform().SetLocalPosition({1, 0, 0});

    // middle sits at (0, 6); bottom is turned 180 degrees and scaled by 2.
    ExpectNear(middle.transform().position(), {0, 6, 0});
    // The local (1, 0, 0) is doubled to (2, 0, 0), turned by 90 + 90 degrees to (-2, 0, 0) and
    // added to middle's (0, 6, 0).
    ExpectNear(bottom.transform().position(), {-2, 6, 0});
    ExpectNear(bottom.transform().rotation().Rotate({1, 0, 0}), {-1, 0, 0});
    ExpectNear(bottom.transform().lossyScale(), {2, 2, 2});
    EXPECT_EQ(&bottom.transform().root(), &top.transform());
}

struct ReparentCase {
    const char* name;
    // True recomputes the local values so that the child stays where it is; false keeps the local
    // values and lets the child move with its new parent.
    bool worldPositionStays;
    Vector3 local;
    Vector3 world;
    Vector3 localScale;
    Vector3 worldXAxis;  // where the child's rotation takes (1, 0, 0)
};

void PrintTo(const ReparentCase& c, std::ostream* os) {
    *os << c.name;
}

class ReparentTest : public ObjectsTest, public ::testing::WithParamInterface<ReparentCase> {};

// The parent is at (10, 0, 0), turned by 90 degrees about z and scaled by 2. Keeping the world
// placement, the child's offset (-5, 0, 0) is turned back to (0, 5, 0) and halved to (0, 2.5, 0).
// Keeping the local placement, (5, 0, 0) is doubled, turned to (0, 10, 0) and moved to (10, 10,
// 0).
TEST_P(ReparentTest, SetParentKeepsEitherTheWorldOrTheLocalPlacement) {
    const ReparentCase& c = GetParam();
    GameObject& parent = GameObject::Create("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = GameObject::Create("child");
    child.transform().SetPosition({5, 0, 0});

    child.transform().SetParent(&parent.transform(), c.worldPositionStays);
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    ExpectNear(child.transform().localPosition(), c.local);
    ExpectNear(child.transform().position(), c.world);
    ExpectNear(child.transform().localScale(), c.localScale);
    ExpectNear(child.transform().rotation().Rotate({1, 0, 0}), c.worldXAxis);
    EXPECT_EQ(child.scene(), parent.scene());
    // The child was a root of its own before, so it must have left the list of roots on gaining a
    // parent.
    EXPECT_THAT(RootNames(*SceneManager::GetActiveScene()), ElementsAre("parent"));

    // Back to the root: the world placement is kept either way.
    Vector3 world = child.transform().position();
    // With the second argument left out the world placement is kept, so the new local position
    // equals the world position read just before.
    child.transform().SetParent(nullptr);
    EXPECT_EQ(child.transform().parent(), nullptr);
    ExpectNear(child.transform().localPosition(), world);
    // The child returns at the end of the roots, after the parent.
    EXPECT_THAT(RootNames(*SceneManager::GetActiveScene()), ElementsAre("parent", "child"));
}

INSTANTIATE_TEST_SUITE_P(
    Objects, ReparentTest,
    ::testing::Values(ReparentCase{"WorldStays", true, {0, 2.5f, 0}, {5, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}},
                      ReparentCase{"LocalStays", false, {5, 0, 0}, {10, 10, 0}, {1, 1, 1}, {0, 1, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ObjectsTest, ChildrenKeepTheirOrderAndSiblingIndex) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& first = GameObject::Create("first", &parent.transform());
    GameObject::Create("second", &parent.transform());
    GameObject& third = GameObject::Create("third", &parent.transform());
    EXPECT_THAT(ChildNames(parent.transform()), ElementsAre("first", "second", "third"));
    EXPECT_EQ(third.transform().GetSiblingIndex(), 2);

    // Moving a child to the front shifts the others back by one, which the index of "first" then
    // confirms.
    third.transform().SetSiblingIndex(0);
    EXPECT_THAT(ChildNames(parent.transform()), ElementsAre("third", "first", "second"));
    EXPECT_EQ(first.transform().GetSiblingIndex(), 1);

    third.transform().SetAsLastSibling();
    EXPECT_THAT(ChildNames(parent.transform()), ElementsAre("first", "second", "third"));

    // An index past the end clamps to the end.
    first.transform().SetSiblingIndex(99);
    EXPECT_THAT(ChildNames(parent.transform()), ElementsAre("second", "third", "first"));

    // A new parent takes a child at its end.
    GameObject& other = GameObject::Create("other");
    GameObject::Create("resident", &other.transform());
    first.transform().SetParent(&other.transform());
    EXPECT_THAT(ChildNames(other.transform()), ElementsAre("resident", "first"));
    EXPECT_THAT(ChildNames(parent.transform()), ElementsAre("second", "third"));

    // Roots have sibling indices within their scene.
    EXPECT_EQ(other.transform().GetSiblingIndex(), 1);
}

TEST_F(ObjectsTest, FindFollowsSlashSeparatedPathsFromDirectChildren) {
    GameObject& root = GameObject::Create("root");
    GameObject& a = GameObject::Create("a", &root.transform());
    GameObject& b = GameObject::Create("b", &a.transform());
    GameObject& c = GameObject::Create("c", &b.transform());
    GameObject& hidden = GameObject::Create("hidden", &root.transform());
    hidden.SetActive(false);

    struct Case {
        const char* path;
        GameObject* expected;
    };
    // "b" exists two levels down and must not be found by its bare name. "a/x" and "a/b/c/d" start
    // with steps that do exist, and the whole path still has to fail when a later step has no
    // match.
    const Case cases[] = {
        {"a", &a},        {"a/b", &b},          {"a/b/c", &c},       {"b", nullptr},  // not a direct child
        {"a/x", nullptr}, {"a/b/c/d", nullptr}, {"hidden", &hidden},                  // inactive children are found too
    };
    for (const Case& k : cases) {
        Transform* found = root.transform().Find(k.path);
        // Turns a missing Transform into a null object, so found and missing paths go through the
        // same comparison.
        EXPECT_EQ(found != nullptr ? &found->gameObject() : nullptr, k.expected) << k.path;
    }
    // Paths start at the transform they are asked of, not at the root of the hierarchy.
    EXPECT_EQ(a.transform().Find("b/c"), &c.transform());
}

// Either call would close a loop in the hierarchy, and a walk up the parents would then never
// reach a root. Each one is refused with an error, and the checks afterwards make sure that the
// refused calls changed no links on either side.
TEST_F(ObjectsTest, RefusesToParentAnObjectUnderItself) {
    GameObject& root = GameObject::Create("root");
    GameObject& child = GameObject::Create("child", &root.transform());
    GameObject& grandchild = GameObject::Create("grandchild", &child.transform());

    root.transform().SetParent(&grandchild.transform());
    child.transform().SetParent(&child.transform());
    EXPECT_EQ(log->Count(LogLevel::Error), 2);

    EXPECT_EQ(root.transform().parent(), nullptr);
    EXPECT_EQ(child.transform().parent(), &root.transform());
    EXPECT_EQ(grandchild.transform().parent(), &child.transform());
    EXPECT_THAT(ChildNames(root.transform()), ElementsAre("child"));
    EXPECT_THAT(ChildNames(grandchild.transform()), IsEmpty());
    EXPECT_TRUE(grandchild.transform().IsChildOf(root.transform()));
    EXPECT_FALSE(root.transform().IsChildOf(grandchild.transform()));
}

// ---- Scenes --------------------------------------------------------------

TEST_F(ObjectsTest, LoadSceneIsCarriedOutAtTheEndOfTheFrame) {
    // The builder runs when the scene is loaded, not when it is registered, so "from next" does
    // not exist until then.
    SceneManager::Register("next", [](engine::Scene&) { GameObject::Create("from next"); });
    auto& actor = GameObject::Create("actor").AddComponent<Recorder>(events, "actor");
    RunFrames(1);

    std::vector<std::string> seen;
    bool asked = false;
    actor.onUpdate = [&] {
        if (asked) return;
        asked = true;
        EXPECT_TRUE(SceneManager::LoadScene("next"));
    };
    // LateUpdate follows Update within the same frame, so it sees the state between the request
    // and the end of the frame.
    actor.onLateUpdate = [&] {
        seen.push_back(GameObject::Find("from next") != nullptr ? "next loaded" : "next pending");
        seen.push_back(SceneManager::GetActiveScene()->name());
    };
    RunFrames(1);
    EXPECT_THAT(seen, ElementsAre("next pending", "Untitled"));
    EXPECT_NE(GameObject::Find("from next"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "next");
    // Build indices follow the order of registration, starting at 0.
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 0);
}

TEST_F(ObjectsTest, SingleLoadReplacesTheScenesButKeepsObjectsMarkedToStay) {
    SceneManager::Register("first", [this](engine::Scene&) { Tagged("in first"); });
    SceneManager::Register("second", [this](engine::Scene&) { Tagged("in second"); });
    GameObject& untitledObject = Tagged("untitled");
    untitledObject.AddComponent<Recorder>(events, "untitled");
    Ref<GameObject> untitledRef(&untitledObject);
    GameObject& kept = Tagged("kept");
    kept.AddComponent<Recorder>(events, "kept");
    // A child goes wherever its root goes, so it is kept without being marked itself.
    GameObject::Create("kept child", &kept.transform()).AddComponent<Tag>("kept child");
    ASSERT_TRUE(engine::DontDestroyOnLoad(kept));
    Ref<GameObject> keptRef(&kept);
    engine::Scene* untitled = SceneManager::GetActiveScene();
    // Marking "kept" takes it out of the scene's roots at once, before any load.
    EXPECT_THAT(RootNames(*untitled), ElementsAre("untitled"));
    RunFrames(1);

    events.clear();
    SceneManager::LoadScene("first");
    RunFrames(1);
    // Both objects finish the frame in which the load is carried out. After that the untitled one
    // alone is torn down; "kept" gets no OnDisable, so it is not switched off and on again along
    // the way.
    EXPECT_THAT(events,
                ElementsAre("untitled.LateUpdate", "kept.LateUpdate", "untitled.OnDisable", "untitled.OnDestroy"));
    ASSERT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetSceneAt(0)->name(), "first");
    EXPECT_EQ(SceneManager::GetActiveScene(), SceneManager::GetSceneAt(0));
    EXPECT_EQ(SceneManager::GetSceneByName("Untitled"), nullptr);
    EXPECT_FALSE(untitledRef);
    // Objects of the loaded scene are listed before the kept ones, although the kept ones are
    // older.
    EXPECT_THAT(Labels(engine::FindObjectsOfType<Tag>()), ElementsAre("in first", "kept", "kept child"));

    SceneManager::LoadScene("second");
    RunFrames(1);
    // Being kept is not used up by one load: the objects stay through the second as well.
    EXPECT_THAT(Labels(engine::FindObjectsOfType<Tag>()), ElementsAre("in second", "kept", "kept child"));
    ASSERT_TRUE(keptRef);
    EXPECT_TRUE(engine::IsKeptAcrossScenes(kept));
    EXPECT_EQ(kept.transform().childCount(), 1);
}

TEST_F(ObjectsTest, AdditiveLoadAddsToTheLoadedScenes) {
    SceneManager::Register("base", [this](engine::Scene&) { Tagged("in base"); });
    SceneManager::Register("extra", [this](engine::Scene&) {
        Tagged("in extra");
        Tagged("extra inactive").SetActive(false);
    });
    SceneManager::LoadScene("base");
    RunFrames(1);
    GameObject& kept = Tagged("kept");
    engine::DontDestroyOnLoad(kept);

    SceneManager::LoadScene("extra", LoadSceneMode::Additive);
    RunFrames(1);
    ASSERT_EQ(SceneManager::sceneCount(), 2);
    // An additive load does not change which scene is active.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "base");
    ASSERT_NE(SceneManager::GetSceneByName("extra"), nullptr);
    EXPECT_THAT(RootNames(*SceneManager::GetSceneByName("extra")), ElementsAre("in extra", "extra inactive"));
    EXPECT_EQ(SceneManager::GetSceneByName("extra")->buildIndex(), 1);
    // Every loaded scene, then the objects kept across scenes.
    EXPECT_THAT(Labels(engine::FindObjectsOfType<Tag>()), ElementsAre("in base", "in extra", "kept"));
    EXPECT_THAT(Labels(engine::FindObjectsOfType<Tag>(true)),
                ElementsAre("in base", "in extra", "extra inactive", "kept"));
    // Objects created by a builder belong to the scene being loaded, even while another scene is
    // the active one.
    EXPECT_EQ(GameObject::Find("in extra")->scene(), SceneManager::GetSceneByName("extra"));

    // A single load afterwards drops both.
    SceneManager::LoadScene("extra");
    RunFrames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // "extra" was already loaded, and its old copy went with the rest before the new one was
    // built, so its objects appear once and not twice.
    EXPECT_THAT(Labels(engine::FindObjectsOfType<Tag>(true)), ElementsAre("in extra", "extra inactive", "kept"));
}

TEST_F(ObjectsTest, OnlyRootsCanBeKeptAcrossScenes) {
    // An empty builder, so any Tag found after the load could only be a survivor of the old scene.
    SceneManager::Register("next", [](engine::Scene&) {});
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = Tagged("child", &parent);
    // The child is refused with a warning and stays under its parent, with which it disappears in
    // the load below.
    EXPECT_FALSE(engine::DontDestroyOnLoad(child));
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);

    SceneManager::LoadScene("next");
    RunFrames(1);
    EXPECT_THAT(engine::FindObjectsOfType<Tag>(true), IsEmpty());
}

TEST_F(ObjectsTest, LoadingAnUnregisteredSceneFailsWithAnError) {
    SceneManager::Register("known", [](engine::Scene&) { GameObject::Create("from known"); });
    Tagged("resident");

    EXPECT_FALSE(SceneManager::LoadScene("unknown"));
    // One scene is registered, so 0 is the sole valid index; 7 lies past the end and -1 before the
    // start.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_FALSE(SceneManager::LoadScene(-1));
    // Has to hold before the next line reads the first entry, so a wrong count ends the test here.
    ASSERT_EQ(log->Count(LogLevel::Error), 3);
    EXPECT_NE(log->entries()[0].second.find("unknown"), std::string::npos) << log->entries()[0].second;

    // A load would be carried out at the end of this frame. Running it shows that the failed
    // requests left nothing pending and that the current scene is untouched.
    RunFrames(1);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Untitled");
    EXPECT_NE(GameObject::Find("resident"), nullptr);
    EXPECT_EQ(GameObject::Find("from known"), nullptr);
}

TEST_F(ObjectsTest, SceneLoadedListenersRunAfterAwakeAndBeforeStart) {
    SceneManager::Register(
        "level", [this](engine::Scene&) { GameObject::Create("object").AddComponent<Recorder>(events, "object"); });
    // The id is what removes the listener later. By the time it runs, the scene already has its
    // objects, which is why it can report one root.
    int id = SceneManager::AddSceneLoadedListener([this](engine::Scene& scene, LoadSceneMode mode) {
        events.push_back("loaded " + scene.name() + (mode == LoadSceneMode::Additive ? " additive" : " single") +
                         " with " + std::to_string(scene.GetRootGameObjects().size()) + " root");
    });

    SceneManager::LoadScene("level", LoadSceneMode::Additive);
    // The first frame carries out the load at its end, which brings Awake, OnEnable and the
    // listener. The second frame delivers Start and LateUpdate to the new object.
    RunFrames(2);
    EXPECT_THAT(events, ElementsAre("object.Awake", "object.OnEnable", "loaded level additive with 1 root",
                                    "object.Start", "object.LateUpdate"));

    events.clear();
    SceneManager::RemoveSceneLoadedListener(id);
    SceneManager::LoadScene("level");
    RunFrames(1);
    // The load still produces other callbacks, so the loop looks for the listener's lines instead
    // of expecting an empty list.
    for (const auto& e : events) EXPECT_FALSE(e.starts_with("loaded")) << e;
}

// ---- Templates -----------------------------------------------------------

TEST_F(ObjectsTest, InstantiateBuildsACopyNamedAfterTheTemplate) {
    // The builder fills in a root that is handed to it and sets no name; the copy gets its name
    // from the template.
    auto crate = engine::Templates::Register("crate", [](GameObject& root) {
        root.AddComponent<Tag>("crate");
        GameObject::Create("lid", &root.transform()).AddComponent<Tag>("lid");
    });
    EXPECT_EQ(engine::Templates::Find("crate"), crate);
    EXPECT_EQ(engine::Templates::Find("barrel"), nullptr);

    GameObject& loose = engine::Instantiate(crate);
    EXPECT_EQ(loose.name(), "crate");
    EXPECT_EQ(loose.transform().parent(), nullptr);
    EXPECT_EQ(loose.scene(), SceneManager::GetActiveScene());
    ASSERT_NE(loose.transform().Find("lid"), nullptr);
    EXPECT_EQ(loose.transform().Find("lid")->gameObject().GetComponent<Tag>()->label, "lid");

    GameObject& shelf = GameObject::Create("shelf");
    GameObject& stored = engine::Instantiate(crate, &shelf.transform());
    EXPECT_EQ(stored.name(), "crate");
    EXPECT_EQ(stored.transform().parent(), &shelf.transform());
    EXPECT_EQ(stored.scene(), shelf.scene());
    EXPECT_THAT(ChildNames(shelf.transform()), ElementsAre("crate"));
    // The stored copy hangs under the shelf and so does not appear as a second "crate" among the
    // roots.
    EXPECT_THAT(RootNames(*SceneManager::GetActiveScene()), ElementsAre("crate", "shelf"));

    // Each copy has components of its own.
    EXPECT_NE(&loose, &stored);
    EXPECT_NE(loose.GetComponent<Tag>(), stored.GetComponent<Tag>());
    // The loose copy comes first with its lid, then the shelf, which has no Tag, and below it the
    // stored copy with its own lid.
    EXPECT_THAT(Labels(engine::FindObjectsOfType<Tag>()), ElementsAre("crate", "lid", "crate", "lid"));
}

TEST_F(ObjectsTest, InstantiateUnderAnInactiveParentWakesWithTheParent) {
    auto crate = engine::Templates::Register(
        "crate", [this](GameObject& root) { root.AddComponent<Recorder>(events, "crate"); });
    GameObject& shelf = GameObject::Create("shelf");
    // Switched off before the copy is made, so the copy's component is added while its place in
    // the hierarchy is inactive. Awake is then held back, not just OnEnable.
    shelf.SetActive(false);
    GameObject& copy = engine::Instantiate(crate, &shelf.transform());
    EXPECT_FALSE(copy.activeInHierarchy());
    EXPECT_THAT(events, IsEmpty());

    shelf.SetActive(true);
    // Both callbacks come directly from switching the shelf on, with no frame run in between, and
    // Awake comes first.
    EXPECT_THAT(events, ElementsAre("crate.Awake", "crate.OnEnable"));
}

}  // namespace
