#pragma once

#include "app/Singleton.h"
#include "platform/engine/Ref.h"
#include "ui/ShowHideTransition.h"

// The closet panel of the current scene. It is open while its object is
// active. Its behaviour arrives with the closet.
class InventoryPanel : public Singleton<InventoryPanel> {
public:
    // Whether the panel has been enabled at least once (and so set itself up).
    bool everEnabledBefore = false;
    // The panel's show/hide transition.
    engine::Ref<ShowHideTransition> transition;
    // Opens on the body editor instead of the outfits.
    bool bodyEditMode = false;

    void OnEnable() override { everEnabledBefore = true; }
};
