/*
 * Checks how a NetworkManager passes a room type from next to current, and that its static room
 * layer lookup follows the life of that component. Both tests use the one manager that SetUp puts
 * on a fresh object.
 */
#include <gtest/gtest.h>

#include "app/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "rooms/Pellmoor_Network.h"
#include "support/EngineFixture.h"

namespace {

class NetworkManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        network = &engine::GameObject::Create("Network").AddComponent<NetworkManager>();
    }

    NetworkManager* network = nullptr;
};

TEST_F(NetworkManagerTest, SettingTheNextRoomTypeMovesTheOldOneToTheCurrent) {
    EXPECT_EQ(network->nextRoomType(), TizmoRoomType::None);
    EXPECT_EQ(network->currentRoomType(), TizmoRoomType::None);

    // What moves into current is the old next value, which is still None at this point.
    network->SetNextRoomType(TizmoRoomType::JubbChat);
    EXPECT_EQ(network->currentRoomType(), TizmoRoomType::None);

    // The room layer's reset on entering.
    network->SetNextRoomType(TizmoRoomType::None);
    EXPECT_EQ(network->nextRoomType(), TizmoRoomType::None);
    EXPECT_EQ(network->currentRoomType(), TizmoRoomType::JubbChat);

    // NftLand becomes next here and is pushed into current by the following call, so current
    // trails next by one call.
    network->SetNextRoomType(TizmoRoomType::NftLand);
    network->SetNextRoomType(TizmoRoomType::Dating);
    EXPECT_EQ(network->currentRoomType(), TizmoRoomType::NftLand);
}

TEST_F(NetworkManagerTest, FindsTheRoomLayerOnlyWhileItExists) {
    // Without such a component the lookup answers null.
    EXPECT_EQ(NetworkManager::Pellmoor_Network(), nullptr);
    auto& rooms = engine::GameObject::Create("Rooms").AddComponent<Pellmoor_Network>();
    EXPECT_EQ(NetworkManager::Pellmoor_Network(), &rooms);
    EXPECT_EQ(network->nextRegionToJoin, "");
    EXPECT_EQ(network->nextRoomToJoin, "");
}

}  // namespace
