/*
 * Tells the main camera's CameraPanning whether the own player stands in this trigger. Start joins
 * the camera's list, the stay callback raises a queued flag, the next FixedUpdate publishes that
 * flag, and OnDestroy leaves the list again.
 */
#include "input/CameraPanArea.h"

#include <algorithm>

#include "input/CameraPanning.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/GameObject.h"
#include "platform/realtime/NetworkView.h"
#include "player/Player_Controller_Mobile.h"

void CameraPanArea::Start() {
    engine::Camera* camera = engine::Camera::main();
    CameraPanning* panning = camera != nullptr ? camera->gameObject().GetComponent<CameraPanning>() : nullptr;
    if (panning == nullptr) return;
    panning->cameraPanAreas.emplace_back(this);
    panning_ = panning;
}

void CameraPanArea::FixedUpdate() {
    wantsPan = _queueWantsPan;
    // Cleared at each fixed step, so the pan request lapses by itself once the stay callbacks
    // stop; no exit callback is needed.
    _queueWantsPan = false;
}

void CameraPanArea::OnTriggerStay2D(engine::Collider2D& other) {
    const auto* player = other.gameObject().GetComponent<Player_Controller_Mobile>();
    const realtime::NetworkView* view = player != nullptr ? player->photonView() : nullptr;
    if (view != nullptr && view->IsMine()) _queueWantsPan = true;
}

void CameraPanArea::OnDestroy() {
    CameraPanning* panning = panning_.Get();
    if (panning == nullptr) return;
    auto& areas = panning->cameraPanAreas;
    // Erasing this way keeps the order of the other areas, which decides between areas that want
    // the pan at once.
    areas.erase(std::remove_if(areas.begin(), areas.end(), [this](const auto& area) { return area.Is(this); }),
                areas.end());
}
