#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off control: a click while usable flips it. onValueChanged gets the
// new value whenever the value changes (not when it is set to what it was).
// In a group, switching it on switches the group's others off. Its graphic
// (a check mark) is shown only while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Event<bool>& onValueChanged() { return onValueChanged_; }

    // Null when none is set, or once it is destroyed.
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* graphic);

    void OnPointerClick(PointerEventData& eventData) override;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Set(bool on, bool sendCallback);
    void ShowGraphic(bool instant);

    bool isOn_ = false;
    Event<bool> onValueChanged_;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

}  // namespace engine
