/*
 * Runs a VertPlusOrthoSize component on changing screen sizes and reads back the size it writes to
 * a camera and a virtual camera. The fixture builds the three objects and links both targets to
 * the sizer; a test then sets the resolution, runs frames and compares. A size shows up only after
 * a frame has run, so RunFrames stands between each change and its check.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input/VertPlusOrthoSize.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/VirtualCamera.h"
#include "support/EngineFixture.h"

namespace {

using engine::GameObject;

class VertPlusOrthoSizeTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        camera = &GameObject::Create("World camera").AddComponent<engine::Camera>();
        lens = &GameObject::Create("Virtual camera").AddComponent<engine::VirtualCamera>();
        sizer = &GameObject::Create("Sizer").AddComponent<VertPlusOrthoSize>();
        // The sizer reaches its targets through these two lists, so both are filled before a test
        // runs its first frame.
        sizer->camerasToModfy.emplace_back(camera);
        sizer->virtualCameras.emplace_back(lens);
    }

    // The components belong to their game objects; these plain pointers are set anew for each
    // test.
    engine::Camera* camera = nullptr;
    engine::VirtualCamera* lens = nullptr;
    VertPlusOrthoSize* sizer = nullptr;
};

struct ScreenCase {
    const char* name;
    int width, height;
    float size;
};

TEST_F(VertPlusOrthoSizeTest, TheVisibleWidthStaysThatOfTheReferenceSizeAtTheReferenceAspect) {
    // 13 x 0.5 / aspect with the defaults.
    const std::vector<ScreenCase> rows = {
        {"aspect 0.5 gets the reference size", 1000, 2000, 13},
        {"a square screen gets half of it", 1000, 1000, 6.5f},
        {"a landscape screen of aspect 2", 2000, 1000, 3.25f},
        {"a 9:16 phone", 1080, 1920, 11.555556f},
    };
    // The phone row has aspect 1080 / 1920 = 0.5625, and 6.5 / 0.5625 = 11.555556. Each row
    // differs from the one before in width or height, which is what makes the sizer write again.
    for (const ScreenCase& row : rows) {
        SCOPED_TRACE(row.name);
        engine::Screen::SetResolution(row.width, row.height);
        RunFrames(1);
        EXPECT_FLOAT_EQ(camera->orthographicSize(), row.size);
        EXPECT_FLOAT_EQ(lens->lensOrthographicSize(), row.size);
    }
}

TEST_F(VertPlusOrthoSizeTest, SizesAreWrittenOnlyWhenTheScreenChangesUnlessKeptUpdating) {
    engine::Screen::SetResolution(1000, 1000);
    RunFrames(1);
    // The value 2 is one the sizer would not compute here (a square screen gives 6.5), so any
    // overwrite shows.
    camera->SetOrthographicSize(2);
    lens->SetLensOrthographicSize(2);
    RunFrames(2);
    EXPECT_EQ(camera->orthographicSize(), 2) << "same screen: left alone";
    EXPECT_EQ(lens->lensOrthographicSize(), 2);

    engine::Screen::SetResolution(1000, 2000);
    RunFrames(1);
    EXPECT_EQ(camera->orthographicSize(), 13) << "a new screen height alone";
    EXPECT_EQ(lens->lensOrthographicSize(), 13);

    // The screen stays at 1000 x 2000 from here on, so only the flag can bring 13 back.
    sizer->keepUpdating = true;
    camera->SetOrthographicSize(2);
    lens->SetLensOrthographicSize(2);
    RunFrames(1);
    EXPECT_EQ(camera->orthographicSize(), 13);
    EXPECT_EQ(lens->lensOrthographicSize(), 13);
}

}  // namespace
