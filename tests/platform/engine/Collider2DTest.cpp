/*
 * Runs small physics scenes step by step and compares the trigger and collision callbacks with
 * exact lists of events. A ContactRecorder on each object of interest notes every callback as
 * kind, other object and fixed step number, such as "TriggerEnter mover@11", so a callback that is
 * missing, doubled or a step late fails the test. Bodies at 5 units a second move 0.1 per fixed
 * step, which makes the expected steps easy to work out. The tests cover passing through, removal
 * during an overlap, layers, solid contacts and callbacks that disturb the scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Collision2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/PolygonCollider2D.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/World.h"
#include "support/ContactRecorder.h"
#include "support/EngineFixture.h"
#include "support/PhysicsObjects.h"

namespace {

using engine::BoxCollider2D;
using engine::Collider2D;
using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::AddBody;
using testsupport::BoxObject;
using testsupport::CircleObject;
using testsupport::ContactRecorder;
using testsupport::FixedStepNumber;

// Moves its body by a fixed amount in every FixedUpdate.
class Pusher : public engine::Component {
public:
    // The step is a distance per fixed step, not a speed: 0.1 here matches a velocity of 5.
    explicit Pusher(Vector2 step) : step_(step) {}
    void FixedUpdate() override {
        // Needs a Rigidbody2D on the same object by the first fixed step. The target is taken from
        // the body's current position, so the moves add up.
        auto* body = gameObject().GetComponent<Rigidbody2D>();
        body->MovePosition(body->position() + step_);
    }

private:
    Vector2 step_;
};

// The expected events of one side: enter at `enter`, a stay in each step
// until `exit`, and the exit.
std::vector<std::string> Overlap(const std::string& other, long enter, long exit) {
    std::vector<std::string> out{"TriggerEnter " + other + "@" + std::to_string(enter)};
    // Enter and exit steps have no stay of their own: enter 11 and exit 31 give stays 12 to 30, 19
    // in all.
    for (long step = enter + 1; step < exit; ++step) out.push_back("TriggerStay " + other + "@" + std::to_string(step));
    out.push_back("TriggerExit " + other + "@" + std::to_string(exit));
    return out;
}

// A 1x1 trigger area at the origin and a dynamic 1x1 mover resting in it,
// each with a recorder.
struct Resting {
    GameObject& area;
    ContactRecorder& areaLog;
    GameObject& mover;
    ContactRecorder& moverLog;
};

// With the default offset of 0.3 the shapes overlap from the start, so the first fixed step
// reports the enter. Callers choose layers to test filtering, or a larger offset for a shallower
// overlap.
Resting MoverInArea(float moverX = 0.3f, int areaLayer = 0, int moverLayer = 0) {
    GameObject& area = BoxObject("area", {0, 0}, {1, 1}, true, areaLayer);
    auto& areaLog = area.AddComponent<ContactRecorder>();
    GameObject& mover = BoxObject("mover", {moverX, 0}, {1, 1}, false, moverLayer);
    auto& moverLog = mover.AddComponent<ContactRecorder>();
    AddBody(mover, RigidbodyType2D::Dynamic);
    return {area, areaLog, mover, moverLog};
}

class Collider2DTest : public testsupport::EngineTest {};

// A 1x1 mover starts 1.05 to the left of a 1x1 area's edge and travels 0.1
// per fixed step: the shapes first overlap after step 11 (by 0.05) and part
// after step 31.
struct PassCase {
    const char* name;
    RigidbodyType2D moverType;
    bool moverIsTrigger;  // otherwise the area is the trigger
    bool movedByMovePosition;
};

TEST_F(Collider2DTest, TriggerEnteredStayedAndLeftInTheStepsTheShapesOverlap) {
    const PassCase cases[] = {
        {"dynamic body through a trigger", RigidbodyType2D::Dynamic, false, false},
        {"kinematic body through a trigger", RigidbodyType2D::Kinematic, false, false},
        {"dynamic trigger over a static collider", RigidbodyType2D::Dynamic, true, false},
        {"kinematic trigger over a static collider", RigidbodyType2D::Kinematic, true, false},
        {"kinematic body moved by MovePosition", RigidbodyType2D::Kinematic, false, true},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's objects and lets the step numbers begin at 1 again, which the
        // expected events rely on.
        engine::World::Reset();
        // Exactly one of the two shapes is a trigger in each row.
        GameObject& area = BoxObject("area", {0, 0}, {1, 1}, !c.moverIsTrigger);
        auto& areaLog = area.AddComponent<ContactRecorder>();
        GameObject& mover = BoxObject("mover", {-2.05f, 0}, {1, 1}, c.moverIsTrigger);
        auto& moverLog = mover.AddComponent<ContactRecorder>();
        if (c.movedByMovePosition) {
            AddBody(mover, c.moverType);
            mover.AddComponent<Pusher>(Vector2(0.1f, 0));
        } else {
            AddBody(mover, c.moverType, {5, 0});
        }

        RunFixedSteps(40);

        EXPECT_EQ(areaLog.events, Overlap("mover", 11, 31));
        EXPECT_EQ(moverLog.events, Overlap("area", 11, 31));
        // All 40 steps of 0.1 were travelled, so the overlap did not slow or stop the mover.
        EXPECT_NEAR(mover.transform().position().x, -2.05f + 4.0f, 1e-3f);
    }
}

TEST_F(Collider2DTest, CallbacksComeAfterTheStepAndSeeTheSteppedPositions) {
    GameObject& area = BoxObject("area", {0, 0}, {1, 1}, true);
    auto& areaLog = area.AddComponent<ContactRecorder>();
    GameObject& mover = BoxObject("mover", {-2.05f, 0}, {1, 1});
    Rigidbody2D& body = AddBody(mover, RigidbodyType2D::Dynamic, {5, 0});
    struct StepNoter : engine::Component {
        std::vector<std::string>* order = nullptr;
        // Runs before the physics of its step, so its entries mark where each step begins.
        void FixedUpdate() override { order->push_back("FixedUpdate@" + std::to_string(FixedStepNumber())); }
    };
    std::vector<std::string> order;
    mover.AddComponent<StepNoter>().order = &order;
    float seenX = 0, seenBodyX = 0;
    areaLog.onContact = [&](const std::string& what, Collider2D& other) {
        // The overlap goes on into step 12, whose stay must not overwrite the positions seen at
        // the enter.
        if (what != "TriggerEnter") return;
        order.push_back("Enter@" + std::to_string(FixedStepNumber()));
        seenX = other.transform().position().x;
        seenBodyX = other.attachedRigidbody()->position().x;
    };

    RunFixedSteps(12);

    // Skips the entries of steps 1 to 9. The enter must stand between the updates of steps 11 and
    // 12: after the physics of its own step and before the next begins.
    EXPECT_THAT(std::vector<std::string>(order.begin() + 9, order.end()),
                ElementsAre("FixedUpdate@10", "FixedUpdate@11", "Enter@11", "FixedUpdate@12"));
    // After step 11, not before it (-1.05).
    EXPECT_NEAR(seenX, -0.95f, 1e-4f);
    // The transform and the body must already agree inside the callback, not just after the frame.
    EXPECT_FLOAT_EQ(seenBodyX, seenX);
    EXPECT_FLOAT_EQ(body.position().x, mover.transform().position().x);
}

// A mover resting inside a trigger area is entered in step 1; what takes it
// away happens between steps 2 and 3, in the frame of step 3.
struct TakeAwayCase {
    const char* name;
    std::function<void(GameObject& area, GameObject& mover)> act;
    std::vector<std::string> areaAfter;   // beyond enter and stay
    std::vector<std::string> moverAfter;  // likewise
};

// Compares the ways an overlap can end without the shapes moving apart. Switching something off
// ends it at step 3; destroying it takes one step longer, because it still takes part in step 3.
// An object that is itself inactive or destroyed gets no exit, while the other side does.
TEST_F(Collider2DTest, ExitIsDeliveredWhenAnOverlappingColliderGoesAway) {
    const std::vector<std::string> areaExit{"TriggerExit mover@3"};
    const std::vector<std::string> moverExit{"TriggerExit area@3"};
    // Destruction takes effect at the end of the frame, after step 3.
    const std::vector<std::string> areaLateExit{"TriggerStay mover@3", "TriggerExit mover@4"};
    const std::vector<std::string> moverLateExit{"TriggerStay area@3", "TriggerExit area@4"};
    // For the side that is destroyed itself: it hears the stay of step 3, and then nothing.
    const std::vector<std::string> areaStay{"TriggerStay mover@3"};
    const std::vector<std::string> moverStay{"TriggerStay area@3"};
    const TakeAwayCase cases[] = {
        {"mover's collider disabled",
         [](GameObject&, GameObject& m) { m.GetComponent<BoxCollider2D>()->SetEnabled(false); }, areaExit, moverExit},
        {"mover's body disabled", [](GameObject&, GameObject& m) { m.GetComponent<Rigidbody2D>()->SetEnabled(false); },
         areaExit, moverExit},
        {"area's collider disabled",
         [](GameObject& a, GameObject&) { a.GetComponent<BoxCollider2D>()->SetEnabled(false); }, areaExit, moverExit},
        // An inactive or destroyed object's own components hear nothing.
        {"mover deactivated", [](GameObject&, GameObject& m) { m.SetActive(false); }, areaExit, {}},
        {"mover's parent deactivated",
         [](GameObject&, GameObject& m) { m.transform().parent()->gameObject().SetActive(false); },
         areaExit,
         {}},
        {"mover's collider destroyed",
         [](GameObject&, GameObject& m) { engine::Destroy(m.GetComponent<BoxCollider2D>()); }, areaLateExit,
         moverLateExit},
        {"mover destroyed", [](GameObject&, GameObject& m) { engine::Destroy(&m); }, areaLateExit, moverStay},
        {"area destroyed", [](GameObject& a, GameObject&) { engine::Destroy(&a); }, areaStay, moverLateExit},
    };
    for (const TakeAwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        auto [area, areaLog, mover, moverLog] = MoverInArea();
        // One row deactivates this parent; the others have it too, so that all rows run in the
        // same scene.
        mover.transform().SetParent(&GameObject::Create("parent").transform());
        // Copies: a destroyed object's recorder is gone by the time we look.
        std::vector<std::string> areaSeen, moverSeen;
        // The recorder has already added the event when it calls this, so the copy holds
        // everything up to and including the latest one.
        areaLog.onContact = [&](const std::string&, Collider2D&) { areaSeen = areaLog.events; };
        moverLog.onContact = [&](const std::string&, Collider2D&) { moverSeen = moverLog.events; };

        RunFixedSteps(2);
        c.act(area, mover);
        // Step 3 shows the immediate exits and step 4 the late ones; step 5 would show an exit
        // reported twice or a stray stay.
        RunFixedSteps(3);

        // Steps 1 and 2 are the same in all rows; the row adds what follows.
        std::vector<std::string> areaExpected{"TriggerEnter mover@1", "TriggerStay mover@2"};
        areaExpected.insert(areaExpected.end(), c.areaAfter.begin(), c.areaAfter.end());
        std::vector<std::string> moverExpected{"TriggerEnter area@1", "TriggerStay area@2"};
        moverExpected.insert(moverExpected.end(), c.moverAfter.begin(), c.moverAfter.end());
        EXPECT_EQ(areaSeen, areaExpected);
        EXPECT_EQ(moverSeen, moverExpected);
    }
}

TEST_F(Collider2DTest, ASwitchedOffColliderIsEnteredAgainWhenSwitchedOn) {
    auto [area, areaLog, mover, moverLog] = MoverInArea();

    RunFixedSteps(1);
    mover.GetComponent<BoxCollider2D>()->SetEnabled(false);
    // The exit comes in the first of these steps. The second must be silent, as the collider is
    // still off.
    RunFixedSteps(2);
    mover.GetComponent<BoxCollider2D>()->SetEnabled(true);
    RunFixedSteps(1);

    EXPECT_THAT(areaLog.events, ElementsAre("TriggerEnter mover@1", "TriggerExit mover@2", "TriggerEnter mover@4"));
}

TEST_F(Collider2DTest, ACallbackMayTakeCollidersAwayAndHearsTheExitAtTheNextStep) {
    auto [area, areaLog, mover, moverLog] = MoverInArea();
    // Takes away the colliders of both sides while the enter is being delivered. Whichever side is
    // told first, both must still get this enter, and one exit at the next step.
    areaLog.onContact = [&area = area, &mover = mover](const std::string& what, Collider2D&) {
        // Acts on the enter alone; the exit arrives here too, when the area's collider has already
        // been destroyed.
        if (what != "TriggerEnter") return;
        mover.GetComponent<BoxCollider2D>()->SetEnabled(false);
        engine::Destroy(area.GetComponent<BoxCollider2D>());
    };

    RunFixedSteps(3);

    EXPECT_THAT(areaLog.events, ElementsAre("TriggerEnter mover@1", "TriggerExit mover@2"));
    EXPECT_THAT(moverLog.events, ElementsAre("TriggerEnter area@1", "TriggerExit area@2"));
}

// Guards against reporting the pieces of an outline one by one: passing from piece to piece inside
// the pond must not count as leaving and entering.
TEST_F(Collider2DTest, AShapeMadeOfManyPiecesIsEnteredAndLeftOnce) {
    GameObject& pond = GameObject::Create("pond");
    std::vector<Vector2> ring;
    // Places 24 corners 15 degrees apart on an ellipse 4 wide and 2 high.
    for (int i = 0; i < 24; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / 24;
        ring.push_back({2 * std::cos(a), std::sin(a)});
    }
    auto& outline = pond.AddComponent<engine::PolygonCollider2D>();
    outline.SetPoints(ring);
    outline.SetIsTrigger(true);
    auto& pondLog = pond.AddComponent<ContactRecorder>();
    GameObject& swimmer = CircleObject("swimmer", {-4, 0.1f}, 0.2f);
    AddBody(swimmer, RigidbodyType2D::Dynamic, {8, 0});

    // At 8 units a second the swimmer covers 0.16 per step, 9.6 in all, from -4 to 5.6. It
    // overlaps for about 4.4 units or some 27 steps, so more than 10 stays leaves a wide margin.
    RunFixedSteps(60);

    EXPECT_EQ(pondLog.Count("TriggerEnter swimmer"), 1);
    EXPECT_EQ(pondLog.Count("TriggerExit swimmer"), 1);
    EXPECT_GT(pondLog.Count("TriggerStay swimmer"), 10);
}

TEST_F(Collider2DTest, ADynamicBodyHittingAWallEntersACollisionWithContactsAndExitsWhenItLeaves) {
    GameObject& wall = BoxObject("wall", {0, 0}, {1, 4});
    auto& wallLog = wall.AddComponent<ContactRecorder>();
    GameObject& ball = CircleObject("ball", {-2, 0}, 0.5f);
    auto& ballLog = ball.AddComponent<ContactRecorder>();
    Rigidbody2D& body = AddBody(ball, RigidbodyType2D::Dynamic, {5, 0});

    // The ball's edge starts 1 unit from the wall's face and gets there in about 10 steps; the
    // rest let it settle against the wall.
    RunFixedSteps(20);
    ASSERT_EQ(ballLog.Count("CollisionEnter wall"), 1);
    ASSERT_EQ(wallLog.Count("CollisionEnter ball"), 1);
    // Count matches the beginning of an event without its step, so this covers enter, stay and
    // exit alike.
    EXPECT_EQ(ballLog.Count("Trigger"), 0);

    // Refers to the recorder's own record, which later callbacks overwrite. The checks on it must
    // therefore come before the steps below, whose exit has no contacts.
    const engine::Collision2D& seenByBall = ballLog.lastCollision;
    // The plain names mean the other side and the names with "other" the receiver's own side.
    EXPECT_EQ(seenByBall.collider, wall.GetComponent<BoxCollider2D>());
    EXPECT_EQ(seenByBall.otherCollider, ball.GetComponent<engine::CircleCollider2D>());
    EXPECT_EQ(seenByBall.rigidbody, nullptr);  // the wall is static
    EXPECT_EQ(seenByBall.otherRigidbody, &body);
    EXPECT_EQ(&seenByBall.gameObject(), &wall);
    ASSERT_GE(seenByBall.contactCount(), 1);
    // The normal points from the other side toward the receiver.
    EXPECT_NEAR(seenByBall.contacts[0].normal.x, -1, 1e-4f);
    // The contact lies on the wall's left face, half its width from the origin.
    EXPECT_NEAR(seenByBall.contacts[0].point.x, -0.5f, 0.05f);
    const engine::Collision2D& seenByWall = wallLog.lastCollision;
    EXPECT_EQ(seenByWall.rigidbody, &body);
    ASSERT_GE(seenByWall.contactCount(), 1);
    EXPECT_NEAR(seenByWall.contacts[0].normal.x, 1, 1e-4f);

    body.SetVelocity({-5, 0});
    // Five steps take the ball up to 0.5 away, enough to end the contact.
    RunFixedSteps(5);
    EXPECT_EQ(ballLog.Count("CollisionExit wall"), 1);
    EXPECT_EQ(wallLog.Count("CollisionExit ball"), 1);
    EXPECT_TRUE(ballLog.lastCollision.contacts.empty());
}

// The ignored pair is tried with a solid wall and with a trigger, for dynamic and kinematic
// bodies. The movers run at separate heights, so they never meet one another and each result
// belongs to one pair.
TEST_F(Collider2DTest, IgnoredLayerPairsMakeNoContact) {
    engine::Physics2D::IgnoreLayerCollision(8, 9);
    GameObject& wall = BoxObject("wall", {0, 0}, {1, 4}, false, 9);
    auto& wallLog = wall.AddComponent<ContactRecorder>();
    GameObject& area = BoxObject("area", {0, 10}, {1, 4}, true, 9);
    auto& areaLog = area.AddComponent<ContactRecorder>();
    GameObject& ball = CircleObject("ball", {-2, 0}, 0.5f, false, 8);
    AddBody(ball, RigidbodyType2D::Dynamic, {5, 0});
    GameObject& dynamicMover = BoxObject("dynamic", {-2, 10}, {1, 1}, false, 8);
    AddBody(dynamicMover, RigidbodyType2D::Dynamic, {5, 0});
    GameObject& kinematicMover = BoxObject("kinematic", {-2, 11.4f}, {1, 1}, false, 8);
    AddBody(kinematicMover, RigidbodyType2D::Kinematic, {5, 0});
    // A pair of layers not ignored still meets.
    GameObject& other = BoxObject("other", {-2, 8.5f}, {1, 1}, false, 10);
    AddBody(other, RigidbodyType2D::Dynamic, {5, 0});

    RunFixedSteps(50);

    // After 50 steps an unhindered ball is at -2 + 5 = 3; a wall that held it would keep it near
    // -1.
    EXPECT_GT(ball.transform().position().x, 2.0f);  // straight through the wall
    EXPECT_THAT(wallLog.events, IsEmpty());
    ASSERT_FALSE(areaLog.events.empty());
    // Starting at -2, this mover's edge meets the area's after exactly 10 steps, and touching
    // counts. It touches the far edge at step 30 and is clear at 31, which gives 20 stays and 22
    // events with enter and exit.
    EXPECT_EQ(areaLog.events.front(), "TriggerEnter other@10");
    EXPECT_EQ(areaLog.events.back(), "TriggerExit other@31");
    EXPECT_EQ(areaLog.Count("TriggerStay other"), 20);
    EXPECT_EQ(static_cast<int>(areaLog.events.size()), 22);
    // Asked in the opposite order from the one it was set in: the pair has no direction.
    EXPECT_TRUE(engine::Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(engine::Physics2D::GetIgnoreLayerCollision(8, 10));
}

// Nothing moves here; each change is made between two steps and must show at the next one, first
// through the matrix and then through the mover's layer.
TEST_F(Collider2DTest, ChangingTheMatrixOrALayerEndsOrStartsContactsAtTheNextStep) {
    auto [area, areaLog, mover, moverLog] = MoverInArea(0.3f, 9, 8);

    RunFixedSteps(1);
    engine::Physics2D::IgnoreLayerCollision(8, 9);
    RunFixedSteps(1);
    engine::Physics2D::IgnoreLayerCollision(8, 9, false);
    RunFixedSteps(1);
    mover.SetLayer(10);
    // Layer 10 would still meet layer 9, so the new layer ends the contact only together with
    // this.
    engine::Physics2D::IgnoreLayerCollision(10, 9);
    RunFixedSteps(1);
    // The pair 8 and 9 was allowed again above, so going back to layer 8 is enough for a new
    // enter.
    mover.SetLayer(8);
    RunFixedSteps(1);

    EXPECT_THAT(areaLog.events, ElementsAre("TriggerEnter mover@1", "TriggerExit mover@2", "TriggerEnter mover@3",
                                            "TriggerExit mover@4", "TriggerEnter mover@5"));
}

TEST_F(Collider2DTest, ATriggerMadeSolidWhileOverlappingExitsAsTriggerAndEntersAsCollision) {
    // An offset of 0.9 leaves an overlap of just 0.1 when the area turns solid.
    auto [area, areaLog, mover, moverLog] = MoverInArea(0.9f);

    RunFixedSteps(1);
    area.GetComponent<BoxCollider2D>()->SetIsTrigger(false);
    RunFixedSteps(1);

    // One step reports both, the old trigger contact ending before the collision begins.
    EXPECT_THAT(areaLog.events, ElementsAre("TriggerEnter mover@1", "TriggerExit mover@2", "CollisionEnter mover@2"));
}

TEST_F(Collider2DTest, CallbacksReachTheBodysObjectAndOnlyEnabledComponentsOnActiveObjects) {
    GameObject& area = BoxObject("area", {0, 0}, {1, 1}, true);
    auto& silent = area.AddComponent<ContactRecorder>();
    silent.SetEnabled(false);
    GameObject& player = GameObject::Create("player");
    // The player has a body but no collider of its own; its callbacks come from the shape on its
    // child.
    AddBody(player, RigidbodyType2D::Dynamic);
    auto& playerLog = player.AddComponent<ContactRecorder>();
    GameObject& feet = BoxObject("feet", {0, 0}, {0.5f, 0.5f});
    feet.transform().SetParent(&player.transform());
    auto& feetLog = feet.AddComponent<ContactRecorder>();

    RunFixedSteps(1);

    EXPECT_THAT(silent.events, IsEmpty());
    // One contact is told to both the object holding the collider and the object holding the body,
    // once each.
    EXPECT_THAT(playerLog.events, ElementsAre("TriggerEnter area@1"));
    EXPECT_THAT(feetLog.events, ElementsAre("TriggerEnter area@1"));
    EXPECT_EQ(feet.GetComponent<BoxCollider2D>()->attachedRigidbody(), player.GetComponent<Rigidbody2D>());
}

TEST_F(Collider2DTest, AThrowingCallbackIsLoggedAndTheOthersAndLaterStepsGoOn) {
    struct Thrower : engine::Component {
        void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("boom"); }
    };
    auto [area, areaLog, mover, moverLog] = MoverInArea();
    area.AddComponent<Thrower>();
    // Added after the thrower, so it is the recorder that would miss the enter if an exception
    // ended the delivery early.
    auto& after = area.AddComponent<ContactRecorder>();

    RunFixedSteps(2);

    EXPECT_TRUE(log->Has(engine::LogLevel::Exception, "OnTriggerEnter2D: boom"));
    EXPECT_THAT(areaLog.events, ElementsAre("TriggerEnter mover@1", "TriggerStay mover@2"));
    // The recorders before and after the thrower heard the same, including the stay of the step
    // that followed.
    EXPECT_EQ(after.events, areaLog.events);
    EXPECT_THAT(moverLog.events, ElementsAre("TriggerEnter area@1", "TriggerStay area@2"));
}

}  // namespace
