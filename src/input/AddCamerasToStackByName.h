#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

// Before the first frame, stacks the scene's cameras whose objects carry
// these names onto the camera of its own object, as overlays drawn after it.
class AddCamerasToStackByName : public engine::Component {
public:
    std::vector<std::string> camerasToAdd;

    void Start() override;
};
