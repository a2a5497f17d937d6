/*
 * Checks that the tooltip flag is kept as an integer preference and that only 1 counts as
 * completed: before the first write, and with 0 or 2 stored, tooltips are still wanted.
 */
#include <gtest/gtest.h>

#include "app/SaveSystem.h"
#include "platform/engine/Preferences.h"
#include "support/EngineFixture.h"

namespace {

class SaveSystemTest : public testsupport::EngineTest {};

TEST_F(SaveSystemTest, TooltipsShowUntilTheStoredValueIsOne) {
    EXPECT_TRUE(SaveSystem::NeedToShowTooltips());

    SaveSystem::SetTooltipsCompleted(1);
    EXPECT_FALSE(SaveSystem::NeedToShowTooltips());
    EXPECT_EQ(engine::Preferences::GetInt("TooltipsCompleted"), 1);

    SaveSystem::SetTooltipsCompleted(0);
    EXPECT_TRUE(SaveSystem::NeedToShowTooltips());
    SaveSystem::SetTooltipsCompleted(2);
    EXPECT_TRUE(SaveSystem::NeedToShowTooltips());
}

}  // namespace
