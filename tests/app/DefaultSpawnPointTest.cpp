/*
 * Draws many times from spawn points whose lists hold one, two, three and five positions and
 * checks that the results cover exactly the listed entries.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "app/DefaultSpawnPoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "support/EngineFixture.h"

namespace {

using DefaultSpawnPointTest = testsupport::EngineTest;

TEST_F(DefaultSpawnPointTest, DrawReachesEveryListedPositionAndNothingElse) {
    for (int count : {1, 2, 3, 5}) {
        SCOPED_TRACE(count);
        engine::Random::InitState(1234);
        auto& point = engine::GameObject::Create("Spawn").AddComponent<DefaultSpawnPoint>();
        // Each position encodes its own index: entry 3 is (3, 6, 0). A drawn point can thus be
        // traced back through x, and y shows that the coordinates belong to the same entry.
        for (int i = 0; i < count; ++i) point.spawnPositions.push_back({static_cast<float>(i), 2.0f * i, 0});

        std::set<int> drawn;
        for (int draw = 0; draw < 400; ++draw) {
            engine::Vector3 p = point.GetDefaultSpawnPosition();
            int index = static_cast<int>(p.x);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, count);
            ASSERT_FLOAT_EQ(p.y, 2.0f * index);
            drawn.insert(index);
        }
        EXPECT_EQ(static_cast<int>(drawn.size()), count) << "the last position must be reachable too";
    }
}

}  // namespace
