#include <gtest/gtest.h>

#include <vector>

#include "avatar/InventoryColorPicker.h"
#include "platform/engine/Color32.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using engine::Color;
using engine::Color32;
using InventoryColorPickerTest = testsupport::EngineTest;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kTeal{51, 102, 153, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

TEST_F(InventoryColorPickerTest, TheSwatchInUseIsTheLastOneEqualToTheSelectedColour) {
    auto& picker = engine::GameObject::Create("ColorPicker").AddComponent<InventoryColorPicker>();
    struct Row {
        const char* what;
        std::vector<Color32> swatches;
        Color selected;
        int index;
    };
    const Row rows[] = {
        {"no swatches", {}, Color::White(), -1},
        {"no swatch of the colour", {kRed, kTeal}, Color::Blue(), -1},
        {"one swatch of it", {kRed, kTeal, kWhite}, kTeal.ToColor(), 1},
        {"the last of two equal swatches", {kWhite, kRed, kWhite, kTeal}, Color::White(), 2},
        {"a colour within the equality rule of a swatch", {kRed, kTeal}, {0.2f + 1e-6f, 0.4f, 0.6f, 1}, 1},
        {"a byte apart in alpha", {kTeal}, Color32{51, 102, 153, 254}.ToColor(), -1},
        {"a byte apart in red", {kRed}, Color32{254, 0, 0, 255}.ToColor(), -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(picker.DisplayColors(row.swatches, row.selected), row.index);
    }
}

}  // namespace
