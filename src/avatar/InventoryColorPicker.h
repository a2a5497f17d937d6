#pragma once

#include <span>

#include "platform/engine/Color32.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// The closet's colour picker: the swatches of the selected tab and the
// shade slider. So far it shows nothing; the closet already asks it which
// swatch is in use.
class InventoryColorPicker : public engine::Component {
public:
    // Shows a tab's swatches and returns the index of the swatch in use: the
    // last one equal to the selected colour by Color's equality, or -1 when
    // none is. An item tab passes its availableColors and the live colour of
    // its slot, the name tab its availableColors and its own colour.
    int DisplayColors(std::span<const engine::Color32> availableColors, engine::Color selectedColor);

    // Hides every swatch layout and the slider.
    void HideUI();
};
