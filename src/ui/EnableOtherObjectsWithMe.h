#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// Switches other objects with its own: while it is enabled, others are on
// and disableWithMe off; when it is disabled, the reverse. Destroyed objects
// in the lists are skipped.
class EnableOtherObjectsWithMe : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> others;
    std::vector<engine::Ref<engine::GameObject>> disableWithMe;
    // Through SetActiveWithTransition instead of at once.
    bool withTransition = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SwitchAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool on) const;
};
