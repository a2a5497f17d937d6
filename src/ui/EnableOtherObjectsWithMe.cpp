/*
 * Both callbacks run SwitchAll over the two lists with opposite values; an object in both lists
 * ends in the state given by the second call, the one for disableWithMe.
 */
#include "ui/EnableOtherObjectsWithMe.h"

#include "ui/CanvasGroupTransitionExtensions.h"

void EnableOtherObjectsWithMe::OnEnable() {
    SwitchAll(others, true);
    SwitchAll(disableWithMe, false);
}

void EnableOtherObjectsWithMe::OnDisable() {
    SwitchAll(others, false);
    SwitchAll(disableWithMe, true);
}

void EnableOtherObjectsWithMe::SwitchAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool on) const {
    for (const auto& ref : objects) {
        engine::GameObject* object = ref.Get();
        // The direct branch below dereferences the object, so null has to be skipped here.
        if (object == nullptr) continue;
        if (withTransition) {
            CanvasGroupTransitionExtensions::SetActiveWithTransition(object, on);
        } else {
            object->SetActive(on);
        }
    }
}
