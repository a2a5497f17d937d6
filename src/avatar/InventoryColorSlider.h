#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/UIGradient.h"

class InventoryPanel;
class RippleColorer;
class RippleLerper;

// The closet's shade slider: a darker shade of the chosen colour at its left
// end, the colour itself in the middle and a lighter shade at its right end.
// Every move hands the shade under the slider to the panel as a colour
// choice, nudges the ripple and, at most once per colorRippleTime, sends a
// colour wave. It never chooses opaque white; ForceWhite does.
class InventoryColorSlider : public engine::Component {
public:
    // Settings, from the scene.
    engine::Ref<InventoryPanel> inventoryPanel;
    engine::Ref<RippleLerper> rippleLerper;
    engine::Ref<RippleColorer> rippleColorer;
    // The control, 0 to 1; the scene wires its value change to
    // OnSliderValueChanged.
    engine::Ref<engine::Slider> slider;
    // The slider's two halves: darkest shade to the colour, and the colour to
    // the lightest shade. The shades are read back from them.
    engine::Ref<engine::UIGradient> uiGradientLeft;
    engine::Ref<engine::UIGradient> uiGradientRight;
    // Shows the shade chosen.
    engine::Ref<engine::Graphic> sliderCenterColor;
    // Seconds between colour waves while sliding.
    float colorRippleTime = 0.25f;
    // The darkest shade is the colour times this.
    float defaultColorValueDecrease = 0.35f;
    // The lightest shade is the colour times this, for channels above
    // highColorChannelAdditiveThreshold; a channel at or below it gains the
    // threshold times this instead.
    float defaultColorValueIncrease = 1.35f;
    float highColorChannelAdditiveThreshold = 0.25f;

    // State.
    // Seconds before the next colour wave.
    float _colorRippleCooldown = 0;
    float _oldSliderValue = 0.5f;

    // Builds the range of shades around the colour and centres the slider on
    // it, which hands a darker shade and then the colour to the panel.
    void DisplayBaseColors(engine::Color selected_color);
    void OnSliderValueChanged(float slider_value);
    // For a control: hands opaque white to the panel, leaving the range and
    // the slider as they are.
    void ForceWhite();

    void FixedUpdate() override;
};
