#pragma once

#include <string>

#include "platform/engine/Component.h"

// Lets scene or animation data play a camera sound at this object's place.
class CameraSoundTrigger : public engine::Component {
public:
    // Play wherever the object is.
    bool ignorePosition = false;

    void PlaySound(const std::string& soundName);
};
