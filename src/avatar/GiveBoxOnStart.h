#pragma once

#include <string>

#include "platform/engine/Component.h"

// Hands out one skin when its object is switched on, for instance at the end
// of a character's dialog: shows it in the "loot_box" popup and stores it in
// the local inventory, which the next inventory push takes to the asset
// service. A component gives at most once while it lives, and never in the
// first seconds after its scene loaded (an object active at the load gives
// nothing).
class GiveBoxOnStart : public engine::Component {
public:
    // How long after the scene's load a gift can be given.
    static constexpr double kSecondsAfterLoad = 10.0;
    static constexpr const char* kPopupName = "loot_box";

    // Set in the scene.
    std::string itemCategory;
    std::string itemId;

    bool _didGiveBox = false;

    void OnEnable() override;
};
