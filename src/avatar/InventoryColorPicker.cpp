#include "avatar/InventoryColorPicker.h"

int InventoryColorPicker::DisplayColors(std::span<const engine::Color32> availableColors, engine::Color selectedColor) {
    for (auto i = static_cast<int>(availableColors.size()) - 1; i >= 0; --i) {
        if (availableColors[static_cast<std::size_t>(i)].ToColor() == selectedColor) return i;
    }
    return -1;
}

void InventoryColorPicker::HideUI() {}
