/*
 * Keeps a canvas raycaster in the touch dispatcher's list while its object lives. Start looks the
 * raycaster up, FixedUpdate retries until the main camera carries a dispatcher and then registers
 * once, and OnDestroy looks for an entry to remove only if that registration took place.
 */
#include "input/AddGraphicRaycasterToMultiTouchHandler.h"

#include <string>
#include <vector>

#include "input/MultiTouchTapHandler.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

// Null both without a main camera and when that camera has no dispatcher; FixedUpdate takes this
// as a reason to retry, OnDestroy as nothing to remove from.
MultiTouchTapHandler* MainDispatcher() {
    engine::Camera* camera = engine::Camera::main();
    return camera != nullptr ? camera->gameObject().GetComponent<MultiTouchTapHandler>() : nullptr;
}

}  // namespace

void AddGraphicRaycasterToMultiTouchHandler::Start() {
    graphicRaycaster_ = gameObject().GetComponent<engine::GraphicRaycaster>();
}

void AddGraphicRaycasterToMultiTouchHandler::FixedUpdate() {
    engine::GraphicRaycaster* raycaster = graphicRaycaster_.Get();
    // An object without a raycaster stops here on every step and so never registers.
    if (raycaster == nullptr || initialized_) return;
    MultiTouchTapHandler* dispatcher = MainDispatcher();
    if (dispatcher == nullptr) return;
    initialized_ = true;

    const bool logged = MultiTouchTapHandler::IsDesktopDevelopmentRun();
    if (logged) engine::Log::Info("Adding graphic raycaster" + gameObject().name());
    // A copy replaces the list, so a walk over the old one is not disturbed.
    std::vector<engine::Ref<engine::GraphicRaycaster>> list = dispatcher->graphicRaycasters;
    // With A and B listed, adding C gives C, A, B with priority and A, B, C without; a later
    // priority entry goes ahead of an earlier one.
    if (priority) {
        list.insert(list.begin(), engine::Ref<engine::GraphicRaycaster>(raycaster));
    } else {
        list.emplace_back(raycaster);
    }
    dispatcher->graphicRaycasters = std::move(list);
    if (logged) {
        std::string names;
        for (const auto& listed : dispatcher->graphicRaycasters) {
            if (engine::GraphicRaycaster* r = listed.Get()) names += r->gameObject().name() + ", ";
        }
        engine::Log::Info("Adding graphic raycaster: " + gameObject().name() + ". List is now: " + names);
    }
}

void AddGraphicRaycasterToMultiTouchHandler::OnDestroy() {
    if (!initialized_) return;
    engine::Log::Info("Removing graphic raycaster " + gameObject().name());
    if (MultiTouchTapHandler* dispatcher = MainDispatcher()) {
        // By identity: the raycaster may be going with this object.
        std::erase_if(dispatcher->graphicRaycasters,
                      [&](const engine::Ref<engine::GraphicRaycaster>& r) { return r == graphicRaycaster_; });
    }
}
