/*
 * Holds the image and its two colours; both start white, so until they are set the image turns
 * white for either toggle value.
 */
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Image.h"

// Colours an image after a toggle's value.
class ChangeImageColorFromToggle : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Color onColor = engine::Color::White();
    engine::Color offColor = engine::Color::White();

    // Write-only.
    void isOn(bool on) { OnToggle(on); }
    void OnToggle(bool on);
};
