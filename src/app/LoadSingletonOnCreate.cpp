/*
 * Makes one object per template name and remembers it in a static map. Each Awake first drops the
 * entries whose object is gone, so a name still found afterwards stands for a living object.
 */
#include "app/LoadSingletonOnCreate.h"

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Statics.h"

std::map<std::string, engine::Ref<engine::GameObject>>& LoadSingletonOnCreate::singletonsWeMade() {
    static engine::ResettableStatic<std::map<std::string, engine::Ref<engine::GameObject>>> made;
    return made.Get();
}

void LoadSingletonOnCreate::Awake() {
    auto& made = singletonsWeMade();
    // Names are gathered first because erasing inside the range-for would invalidate its iterator.
    std::vector<std::string> gone;
    for (const auto& [name, object] : made) {
        if (!object) gone.push_back(name);
    }
    for (const auto& name : gone) made.erase(name);

    if (!template_) {
        engine::Log::Error(gameObject().name() + ": LoadSingletonOnCreate has no template");
        return;
    }
    if (made.contains(template_->name)) return;
    engine::GameObject& object = engine::Instantiate(template_);
    made[template_->name] = engine::Ref<engine::GameObject>(&object);
}
