#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Template.h"

// Drives the bridge scene "Empty": makes sure the content loader starts the
// goal scene, or falls back to the start scene when it cannot.
class LoadNextScene : public engine::Component {
public:
    // The content id to reach; the loader sets it before loading "Empty".
    static std::string& goalScene();

    // Loaded from the build by name when the goal cannot be reached.
    std::string defaultScene = "LoginScreen";
    // Makes a loader when none exists.
    engine::TemplatePtr contentLoadingScreenTemplate;

    void FixedUpdate() override;

private:
    bool _triedStartingScene = false;
};
