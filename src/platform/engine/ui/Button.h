#pragma once

#include "platform/engine/ui/Event.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

// A control that calls its onClick listeners when it is clicked while
// usable (active, enabled and interactable).
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& onClick() { return onClick_; }

    void OnPointerClick(PointerEventData& eventData) override;

private:
    Event<> onClick_;
};

}  // namespace engine
