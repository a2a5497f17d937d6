#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Toggle.h"

// Shows one object while a toggle is on and another while it is off.
class HideObjectIfToggleOn : public engine::Component {
public:
    engine::Ref<engine::GameObject> hideObject;
    engine::Ref<engine::GameObject> showObject;

    void OnChange(const engine::Toggle& toggle);
};
