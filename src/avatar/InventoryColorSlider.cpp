/*
 * Turns one chosen colour into two gradients that meet at the slider's middle, then reads the
 * shade under the slider back from them. DisplayBaseColors has to fill both gradients before it
 * moves the slider, because OnSliderValueChanged takes its colours from there. Each handled move
 * passes the shade on to the panel and the ripple, while FixedUpdate runs down the wait between
 * colour waves.
 */
#include "avatar/InventoryColorSlider.h"

#include <algorithm>
#include <cmath>

#include "avatar/InventoryPanel.h"
#include "platform/engine/Color32.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "world/RippleColorer.h"
#include "world/RippleLerper.h"

void InventoryColorSlider::DisplayBaseColors(engine::Color selected_color) {
    // A full channel stays full: with the default factor 0.35, {1, 0.5, 0} darkens to {1, 0.175,
    // 0}.
    const auto dark = [this](float channel) {
        return channel < 1 ? std::max(defaultColorValueDecrease * channel, 0.0f) : channel;
    };
    // A dark channel gains a fixed amount, so that black has a lighter shade
    // too; it is not limited to 1.
    const auto light = [this](float channel) {
        // With the defaults, 0.5 becomes 0.675, 0.8 would be 1.08 and is cut to 1, and 0.1 gains
        // 0.3375 to reach 0.4375.
        return channel > highColorChannelAdditiveThreshold
                   ? std::min(defaultColorValueIncrease * channel, 1.0f)
                   : channel + highColorChannelAdditiveThreshold * defaultColorValueIncrease;
    };
    const engine::Color c = selected_color;
    if (engine::UIGradient* left = uiGradientLeft.Get()) {
        left->SetColor1({dark(c.r), dark(c.g), dark(c.b), c.a});
        left->SetColor2(c);
        if (engine::Graphic* graphic = left->graphic()) graphic->SetVerticesDirty();
    }
    if (engine::UIGradient* right = uiGradientRight.Get()) {
        right->SetColor1(c);
        right->SetColor2({light(c.r), light(c.g), light(c.b), c.a});
        if (engine::Graphic* graphic = right->graphic()) graphic->SetVerticesDirty();
    }
    // Each change reaches OnSliderValueChanged: a darker shade, then the
    // colour itself.
    if (engine::Slider* control = slider.Get()) {
        control->SetValue(0.4f);
        control->SetValue(0.5f);
    }
}

void InventoryColorSlider::OnSliderValueChanged(float slider_value) {
    // Exactly 0.5 falls to the right half, where t is 0 and the shade is the colour itself.
    const bool leftHalf = slider_value < 0.5f;
    const engine::UIGradient* half = leftHalf ? uiGradientLeft.Get() : uiGradientRight.Get();
    if (half == nullptr) {
        engine::Log::Warning(gameObject().name() + ": the shade slider lacks a half of its range");
        return;
    }
    // Stretches each half to 0..1: both 0.25 and 0.75 give 0.5.
    const float t = std::clamp(leftHalf ? 2 * slider_value : 2 * (slider_value - 0.5f), 0.0f, 1.0f);
    engine::Color shade = engine::Color::Lerp(half->color1(), half->color2(), t);
    // Opaque white stays for ForceWhite to choose.
    if (shade == engine::Color::White()) shade = engine::Color32{254, 254, 254, 255}.ToColor();

    if (engine::Graphic* centre = sliderCenterColor.Get()) centre->SetColor(shade);
    if (InventoryPanel* panel = inventoryPanel.Get()) panel->ColorChosen(engine::Color32::FromColor(shade));

    // The ripple's strength is the distance moved since the last handled value.
    if (RippleLerper* ripple = rippleLerper.Get()) ripple->DoWeak(std::abs(slider_value - _oldSliderValue));
    _oldSliderValue = slider_value;
    if (_colorRippleCooldown <= 0) {
        _colorRippleCooldown = colorRippleTime;
        if (RippleColorer* colorer = rippleColorer.Get()) colorer->DoColorWave(shade, 0);
    }
}

void InventoryColorSlider::ForceWhite() {
    // Bypasses OnSliderValueChanged and so its swap of white for 254.
    if (InventoryPanel* panel = inventoryPanel.Get()) panel->ColorChosen({255, 255, 255, 255});
}

void InventoryColorSlider::FixedUpdate() {
    _colorRippleCooldown = std::max(0.0f, _colorRippleCooldown - engine::Time::fixedDeltaTime());
}
