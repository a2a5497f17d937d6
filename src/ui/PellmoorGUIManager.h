#pragma once

#include "app/Singleton.h"
#include "platform/engine/Ref.h"

namespace engine {
class Toggle;
}

class InventoryPanel;

// The main world's interface: the scene singleton that holds its shared
// controls.
class PellmoorGUIManager : public Singleton<PellmoorGUIManager> {
public:
    // Read and set by the voice subsystem.
    engine::Ref<engine::Toggle> muteButtonToggle;
    engine::Ref<InventoryPanel> inventoryPanel;

    void Awake() override;
};
