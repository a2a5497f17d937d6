/*
 * Checks the tap helpers against a real button: a tap at an object's centre must reach the button
 * when nothing blocks it and reach nothing otherwise. Each row of the table rebuilds the fixture,
 * arranges one situation, taps, then compares the object that took the tap with the click count. A
 * second test checks how the centre point itself is found.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "support/UiTap.h"

namespace {

using engine::GameObject;
using uitest::Vector2;

// A button 200 x 100 on the screen's centre of an overlay canvas, with a
// label image on it, counting its clicks.
class UiTapTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Needed because the table test calls SetUp again on the same fixture object, where the
        // initialiser below does not run anew.
        clicks = 0;
        canvas = &MakeCanvas("Canvas");
        auto& face = MakeImage("Button", *canvas, {}, {200, 100});
        button = &face.gameObject();
        button->AddComponent<engine::Button>().onClick().AddListener([this] { ++clicks; });
        label = &MakeImage("Label", face, {}, {80, 40}).gameObject();
        // One frame runs before the first tap, so the tests start from a canvas that has been
        // through an update.
        RunFrames(1);
    }

    engine::Canvas* canvas = nullptr;
    GameObject* button = nullptr;
    GameObject* label = nullptr;
    int clicks = 0;
};

TEST_F(UiTapTest, ATapReachesTheControlAtTheCentreOnlyWhenAUserCouldTouchIt) {
    struct Row {
        const char* what;
        std::function<GameObject&()> arrange;  // returns the object tapped
        bool taken;
    };
    // The lambdas name their return type because a plain deduced one would be a GameObject by
    // value. They read the members through this, so they see the objects of the latest SetUp.
    const Row rows[] = {
        {"the button", [this]() -> GameObject& { return *button; }, true},
        {"its label, which the button under it takes", [this]() -> GameObject& { return *label; }, true},
        {"a hidden button",
         [this]() -> GameObject& {
             button->SetActive(false);
             return *button;
         },
         false},
        {"a button covered by a picture",
         [this]() -> GameObject& {
             // Created after the button under the same canvas, so it lies on top; at 300 x 300 it
             // covers the whole 200 x 100 face.
             MakeImage("Cover", *canvas, {}, {300, 300});
             return *button;
         },
         false},
        {"a button under a picture that lets touches through",
         [this]() -> GameObject& {
             MakeImage("Glass", *canvas, {}, {300, 300}).SetRaycastTarget(false);
             return *button;
         },
         true},
        {"a button below the screen's edge",
         [this]() -> GameObject& {
             // The centre moves to y = 300 - 400 = -100, outside the screen.
             engine::RectTransform::Of(*button).SetAnchoredPosition({0, -400});
             return *button;
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // GoogleTest has already run SetUp once, so tearing down first keeps the calls paired; its
        // own final TearDown matches the last SetUp here. Without this, a hidden button or cover
        // would carry over into the next row.
        TearDown();
        SetUp();
        GameObject& target = row.arrange();
        GameObject* taker = testsupport::TapCentre(target);
        // The button is expected even when the label was tapped, since the label has no click
        // handler of its own.
        EXPECT_EQ(taker, row.taken ? button : nullptr);
        EXPECT_EQ(clicks, row.taken ? 1 : 0);
        EXPECT_FALSE(events->IsPointerOverGameObject(0)) << "the finger has lifted";
    }
}

TEST_F(UiTapTest, TheCentreIsWhereTheRectangleShowsOnTheScreen) {
    auto& corner = MakeRect("Corner", *canvas, {}, {100, 50});
    corner.SetAnchorMin({1, 0});
    corner.SetAnchorMax({1, 0});
    corner.SetPivot({1, 0});
    corner.SetAnchoredPosition({-10, 20});
    const auto centre = testsupport::ScreenCentre(corner.gameObject());
    ASSERT_TRUE(centre.has_value());
    // The pivot corner sits at (790, 20), and the centre is half the size left of and above it:
    // (740, 45). Taking the pivot for the centre would fail here.
    uitest::ExpectNear(*centre, Vector2{800 - 10 - 50, 20 + 25});

    // Created at the root with a rectangle but no canvas, so there is no screen position to give.
    GameObject& outside = GameObject::Create("Outside");
    engine::RectTransform::Of(outside);
    EXPECT_FALSE(testsupport::ScreenCentre(outside).has_value()) << "no canvas above it";
}

}  // namespace
