#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class Toggle;

// Makes its toggles exclusive: switching one on switches the others off.
// Unless allowSwitchOff, one of them is always on: the last one on cannot be
// switched off by a click, and the first is switched on when the group
// starts with none on.
class ToggleGroup : public Component {
public:
    bool allowSwitchOff() const { return allowSwitchOff_; }
    void SetAllowSwitchOff(bool allow) { allowSwitchOff_ = allow; }

    bool AnyTogglesOn() const;
    // The toggles that are on, in the order they joined.
    std::vector<Toggle*> ActiveToggles() const;
    // Switches every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool sendCallback = true);

    // Toggles call these as they join and leave the group, and when they
    // are switched on.
    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);

    void Start() override;

private:
    std::vector<Toggle*> Toggles() const;

    bool allowSwitchOff_ = false;
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
