#pragma once

#include "platform/engine/Component.h"

// Lets interface events (a toggle, a button) show and hide its object
// through its transition.
class ShowHideTransitionWrapper : public engine::Component {
public:
    // Write-only: shows (true) or hides (false) its own object.
    void setActiveWithTransition(bool show);
};
