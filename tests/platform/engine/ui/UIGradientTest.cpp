/*
 * Checks when a gradient effect asks its graphic to be redrawn. The fixture puts an image and a
 * gradient on one object; the first test changes colours or toggles the effect, looks at the
 * image's dirty flag, then runs a frame to clear it. The second covers a gradient with no graphic
 * beside it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIGradient.h"

namespace {

using engine::Color;
using engine::UIGradient;

class UIGradientTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        image = &MakeImage("Cell", MakeCanvas("Canvas"));
        gradient = &image->gameObject().AddComponent<UIGradient>();
    }

    engine::Image* image = nullptr;
    UIGradient* gradient = nullptr;
};

TEST_F(UIGradientTest, TheGraphicIsMarkedForRedrawingWhenAColourChangesUntilTheFrameDrawsIt) {
    EXPECT_EQ(gradient->graphic(), image);
    EXPECT_TRUE(image->verticesDirty()) << "the effect came on";
    RunFrames(1);
    EXPECT_FALSE(image->verticesDirty()) << "drawn";

    struct Step {
        const char* what;
        std::function<void()> act;
        bool marked;
    };
    // The steps build on each other, so their order matters: "the same first colour" is a repeat
    // only because red was set just before.
    const Step steps[] = {
        {"a new first colour", [this] { gradient->SetColor1(Color::Red()); }, true},
        {"the same first colour", [this] { gradient->SetColor1(Color::Red()); }, false},
        {"a first colour equal by the colour rule",
         [this] {
             // Green differs from red's by 1e-6, which the colour comparison treats as equal, so
             // no redraw is due.
             gradient->SetColor1({1, 1e-6f, 0, 1});
         },
         false},
        {"a new second colour", [this] { gradient->SetColor2(Color::Blue()); }, true},
        {"a second colour differing in alpha only",
         [this] {
             gradient->SetColor2({0, 0, 1, 0.5f});
         },
         true},
        {"the effect switched off", [this] { gradient->SetEnabled(false); }, true},
        {"the effect switched on", [this] { gradient->SetEnabled(true); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Checked before the frame runs, since drawing clears the flag and each step must start
        // from a clean one.
        EXPECT_EQ(image->verticesDirty(), step.marked);
        RunFrames(1);
        EXPECT_FALSE(image->verticesDirty());
    }
    EXPECT_EQ(gradient->color1(), Color::Red());
    // Compares the channel exactly, because comparing whole colours would also accept 1e-6.
    EXPECT_EQ(gradient->color1().g, 0) << "an equal colour is not taken";
    EXPECT_EQ(gradient->color2(), Color(0, 0, 1, 0.5f));
}

TEST_F(UIGradientTest, WithoutAGraphicTheColoursAreKeptAndNothingIsMarked) {
    // The object has no image, so the setter must store the colour without a graphic to mark.
    auto& bare = engine::GameObject::Create("Bare").AddComponent<UIGradient>();
    bare.SetColor1(Color::Green());
    EXPECT_EQ(bare.graphic(), nullptr);
    EXPECT_EQ(bare.color1(), Color::Green());
}

}  // namespace
