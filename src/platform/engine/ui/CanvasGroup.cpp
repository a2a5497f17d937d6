/*
 * Combines group settings by walking from an object up through its parents, and tells the
 * selectables below when a change may affect whether they can be used. The static queries share
 * one walk and recompute their answer at each call, so nothing is cached. Alpha and raycast
 * changes send no notice and are seen at the next query.
 */
#include "platform/engine/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

namespace {
// Visits the enabled groups from the object upwards, stopping after the
// first that ignores its parents or when visit answers false.
template <typename F>
void ForEachGroup(const GameObject& object, F visit) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        bool stop = false;
        for (const CanvasGroup* group : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            // Only noted here and acted on after the loop, so that other groups on the same object
            // still count.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) return;
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool interactable) {
    // An unchanged value returns early, which spares a search through all the selectables below.
    if (interactable_ == interactable) return;
    interactable_ = interactable;
    NotifySelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (ignoreParentGroups_ == ignore) return;
    ignoreParentGroups_ = ignore;
    NotifySelectables();
}

void CanvasGroup::OnEnable() {
    NotifySelectables();
}

void CanvasGroup::OnDisable() {
    NotifySelectables();
}

void CanvasGroup::NotifySelectables() {
    for (Selectable* selectable : gameObject().GetComponentsInChildren<Selectable>()) {
        selectable->OnCanvasGroupChanged();
    }
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Two nested groups at 0.5 give 0.25.
        alpha *= g.alpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        // Assigning is enough to combine the switches: the walk ends at the first group that is
        // off, so true remains only if all visited groups are on.
        interactable = g.interactable();
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        blocks = g.blocksRaycasts();
        return blocks;
    });
    return blocks;
}

}  // namespace engine
