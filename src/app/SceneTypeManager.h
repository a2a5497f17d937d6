#pragma once

#include <vector>

#include "app/SceneType.h"
#include "app/Singleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// Switches listed objects and components by scene type: whatever a row lists
// is on only in the row's scene type.
class SceneTypeManager : public Singleton<SceneTypeManager> {
public:
    struct SceneTypeEnables {
        SceneType sceneType = SceneType::Regular;
        std::vector<engine::Ref<engine::GameObject>> activeInThisTypeOnly;
        std::vector<engine::Ref<engine::Component>> enableInThisTypeOnly;
    };

    std::vector<SceneTypeEnables> sceneTypeEnables;

    // Switches every other type's rows off, then the type's own rows on, so
    // that something listed under two types ends on in either.
    void SetMode(SceneType type);
};
