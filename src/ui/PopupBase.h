#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Button.h"

// Base of the home-island popups: a click on the call-to-action button calls
// Clicked.
class PopupBase : public engine::Component {
public:
    // May be unset.
    engine::Ref<engine::Button> ctaButton;

    // What the call to action does; the base does nothing.
    virtual void Clicked() {}
    // Plays the home-island popup manager's close animation.
    void Close();

    void Start() override;
};
