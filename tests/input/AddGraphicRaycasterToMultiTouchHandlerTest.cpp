/*
 * Checks how a canvas puts its own raycaster into the list of the main camera's touch dispatcher,
 * waits while there is none, and takes itself out again when destroyed. The fixture removes the
 * dispatcher it inherits, so each test decides when one appears and which canvases it already
 * lists. Fixed steps drive the registration, and the results are read from the list, the log and
 * the touch trace.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchFixture.h"
#include "input/AddGraphicRaycasterToMultiTouchHandler.h"
#include "platform/engine/Application.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using touchtest::Trace;

constexpr Vector2 kButton = touchtest::kRock;

class AddGraphicRaycasterToMultiTouchHandlerTest : public touchtest::TouchTest {
protected:
    // The camera of the fixture, without its dispatcher until Dispatcher().
    void SetUp() override {
        TouchTest::SetUp();
        // The inherited SetUp has to come first, since it provides the dispatcher destroyed here;
        // the frame run afterwards lets the removal take effect before a test begins.
        engine::Destroy(dispatcher);
        dispatcher = nullptr;
        RunFrames(1);
    }

    // Has to be called before Listed, which reads through the dispatcher pointer without a check.
    MultiTouchTapHandler& Dispatcher(const std::vector<std::string>& listed) {
        dispatcher = &camera->AddComponent<MultiTouchTapHandler>();
        for (const std::string& name : listed) OverlayCanvas(name);
        return *dispatcher;
    }

    // A canvas that registers itself, with one element.
    AddGraphicRaycasterToMultiTouchHandler& Registering(const std::string& name, bool priority) {
        // The false sets this canvas apart from those made in Dispatcher: joining the list is left
        // to the component added below.
        auto& canvas = OverlayCanvas(name, 0, false);
        Element(canvas, name + " Button", kButton);
        auto& registration = canvas.gameObject().AddComponent<AddGraphicRaycasterToMultiTouchHandler>();
        registration.priority = priority;
        return registration;
    }

    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (const auto& raycaster : dispatcher->graphicRaycasters) names.push_back(raycaster->gameObject().name());
        return names;
    }

    // Matches both the "Adding" and the "Removing" lines at any log level, so an empty result
    // means that neither was written.
    std::vector<std::string> RegistrationLogs() const {
        std::vector<std::string> lines;
        for (const auto& [level, line] : log->entries()) {
            if (line.find("graphic raycaster") != std::string::npos) lines.push_back(line);
        }
        return lines;
    }
};

TEST_F(AddGraphicRaycasterToMultiTouchHandlerTest, ACanvasWaitsForTheMainCamerasDispatcherAndJoinsItsList) {
    struct Row {
        const char* name;
        bool priority;
        std::vector<std::string> listed;
        std::string logged;
    };
    // Base is in the list before Hud registers, so the priority flag alone decides the end at
    // which Hud lands. The expected log line is compared whole, including its trailing comma and
    // space.
    const Row rows[] = {
        {"appended last", false, {"Base", "Hud"}, "Adding graphic raycaster: Hud. List is now: Base, Hud, "},
        {"with priority, put first", true, {"Hud", "Base"}, "Adding graphic raycaster: Hud. List is now: Hud, Base, "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Fresh();
        MakeDesktopDevelopmentRun();
        Registering("Hud", row.priority);
        // With the camera inactive, the first three steps cover waiting without any main camera.
        camera->SetActive(false);
        RunFixedSteps(3);
        // A main camera without the dispatcher is waited for as well.
        camera->SetActive(true);
        RunFixedSteps(3);
        EXPECT_THAT(RegistrationLogs(), ::testing::IsEmpty());

        Dispatcher({"Base"});
        RunFixedSteps(1);
        EXPECT_EQ(Listed(), row.listed);
        // Further steps would show a second Hud entry if the component kept registering.
        RunFixedSteps(3);
        EXPECT_EQ(Listed(), row.listed) << "registered once";
        EXPECT_EQ(RegistrationLogs(), (std::vector<std::string>{"Adding graphic raycasterHud", row.logged}));
    }
}

TEST_F(AddGraphicRaycasterToMultiTouchHandlerTest, TheRegisteredCanvasTakesFingersAndLeavesTheListWhenDestroyed) {
    Dispatcher({"Base"});
    auto& registration = Registering("Hud", false);
    RunFixedSteps(1);
    EXPECT_THAT(RegistrationLogs(), ::testing::IsEmpty()) << "adding is logged in desktop development runs only";

    // Hud was not among the canvases given to Dispatcher, so the touches reaching its button show
    // that registering itself was enough.
    Tap(0, kButton);
    EXPECT_EQ(trace,
              (Trace{"Hud Button OnMyTouchDown 0", "Hud Button OnMyTouchPressed 0", "Hud Button OnMyTouchEnded 0"}));

    engine::Destroy(&registration.gameObject());
    RunFixedSteps(1);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Base"}));
    EXPECT_EQ(RegistrationLogs(), (std::vector<std::string>{"Removing graphic raycaster Hud"}));
}

// No dispatcher is ever made here, so the component is still waiting when it is destroyed and has
// no entry to remove. The removal line belongs only to a canvas that had joined a list.
TEST_F(AddGraphicRaycasterToMultiTouchHandlerTest, ACanvasThatNeverRegisteredLeavesQuietly) {
    auto& registration = Registering("Hud", false);
    RunFixedSteps(2);
    engine::Destroy(&registration.gameObject());
    RunFixedSteps(1);
    EXPECT_THAT(RegistrationLogs(), ::testing::IsEmpty());
}

// The single step lets Hud register, which is why a removal line is expected although the
// dispatcher goes first. The list is not read afterwards, because the fixture's pointer then
// refers to a destroyed component.
TEST_F(AddGraphicRaycasterToMultiTouchHandlerTest, ADestroyedRegistrationOutlivingTheDispatcherOnlyLogs) {
    Dispatcher({});
    auto& registration = Registering("Hud", false);
    RunFixedSteps(1);
    engine::Destroy(dispatcher);
    RunFixedSteps(1);
    engine::Destroy(&registration.gameObject());
    RunFixedSteps(1);
    EXPECT_EQ(RegistrationLogs(), (std::vector<std::string>{"Removing graphic raycaster Hud"}));
}

}  // namespace
