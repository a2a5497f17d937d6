#pragma once

#include <string>

#include "platform/engine/Component.h"

// A trigger that moves the own player into another sub-scene when it walks in.
class ScenePortal : public engine::Component {
public:
    explicit ScenePortal(std::string scene = {}) : sceneName(std::move(scene)) {}

    std::string sceneName;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
