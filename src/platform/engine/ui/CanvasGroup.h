#pragma once

#include "platform/engine/Component.h"

namespace engine {

class GameObject;

// Settings shared by the interface elements on its object and below: an
// alpha that multiplies theirs, whether they take clicks (interactable) and
// whether they are hit by pointers at all (blocksRaycasts). Groups nest: the
// values of every enabled group from an element up to the first group that
// ignores its parents combine (alphas multiply, switches must all be on).
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    // Limited to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool ignore);

    // The combined values for an element on this object (1 and true when no
    // group applies).
    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    // Selectables below show their disabled state as soon as a group stops
    // them, and their normal state when it lets them go again.
    void NotifySelectables();

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
