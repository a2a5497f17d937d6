#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

enum class ZoneEventType { Enter = 0, Exit = 1 };

// Switches some objects on and others off when any collider enters (or
// leaves) the 2D trigger zone on its object; whatever enters counts.
class ActivateObjectsByZone : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> turnOnObjects;
    std::vector<engine::Ref<engine::GameObject>> turnOffObjects;
    ZoneEventType zoneEventType = ZoneEventType::Enter;

    // As ActivationScript::Triggered.
    void Triggered();

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
