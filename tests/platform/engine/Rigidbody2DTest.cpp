/*
 * Checks how rigid bodies move, collide and stay in step with their transforms. BoxObject and
 * CircleObject make objects with colliders, which stay static until AddBody gives them a body;
 * RunFixedSteps then advances the physics, and the tests read the body or the transform. The
 * expected numbers rest on a fixed step of 0.02 seconds, so 50 steps are one second. Tests that
 * run several scenes call World::Reset between them, which also ends the use of objects from the
 * scene before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/CircleCollider2D.h"
#include "platform/engine/EdgeCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/PolygonCollider2D.h"
#include "platform/engine/Rigidbody2D.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"
#include "support/PhysicsObjects.h"

namespace {

using engine::GameObject;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;
using engine::Vector3;
using testsupport::AddBody;
using testsupport::BoxObject;
using testsupport::CircleObject;

class Rigidbody2DTest : public testsupport::EngineTest {};

// Walls whose left face is at x = 0, from y = -2 to 2.
struct WallCase {
    const char* name;
    // Adds the collider to an empty object at the origin, moving the object if the shape needs it.
    std::function<void(GameObject&)> shape;
};

TEST_F(Rigidbody2DTest, ADynamicBodyIsStoppedByAStaticColliderWhateverItsShapeAndSpeed) {
    const WallCase walls[] = {
        {"box",
         [](GameObject& o) {
             // The box is 0.5 wide, so a centre at 0.25 puts its left face at x = 0.
             o.transform().SetPosition(Vector3(0.25f, 0));
             o.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 4});
         }},
        {"edge",
         [](GameObject& o) {
             // An edge has no thickness, so a fast ball could cross it within one step without
             // ever overlapping it.
             o.AddComponent<engine::EdgeCollider2D>().SetPoints({{0, -2}, {0, 2}});
         }},
        {"concave polygon",
         [](GameObject& o) {
             // A "C" open to the right, its back toward the body.
             o.AddComponent<engine::PolygonCollider2D>().SetPoints(
                 {{0, -2}, {1, -2}, {1, -1.5f}, {0.5f, -1.5f}, {0.5f, 1.5f}, {1, 1.5f}, {1, 2}, {0, 2}});
         }},
        {"polygon of many points",
         [](GameObject& o) {
             std::vector<Vector2> ellipse;
             // Sixteen points around (1, 0) with radii 1 and 2; the ninth, at half a turn, is the
             // leftmost and lies at about (0, 0), in the ball's path.
             for (int i = 0; i < 16; ++i) {
                 float a = 6.2831853f * static_cast<float>(i) / 16;
                 ellipse.push_back({1 + std::cos(a), 2 * std::sin(a)});
             }
             o.AddComponent<engine::PolygonCollider2D>().SetPoints(ellipse);
         }},
    };
    for (const WallCase& wall : walls) {
        // At 80 the ball covers 1.6 units in a step, more than the thickness of the box wall, so
        // testing only the positions after each step would let it through.
        for (float speed : {5.0f, 80.0f}) {
            SCOPED_TRACE(std::string(wall.name) + " at " + std::to_string(speed));
            engine::World::Reset();
            GameObject& w = GameObject::Create("wall");
            wall.shape(w);
            GameObject& ball = CircleObject("ball", {-3, 0}, 0.25f);
            Rigidbody2D& body = AddBody(ball, RigidbodyType2D::Dynamic, {speed, 0});

            RunFixedSteps(100);

            // Resting against the wall, a ball of radius 0.25 has its centre at -0.25. The 0.05
            // allows for slight overlap, and the lower bound makes sure the ball has not bounced
            // away.
            EXPECT_LT(ball.transform().position().x, -0.25f + 0.05f);
            EXPECT_GT(ball.transform().position().x, -0.5f);
            EXPECT_LE(body.velocity().x, 0.01f);
        }
    }
}

TEST_F(Rigidbody2DTest, TheStepWritesTheBodyToTheTransformAndCodeMovesTheBody) {
    GameObject& mover = BoxObject("mover", {0, 0}, {1, 1});
    mover.transform().SetPosition(Vector3(0, 0, 3));
    Rigidbody2D& body = AddBody(mover, RigidbodyType2D::Dynamic, {1, 0});
    body.SetAngularVelocity(90);

    // One second at 1 unit and 90 degrees per second.
    RunFixedSteps(50);
    Vector3 p = mover.transform().position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_EQ(p.z, 3);  // depth is not the physics world's
    EXPECT_NEAR(mover.transform().eulerAngles().z, 90, 0.01f);
    EXPECT_FLOAT_EQ(body.position().x, p.x);
    EXPECT_NEAR(body.rotation(), 90, 0.01f);

    // Moved by code: the body carries on from there.
    mover.transform().SetPosition(Vector3(5, 5, 3));
    mover.transform().SetEulerAngles(Vector3(0, 0, 0));
    // Only the spin is stopped. The speed of 1 survives being moved, so the next step adds 0.02
    // and x becomes 5.02.
    body.SetAngularVelocity(0);
    RunFixedSteps(1);
    EXPECT_NEAR(mover.transform().position().x, 5.02f, 1e-4f);
    EXPECT_NEAR(mover.transform().position().y, 5, 1e-4f);
    EXPECT_NEAR(body.rotation(), 0, 1e-4f);

    // Set through the body: the transform follows at once.
    body.SetPosition({-1, -1});
    // No step has run since SetPosition, so the transform was written by the call itself.
    EXPECT_EQ(Vector2(mover.transform().position()), Vector2(-1, -1));
    EXPECT_EQ(mover.transform().position().z, 3);
}

TEST_F(Rigidbody2DTest, CollidersJoinTheNearestBodyOnTheirObjectOrAParent) {
    // Added before the body: the collider starts static and then moves with it.
    GameObject& crate = BoxObject("crate", {0, 0}, {1, 1});
    // This step runs while the crate has no body, so its collider is already in the simulation as
    // a static one when the body arrives.
    RunFixedSteps(1);
    Rigidbody2D& crateBody = AddBody(crate, RigidbodyType2D::Kinematic, {10, 0});
    // A child's collider moves with its parent's body, at its own offset.
    GameObject& handle = BoxObject("handle", {0, 2}, {0.5f, 0.5f});
    handle.transform().SetParent(&crate.transform());

    // At 10 units per second both colliders end 10 units to the right, the handle still 2 above
    // the crate.
    RunFixedSteps(50);

    EXPECT_EQ(crate.GetComponent<engine::BoxCollider2D>()->attachedRigidbody(), &crateBody);
    EXPECT_EQ(handle.GetComponent<engine::BoxCollider2D>()->attachedRigidbody(), &crateBody);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({10, 0}), crate.GetComponent<engine::BoxCollider2D>());
    EXPECT_EQ(engine::Physics2D::OverlapPoint({10, 2}), handle.GetComponent<engine::BoxCollider2D>());
    // Nothing may be left behind at the starting place.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}), nullptr);

    // Without its body the collider stays where it is, static.
    engine::Destroy(&crateBody);
    // With the body still there, ten steps would have carried the collider another 2 units.
    RunFixedSteps(10);
    EXPECT_EQ(crate.GetComponent<engine::BoxCollider2D>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({10, 0}), crate.GetComponent<engine::BoxCollider2D>());
}

TEST_F(Rigidbody2DTest, MovePositionTakesAKinematicBodyExactlyThereInOneStepAndPushesWhatIsInTheWay) {
    GameObject& platform = BoxObject("platform", {0, 0}, {1, 1});
    Rigidbody2D& body = AddBody(platform, RigidbodyType2D::Kinematic);

    body.MovePosition({3, 0.5f});
    // Two frames of 0.01 make up one fixed step, so the requested move waits until the second of
    // them.
    RunFrames(1, 0.01f);  // no fixed step yet: nothing moves
    EXPECT_EQ(body.position(), Vector2(0, 0));
    RunFrames(1, 0.01f);
    EXPECT_EQ(body.position(), Vector2(3, 0.5f));
    EXPECT_EQ(Vector2(platform.transform().position()), Vector2(3, 0.5f));
    // The jump leaves no speed behind, and the target is used once: the steps that follow keep the
    // body where it is.
    EXPECT_EQ(body.velocity(), Vector2(0, 0));
    RunFixedSteps(5);
    EXPECT_EQ(body.position(), Vector2(3, 0.5f));

    // Pushing a dynamic box to the right, 0.05 per step for a second.
    body.SetPosition({0, 10});
    // The crate's left face is at 0.6 and the platform's right face at 0.5, so the push starts
    // after a gap of 0.1.
    GameObject& crate = BoxObject("crate", {1.1f, 10}, {1, 1});
    AddBody(crate, RigidbodyType2D::Dynamic);
    for (int i = 1; i <= 50; ++i) {
        body.MovePosition({0.05f * static_cast<float>(i), 10});
        RunFixedSteps(1);
    }
    EXPECT_FLOAT_EQ(body.position().x, 2.5f);
    // The platform's right face ends at 3.0, which puts a crate of width 1 at 3.5 or beyond; 3.4
    // allows for slight overlap.
    EXPECT_GT(crate.transform().position().x, 3.4f);
}

struct MotionCase {
    const char* name;
    Vector2 gravity;
    float gravityScale;
    float drag;
    Vector2 velocity;
    Vector2 expectedVelocity;  // after one second
};

TEST_F(Rigidbody2DTest, VelocityFollowsDragAndScaledGravity) {
    // Damping divides the speed by (1 + step * drag) every step.
    const float damped = 4.0f / std::pow(1.0f + 0.02f * 2.0f, 50.0f);
    const MotionCase cases[] = {
        {"free", {0, 0}, 1, 0, {4, 0}, {4, 0}},
        {"at rest under no gravity by default", {0, 0}, 1, 0, {0, 0}, {0, 0}},
        {"damped", {0, 0}, 1, 2, {4, 0}, {damped, 0}},
        {"falling", {0, -10}, 1, 0, {0, 0}, {0, -10}},
        {"falling at half the gravity", {0, -10}, 0.5f, 0, {0, 0}, {0, -5}},
        {"not falling", {0, -10}, 0, 0, {0, 0}, {0, 0}},
    };
    for (const MotionCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        // Gravity has to be set after the reset, which puts it back to zero.
        engine::Physics2D::SetGravity(c.gravity);
        GameObject& ball = CircleObject("ball", {0, 0}, 0.5f);
        Rigidbody2D& body = AddBody(ball, RigidbodyType2D::Dynamic, c.velocity);
        body.SetDrag(c.drag);
        body.SetGravityScale(c.gravityScale);

        RunFixedSteps(50);

        EXPECT_NEAR(body.velocity().x, c.expectedVelocity.x, 1e-3f);
        EXPECT_NEAR(body.velocity().y, c.expectedVelocity.y, 1e-3f);
    }
    engine::World::Reset();
    EXPECT_EQ(engine::Physics2D::gravity(), Vector2(0, 0));
}

// Boxes thrown about in a closed room, colliding with it and each other.
std::vector<float> Simulate(const std::function<void()>& run) {
    // The four walls get no body and so stay static. They overlap at the corners, leaving no gap
    // for a box to escape through.
    BoxObject("floor", {0, -5}, {12, 1});
    BoxObject("roof", {0, 5}, {12, 1});
    BoxObject("left", {-6, 0}, {1, 10});
    BoxObject("right", {6, 0}, {1, 10});
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 6; ++i) {
        float f = static_cast<float>(i);
        // The boxes are 0.8 wide and start 1.5 apart, so none overlap at first. The starting
        // speeds run from (7, 3) for the first to (-5.5, -2) for the last, which drives them into
        // each other.
        GameObject& box = BoxObject("box" + std::to_string(i), {-4 + 1.5f * f, 0.3f * f}, {0.8f, 0.6f});
        Rigidbody2D& body = AddBody(box, RigidbodyType2D::Dynamic, {7 - 2.5f * f, 3 - f});
        body.SetAngularVelocity(40 * f);
        bodies.push_back(&body);
    }
    // Runs the caller's way of advancing time. The state is copied out before returning, since the
    // callers then reset the world that holds these bodies.
    run();
    std::vector<float> state;
    for (Rigidbody2D* body : bodies) {
        // Five numbers per body, in creation order, so two results can be compared element by
        // element.
        state.insert(state.end(), {body->position().x, body->position().y, body->rotation(), body->velocity().x,
                                   body->velocity().y});
    }
    return state;
}

TEST_F(Rigidbody2DTest, TheSimulationIsTheSameForTheSameFixedStepsWhateverTheFrames) {
    constexpr int kSteps = 150;
    // Rounded, because the quotient of two times may fall just below the whole number of steps.
    // The loops below start from zero only because the reset also sets the fixed time back.
    auto stepCount = [] { return std::lround(engine::Time::fixedTime() / engine::Time::fixedDeltaTime()); };
    std::vector<float> bySteps = Simulate([&] { RunFixedSteps(kSteps); });
    engine::World::Reset();
    std::vector<float> againBySteps = Simulate([&] { RunFixedSteps(kSteps); });
    engine::World::Reset();
    std::vector<float> bySixtieths = Simulate([&] {
        while (stepCount() < kSteps) RunFrames(1);
    });
    engine::World::Reset();
    // A frame of 0.04 holds two fixed steps, so 75 frames give 150. An odd kSteps would be
    // overshot by one step here and the states would differ.
    std::vector<float> byPairs = Simulate([&] {
        while (stepCount() < kSteps) RunFrames(1, 0.04f);
    });

    // Compared exactly, without tolerance: the same steps must give the same bits, however they
    // were spread over frames.
    EXPECT_EQ(bySteps, againBySteps);
    EXPECT_EQ(bySteps, bySixtieths);
    EXPECT_EQ(bySteps, byPairs);
    // Something did happen.
    EXPECT_NE(bySteps[0], -4.0f);
}

}  // namespace
