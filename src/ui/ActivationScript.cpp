/*
 * Walks the on list, then the off list, looking each reference up only at its turn and passing
 * over null ones.
 */
#include "ui/ActivationScript.h"

void ActivationScript::Switch(const std::vector<engine::Ref<engine::GameObject>>& on,
                              const std::vector<engine::Ref<engine::GameObject>>& off) {
    for (const auto& ref : on) {
        if (engine::GameObject* object = ref.Get()) object->SetActive(true);
    }
    for (const auto& ref : off) {
        if (engine::GameObject* object = ref.Get()) object->SetActive(false);
    }
}
