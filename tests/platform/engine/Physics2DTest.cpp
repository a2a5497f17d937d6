/*
 * Checks the 2D physics queries, the layer names behind their masks and the layer collision
 * matrix. The usual path is to name layers, turn names into a bit mask, build objects on those
 * layers and compare the collider a query returns with the one the test placed. Nearly everything
 * touched is global engine state reached through static calls, so layer names, matrix entries and
 * the trigger switch outlast the statement that sets them, and a world reset puts names and matrix
 * back. The tests run no frames, so queries must work straight from the objects' current state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/engine/BoxCollider2D.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/EdgeCollider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/PolygonCollider2D.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"
#include "support/PhysicsObjects.h"

namespace {

using engine::Collider2D;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics2D;
using engine::Vector2;
using engine::Vector3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::BoxObject;
using testsupport::CircleObject;

// Looks the collider up by its base type, so one helper serves box and circle objects. The tests
// then compare pointers, which tells apart two colliders of the same shape at the same spot.
Collider2D* ColliderOf(GameObject& object) {
    return object.GetComponent<Collider2D>();
}

// Gives each test three named layers. Layer 0 already has a name of its own, and the numbers 8, 9
// and 10 are repeated as literals when the tests create objects.
class Physics2DTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LayerMask::SetLayerName(8, "walls");
        LayerMask::SetLayerName(9, "areas");
        LayerMask::SetLayerName(10, "players");
    }
};

TEST_F(Physics2DTest, LayerNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("areas"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("nowhere"), -1);
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(10), "players");
    EXPECT_EQ(LayerMask::LayerToName(11), "");
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    EXPECT_EQ(LayerMask::GetMask("walls", "players"), (1 << 8) | (1 << 10));
    // An unknown name adds no bit. Its layer number is -1, so it must be skipped and not used as a
    // shift count.
    EXPECT_EQ(LayerMask::GetMask("walls", "nowhere"), 1 << 8);
    EXPECT_EQ(LayerMask::GetMask({"Default", std::string("areas")}), 1 | (1 << 9));
    LayerMask::SetLayerName(31, "top");
    // Bit 31 is the sign bit of an int, so this mask is negative. The shift is done unsigned and
    // then cast, and Contains must still find the bit.
    EXPECT_EQ(LayerMask::GetMask("top"), static_cast<int>(1u << 31));
    EXPECT_TRUE(LayerMask(LayerMask::GetMask("top")).Contains(31));

    LayerMask::SetLayerName(32, "beyond");
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "Layer 32 is out of range 0..31"));

    // A reset forgets the names set by the fixture but leaves layer 0 named.
    engine::World::Reset();
    EXPECT_EQ(LayerMask::NameToLayer("walls"), -1);
    EXPECT_EQ(LayerMask::LayerToName(0), "Default");
}

TEST_F(Physics2DTest, OverlapsFindWhatIsOnTheMaskedLayersLowestZFirst) {
    GameObject& wall = BoxObject("wall", {0, 0}, {2, 2}, false, 8);
    wall.transform().SetPosition(Vector3(0, 0, 5));
    GameObject& area = BoxObject("area", {0, 0}, {2, 2}, true, 9);
    area.transform().SetPosition(Vector3(0, 0, 1));
    GameObject& player = CircleObject("player", {3, 0}, 0.5f, false, 10);
    const int walls = LayerMask::GetMask("walls"), areas = LayerMask::GetMask("areas");

    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), ColliderOf(area));
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, walls), ColliderOf(wall));
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}, LayerMask::GetMask("players")), nullptr);
    EXPECT_THAT(Physics2D::OverlapPointAll({0.5f, 0.5f}), ElementsAre(ColliderOf(area), ColliderOf(wall)));
    // x 1.5 falls in the gap between the boxes' edge at 1 and the circle's edge at 2.5.
    EXPECT_THAT(Physics2D::OverlapPointAll({1.5f, 0}), IsEmpty());

    // The query circle reaches x 2.6, just past the player's edge at 2.5. With radius 0.4 it would
    // end at 2.4 and meet nothing.
    EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 0.6f, LayerMask::GetMask("players")), ColliderOf(player));
    // Radius 1.1 covers x 0.9 to 3.1 and so meets both sides. The area is touched as well, but its
    // layer is not in the mask.
    EXPECT_THAT(Physics2D::OverlapCircleAll({2, 0}, 1.1f, walls | LayerMask::GetMask("players")),
                ElementsAre(ColliderOf(player), ColliderOf(wall)));
    EXPECT_EQ(Physics2D::OverlapCircle({2, 0}, 0.4f), nullptr);

    // A long thin box reaches the player only when turned along the x axis.
    EXPECT_EQ(Physics2D::OverlapBox({3, 2}, {0.2f, 1}, 0, LayerMask::GetMask("players")), nullptr);
    // Turned by 90 degrees, the 3 by 0.2 box stands upright and covers y 0.5 to 3.5, so its lower
    // end meets the circle's top at 0.5. The unturned box before it stops at y 1.5.
    EXPECT_EQ(Physics2D::OverlapBox({3, 2}, {3, 0.2f}, 90, LayerMask::GetMask("players")), ColliderOf(player));
    EXPECT_THAT(Physics2D::OverlapBoxAll({1, 0}, {0.5f, 0.5f}, 45, areas), ElementsAre(ColliderOf(area)));

    // With triggers left out, the same point now yields the wall behind the area.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), ColliderOf(wall));
}

TEST_F(Physics2DTest, QueriesSeeTheWorldAsCodeLeftIt) {
    GameObject& crate = BoxObject("crate", {0, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), ColliderOf(crate));  // before any step

    crate.transform().SetPosition(Vector3(5, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), ColliderOf(crate));

    // The offset is relative to the object, so the box centre moves to (5, 3).
    crate.GetComponent<engine::BoxCollider2D>()->SetOffset({0, 3});
    EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), ColliderOf(crate));
    // Scaling x by 4 stretches the box to x 3 to 7, which takes in 6.8; unscaled it would end at
    // 5.5.
    crate.transform().SetLocalScale(Vector3(4, 1, 1));
    EXPECT_EQ(Physics2D::OverlapPoint({6.8f, 3}), ColliderOf(crate));

    // Disabling the collider and deactivating its object are separate switches. Either one hides
    // it from queries, and undoing it brings it back without a frame.
    ColliderOf(crate)->SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), nullptr);
    ColliderOf(crate)->SetEnabled(true);
    crate.SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), nullptr);
    crate.SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 3}), ColliderOf(crate));
}

TEST_F(Physics2DTest, PolygonPathsKeepTheirShape) {
    GameObject& ell = GameObject::Create("ell");
    auto& polygon = ell.AddComponent<engine::PolygonCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f}), nullptr);  // no path yet
    // An L: the notch at the top right is outside.
    polygon.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // Raising the path count must keep path 0, which the L checks below rely on. Valid indices are
    // now 0 and 1, so setting path 2 logs an error and leaves both paths as they were.
    polygon.SetPathCount(2);
    polygon.SetPath(1, {{5, 5}, {6, 5}, {6, 6}});
    polygon.SetPath(2, {{0, 0}});

    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), &polygon);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), &polygon);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5.9f, 5.2f}), &polygon);
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "PolygonCollider2D on 'ell': path 2 is outside its 2 paths"));
    EXPECT_THAT(polygon.GetPath(1), ElementsAre(Vector2(5, 5), Vector2(6, 5), Vector2(6, 6)));

    // An edge encloses nothing but rays meet it.
    GameObject& line = GameObject::Create("line");
    line.AddComponent<engine::EdgeCollider2D>().SetPoints({{10, -1}, {10, 1}});
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    EXPECT_TRUE(Physics2D::Raycast({8, 0}, {1, 0}));
}

// On the x axis the near box covers 1.5 to 2.5, the trigger area 3.5 to 4.5 and the far box 5.5 to
// 6.5.
TEST_F(Physics2DTest, RaycastReturnsTheNearestHitOnTheMask) {
    GameObject& near = BoxObject("near", {2, 0}, {1, 1}, false, 8);
    GameObject& far = BoxObject("far", {6, 0}, {1, 1}, false, 10);
    GameObject& area = BoxObject("area", {4, 0}, {1, 1}, true, 9);
    const int all = Physics2D::kAllLayers;

    // The direction has length 2 but only its heading counts: the distance is 1.5, not 0.75. The
    // fraction is distance over range, 1.5 / 10 = 0.15.
    engine::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 10, all);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, ColliderOf(near));
    EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 0.15f, 1e-4f);

    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask("areas", "players"));
    EXPECT_EQ(hit.collider, ColliderOf(area));
    Physics2D::SetQueriesHitTriggers(false);
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10, LayerMask::GetMask("areas", "players"));
    EXPECT_EQ(hit.collider, ColliderOf(far));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);

    // A range of 5 ends short of the far box, whose near side is at 5.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 5, LayerMask::GetMask("players")));
    // An unlimited range must still give a finite distance. The fraction is then 0, as 5.5 divided
    // by infinity is.
    hit = Physics2D::Raycast({0, 0}, {1, 0}, std::numeric_limits<float>::infinity(), LayerMask::GetMask("players"));
    EXPECT_EQ(hit.collider, ColliderOf(far));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_EQ(hit.fraction, 0);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
    // A zero direction has no heading, so it counts as a miss.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    EXPECT_FALSE(Physics2D::Raycast({2, 0}, {1, 0}, 1, LayerMask::GetMask("walls")));  // starts inside
}

TEST_F(Physics2DTest, TheLayerMatrixIsSymmetricAndChecksItsLayers) {
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
    // Leaving out the third argument means ignore; passing false turns collisions back on. Setting
    // (3, 4) must show when asked as (4, 3), without affecting (3, 3).
    Physics2D::IgnoreLayerCollision(3, 4);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(4, 3));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 3));
    Physics2D::IgnoreLayerCollision(4, 3, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
    Physics2D::IgnoreLayerCollision(5, 5);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(5, 5));

    // Layers outside 0..31 are refused with an error, and asking about such a pair answers false.
    Physics2D::IgnoreLayerCollision(-1, 40);
    EXPECT_TRUE(log->Has(engine::LogLevel::Error, "IgnoreLayerCollision: layers must be in 0..31, not -1 and 40"));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(-1, 40));

    engine::World::Reset();
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(5, 5));
}

}  // namespace
