#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Color32.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

class InventoryColorSlider;
class InventoryPanel;
class RippleColorer;
class RippleLerper;
class SimpleColorLerp;
class SkinCategorySelector;
class TextCategorySelector;

// The closet's colour area: the swatches of the selected tab (an item tab's
// colour slot, or the name colour), the mark on the swatch in use and the
// shade slider. It remembers, per category, the swatch tapped last and where
// the slider stood, and hands every tapped colour to the panel with a ripple,
// an overlay flash and a sound. Which outfit colour a choice changes is the
// panel's business; the picker only knows categories.
class InventoryColorPicker : public engine::Component {
public:
    // Settings, from the scene.
    engine::Ref<InventoryPanel> inventoryPanel;
    // One swatch: a button with an image.
    engine::TemplatePtr colorButtonTemplate;
    // The swatch layouts; a tab's colorPickerLayoutIndex picks one.
    std::vector<engine::Ref<engine::RectTransform>> layouts;
    // Shown or hidden per layout (the layout itself or what holds it), at
    // the same indices as layouts.
    std::vector<engine::Ref<engine::RectTransform>> layoutParents;
    engine::Ref<RippleLerper> rippleLerper;
    engine::Ref<RippleColorer> rippleColorer;
    engine::Ref<SimpleColorLerp> lightOverlayColorLerp;
    std::string playSoundOnPick = "change_color";
    // A swatch's face, and the face of the swatch in use.
    engine::Ref<engine::Sprite> colorSprite;
    engine::Ref<engine::Sprite> colorSpriteSelected;
    engine::Ref<InventoryColorSlider> inventoryColorSlider;

    // State.
    // The swatch images shown now, in swatch order.
    std::vector<engine::Ref<engine::Image>> colorImages;
    // The item tab shown most recently; never reset.
    engine::Ref<SkinCategorySelector> _lastSelector;
    // The category shown most recently, of an item tab or a text tab.
    std::string _lastSelectedCategory;
    // Per category: the swatch tapped last, and the slider value last seen.
    std::map<std::string, std::int32_t, std::less<>> _lastSelectedColorForCategory;
    std::map<std::string, float, std::less<>> _lastColorSliderPositionForCategory;

    // Shows an item tab's swatches, marking the one of the selected colour,
    // and returns the index of the swatch in use: the last one equal to the
    // selected colour by Color's equality. When none is, the swatch and the
    // slider value remembered for the category are put back and the
    // remembered index is returned, or -1 without one.
    int DisplayColors(SkinCategorySelector& selector, engine::Color selected_color);
    // Shows a text tab's swatches and returns the index remembered for its
    // category, or -1; the colour is not used and the slider stays as it is.
    int DisplayColors(TextCategorySelector& selector, engine::Color selected_color);
    // A swatch was tapped: it is marked and remembered, its colour goes to
    // the panel with the effects, and the slider shows its shades (the
    // slider object shows only with enableColorSlider).
    void ColorTapped(engine::GameObject& color_button, bool enableColorSlider);
    // Hides every swatch layout and the slider.
    void HideUI();

    // The category the memories are kept under: the one shown last.
    const std::string& CategoryKey() const { return _lastSelectedCategory; }

    void FixedUpdate() override;

private:
    // Destroys every swatch, shows only the layout at the index and starts a
    // new list of images; the layout, or null when there is none there.
    engine::RectTransform* ResetLayouts(int layoutIndex, const engine::GameObject& tab);
    // A swatch of the colour in the layout, calling ColorTapped when tapped.
    engine::Image* AddSwatch(engine::RectTransform& layout, engine::Color32 color, bool enableColorSlider);
    // The index remembered for the category when it is one of the swatches
    // shown, else -1.
    int RememberedIndex() const;
    engine::GameObject* SliderObject() const;
};
