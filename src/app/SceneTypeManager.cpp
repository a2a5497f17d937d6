#include "app/SceneTypeManager.h"

namespace {

void Switch(const SceneTypeManager::SceneTypeEnables& row, bool on) {
    for (const auto& object : row.activeInThisTypeOnly) {
        if (engine::GameObject* o = object.Get()) o->SetActive(on);
    }
    for (const auto& component : row.enableInThisTypeOnly) {
        if (engine::Component* c = component.Get()) c->SetEnabled(on);
    }
}

}  // namespace

void SceneTypeManager::SetMode(SceneType type) {
    for (const SceneTypeEnables& row : sceneTypeEnables) {
        if (row.sceneType != type) Switch(row, false);
    }
    for (const SceneTypeEnables& row : sceneTypeEnables) {
        if (row.sceneType == type) Switch(row, true);
    }
}
