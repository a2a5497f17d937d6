#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Template.h"

// Makes a copy of a template below its object, at an offset; bound to
// interface events.
class InstantiateFromEvent : public engine::Component {
public:
    // `template` in the scene data.
    engine::TemplatePtr template_;
    engine::Vector3 offset{};

    // Nothing without a template.
    void DoInstantiate();
};
