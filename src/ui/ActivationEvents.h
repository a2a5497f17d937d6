#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ui/Event.h"

// Calls its listeners whenever it is enabled and disabled.
class ActivationEvents : public engine::Component {
public:
    engine::Event<> onActivate;
    engine::Event<> onDeactivate;

    void OnEnable() override { onActivate.Invoke(); }
    void OnDisable() override { onDeactivate.Invoke(); }
};
