#pragma once

#include "platform/engine/ui/Button.h"

// A button whose states tint every graphic on it and below it, not just its
// target graphic, so that an icon and its label change together.
class MultiImageButton : public engine::Button {
protected:
    // The state's colour from the colour block, alpha included and without
    // the colour multiplier, faded in on unscaled time over the block's fade
    // duration (at once when instant).
    void DoStateTransition(engine::SelectionState state, bool instant) override;
};
