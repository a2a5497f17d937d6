#include "app/ScenePortal.h"

#include "app/SceneLoader.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/realtime/NetworkView.h"

void ScenePortal::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& entering = other.gameObject();
    auto* view = entering.GetComponent<realtime::NetworkView>();
    if (view == nullptr || !view->IsMine()) return;
    SceneLoader* loader = SceneLoader::Instance();
    if (loader == nullptr) return;
    if (!loader->sceneId) engine::Log::Error("Error: SceneLoader.sceneId was null.");
    loader->MoveToScene(sceneName, &entering);
}
