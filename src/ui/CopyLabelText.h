#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/ui/Text.h"

// Keeps the label on its object showing another label's text, copied after
// every frame's updates.
class CopyLabelText : public engine::Component {
public:
    engine::Ref<engine::Text> copyFrom;

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Text> label_;
};
