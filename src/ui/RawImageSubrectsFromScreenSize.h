#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RawImage.h"

// Shows on its raw image the part of a screen-sized picture that lies under
// the image, so that the picture lines up with the screen. Worked out after
// every frame's updates.
class RawImageSubrectsFromScreenSize : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::RawImage> image_;
    engine::Ref<engine::Canvas> canvas_;
};
