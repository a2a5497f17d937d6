#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

namespace {

using engine::RectTransform;
using engine::ScrollRect;
using engine::Vector2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using uitest::ExpectNear;

// A view 400 x 300 on the screen's centre that scrolls sideways over a
// content 1200 wide, starting at its left end; in that content, on the
// screen's centre, a view 300 x 300 that scrolls up and down over a content
// 900 high, starting at its top.
class ScrollRectTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas("Canvas");
        outer = &MakeView("Outer", canvas, {}, {400, 300});
        outer->SetVertical(false);
        outerContent = &Content("OuterContent", *outer, {0, 0.5f}, {1200, 300});

        inner = &MakeView("Inner", *outerContent, {-400, 0}, {300, 300});
        inner->SetHorizontal(false);
        innerContent = &Content("InnerContent", *inner, {0.5f, 1}, {300, 900});

        outer->onValueChanged().AddListener([this](Vector2 p) { outerMoves.push_back(p); });
        inner->onValueChanged().AddListener([this](Vector2 p) { innerMoves.push_back(p); });
    }

    ScrollRect& MakeView(const char* name, engine::Component& parent, Vector2 position, Vector2 size) {
        auto& image = MakeImage(name, parent, position, size);
        return image.gameObject().AddComponent<ScrollRect>();
    }

    // Content pinned by its pivot to the same point of the view.
    RectTransform& Content(const char* name, ScrollRect& view, Vector2 pin, Vector2 size) {
        auto& content = MakeRect(name, view, {}, size);
        content.SetAnchorMin(pin);
        content.SetAnchorMax(pin);
        content.SetPivot(pin);
        content.SetAnchoredPosition({0, 0});
        view.SetContent(&content);
        return content;
    }

    ScrollRect* outer = nullptr;
    RectTransform* outerContent = nullptr;
    ScrollRect* inner = nullptr;
    RectTransform* innerContent = nullptr;
    std::vector<Vector2> outerMoves, innerMoves;
};

TEST_F(ScrollRectTest, ContentFollowsTheDragOnTheScrolledAxisWithinItsEnds) {
    ExpectNear(inner->normalizedPosition(), {0, 1});

    // Up by 100: the content moves up with the finger, the threshold's
    // distance included.
    events->Drag(kCentre, {kCentre.x + 30, kCentre.y + 100}, 4);
    ExpectNear(innerContent->anchoredPosition(), {0, 100});
    ExpectNear(inner->normalizedPosition(), {0, 500.0f / 600.0f});
    ASSERT_FALSE(innerMoves.empty());
    ExpectNear(innerMoves.back(), {0, 500.0f / 600.0f});

    // Beyond the top: the content stops with its top edge at the view's.
    events->Drag(kCentre, {kCentre.x, kCentre.y - 400});
    ExpectNear(innerContent->anchoredPosition(), {0, 0});
    // Beyond the bottom.
    events->Drag(kCentre, {kCentre.x, kCentre.y + 900});
    ExpectNear(innerContent->anchoredPosition(), {0, 600});
    ExpectNear(inner->normalizedPosition(), {0, 0});
    EXPECT_THAT(outerMoves, IsEmpty());
}

TEST_F(ScrollRectTest, ADragAlongTheAxisAViewDoesNotScrollGoesToTheViewAroundIt) {
    // Mostly sideways on the inner view, which scrolls only up and down.
    events->Drag(kCentre, {kCentre.x - 150, kCentre.y + 20}, 3);
    ExpectNear(outerContent->anchoredPosition(), {-150, 0});
    ExpectNear(outer->normalizedPosition(), {150.0f / 800.0f, 0});
    ExpectNear(innerContent->anchoredPosition(), {0, 0});
    EXPECT_THAT(innerMoves, IsEmpty());

    // The next drag is decided afresh: mostly upwards stays with the inner
    // view. Its inner view has moved 150 to the left with the content.
    outerMoves.clear();
    Vector2 onInner{kCentre.x - 100, kCentre.y};
    events->Drag(onInner, {onInner.x + 20, onInner.y + 50}, 3);
    ExpectNear(innerContent->anchoredPosition(), {0, 50});
    EXPECT_THAT(outerMoves, IsEmpty());

    // Equal movement on both axes also stays with the view.
    events->Drag(onInner, {onInner.x + 40, onInner.y + 40});
    ExpectNear(innerContent->anchoredPosition(), {0, 90});
    ExpectNear(outerContent->anchoredPosition(), {-150, 0});
}

TEST_F(ScrollRectTest, ADragNoViewAboveTakesIsDropped) {
    // The outer view does not scroll up and down, and nothing above it
    // takes drags.
    Vector2 onOuterOnly{kCentre.x + 180, kCentre.y};
    events->Drag(onOuterOnly, {onOuterOnly.x, onOuterOnly.y + 100});
    ExpectNear(outerContent->anchoredPosition(), {0, 0});
    EXPECT_THAT(outerMoves, IsEmpty());
    EXPECT_FALSE(log->Count(engine::LogLevel::Exception) > 0);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContentAndReportsChanges) {
    outer->SetHorizontalNormalizedPosition(1);
    ExpectNear(outerContent->anchoredPosition(), {-800, 0});
    outer->SetHorizontalNormalizedPosition(1);
    outer->SetHorizontalNormalizedPosition(3);
    inner->SetNormalizedPosition({0.5f, 0.25f});
    ExpectNear(innerContent->anchoredPosition(), {0, 450});

    ASSERT_EQ(outerMoves.size(), 1u);
    ExpectNear(outerMoves[0], {1, 0});
    ASSERT_EQ(innerMoves.size(), 1u);
    ExpectNear(innerMoves[0], {0, 0.25f});
}

}  // namespace
