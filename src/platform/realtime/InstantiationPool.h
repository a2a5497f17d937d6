#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Template.h"

namespace realtime {

// The templates objects are made from through a room, by name. Reset with
// the engine's statics.
class InstantiationPool {
public:
    // Under the template's name; a later template of one name replaces it.
    static void Register(const engine::TemplatePtr& from);
    static bool IsRegistered(std::string_view name);
    // The template of that name, or null.
    static engine::TemplatePtr Find(std::string_view name);
};

}  // namespace realtime
