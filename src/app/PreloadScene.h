#pragma once

#include <string>

#include "platform/engine/Component.h"

// Downloads one content scene early, so that going there later is quick.
class PreloadScene : public engine::Component {
public:
    std::string sceneAssetLabelOrGUID;

    void Start() override;
};
