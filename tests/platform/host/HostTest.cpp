/*
 * Checks that class lookups fail while no host is installed, reach the installed host, and stop
 * reaching it once the world is reset. The test keeps its own shared pointer to the recording
 * host, so the recorded lookups can still be read after the reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/World.h"
#include "platform/host/Host.h"
#include "support/EngineFixture.h"
#include "support/RecordingHost.h"

namespace {

class HostTest : public testsupport::EngineTest {};

TEST_F(HostTest, WithoutAHostEveryClassLookupFails) {
    EXPECT_EQ(host::Installed(), nullptr);
    EXPECT_FALSE(host::FindClass("any.Class"));
}

TEST_F(HostTest, LookupsGoToTheInstalledHostUntilTheWorldIsReset) {
    auto recording = std::make_shared<testsupport::RecordingHost>();
    recording->SetField("com.example.Dispatcher", "instance");
    host::Install(recording);

    EXPECT_TRUE(host::FindClass("com.example.Dispatcher"));
    EXPECT_FALSE(host::FindClass("com.example.Missing"));
    // A lookup that finds nothing is recorded too.
    EXPECT_EQ(recording->classLookups().size(), 2u);

    engine::World::Reset();
    EXPECT_EQ(host::Installed(), nullptr);
    EXPECT_FALSE(host::FindClass("com.example.Dispatcher"));
    // The count has not grown, so the last lookup failed without asking the old host.
    EXPECT_EQ(recording->classLookups().size(), 2u);
}

}  // namespace
