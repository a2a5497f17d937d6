#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/ShowHideTransition.h"

// Keeps a group of transitions from crossfading: while any of them is fading
// out, those fading in are held at zero, so a newly shown element appears
// only after the previous one has gone.
class PreventChildrenFromCrossfading : public engine::Component {
public:
    // The transitions on its object and below, inactive ones included,
    // taken whenever it is enabled.
    std::vector<engine::Ref<ShowHideTransition>> _transitions;

    void OnEnable() override;
    void Update() override;
};
