#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "support/UiTap.h"

namespace {

using engine::GridLayoutGroup;
using engine::RectTransform;
using engine::Vector2;
using uitest::ExpectNear;

// A grid 400 wide hanging from the top edge of a view 400 x 300 on the
// screen's centre (so the view's top edge is at y 450, its left edge at
// x 200).
class GridLayoutGroupTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& canvas = MakeCanvas("Canvas");
        view = &MakeImage("View", canvas, {}, {400, 300}).gameObject().AddComponent<engine::ScrollRect>();
        view->SetHorizontal(false);
        auto& rect = MakeRect("Grid", *view, {}, {400, 0});
        rect.SetAnchorMin({0.5f, 1});
        rect.SetAnchorMax({0.5f, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetAnchoredPosition({0, 0});
        view->SetContent(&rect);
        grid = &rect.gameObject().AddComponent<GridLayoutGroup>();
    }

    // A cell of the grid: a picture anywhere, 10 x 10, that the grid places.
    RectTransform& Cell(const std::string& name) { return MakeRect(name, *grid, {123, 45}, {10, 10}); }

    // The screen rectangle of a child: its bottom-left corner and size.
    static engine::Rect OnScreen(const RectTransform& rect) {
        auto corners = rect.GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }

    static void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
        ExpectNear(actual.min(), expected.min());
        ExpectNear(actual.size(), expected.size());
    }

    engine::ScrollRect* view = nullptr;
    GridLayoutGroup* grid = nullptr;
};

TEST_F(GridLayoutGroupTest, ActiveChildrenFillRowsFromTheTopLeftInsideThePadding) {
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 20});
    grid->SetConstraintCount(3);
    grid->SetPadding({5, 7, 11, 13});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&Cell("Cell" + std::to_string(i)));
    cells[2]->gameObject().SetActive(false);
    // A child turning about its bottom edge still covers its cell.
    cells[4]->SetPivot({0.5f, 0});
    RunFrames(1);

    // Left edge 200 + 5, top edge 450 - 11; columns 110 apart, rows 70.
    struct Place {
        int cell;
        float x, top;
    };
    const Place places[] = {{0, 205, 439}, {1, 315, 439}, {3, 425, 439}, {4, 205, 369}, {5, 315, 369}, {6, 425, 369}};
    for (const Place& place : places) {
        SCOPED_TRACE(place.cell);
        ExpectRect(OnScreen(*cells[place.cell]), {place.x, place.top - 50, 100, 50});
    }
    // A hidden child is left where it was.
    ExpectNear(cells[2]->anchoredPosition(), {123, 45});
    // 11 + 2 rows of 50 + 20 between them + 13.
    ExpectNear(OnScreen(*grid->gameObject().GetComponent<RectTransform>()).size(), {400, 144});
}

TEST_F(GridLayoutGroupTest, ItsHeightHoldsTheRowsTheActiveChildrenNeed) {
    grid->SetCellSize({100, 50});
    grid->SetSpacing({0, 20});
    grid->SetConstraintCount(4);
    grid->SetPadding({0, 0, 3, 2});
    struct Row {
        int children;
        float height;
    };
    // No child: the padding alone; 1 to 4: one row; 5: two rows and a gap.
    const Row rows[] = {{0, 5}, {1, 55}, {4, 55}, {5, 125}, {8, 125}, {9, 195}};
    int made = 0;
    auto& own = *grid->gameObject().GetComponent<RectTransform>();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.children);
        while (made < row.children) Cell("Cell" + std::to_string(made++));
        RunFrames(1);
        EXPECT_FLOAT_EQ(own.rect().height, row.height);
        EXPECT_FLOAT_EQ(grid->HeightFor(row.children), row.height);
    }
    // Hiding a child gives its cell to the next one and may drop a row.
    grid->transform().GetChild(0).gameObject().SetActive(false);
    RunFrames(1);
    EXPECT_FLOAT_EQ(own.rect().height, 125);
    ExpectNear(OnScreen(*grid->transform().GetChild(1).gameObject().GetComponent<RectTransform>()).min(),
               {200, 450 - 3 - 50});
}

TEST_F(GridLayoutGroupTest, ACellBelowTheFoldIsTappedOnceTheViewIsDraggedToIt) {
    grid->SetCellSize({100, 100});
    grid->SetConstraintCount(4);
    std::vector<int> tapped;
    std::vector<engine::GameObject*> cells;
    // Six rows, 600 high, in a view 300 high whose bottom edge is at y 150:
    // the last row lies below the screen.
    for (int i = 0; i < 24; ++i) {
        auto& cell = Cell("Cell" + std::to_string(i));
        cell.gameObject().AddComponent<engine::Image>();
        cell.gameObject().AddComponent<engine::Button>().onClick().AddListener([&tapped, i] { tapped.push_back(i); });
        cells.push_back(&cell.gameObject());
    }
    RunFrames(1);
    EXPECT_EQ(testsupport::TapCentre(*cells[21]), nullptr) << "off the screen";

    // Up by the 300 the content overhangs: its bottom reaches the view's.
    events->Drag({400, 200}, {400, 500}, 6);
    EXPECT_TRUE(tapped.empty()) << "a drag is no tap";
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
    EXPECT_EQ(testsupport::TapCentre(*cells[21]), cells[21]);
    EXPECT_EQ(tapped, std::vector<int>{21});
    ExpectNear(*testsupport::ScreenCentre(*cells[21]), {350, 200});
}

}  // namespace
