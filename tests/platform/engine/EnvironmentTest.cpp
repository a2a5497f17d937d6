#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "support/EngineFixture.h"

namespace {

using engine::Application;
using engine::RuntimePlatform;
using engine::Screen;

class EnvironmentTest : public testsupport::EngineTest {
protected:
    static void ExpectPhoneDefaults() {
        EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
        EXPECT_FALSE(Application::isDevelopmentRun());
        EXPECT_EQ(Application::targetFrameRate(), 60);
        EXPECT_FALSE(Application::isQuitRequested());
        EXPECT_EQ(Screen::width(), 1080);
        EXPECT_EQ(Screen::height(), 1920);
    }
};

TEST_F(EnvironmentTest, AFreshWorldDescribesAPhone) {
    ExpectPhoneDefaults();
}

// Whatever one run set about the device, the next world starts from the defaults.
TEST_F(EnvironmentTest, AWorldResetRestoresTheDefaults) {
    Application::SetPlatform(RuntimePlatform::Desktop);
    Application::SetDevelopmentRun(true);
    Application::SetTargetFrameRate(30);
    Application::Quit();
    Screen::SetResolution(640, 480);
    ASSERT_EQ(Application::platform(), RuntimePlatform::Desktop);
    ASSERT_TRUE(Application::isQuitRequested());

    engine::World::Reset();
    ExpectPhoneDefaults();
}

struct RateCase {
    int targetFrameRate;
    long framesPerSecond;
};

void PrintTo(const RateCase& rate, std::ostream* os) {
    *os << "target " << rate.targetFrameRate;
}

class FrameRateTest : public EnvironmentTest, public ::testing::WithParamInterface<RateCase> {};

// Running for a virtual second steps as many frames as the target rate asks
// for; without a usable target it runs at 60.
TEST_P(FrameRateTest, RunForStepsAtTheTargetRate) {
    Application::SetTargetFrameRate(GetParam().targetFrameRate);
    RunFor(1.0);
    EXPECT_EQ(engine::Time::frameCount(), GetParam().framesPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Rates, FrameRateTest,
                         ::testing::Values(RateCase{60, 60}, RateCase{30, 30}, RateCase{120, 120}, RateCase{0, 60},
                                           RateCase{-1, 60}));

}  // namespace
