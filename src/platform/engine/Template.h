#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Transform;

// A named object kept outside any scene, from which copies are made: its
// build fills a fresh root object (named after the template) with children
// and components, as a saved object would hold them.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

using TemplatePtr = std::shared_ptr<const Template>;

class Templates {
public:
    static TemplatePtr Register(std::string name, std::function<void(GameObject& root)> build);
    static TemplatePtr Find(std::string_view name);
    // The template registered under the name, or `build` registered under it
    // when there is none yet: scene code asks for its templates this way, so
    // each is registered once per world however often its scene is built.
    static TemplatePtr FindOrRegister(std::string name, std::function<void(GameObject& root)> build);
};

// Makes a new object from the template, at the root of the active scene or
// under a parent. Awake and OnEnable of the new components run once the
// whole copy is built.
GameObject& Instantiate(const TemplatePtr& from, Transform* parent = nullptr);

}  // namespace engine
