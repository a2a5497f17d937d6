#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Canvas.h"

// Before its first frame, makes the camera on its object see a canvas drawn
// over the screen one to one: half the screen's height as orthographic size,
// centred on the screen's middle (whole pixels). Other canvases are left as
// they are.
class SizeOrthographicCameraToCanvas : public engine::Component {
public:
    // When unset, the first canvas found upwards from it, inactive ones
    // included.
    engine::Ref<engine::Canvas> canvas;

    void Start() override;
};
