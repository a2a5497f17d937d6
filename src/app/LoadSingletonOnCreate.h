#pragma once

#include <map>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

// A scene's loader for a manager: when created it makes an object from its
// template, unless an object made earlier from a template of the same name
// still exists. So the managers are made once per run, and once more after
// logout has destroyed them.
class LoadSingletonOnCreate : public engine::Component {
public:
    explicit LoadSingletonOnCreate(engine::TemplatePtr templateObject = nullptr)
        : template_(std::move(templateObject)) {}

    // The template to instantiate (`template` in the scene data).
    engine::TemplatePtr template_;

    // Template name to the object made from a template of that name; kept for
    // the whole run.
    static std::map<std::string, engine::Ref<engine::GameObject>>& singletonsWeMade();

    void Awake() override;
};
