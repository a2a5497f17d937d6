#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiFixture.h"
#include "ui/ScrollRectExt.h"

namespace {

using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;
using Calls = std::vector<std::string>;

// Writes "<tag> <event>" for every drag event it takes.
class DragRecorder : public engine::Component,
                     public engine::IInitializePotentialDragHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
public:
    DragRecorder(std::string tag, Calls& calls) : tag_(std::move(tag)), calls_(calls) {}

    void OnInitializePotentialDrag(PointerEventData&) override { calls_.push_back(tag_ + " may drag"); }
    void OnBeginDrag(PointerEventData&) override { calls_.push_back(tag_ + " begin"); }
    void OnDrag(PointerEventData&) override { calls_.push_back(tag_ + " drag"); }
    void OnEndDrag(PointerEventData&) override { calls_.push_back(tag_ + " end"); }

private:
    std::string tag_;
    Calls& calls_;
};

// A list 300 x 300 on the screen's centre that scrolls only up and down over
// a content 900 high; above it an object with two drag takers, and above
// that the canvas with one more.
class ScrollRectExtTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas("Canvas");
        canvas.gameObject().AddComponent<DragRecorder>("canvas", calls);
        auto& page = MakeRect("Page", canvas, {}, {800, 600});
        page.gameObject().AddComponent<DragRecorder>("page A", calls);
        page.gameObject().AddComponent<DragRecorder>("page B", calls);

        auto& view = MakeImage("List", page, {}, {300, 300});
        list = &view.gameObject().AddComponent<ScrollRectExt>();
        list->SetHorizontal(false);
        content = &MakeRect("Content", *list, {}, {300, 900});
        content->SetAnchorMin({0.5f, 1});
        content->SetAnchorMax({0.5f, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        list->SetContent(content);
    }

    ScrollRectExt* list = nullptr;
    engine::RectTransform* content = nullptr;
    Calls calls;
};

TEST_F(ScrollRectExtTest, ASidewaysDragGoesWholeToEveryTakerAboveAndTheNextIsDecidedAfresh) {
    events->Drag(kCentre, {kCentre.x + 150, kCentre.y + 20}, 3);
    EXPECT_EQ(calls, (Calls{"page A may drag", "page B may drag", "canvas may drag",  //
                            "page A begin", "page B begin", "canvas begin",           //
                            "page A drag", "page B drag", "canvas drag",              //
                            "page A drag", "page B drag", "canvas drag",              //
                            "page A drag", "page B drag", "canvas drag",              //
                            "page A end", "page B end", "canvas end"}));
    EXPECT_FALSE(list->routeToParent);
    uitest::ExpectNear(content->anchoredPosition(), {0, 0});

    calls.clear();
    events->Drag(kCentre, {kCentre.x + 20, kCentre.y + 150}, 3);
    EXPECT_EQ(calls, (Calls{"page A may drag", "page B may drag", "canvas may drag"}))
        << "a drag along the list's axis stays with the list";
    uitest::ExpectNear(content->anchoredPosition(), {0, 150});
}

TEST_F(ScrollRectExtTest, AnEvenlyDiagonalDragStaysWithTheList) {
    events->Drag(kCentre, {kCentre.x + 60, kCentre.y + 60}, 2);
    EXPECT_EQ(calls, (Calls{"page A may drag", "page B may drag", "canvas may drag"}));
    uitest::ExpectNear(content->anchoredPosition(), {0, 60});
}

TEST_F(ScrollRectExtTest, AListScrollingOnlySidewaysHandsOnUpAndDownDrags) {
    list->SetHorizontal(true);
    list->SetVertical(false);
    events->Drag(kCentre, {kCentre.x + 10, kCentre.y + 100}, 1);
    EXPECT_EQ(calls.back(), "canvas end");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "page B begin"), 1);
}

}  // namespace
