/*
 * Builds the swatches of a tab and turns a tap on one into a colour for the panel. DisplayColors
 * first sets the current category, then has ResetLayouts clear the old swatches and AddSwatch fill
 * the chosen layout. The position in colorImages serves as the swatch index, which ColorTapped
 * stores per category and RememberedIndex checks against the swatches now shown. FixedUpdate
 * samples the slider under the same category key, so that key must change before the slider is
 * given a new range.
 */
#include "avatar/InventoryColorPicker.h"

#include <cstddef>
#include <string>

#include "avatar/InventoryColorSlider.h"
#include "avatar/InventoryPanel.h"
#include "avatar/SkinCategorySelector.h"
#include "avatar/TextCategorySelector.h"
#include "input/Camera_Sound.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "world/RippleColorer.h"
#include "world/RippleLerper.h"
#include "world/SimpleColorLerp.h"

namespace {

// The position of the object among the siblings that stay past this frame:
// a redraw in this frame leaves the swatches it replaced until the frame
// ends.
int LiveSiblingIndex(const engine::GameObject& object) {
    // With three swatches waiting for destruction ahead of the new ones, the second new swatch has
    // sibling index 4 but gets position 1, its index in colorImages.
    const engine::Transform* parent = object.transform().parent();
    if (parent == nullptr) return object.transform().GetSiblingIndex();
    int position = 0;
    for (int i = 0; i < parent->childCount(); ++i) {
        const engine::GameObject& sibling = parent->GetChild(i).gameObject();
        if (&sibling == &object) break;
        if (!sibling.IsDestroyRequested()) ++position;
    }
    return position;
}

}  // namespace

engine::GameObject* InventoryColorPicker::SliderObject() const {
    InventoryColorSlider* shades = inventoryColorSlider.Get();
    return shades != nullptr ? &shades->gameObject() : nullptr;
}

engine::RectTransform* InventoryColorPicker::ResetLayouts(int layoutIndex, const engine::GameObject& tab) {
    for (const auto& ref : layouts) {
        engine::RectTransform* layout = ref.Get();
        if (layout == nullptr) continue;
        engine::Transform& parent = layout->transform();
        // Destruction waits for the end of the frame, so the child count holds during the loop and
        // counting upward skips no child.
        for (int i = 0; i < parent.childCount(); ++i) engine::Destroy(&parent.GetChild(i).gameObject());
    }
    // All are switched off before one is switched on, so an index out of range leaves no layout
    // showing.
    for (const auto& ref : layoutParents) {
        if (engine::RectTransform* shown = ref.Get()) shown->gameObject().SetActive(false);
    }
    const bool inRange = layoutIndex >= 0 && static_cast<std::size_t>(layoutIndex) < layouts.size();
    if (inRange && static_cast<std::size_t>(layoutIndex) < layoutParents.size()) {
        if (engine::RectTransform* shown = layoutParents[static_cast<std::size_t>(layoutIndex)].Get()) {
            shown->gameObject().SetActive(true);
        }
    }
    // The images belong to the swatches just destroyed; the list must be empty before AddSwatch
    // appends, or the indices would be shifted.
    colorImages.clear();

    engine::RectTransform* layout = inRange ? layouts[static_cast<std::size_t>(layoutIndex)].Get() : nullptr;
    if (layout == nullptr) {
        engine::Log::Warning(tab.name() + ": the colour picker has no swatch layout " + std::to_string(layoutIndex));
    } else if (!colorButtonTemplate) {
        engine::Log::Warning(gameObject().name() + ": no swatch template");
        return nullptr;
    }
    return layout;
}

engine::Image* InventoryColorPicker::AddSwatch(engine::RectTransform& layout, engine::Color32 color,
                                               bool enableColorSlider) {
    engine::GameObject& swatch = engine::Instantiate(colorButtonTemplate, &layout.transform());
    engine::Image* image = swatch.GetComponent<engine::Image>();
    if (image != nullptr) image->SetColor(color.ToColor());
    // Every swatch holds its place in the list, so that indices stay those of
    // the swatches.
    colorImages.emplace_back(image);
    if (auto* button = swatch.GetComponent<engine::Button>()) {
        // The listener keeps references rather than pointers and resolves them at the tap, which
        // does nothing if the picker or the swatch is gone.
        const engine::Ref<InventoryColorPicker> self(this);
        const engine::Ref<engine::GameObject> tapped(&swatch);
        button->onClick().AddListener([self, tapped, enableColorSlider] {
            InventoryColorPicker* picker = self.Get();
            engine::GameObject* object = tapped.Get();
            if (picker != nullptr && object != nullptr) picker->ColorTapped(*object, enableColorSlider);
        });
    }
    return image;
}

// Measured against colorImages, so the tab's swatches must be added before the call. A remembered
// 6 on a tab with four swatches gives -1, as does any index when no layout was found.
int InventoryColorPicker::RememberedIndex() const {
    const auto found = _lastSelectedColorForCategory.find(CategoryKey());
    if (found == _lastSelectedColorForCategory.end()) return -1;
    // Two tabs of one category may offer different swatches.
    if (found->second < 0 || static_cast<std::size_t>(found->second) >= colorImages.size()) return -1;
    return found->second;
}

int InventoryColorPicker::DisplayColors(SkinCategorySelector& selector, engine::Color selected_color) {
    _lastSelector = &selector;
    _lastSelectedCategory = selector.category;
    engine::RectTransform* layout = ResetLayouts(selector.colorPickerLayoutIndex, selector.gameObject());

    int inUse = -1;
    for (std::size_t i = 0; i < selector.availableColors.size(); ++i) {
        // The comparison runs even without a layout, so the index in use is still found when no
        // swatch can be drawn.
        const engine::Color32 color = selector.availableColors[i];
        const bool matches = color.ToColor() == selected_color;
        if (matches) inUse = static_cast<int>(i);
        if (layout == nullptr) continue;
        if (engine::Image* image = AddSwatch(*layout, color, true)) {
            image->SetSprite(matches ? colorSpriteSelected.Get() : colorSprite.Get());
        }
    }

    InventoryColorSlider* shades = inventoryColorSlider.Get();
    engine::GameObject* sliderObject = SliderObject();
    if (sliderObject != nullptr) sliderObject->SetActive(true);
    if (inUse != -1) {
        if (shades != nullptr) shades->DisplayBaseColors(selected_color);
        return inUse;
    }

    const int remembered = RememberedIndex();
    if (remembered == -1) {
        if (sliderObject != nullptr) sliderObject->SetActive(false);
        // Without a range of this tab's colour a remembered slider value
        // would pick a shade of the range shown before.
        return -1;
    }
    if (shades == nullptr) return remembered;
    // The remembered index fits availableColors too, because each of its colours added one entry
    // to colorImages. No swatch is marked in this case: the outfit's colour is none of them, and
    // only the slider is put back.
    shades->DisplayBaseColors(selector.availableColors[static_cast<std::size_t>(remembered)].ToColor());
    const auto position = _lastColorSliderPositionForCategory.find(CategoryKey());
    if (engine::Slider* control = shades->slider.Get();
        control != nullptr && position != _lastColorSliderPositionForCategory.end()) {
        // Set after the base colours, so that the stored value picks a shade from this category's
        // range and not from the one shown before.
        control->SetValue(position->second);
    }
    return remembered;
}

int InventoryColorPicker::DisplayColors(TextCategorySelector& selector, engine::Color /*selected_color*/) {
    _lastSelectedCategory = selector.category;
    engine::RectTransform* layout = ResetLayouts(selector.colorPickerLayoutIndex, selector.gameObject());
    if (layout != nullptr) {
        for (const engine::Color32 color : selector.availableColors) {
            AddSwatch(*layout, color, selector.IsEnableColorSlider());
        }
    }
    return RememberedIndex();
}

void InventoryColorPicker::ColorTapped(engine::GameObject& color_button, bool enableColorSlider) {
    for (const auto& ref : colorImages) {
        // Every swatch loses the mark first, so only the tapped one carries it afterwards.
        if (engine::Image* image = ref.Get()) image->SetSprite(colorSprite.Get());
    }
    // Stored before the image is looked for, so the tap is remembered even when the swatch has no
    // colour to hand on.
    _lastSelectedColorForCategory[CategoryKey()] = LiveSiblingIndex(color_button);

    engine::Image* image = color_button.GetComponent<engine::Image>();
    if (image == nullptr) {
        engine::Log::Warning(color_button.name() + ": a colour swatch without an image");
        return;
    }
    image->SetSprite(colorSpriteSelected.Get());
    // The colour is read back from the swatch's image, so the tap needs no access to the tab that
    // supplied it.
    const engine::Color chosen = image->color();
    if (InventoryPanel* panel = inventoryPanel.Get()) panel->ColorChosen(engine::Color32::FromColor(chosen));

    if (RippleLerper* ripple = rippleLerper.Get()) ripple->DoStrong();
    if (RippleColorer* colorer = rippleColorer.Get()) {
        for (int wave = 0; wave < 3; ++wave) {
            // Each wave starts one period further back: with a wavePeriod of 0.5 the offsets are
            // 0, -0.5 and -1.
            colorer->DoColorWave(chosen, -static_cast<float>(wave) * colorer->wavePeriod);
        }
    }
    if (SimpleColorLerp* overlay = lightOverlayColorLerp.Get()) {
        // Halfway to opaque white.
        const engine::Color light = engine::Color::Lerp(chosen, engine::Color::White(), 0.5f);
        // Opaque red (1, 0, 0) gives (1, 0.5, 0.5) as the activated colour; the idle colour is the
        // same with alpha 0, so the overlay changes only in opacity between the two.
        overlay->activatedColor = light;
        overlay->idleColor = {light.r, light.g, light.b, 0};
        overlay->ColorActivate();
    }

    if (!Camera_Sound::IsSoundDisabled()) {
        if (Camera_Sound* sounds = Camera_Sound::OfMainCamera()) sounds->PlaySoundPitched(playSoundOnPick, 1.0f);
    }

    if (engine::GameObject* sliderObject = SliderObject()) sliderObject->SetActive(enableColorSlider);
    // The shades are set even when the slider object has just been hidden, so its range matches
    // the last tapped colour.
    if (InventoryColorSlider* shades = inventoryColorSlider.Get()) shades->DisplayBaseColors(chosen);
}

// Only visibility changes: the swatches, their images and the remembered choices stay as they are.
void InventoryColorPicker::HideUI() {
    for (const auto& ref : layoutParents) {
        if (engine::RectTransform* shown = ref.Get()) shown->gameObject().SetActive(false);
    }
    if (engine::GameObject* sliderObject = SliderObject()) sliderObject->SetActive(false);
}

void InventoryColorPicker::FixedUpdate() {
    InventoryColorSlider* shades = inventoryColorSlider.Get();
    // A hidden slider is not sampled, since its value may belong to another category and would
    // overwrite the one stored under the current key.
    if (shades == nullptr || !shades->gameObject().activeInHierarchy()) return;
    if (const engine::Slider* control = shades->slider.Get()) {
        _lastColorSliderPositionForCategory[CategoryKey()] = control->value();
    }
}
