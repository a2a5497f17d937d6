#pragma once

#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "ui/ShowHideTransition.h"

// Fades an interface group: the group's alpha follows the eased value, and
// the group takes input only once fully shown. Graphics outside the group
// can be made to follow its alpha.
class CanvasGroupFadeTransition : public ShowHideTransition {
public:
    // Each keeps its colour and takes the group's alpha.
    std::vector<engine::Ref<engine::Graphic>> additionalGraphics;
    // The canvas group on the same object, taken when created.
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    // Shows the state the preset progress describes: hidden by default, and
    // visible and taking input from the start when preset as shown.
    void Awake() override;

protected:
    void ApplyTransition(float value) override;
};
