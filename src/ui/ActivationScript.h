#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// Before its first frame, switches some objects on and others off.
class ActivationScript : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> turnOnObjects;
    std::vector<engine::Ref<engine::GameObject>> turnOffObjects;

    void Triggered() { Switch(turnOnObjects, turnOffObjects); }

    void Start() override { Triggered(); }

    // First every object of on switched on, then every object of off
    // switched off, so an object in both ends off. Destroyed ones are
    // skipped.
    static void Switch(const std::vector<engine::Ref<engine::GameObject>>& on,
                       const std::vector<engine::Ref<engine::GameObject>>& off);
};
