/*
 * Stores templates by name in the world state and builds copies of them between BeginBuild and
 * EndBuild.
 */
#include "platform/engine/Template.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/WorldState.h"

namespace engine {

TemplatePtr Templates::Register(std::string name, std::function<void(GameObject& root)> build) {
    auto t = std::make_shared<const Template>(Template{name, std::move(build)});
    // Registering a name again replaces the entry; holders of the earlier pointer keep the
    // template they have.
    detail::State().templates[std::move(name)] = t;
    return t;
}

TemplatePtr Templates::Find(std::string_view name) {
    auto& templates = detail::State().templates;
    auto it = templates.find(name);
    return it == templates.end() ? nullptr : it->second;
}

TemplatePtr Templates::FindOrRegister(std::string name, std::function<void(GameObject& root)> build) {
    // An existing entry wins, and the build passed in is then dropped.
    if (TemplatePtr existing = Find(name)) return existing;
    return Register(std::move(name), std::move(build));
}

GameObject& Instantiate(const TemplatePtr& from, Transform* parent) {
    detail::FrameLoop::BeginBuild();
    // The template pointer must not be null. An empty build leaves just the named root.
    GameObject& root = GameObject::Create(from->name, parent);
    detail::Guarded("Instantiate", [&] {
        if (from->build) from->build(root);
    });
    detail::FrameLoop::EndBuild();
    return root;
}

}  // namespace engine
