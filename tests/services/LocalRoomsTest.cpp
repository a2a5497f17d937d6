#include <gtest/gtest.h>

#include "platform/realtime/RoomClient.h"
#include "platform/realtime/RoomService.h"
#include "services/LocalRooms.h"
#include "support/EngineFixture.h"

namespace {

using LocalRoomsTest = testsupport::EngineTest;

// The run's room service comes from the shipped settings: a device without a
// fixed region lands in the best one, and the others can be asked for.
TEST_F(LocalRoomsTest, TheShippedSettingsServeUsAsTheBestRegionBesideEuAndAsia) {
    realtime::ServiceSettings settings;
    ASSERT_TRUE(localservices::LoadRoomService(WORLD_DATA_DIR "/room_service.json", settings));
    std::vector<std::string> names;
    for (const auto& region : settings.regions) names.push_back(region.name);
    EXPECT_EQ(names, (std::vector<std::string>{"us", "eu", "asia"}));
    EXPECT_EQ(settings.clientTimeout, 10);

    realtime::RoomService service(settings);
    realtime::RoomClient best("best"), asia("asia");
    asia.settings.fixedRegion = "asia";
    best.ConnectUsingSettings(service);
    asia.ConnectUsingSettings(service);
    best.Pump();
    asia.Pump();
    EXPECT_EQ(best.CloudRegion(), "us/*");
    EXPECT_EQ(asia.CloudRegion(), "asia/*");
}

}  // namespace
