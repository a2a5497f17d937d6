#include "platform/engine/ui/Toggle.h"

#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/PointerEventData.h"
#include "platform/engine/ui/ToggleGroup.h"

namespace engine {

namespace {
// How long the check mark takes to appear or go.
constexpr float kGraphicFadeSeconds = 0.1f;
}  // namespace

void Toggle::Set(bool on, bool sendCallback) {
    if (isOn_ == on) return;
    ToggleGroup* g = group();
    bool grouped = g != nullptr && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle on in a group that needs one stays on.
    if (grouped && !on && !g->allowSwitchOff() && g->ActiveToggles().size() <= 1) return;
    isOn_ = on;
    if (grouped && on) g->NotifyToggleOn(*this, sendCallback);
    ShowGraphic(false);
    if (sendCallback) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic(bool instant) {
    if (Graphic* check = graphic()) check->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f, instant ? 0 : kGraphicFadeSeconds, true);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = this->group()) old->UnregisterToggle(*this);
    group_ = group;
    if (group != nullptr && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_ && group->isActiveAndEnabled()) group->NotifyToggleOn(*this);
    }
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic(true);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group()) g->RegisterToggle(*this);
    ShowGraphic(true);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group()) g->UnregisterToggle(*this);
}

}  // namespace engine
