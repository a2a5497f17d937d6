#pragma once

#include <optional>

#include "app/SceneType.h"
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

    // Lays the closet out for the scene type; once per scene start. So far
    // it only records the type.
    void SetSceneMode(SceneType type) { sceneMode = type; }
    std::optional<SceneType> sceneMode;

    // Leaves the closet when its exit requirements hold, putting the closet's
    // outfit on the own player (sent to the room when asked). So far a
    // declaration: the closet arrives later.
    virtual void UserWantsExit(bool replicate) { (void)replicate; }

    // Redraws the cells of the selected item tab; nothing while no tab has
    // been selected. So far a declaration.
    virtual void RefreshInventory() {}

    void OnEnable() override { everEnabledBefore = true; }
};
