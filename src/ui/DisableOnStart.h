#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

// Before its first frame, switches its object off.
class DisableOnStart : public engine::Component {
public:
    void Start() override { gameObject().SetActive(false); }
};
