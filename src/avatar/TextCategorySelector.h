#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color32.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Text.h"

class InventoryPanel;

// A text tab of the closet: the name colour. It keeps the live outfit's
// setting "Name" as HTML colour text ("#" and RRGGBBAA), shows the user's
// name in that colour and opens the colour swatches.
class TextCategorySelector : public engine::Component {
public:
    engine::Ref<InventoryPanel> inventoryPanel;
    std::vector<engine::Color32> availableColors;
    int colorPickerLayoutIndex = 0;
    // The outfit setting the tab edits.
    std::string category = "Name";
    // Shows the user's name in the chosen colour.
    engine::Ref<engine::Text> colorName;
    // -1: the tab has no swatches.
    int colorSlotsIndex = 5;
    // A swatch tap shows the shade slider.
    bool isEnableColorSlider = false;
    // The tab's face while selected and otherwise; none leaves its image.
    engine::Ref<engine::Sprite> activeSprite;
    engine::Ref<engine::Sprite> inactiveSprite;

    bool IsEnableColorSlider() const { return isEnableColorSlider; }
    engine::Color color() const { return _color; }
    // An equal colour (by Color's equality) changes nothing.
    void SetColor(engine::Color value);

    // The tab's button.
    void OnClicked();
    // The panel selected an item tab.
    void OnChooseOtherCategory();
    // Reads the setting (writing opaque white when it is missing), shows it
    // and writes it back in the RRGGBBAA form.
    void SetColorChosen();
    // Shows the own player's name, then SetColorChosen.
    void InitializeColorChosen();
    void SetActiveSprite();
    // Clears the panel's cells and messages.
    void RefreshInventory();

    void Awake() override;
    void OnEnable() override;

    engine::Color _color = engine::Color::White();
};
