#include "platform/engine/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (const auto& ref : toggles_) {
        if (Toggle* t = ref.Get()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    for (const auto& ref : toggles_) {
        if (ref.Is(&toggle)) return;
    }
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& ref) { return ref.Is(&toggle) || !ref; });
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : Toggles()) {
        if (t->isOn()) on.push_back(t);
    }
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    for (Toggle* other : Toggles()) {
        if (other == &toggle) continue;
        if (sendCallback) {
            other->SetIsOn(false);
        } else {
            other->SetIsOnWithoutNotify(false);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool allow = allowSwitchOff_;
    allowSwitchOff_ = true;
    for (Toggle* t : Toggles()) {
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff_ = allow;
}

void ToggleGroup::Start() {
    // Scene data may start with none or several on.
    auto on = ActiveToggles();
    if (on.size() > 1) {
        NotifyToggleOn(*on.front());
    } else if (on.empty() && !allowSwitchOff_) {
        auto all = Toggles();
        if (!all.empty()) all.front()->SetIsOn(true);
    }
}

}  // namespace engine
