/*
 * Gathers the transitions on enabling, then checks them on each update and holds back those fading
 * in while another fades out.
 */
#include "ui/PreventChildrenFromCrossfading.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

void PreventChildrenFromCrossfading::OnEnable() {
    _transitions.clear();
    // Children added later are picked up at the next enabling.
    for (ShowHideTransition* transition : gameObject().GetComponentsInChildren<ShowHideTransition>(true)) {
        _transitions.emplace_back(transition);
    }
}

void PreventChildrenFromCrossfading::Update() {
    bool anyFadingOut = std::any_of(_transitions.begin(), _transitions.end(),
                                    [](const engine::Ref<ShowHideTransition>& t) { return t && t->IsFadingOut(); });
    if (!anyFadingOut) return;
    for (const auto& ref : _transitions) {
        // Those fading out are left alone so that they can finish.
        if (ShowHideTransition* transition = ref.Get(); transition != nullptr && transition->IsFadingIn()) {
            transition->HoldAtZero();
        }
    }
}
