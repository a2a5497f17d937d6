#pragma once

#include <string>

#include "platform/engine/Component.h"

// Lets a button in scene data call an operation of the onboarding manager by
// name.
class SendMessageToOnboardingManager : public engine::Component {
public:
    std::string messageName = "DoneWithFirstAvatar";

    // A name nobody answers is reported as an error.
    void DoSendMessage();
};
